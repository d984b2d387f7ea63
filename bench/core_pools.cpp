// Cost of the shared hot paths of the core: a pooled effect taken and put back, a shared wait looked
// up, the weighted and percent rolls every battle makes, and a long log line redacted.
#include <benchmark/benchmark.h>

#include "base/Rand.h"
#include "base/Yielders.h"
#include "core/LogRedactor.h"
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

// A log line of n characters that names a secret field in a long word, then a long cell text: the cost
// should grow in step with n (up to the longest text kept).
void RedactLongLine(benchmark::State& state) {
    const auto length = static_cast<size_t>(state.range(0));
    const std::string line = std::string(length / 2, 'k') + "key=abc123 " + std::string(length / 2, 'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(LogRedactor::Redact(line));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RedactLongLine)->RangeMultiplier(2)->Range(256, 4096)->Complexity();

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
