// The one seeded random source behind every roll of the game; the same seed gives the same rolls on
// every machine and library version.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the source from a seed (the game's --seed); until then it is seeded from the system.
    static void Seed(uint32_t seed);
    // The seed the source was last started from.
    static uint32_t CurrentSeed();

    // A uniform integer in [a, b): the upper end is excluded; a when b <= a.
    static int Range(int a, int b);
    // A uniform float between a and b, both ends included (in either order).
    static float Range(float a, float b);
    // A uniform float in [0, 1], both ends included.
    static float value();
    // The next raw 32-bit output of the generator.
    static uint32_t NextUInt();
};

}  // namespace engine
