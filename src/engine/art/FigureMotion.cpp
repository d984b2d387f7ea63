// Poses of the skeleton stand-in.
#include "engine/art/FigureMotion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Turns an animation name into an action, then works out that action's pose for one moment.
// ActionOf searches the lower-cased name for keywords, and its result is what Pose switches on.
// Pose starts from the neutral FigurePose and changes just the fields its action needs, so the
// rest keep their defaults. Nothing is remembered between calls, so times may be sampled in any
// order.
constexpr float kTau = 6.2831853f;

bool Has(const std::string& lower, std::string_view word) {
    return lower.find(word) != std::string::npos;
}

float EaseIn(float t) {
    return t * t;
}
float EaseOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

FigureAction FigureMotion::ActionOf(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The first matching group wins, so the order of the tests decides names that hold two
    // keywords: "skill_attack" is a Skill and "hit_dead" is a Death.
    if (Has(lower, "die") || Has(lower, "dead") || Has(lower, "death"))
        return FigureAction::Death;
    if (Has(lower, "skill") || Has(lower, "cast"))
        return FigureAction::Skill;
    if (Has(lower, "attack") || Has(lower, "atk") || Has(lower, "shoot"))
        return FigureAction::Attack;
    if (Has(lower, "move") || Has(lower, "run") || Has(lower, "walk"))
        return FigureAction::Move;
    if (Has(lower, "hit") || Has(lower, "damage"))
        return FigureAction::Hit;
    if (Has(lower, "victory") || Has(lower, "win"))
        return FigureAction::Victory;
    if (Has(lower, "appear") || Has(lower, "spawn"))
        return FigureAction::Appear;
    return FigureAction::Idle;
}

FigurePose FigureMotion::Pose(FigureAction action, float time, float duration, float strikeTime) {
    FigurePose pose;
    // A duration of 0.01 or less, zero and negatives included, counts as one second, so the
    // divisions below stay finite.
    duration = duration > 0.01f ? duration : 1.0f;
    // t runs on past the duration for the poses that repeat, while p stops at 1 so that one-shot
    // poses hold their end.
    const float t = std::max(0.0f, time);
    const float p = std::clamp(t / duration, 0.0f, 1.0f);
    switch (action) {
        case FigureAction::Idle: {
            // A breath lasts 1.6 passes but at least 1.4 seconds: a 1 s pass gives 1.6 s, a 0.5 s
            // pass gives 1.4 s. The width shrinks as the height grows.
            const float breath = std::sin(kTau * t / std::max(1.4f, duration * 1.6f));
            pose.scaleY = 1.0f + 0.035f * breath;
            pose.scaleX = 1.0f - 0.015f * breath;
            break;
        }
        case FigureAction::Move: {
            const float step = std::sin(kTau * t / duration);
            pose.offset.y = 0.07f * std::fabs(step);
            pose.degrees = 7.0f + 2.0f * step;
            pose.scaleY = 1.0f - 0.03f * (1.0f - std::fabs(step));
            break;
        }
        case FigureAction::Attack: {
            // Without a positive strike time the hit lands halfway. For a 1 s pass that is 0.5 s,
            // with the wind-up ending at 0.275 s.
            const float strike =
                std::clamp(strikeTime > 0.0f ? strikeTime : duration * 0.5f, 0.02f, duration);
            const float windUp = strike * 0.55f;
            if (t < windUp) {
                const float u = t / windUp;
                pose.offset.x = -0.07f * EaseOut(u);
                pose.degrees = -5.0f * u;
            } else if (t < strike) {
                const float u = (t - windUp) / (strike - windUp);
                // The three phases must meet: this one starts at the wind-up's end (-0.07, -5
                // degrees) and arrives at 0.3 and 12 degrees, where the recovery begins. Changing
                // one end alone makes the figure jump.
                pose.offset.x = -0.07f + 0.37f * EaseIn(u);
                pose.degrees = -5.0f + 17.0f * u;
            } else {
                // The floor keeps the division defined when the strike falls at the very end of
                // the pass.
                const float rest = std::max(0.01f, duration - strike);
                const float u = std::clamp((t - strike) / rest, 0.0f, 1.0f);
                pose.offset.x = 0.3f * (1.0f - EaseOut(u));
                pose.degrees = 12.0f * (1.0f - u);
            }
            pose.scaleX = 1.0f + 0.08f * std::max(0.0f, pose.offset.x / 0.3f);
            break;
        }
        case FigureAction::Skill: {
            const float swell = std::sin(3.14159265f * p);
            pose.glow = swell;
            pose.offset.y = 0.08f * swell;
            pose.scaleX = pose.scaleY = 1.0f + 0.08f * swell;
            break;
        }
        case FigureAction::Hit: {
            // Full at the start and gone at the end: p of 0.5 leaves a quarter of the knock.
            const float knock = 1.0f - EaseOut(p);
            pose.offset.x = -0.1f * knock;
            pose.degrees = -8.0f * knock;
            break;
        }
        case FigureAction::Death: {
            // The fall is complete at p of about 0.59, while the fade starts at 0.45, so the two
            // overlap; alpha is 0.5 at p = 0.725.
            const float fall = EaseIn(std::min(1.0f, p * 1.7f));
            pose.degrees = -88.0f * fall;
            pose.offset.x = -0.25f * fall;
            pose.offset.y = -0.05f * fall;
            pose.alpha = 1.0f - std::clamp((p - 0.45f) / 0.55f, 0.0f, 1.0f);
            break;
        }
        case FigureAction::Victory:
            // The absolute sine makes a hop every 0.35 seconds, whatever the duration.
            pose.offset.y = 0.16f * std::fabs(std::sin(kTau * t / 0.7f));
            break;
        case FigureAction::Appear: {
            // The size starts at 1 - 2.7 + 1.7 = 0, peaks near 1.1 at u of about 0.58 and is
            // exactly 1 from p = 0.83 on.
            const float u = std::min(1.0f, p * 1.2f);
            // An overshooting pop: past full size, then settles.
            const float s = 1.0f + 2.7f * std::pow(u - 1.0f, 3.0f) + 1.7f * std::pow(u - 1.0f, 2.0f);
            pose.scaleX = pose.scaleY = std::max(0.0f, s);
            pose.alpha = std::min(1.0f, p * 3.0f);
            break;
        }
    }
    return pose;
}

}  // namespace engine
