// The save queue on the embedded service: 8 changed player tables saved and written, which must be one
// service transaction and one commit; and the save journal's cost per SaveTable of a large table
// (HeroData), whose full row is journaled before the save returns, beside its baseline: the journal's
// statements on SQLite itself with the same settings (write-ahead log, synchronous NORMAL) for a row of
// the same size, prepared once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RawSqlite.h"
#include "backend/BackendManager.h"
#include "backend/SendQueueManager.h"
#include "data/DataManager.h"
#include "data/player/HeroData.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "service/LocalService.h"

namespace {

// Player tables the service knows, none with a hook of its own in the store.
constexpr const char* kNames[] = {"CoinData", "HeroData",    "SpiritData",    "StageData",
                                  "ShopData", "MissionData", "RandomBoxData", "RouletteData"};

// A player table about the size of a real one: lists of 60 numbers and a few scalars, written whole.
class TypicalTable : public UserData {
public:
    int seed = 0;
    UserParam GetParam() override {
        UserParam ids = UserParam::array(), levels = UserParam::array();
        for (int i = 0; i < 60; ++i) {
            ids.push_back({{"N", std::to_string(1000 + i)}});
            levels.push_back({{"N", std::to_string((seed + i) % 30)}});
        }
        UserParam row = UserParam::object();
        row["Ids"] = {{"L", ids}};
        row["Levels"] = {{"L", levels}};
        row["lastDate"] = {{"S", "2024-05-01 10:00:00"}};
        row["total"] = {{"N", std::to_string(seed)}};
        return row;
    }
};
template <int N>
class Typical : public TypicalTable {
public:
    static constexpr const char* kTableName = kNames[N];
};

// A world with the backend signed in on the embedded service, in a private data folder.
class SaveWorld {
public:
    SaveWorld()
        : root_(std::filesystem::temp_directory_path() /
                ("kestrava_bench_save_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        engine::Paths::SetDataDir(root_);
        engine::Settings::Reload();
        world_ = std::make_unique<engine::World>();
        store_ = std::make_unique<DataManager>();
        service::LocalServiceOptions options;
        options.serverOptions.transactionHook = [this](std::size_t written) {
            if (written == 1)
                ++transactions;
        };
        auto client = std::make_unique<service::LocalService>(options);
        service_ = client.get();
        backend = BackendManager::Instance();
        backend->SetClient(std::move(client));
        SendQueueManager::Instance();
        store_->SetSaveQueue(backend);
        service_->Initialize(service_->DefaultSettings());
        service_->CustomSignUp("bench", "bench-password");
        service_->CustomLogin("bench", "bench-password");
        backend->state = BackendManager::STATE::COMPLETE;
    }
    ~SaveWorld() {
        store_->SetSaveQueue(nullptr);
        world_.reset();
        store_.reset();
        std::filesystem::remove_all(root_);
    }

    DataManager& Store() { return *store_; }
    std::int64_t Commits() { return service_->Server().Commits(); }
    void Poll() { service_->Queue().Poll(); }

    BackendManager* backend = nullptr;
    std::int64_t transactions = 0;

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<DataManager> store_;
    service::LocalService* service_ = nullptr;
};

template <int... N>
std::vector<TypicalTable*> BuildTables(DataManager& store, std::integer_sequence<int, N...>) {
    (store.LoadTable(kNames[N], ""), ...);
    return {store.GetTable<Typical<N>>()...};
}

void BM_SaveAndWriteEightTables(benchmark::State& state) {
    SaveWorld world;
    std::vector<TypicalTable*> tables = BuildTables(world.Store(), std::make_integer_sequence<int, 8>());
    // The first write inserts the rows; every later one updates them.
    for (TypicalTable* table : tables)
        table->SaveData(false, true);
    world.Poll();
    const std::int64_t commitsBefore = world.Commits();
    const std::int64_t transactionsBefore = world.transactions;
    int seed = 1;
    for (auto _ : state) {
        for (TypicalTable* table : tables) {
            table->seed = seed;
            table->SaveData(false, true);  // the eighth writes the batch
        }
        world.Poll();
        ++seed;
    }
    const double batches = static_cast<double>(state.iterations());
    const double commits = static_cast<double>(world.Commits() - commitsBefore) / batches;
    const double transactions = static_cast<double>(world.transactions - transactionsBefore) / batches;
    state.counters["service_commits_per_batch"] = commits;
    state.counters["service_transactions_per_batch"] = transactions;
    if (commits != 1.0 || transactions != 1.0 || !world.backend->transactionList.empty())
        state.SkipWithError("8 saved tables were not exactly one service transaction and one commit");
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_SaveAndWriteEightTables)->Unit(benchmark::kMicrosecond);

// A hero table of `count` owned heroes.
void FillHeroes(HeroData& heroes, int count) {
    for (int i = 0; i < count; ++i) {
        heroes.Ids.push_back(1000 + i);
        heroes.Levels.push_back(i % 40);
        heroes.Counts.push_back(i * 7 % 300);
        heroes.hasSkins.push_back(i % 3);
        heroes.UseSkins.push_back(0);
        heroes.IsChecked.push_back(i % 2 == 0);
        heroes.CountsAccumulate.push_back(i * 11);
    }
    heroes.Preset.assign(HeroData::PresetCount, std::vector<int>(HeroData::PresetHeroCount, 1000));
}

void BM_JournalPerSaveTableOfHeroData(benchmark::State& state) {
    SaveWorld world;
    world.Store().LoadTable("HeroData", "");
    HeroData* heroes = world.Store().GetTable<HeroData>();
    FillHeroes(*heroes, static_cast<int>(state.range(0)));
    const std::size_t rowBytes = heroes->GetFullParam().dump().size();
    for (auto _ : state) {
        ++heroes->Counts[0];
        world.backend->SaveTable(*heroes, false, true);  // journaled, left pending
    }
    state.counters["row_bytes"] = static_cast<double>(rowBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rowBytes));
}
BENCHMARK(BM_JournalPerSaveTableOfHeroData)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

// Baseline: one journal upsert of an already written row text of the same size (the change number
// counted, the row stored), in one immediate transaction on a plain connection.
void BM_JournalPerSaveTableRawSqlite(benchmark::State& state) {
    RawSqlite db("journal_raw", "NORMAL");
    db.Exec(
        "CREATE TABLE journal(owner TEXT NOT NULL, table_name TEXT NOT NULL, change INTEGER NOT NULL,"
        " row TEXT NOT NULL, base TEXT NOT NULL DEFAULT '', sent TEXT NOT NULL DEFAULT '',"
        " sent_change INTEGER NOT NULL DEFAULT 0, saved_at INTEGER NOT NULL, PRIMARY KEY(owner, "
        "table_name));");
    db.Exec("CREATE TABLE journal_meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);");
    // The same hero table's row, written once.
    std::string row;
    {
        DataManager store;
        store.LoadTable("HeroData", "");
        HeroData* heroes = store.GetTable<HeroData>();
        FillHeroes(*heroes, static_cast<int>(state.range(0)));
        row = heroes->GetFullParam().dump();
    }
    sqlite3_stmt* begin = db.Prepare("BEGIN IMMEDIATE;");
    sqlite3_stmt* commit = db.Prepare("COMMIT;");
    sqlite3_stmt* count = db.Prepare(
        "INSERT INTO journal_meta(key, value) VALUES('last_change', 1) "
        "ON CONFLICT(key) DO UPDATE SET value = value + 1;");
    sqlite3_stmt* read = db.Prepare("SELECT value FROM journal_meta WHERE key = 'last_change';");
    sqlite3_stmt* upsert = db.Prepare(
        "INSERT INTO journal(owner, table_name, change, row, base, saved_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT(owner, table_name) DO UPDATE SET change = excluded.change, row = excluded.row, "
        "saved_at = excluded.saved_at;");
    for (auto _ : state) {
        RawSqlite::Run(begin);
        RawSqlite::Run(count);
        const std::int64_t change = RawSqlite::Run(read);
        sqlite3_bind_text(upsert, 1, "owner", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "HeroData", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert, 3, change);
        sqlite3_bind_text(upsert, 4, row.data(), static_cast<int>(row.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 5, "", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert, 6, change);
        RawSqlite::Run(upsert);
        RawSqlite::Run(commit);
    }
    state.counters["row_bytes"] = static_cast<double>(row.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(row.size()));
}
BENCHMARK(BM_JournalPerSaveTableRawSqlite)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
