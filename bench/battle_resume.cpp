// Cost of the resume record at a fight start and a restart: a full record (7 field heroes and 14 bench
// cells, equipment with options) encoded, written atomically, read back and checked against the tables;
// and the same without the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/flow/LastData.h"
#include "core/DataHandler.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

LastData FullRecord() {
    LastData record;
    record.dungeonType = DungeonType::Stage;
    record.battleType = BattleType::Easy;
    record.chapter = 1;
    record.stage = 3;
    record.round = 2;
    auto hero = [](int id, int grade) {
        auto unit = std::make_shared<Character::Data>(id, 20, grade);
        unit->isBattleDeploy = true;
        for (int equipId : {3013, 3023, 3033}) {
            if (std::optional<Equipment::Data> item = Equipment::Data::Find(equipId)) {
                item->buffs = std::vector<Equipment::Buff>{{3510, 2}, {3511, 1}, {3520, 3}};
                unit->equipments.push_back(*item);
            }
        }
        unit->stat = std::make_shared<Character::Stat>(*unit->BuildStat());
        return unit;
    };
    for (int x = 1; x <= 7; ++x)
        record.battle.emplace_back(std::to_string(x) + "_1",
                                   DeployData(hero(1000 + x, 1 + x % 7), std::nullopt));
    for (int y = 1; y <= 2; ++y) {
        for (int x = 1; x <= 7; ++x) {
            std::optional<BattleItem::Data> item;
            if (x % 2 == 0)
                item = BattleItem::Data(*Equipment::Data::Find(3012), false);
            record.deploy.emplace_back(std::to_string(x) + "_" + std::to_string(y),
                                       DeployData(x % 2 ? hero(1001 + x % 7, 2) : nullptr, item));
        }
    }
    record.silver = 42;
    record.life = 4;
    record.deployCount = 7;
    return record;
}

// The shipped tables, which the record's rows are checked against; false (the run skipped) when broken.
bool LoadTables(DataManager& store, benchmark::State& state) {
    std::string error;
    if (store.LoadChartFolder(engine::Paths::ContentDir() / "tables", error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

// Reads and checks a record's text; false (the run stopped) when it is refused.
bool ReadBack(const std::string& text, benchmark::State& state) {
    LastData::Loaded loaded = LastData::Load(text);
    if (!loaded.record) {
        state.SkipWithError(loaded.reason.c_str());
        return false;
    }
    benchmark::DoNotOptimize(loaded.record->battle.size());
    return true;
}

void BM_BattleResumeRecord(benchmark::State& state) {
    engine::Log::SetLevel("off");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrava-bench-resume-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Paths::SetDataDir(folder);
    DataManager store;
    if (!LoadTables(store, state))
        return;
    const LastData record = FullRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = record.ToJson();
        DataHandler::SaveData(text, LastData::fileName);
        std::optional<std::string> read = DataHandler::ReadData(LastData::fileName);
        if (!ReadBack(read ? *read : std::string(), state))
            break;
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_BattleResumeRecord)->Unit(benchmark::kMicrosecond);

// The same record without the disk: its text made and read back and checked, to tell the record's own
// cost from the atomic write's (which waits for the disk).
void BM_BattleResumeRecordInMemory(benchmark::State& state) {
    engine::Log::SetLevel("off");
    DataManager store;
    if (!LoadTables(store, state))
        return;
    const LastData record = FullRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = record.ToJson();
        if (!ReadBack(text, state))
            break;
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

BENCHMARK(BM_BattleResumeRecordInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
