// Loading the shipped data set from cold: every content table's text handed to a new data store,
// parsed and built into its records, as the game does at start-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/tables/AllTables.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// The table texts, read from disk once: the benchmark measures parsing and building, not the disk.
const std::vector<std::pair<std::string, std::string>>& TableTexts() {
    static const auto texts = [] {
        std::vector<std::pair<std::string, std::string>> list;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::Paths::ContentDir() / "tables")) {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            list.emplace_back(entry.path().stem().string(), text.str());
        }
        return list;
    }();
    return texts;
}

size_t TotalBytes() {
    size_t bytes = 0;
    for (const auto& [name, text] : TableTexts())
        bytes += text.size();
    return bytes;
}

// Every table stored, parsed and built, in a fresh store per iteration.
void BM_LoadAndBuildEveryTable(benchmark::State& state) {
    engine::Log::SetLevel("warn");  // the store's per-table info lines are not what is measured
    const auto& texts = TableTexts();
    size_t rows = 0;
    for (auto _ : state) {
        DataManager store;
        for (const auto& [name, text] : texts)
            store.LoadChart(name, text);
        rows = 0;
        ForEachGameTable([&](auto table) {
            using T = decltype(table);
            if (const T* parsed = store.GetChart<T>())
                rows += parsed->rows.size();
        });
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(TotalBytes()));
}
BENCHMARK(BM_LoadAndBuildEveryTable)->Unit(benchmark::kMillisecond);

// The largest table alone, to see the cost of one row kind.
void BM_ParseBattleTable(benchmark::State& state) {
    engine::Log::SetLevel("warn");
    std::string battle;
    for (const auto& [name, text] : TableTexts())
        if (name == "Battle")
            battle = text;
    for (auto _ : state) {
        DataManager store;
        store.LoadChart("Battle", battle);
        benchmark::DoNotOptimize(store.GetChart<Battle>());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(battle.size()));
}
BENCHMARK(BM_ParseBattleTable)->Unit(benchmark::kMicrosecond);

}  // namespace
