// Small shared operations: remaining-time texts, dotted version comparison, direction lists, angles,
// enumeration parsing, the percent-weighted pick and an in-place shuffle.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/EnumNames.h"
#include "engine/Math.h"

class Util {
public:
    static constexpr char TimeSplitChar = ':';
    static constexpr char SpaceChar = ' ';
    static constexpr char DotChar = '.';

    // MM:SS of whole seconds, minutes not wrapped; a negative duration shows as 0.
    static std::string GetTimeString(int time);
    // HH:MM:SS of whole seconds, hours not wrapped; a negative duration shows as 0.
    static std::string GetTimeHourString(int time);
    // From one day on: days, the text of "Common/Day", a blank, HH:MM:SS of the rest; else HH:MM:SS.
    static std::string GetTimeDaySecString(int time);

    // -1 when `version` is older than `serverVersion`, 1 when newer, 0 when equal, part by part;
    // a server part that is missing counts as 0, extra server parts are ignored; none when a part
    // is not a number (the caller treats that as a failed answer).
    static std::optional<int> IsLatestVersion(std::string_view version, std::string_view serverVersion);

    // The directions to try: None gives Left, Right, Up, Down; any other direction itself alone.
    // Works for any enumeration numbered as Character::Direction (None 0, Right 1, Left 2, Up 3, Down 4).
    template <typename Direction>
    static std::vector<Direction> GetDirectionArr(Direction direction) {
        if (static_cast<int>(direction) == 0) {
            return {static_cast<Direction>(2), static_cast<Direction>(1), static_cast<Direction>(3),
                    static_cast<Direction>(4)};
        }
        return {direction};
    }

    // Degrees between the +x axis and to - from, 0 to 180, negative when to.y < from.y.
    static float GetAngle(engine::Vector2 from, engine::Vector2 to);
    // The same on x and y; z is ignored.
    static float GetAngle(engine::Vector3 vStart, engine::Vector3 vEnd);
    // The tilt of a stretched image: the angle folded into a stretch angle, its sine times distance,
    // on each of the three axis limits.
    static engine::Vector3 GetAngleStretch(float angle, float distance, float xAngle, float yAngle,
                                           float zAngle);
    // The stretch angle of an angle in degrees (the fold GetAngleStretch applies).
    static float StretchFold(float angle);

    struct ScreenSize {
        int width = 0;
        int height = 0;
        bool operator==(const ScreenSize&) const = default;
    };
    // The current screen resolution in pixels.
    static ScreenSize GetScreenSize();

    // The member named by `s` (case-sensitive) or numbered by it, blanks around it ignored; 0 when neither.
    template <typename M>
    static M EnumParse(std::string_view s) {
        // Blanks around the text are ignored, as in "Gold, Gem" lists.
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
            s.remove_suffix(1);
        return EnumNames::Parse<M>(s);
    }

    // Index by percent weights: r in [0, 100000) against running sums of floor(w x 1000); when the
    // weights do not cover r, a uniformly drawn index. -1 for an empty list (callers check).
    static int RandomPick(const std::vector<float>& arr);
    // The index whose running sum first exceeds the roll, or -1 when the weights do not reach it.
    static int PickForRoll(const std::vector<float>& arr, int roll);

    // Fisher-Yates from the end on the system's cryptographic source; each draw is rejected while
    // at or above the largest multiple of n, so every arrangement is equally likely at any length.
    template <typename List>
    static void Shuffle(List& list) {
        std::random_device source;
        uint64_t n = static_cast<uint64_t>(list.size());
        while (n > 1) {
            const uint64_t limit = n * (UINT64_MAX / n);
            uint64_t b = 0;
            do {
                b = (static_cast<uint64_t>(source()) << 32) | static_cast<uint64_t>(source());
            } while (b >= limit);
            const uint64_t k = b % n;
            n -= 1;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};
