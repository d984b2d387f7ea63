// Cost of a running fight: ten heroes with their spirit against ten enemies on the default map, with
// every unit's fight loop, path searches, attacks, shots, effects and buffs, for 100 simulated seconds
// (a fight that ends sooner is followed by a fresh one until the 100 seconds are reached). Reports
// simulated seconds per wall second and the wall cost of one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/flow/FightSimulation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

constexpr float simulatedSeconds = 100.0f;

FightSimulation::Scenario TenAgainstTen() {
    FightSimulation::Scenario scenario;
    scenario.map = "battle_default";
    const int heroIds[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007};
    const int enemyIds[] = {2001, 2002, 2003, 2004, 2005};
    for (int i = 0; i < 10; ++i) {
        const int x = i < 7 ? i + 1 : i - 6;
        scenario.heroes.push_back({heroIds[i % 7], 10, 2, x, i < 7 ? 1 : 2});
        scenario.enemies.push_back({enemyIds[i % 5], 10, 1, x, i < 7 ? 10 : 9});
    }
    scenario.spirit = {4001, 5, 400101, 400111, 400112, true};
    return scenario;
}

void BM_UnitsFightTenAgainstTen(benchmark::State& state) {
    engine::Log::SetLevel("off");
    const FightSimulation::Scenario base = TenAgainstTen();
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
    state.counters["fights"] = static_cast<double>(fights);
}
BENCHMARK(BM_UnitsFightTenAgainstTen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
