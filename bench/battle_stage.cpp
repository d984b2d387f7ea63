// Cost of a whole battle: chapter 1 stage 3 played by the plain deploy policy at a fixed seed, every
// round's set-up, fight and result step in the composed game. Reports simulated seconds per wall second,
// the peak resident memory and the heap allocations per round.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "app/StagePlay.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every heap allocation of the process is counted (not under AddressSanitizer, which owns the heap then;
// the count stays 0 in such a build).
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#endif

namespace {

void BM_BattlePlayStage(benchmark::State& state) {
    engine::Log::SetLevel("off");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrava-bench-stage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Paths::SetDataDir(folder);
    engine::Settings::Reload();
    app::StagePlay::Options options;
    options.chapter = 1;
    options.stage = 3;
    options.seed = 3;
    double simulated = 0;
    long rounds = 0;
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        std::string error;
        std::optional<app::StagePlay::Report> report = app::StagePlay::Run(options, error);
        if (!report) {
            state.SkipWithError(error.c_str());
            break;
        }
        allocated += allocations.load() - before;
        simulated += report->seconds;
        rounds += static_cast<long>(report->rounds.size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["allocs_per_round"] =
        rounds > 0 ? static_cast<double>(allocated) / static_cast<double>(rounds) : 0;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_BattlePlayStage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
