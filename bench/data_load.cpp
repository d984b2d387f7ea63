// Loading the shipped data set from cold: every content table's text handed to a new data store,
// parsed and built into its records, as the game does at start-up; beside it in the same run, the two
// baselines over the same bytes: simdjson parsing each text and walking every row's every cell text
// (the floor: the project's load should stay within twice it), and nlohmann::json parsing each text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <simdjson.h>
#include <nlohmann/json.hpp>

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

// Baseline: simdjson parses every table text and walks every cell of every row to its text.
void BM_SimdjsonWalkOfEveryTable(benchmark::State& state) {
    const auto& texts = TableTexts();
    simdjson::dom::parser parser;
    size_t cells = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        cells = 0;
        bytes = 0;
        for (const auto& [name, text] : texts) {
            simdjson::dom::element document;
            if (parser.parse(text.data(), text.size()).get(document) != simdjson::SUCCESS) {
                state.SkipWithError(name.c_str());
                return;
            }
            simdjson::dom::array rows;
            if (document["rows"].get_array().get(rows) != simdjson::SUCCESS)
                continue;
            for (simdjson::dom::element row : rows) {
                simdjson::dom::object members;
                if (row.get_object().get(members) != simdjson::SUCCESS)
                    continue;
                for (auto field : members) {
                    std::string_view cell;
                    if (field.value["S"].get_string().get(cell) == simdjson::SUCCESS) {
                        ++cells;
                        bytes += cell.size() + field.key.size();
                    }
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(TotalBytes()));
}
BENCHMARK(BM_SimdjsonWalkOfEveryTable)->Unit(benchmark::kMillisecond);

// Baseline: nlohmann::json parses every table text into its document (the parser the tables used before).
void BM_NlohmannParseOfEveryTable(benchmark::State& state) {
    const auto& texts = TableTexts();
    for (auto _ : state) {
        for (const auto& [name, text] : texts) {
            nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
            benchmark::DoNotOptimize(document);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(TotalBytes()));
}
BENCHMARK(BM_NlohmannParseOfEveryTable)->Unit(benchmark::kMillisecond);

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
