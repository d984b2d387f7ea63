// Cost of the shared hot paths of the core: a pooled effect taken and put back, a shared wait looked
// up, and the weighted and percent rolls every battle makes.
#include <benchmark/benchmark.h>

#include "base/Rand.h"
#include "base/Yielders.h"
#include "core/ObjectPooler.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace {

class Pooled : public engine::Component {};

void PoolGetPut(benchmark::State& state) {
    engine::World world;
    engine::Templates::Register("Prefabs/Effect/Hit", [](engine::GameObject* parent) {
        auto* object = engine::GameObject::Create("hit", parent);
        object->AddComponent<Pooled>();
        return object;
    });
    ObjectPooler<Pooled> pool("Prefabs/Effect/");
    pool.PreLoad("Hit", 16, nullptr);
    for (auto _ : state) {
        Pooled* effect = pool.Get("Hit", nullptr, engine::Vector3::One(), engine::Vector3(), false);
        effect->gameObject()->SetActive(false);
        pool.Put(effect);
    }
}
BENCHMARK(PoolGetPut);

void SharedWait(benchmark::State& state) {
    float seconds = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&Yielders::Get(seconds));
        seconds = seconds >= 2.0f ? 0.0f : seconds + 0.25f;
    }
}
BENCHMARK(SharedWait);

void WeightedIndex(benchmark::State& state) {
    engine::Random::Seed(1);
    const std::vector<float> rates{0.5f, 12.5f, 30.0f, 7.0f, 50.0f};
    for (auto _ : state)
        benchmark::DoNotOptimize(Rand::GetIdxFromRates(rates));
}
BENCHMARK(WeightedIndex);

void PercentRoll(benchmark::State& state) {
    engine::Random::Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtensionMethods::IsSuccess(33.3f));
}
BENCHMARK(PercentRoll);

}  // namespace
