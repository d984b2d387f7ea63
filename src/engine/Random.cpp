// The shared random source: a Mersenne Twister whose outputs are mapped to ranges by our own code,
// since the standard distributions differ between library versions.
#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

struct Source {
    uint32_t seed;
    std::mt19937 generator;

    Source() : seed(std::random_device{}()), generator(seed) {}
};

Source& TheSource() {
    static Source source;
    return source;
}

// 2^24 - 1: a float holds every integer up to 2^24 exactly, so both ends of [0, 1] are reachable.
constexpr uint32_t kUnitSteps = (1u << 24) - 1;

}  // namespace

void Random::Seed(uint32_t seed) {
    Source& source = TheSource();
    source.seed = seed;
    source.generator.seed(seed);
}

uint32_t Random::CurrentSeed() {
    return TheSource().seed;
}

uint32_t Random::NextUInt() {
    return static_cast<uint32_t>(TheSource().generator());
}

int Random::Range(int a, int b) {
    if (b <= a)
        return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Rejection keeps every value equally likely: draws at or above the largest multiple of span are
    // thrown away.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(draw % span));
}

float Random::value() {
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kUnitSteps);
}

float Random::Range(float a, float b) {
    float t = value();
    if (t >= 1.0f)
        return b;
    float result = a + (b - a) * t;
    return std::clamp(result, std::min(a, b), std::max(a, b));
}

}  // namespace engine
