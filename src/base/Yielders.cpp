// Shared waits, keyed by the exact bits of their duration.
#include "base/Yielders.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace {

// Keeping the map in a function-local static builds it on first use. References given out by Get
// stay valid as it grows, because unordered_map does not move its elements when it rehashes.
std::unordered_map<std::uint32_t, engine::Wait>& TimeIntervals() {
    static std::unordered_map<std::uint32_t, engine::Wait> intervals = [] {
        std::unordered_map<std::uint32_t, engine::Wait> map;
        map.reserve(100);
        return map;
    }();
    return intervals;
}

}  // namespace

const engine::Wait& Yielders::Get(float seconds) {
    auto& intervals = TimeIntervals();
    // Comparing bits instead of floats gives 0.0f and -0.0f separate entries, and lets a NaN find
    // its entry again.
    const std::uint32_t key = std::bit_cast<std::uint32_t>(seconds);
    auto found = intervals.find(key);
    if (found == intervals.end())
        found = intervals.emplace(key, engine::Wait(seconds)).first;
    return found->second;
}

const engine::Wait& Yielders::Get1Sec() {
    return Get(second);
}

const engine::EndOfFrame& Yielders::EndOfFrame() {
    static const engine::EndOfFrame endOfFrame;
    return endOfFrame;
}
