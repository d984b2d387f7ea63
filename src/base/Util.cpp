// Small shared operations: time texts, version comparison, angles and the percent-weighted pick.
#include "base/Util.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

#include "base/TextTable.h"
#include "engine/Log.h"
#include "engine/Screen.h"

namespace {

std::string TwoDigits(int value) {
    return fmt::format("{:02}", value);
}

// Keeps empty parts: "1..2" gives three, and an empty text gives one empty part, so the result has
// at least one element.
std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find(Util::DotChar, start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

// An integer part as the invariant culture reads it: blanks around it and a sign allowed.
std::optional<int> ReadInt(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // from_chars accepts a minus but not a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading must stop exactly at the end; otherwise "3b" would pass as 3.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

// Minutes are not carried into hours, so 3725 seconds show as 62 minutes and 05 seconds. Negative
// times show as zero.
std::string Util::GetTimeString(int time) {
    if (time < 0)
        time = 0;
    return TwoDigits(time / 60) + TimeSplitChar + TwoDigits(time % 60);
}

std::string Util::GetTimeHourString(int time) {
    if (time < 0)
        time = 0;
    // 3725 seconds split into 01, 02 and 05.
    return TwoDigits(time / 3600) + TimeSplitChar + TwoDigits(time % 3600 / 60) + TimeSplitChar +
           TwoDigits(time % 60);
}

std::string Util::GetTimeDaySecString(int time) {
    constexpr int day = 86400;
    // Less than a full day, negative times included, goes to the hour form, which does the
    // clamping. 90061 seconds give 1 day, then 01, 01 and 01.
    if (time >= day) {
        return std::to_string(time / day) + TextTable::Get("Common/Day") + SpaceChar +
               GetTimeHourString(time % day);
    }
    return GetTimeHourString(time);
}

// Gives -1 when the own version is lower, 1 when it is higher and 0 when no compared part differs.
// The first difference decides, so an unreadable part yields none only if the comparison gets that
// far.
std::optional<int> Util::IsLatestVersion(std::string_view version, std::string_view serverVersion) {
    const auto own = SplitDots(version);
    const auto server = SplitDots(serverVersion);
    for (size_t i = 0; i < own.size(); ++i) {
        // A part the server text lacks counts as 0, so "1.2.1" against "1.2" gives 1.
        const std::string_view serverPart = i < server.size() ? server[i] : std::string_view("0");
        engine::Log::Info("IsLatestVersion : {} | {} | {}", i, own[i], serverPart);
        const auto a = ReadInt(own[i]);
        const auto b = ReadInt(serverPart);
        if (!a || !b)
            return std::nullopt;
        if (*a < *b)
            return -1;
        if (*a > *b)
            return 1;
    }
    return 0;
}

// Signed angle in degrees between the positive x axis and the line from the first point to the
// second, within -180 to 180.
float Util::GetAngle(engine::Vector2 from, engine::Vector2 to) {
    const engine::Vector2 v = to - from;
    const float sqrMagnitude = v.x * v.x + v.y * v.y;
    const float denominator = static_cast<float>(std::sqrt(static_cast<double>(sqrMagnitude * 1.0f)));
    // Points that coincide have no direction; leaving here avoids a division by zero.
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN, hence the clamp.
    const float dot = engine::Mathf::Clamp((v.x * 1.0f + v.y * 0.0f) / denominator, -1.0f, 1.0f);
    const float angle = static_cast<float>(std::acos(static_cast<double>(dot))) * 57.29578f;
    // acos covers 0 to 180 and cannot tell up from down, so the sign comes from y: a target
    // straight below gives -90.
    return to.y < from.y ? -angle : angle;
}

float Util::GetAngle(engine::Vector3 vStart, engine::Vector3 vEnd) {
    return GetAngle(vStart.xy(), vEnd.xy());
}

// Maps an angle from -180 to 180 so that its sine is 0 along the axes and 1 on the diagonals: 0
// gives 0, 45 gives 90, and -90 gives 0.
float Util::StretchFold(float a) {
    if (a >= 0.0f && a < 45.0f)
        return a / 45.0f * 90.0f;
    if (a >= 45.0f && a < 90.0f)
        return (90.0f - a) / 45.0f * 90.0f;
    // From 90 to 135 the result falls from 180 to 90 instead of rising from 0. The sine is the
    // same either way: 100 gives 160, which matches the 20 that its mirror angle 80 gives.
    if (a >= 90.0f)
        return (45.0f - (a - 135.0f)) / 45.0f * 90.0f;
    if (a >= -45.0f && a < 0.0f)
        return a / -45.0f * 90.0f;
    if (a >= -90.0f && a < -45.0f)
        return (a + 90.0f) / 45.0f * 90.0f;
    if (a >= -135.0f && a < -90.0f)
        return (a + 90.0f) / -45.0f * 90.0f;
    return (a + 135.0f + 45.0f) / 45.0f * 90.0f;
}

engine::Vector3 Util::GetAngleStretch(float angle, float distance, float xAngle, float yAngle, float zAngle) {
    const float theta = StretchFold(angle);
    // The factor turns degrees into radians for sin. At 45 degrees the fold is 90, so the amount
    // equals the full distance; at 0 it vanishes. The three axis values then act as multipliers of
    // that amount.
    const float amount = static_cast<float>(std::sin(static_cast<double>(theta * 0.017453292f))) * distance;
    return engine::Vector3(xAngle, yAngle, zAngle) * amount;
}

Util::ScreenSize Util::GetScreenSize() {
    return {engine::Screen::width(), engine::Screen::height()};
}
