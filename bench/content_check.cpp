// The content check over the whole shipped data set, as a designer runs it after changing a table: every
// table loaded through a new data store, then every reference, text key, resource name, weight, grade,
// cell and stage order checked. The files are read from disk in each run, as the command does.
#include <benchmark/benchmark.h>

#include "data/tables/ContentChecker.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

void BM_CheckShippedContent(benchmark::State& state) {
    engine::Log::SetLevel("err");
    const ContentChecker checker(engine::Paths::ContentDir());
    size_t problems = 0;
    for (auto _ : state) {
        problems = checker.Run().size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace
