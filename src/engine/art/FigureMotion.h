// How the skeleton stand-in moves its picture for an animation name: idle breathing, a walking bob with
// a lean, a lunge that lands at the swing's hit moment, a knock when hit, a glow for skills, a fall
// that fades for death, a hop for victory and a pop for an appearance.
#pragma once

#include "engine/Math.h"

#include <string_view>

namespace engine {

enum class FigureAction { Idle, Move, Attack, Skill, Hit, Death, Victory, Appear };

// The picture's offset and shape for one moment; offsets are shares of the figure's size, x toward the
// way it faces; scales and turns are about the feet.
struct FigurePose {
    Vector2 offset{0.0f, 0.0f};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float degrees = 0.0f;  // positive leans toward the facing
    float alpha = 1.0f;
    float glow = 0.0f;  // 0..1
};

class FigureMotion {
public:
    // The action an animation name stands for ("attack2" is an attack, "run" a move); idle when unknown.
    static FigureAction ActionOf(std::string_view animationName);
    // The pose time seconds into an animation pass of that duration; strikeTime is when a swing lands.
    static FigurePose Pose(FigureAction action, float time, float duration, float strikeTime);
};

}  // namespace engine
