// Cost of a running fight: heroes with their spirit against enemies, with every unit's fight loop, path
// searches, attacks, shots, effects and buffs, for 100 simulated seconds (a fight that ends sooner is
// followed by a fresh one until the 100 seconds are reached). Ten against ten on the shipped field, and
// 10, 20, 40 and 80 a side on a 14 x 20 field: the cost per unit per frame should stay flat as the
// field fills, so the 10-a-side run on the large field is the baseline the crowded ones are read
// against (us_per_unit_frame of each, in the same run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/flow/FightSimulation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

constexpr float simulatedSeconds = 100.0f;
const std::string kLargeField =
    (std::filesystem::path(__FILE__).parent_path() / "maps" / "field_14x20.json").string();

// `perSide` heroes filling the field from its bottom row up and as many enemies from its top row down.
FightSimulation::Scenario Fight(const std::string& map, int width, int height, int perSide) {
    FightSimulation::Scenario scenario;
    scenario.map = map;
    const int heroIds[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007};
    const int enemyIds[] = {2001, 2002, 2003, 2004, 2005};
    for (int i = 0; i < perSide; ++i) {
        const int x = i % width + 1;
        const int row = i / width;
        scenario.heroes.push_back({heroIds[i % 7], 10, 2, x, 1 + row});
        scenario.enemies.push_back({enemyIds[i % 5], 10, 1, x, height - row});
    }
    scenario.spirit = {4001, 5, 400101, 400111, 400112, true};
    return scenario;
}

void RunFights(benchmark::State& state, const FightSimulation::Scenario& base, int units) {
    engine::Log::SetLevel("off");
    double simulated = 0;
    double wall = 0;
    long frames = 0;
    long fights = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        float remaining = simulatedSeconds;
        while (remaining > engine::World::kFixedStep) {
            state.PauseTiming();
            FightSimulation::Scenario scenario = base;
            scenario.timeLimit = remaining;
            engine::Random::Seed(seed++);
            auto world = std::make_unique<engine::World>();
            auto fight = std::make_unique<FightSimulation>(scenario);
            std::string error;
            if (!fight->Build(error))
                throw std::runtime_error(error);
            world->Step(engine::World::kFixedStep);
            if (!fight->Start())
                throw std::runtime_error("a side has no unit");
            state.ResumeTiming();

            const auto start = std::chrono::steady_clock::now();
            while (!fight->Finished())
                world->Step(engine::World::kFixedStep);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

            state.PauseTiming();
            const FightSimulation::Outcome outcome = fight->Result();
            simulated += outcome.seconds;
            frames += outcome.frames;
            ++fights;
            remaining -= outcome.seconds;
            fight.reset();
            world.reset();
            state.ResumeTiming();
        }
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["us_per_frame"] = frames > 0 ? wall / static_cast<double>(frames) * 1e6 : 0;
    state.counters["us_per_unit_frame"] =
        frames > 0 ? wall / static_cast<double>(frames) / static_cast<double>(units) * 1e6 : 0;
    state.counters["fights"] = static_cast<double>(fights);
}

void BM_UnitsFightTenAgainstTen(benchmark::State& state) {
    RunFights(state, Fight("battle_default", 7, 10, 10), 20);
}
BENCHMARK(BM_UnitsFightTenAgainstTen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The argument is the number of units a side.
void BM_UnitsFightOnTheLargeField(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    RunFights(state, Fight(kLargeField, 14, 20, perSide), 2 * perSide);
}
BENCHMARK(BM_UnitsFightOnTheLargeField)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
