// Embedded service: one transactional write of 8 player tables, and the download of every content
// game table into the local cache.
#include "engine/Paths.h"
#include "service/LocalService.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using service::LocalService;
using service::Result;
using service::TransactionEntry;

const char* const kTables[] = {"PlayerData",   "CoinData",  "HeroData",    "SpiritData",
                               "ArtifactData", "StageData", "MissionData", "ShopData"};

// A private data folder on the real content, with one signed-in development account.
class ServiceWorld {
public:
    ServiceWorld()
        : root_(std::filesystem::temp_directory_path() / ("kestrava_bench_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        service::LocalServiceOptions options;
        options.serverOptions.databaseFile = root_ / "service.db";
        options.serverOptions.configFile = root_ / "config" / "service.json";
        options.serverOptions.contentDir = engine::Paths::ContentDir();
        options.serverOptions.developmentMode = true;
        options.clientStateFile = root_ / "client.json";
        options.chartCacheDir = root_ / "chart_cache";
        client_ = std::make_unique<LocalService>(options);
        client_->Initialize(client_->DefaultSettings());
        client_->Queue().Start();
        client_->CustomSignUp("bench", "bench-password");
        client_->CustomLogin("bench", "bench-password");
    }
    ~ServiceWorld() {
        client_.reset();
        std::filesystem::remove_all(root_);
    }

    LocalService& Client() { return *client_; }

    Result Await(const std::function<void(service::Callback)>& call) {
        Result answer;
        call([&](const Result& r) { answer = r; });
        client_->Queue().Poll();
        return answer;
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<LocalService> client_;
};

// A row about the size of a player's table: a few scalars and lists of 60 numbers.
json TypicalRow(int seed) {
    json ids = json::array(), levels = json::array(), counts = json::array();
    for (int i = 0; i < 60; ++i) {
        ids.push_back(1000 + i);
        levels.push_back((seed + i) % 30);
        counts.push_back(seed * i % 97);
    }
    return {{"Ids", ids},
            {"Levels", levels},
            {"Counts", counts},
            {"lastDate", "2024-05-01 10:00:00"},
            {"isNew", seed % 2 == 0},
            {"total", seed}};
}

void BM_TransactionWriteOfEightTables(benchmark::State& state) {
    ServiceWorld world;
    auto& client = world.Client();
    std::vector<TransactionEntry> inserts;
    for (const char* table : kTables)
        inserts.push_back(TransactionEntry::Insert(table, TypicalRow(0)));
    Result first = client.TransactionWrite(inserts);
    if (!first.success) {
        state.SkipWithError(first.Describe().c_str());
        return;
    }
    std::vector<std::string> rowIds;
    for (const auto& item : first.json["putItem"])
        rowIds.push_back(item["inDate"]);
    int seed = 1;
    for (auto _ : state) {
        std::vector<TransactionEntry> updates;
        for (size_t i = 0; i < rowIds.size(); ++i) {
            updates.push_back(
                TransactionEntry::Update(kTables[i], rowIds[i], client.OwnerInDate(), TypicalRow(seed)));
        }
        Result written = client.TransactionWrite(updates);
        if (!written.success)
            state.SkipWithError(written.Describe().c_str());
        ++seed;
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_TransactionWriteOfEightTables)->Unit(benchmark::kMicrosecond);

void BM_DownloadEveryContentTable(benchmark::State& state) {
    ServiceWorld world;
    auto& client = world.Client();
    std::int64_t tables = 0, bytes = 0;
    for (auto _ : state) {
        Result list = world.Await([&](auto cb) { client.GetChartList(cb); });
        tables = 0;
        bytes = 0;
        for (const auto& row : list.FlatRows()) {
            if (!row["selectedChartFileId"].is_number_integer())
                continue;
            Result table = world.Await([&](auto cb) {
                client.DownloadChartToCache(row["selectedChartFileId"].get<std::int64_t>(), cb);
            });
            if (!table.success)
                state.SkipWithError(table.Describe().c_str());
            ++tables;
            bytes += static_cast<std::int64_t>(table.returnValue.size());
        }
    }
    state.counters["tables"] = static_cast<double>(tables);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_DownloadEveryContentTable)->Unit(benchmark::kMillisecond);

}  // namespace
