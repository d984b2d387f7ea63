// Small builders for UI test scenes: a screen canvas, and elements placed by their screen rectangle.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <string>

namespace testing_support {

// A screen-space canvas (scale 1: canvas units are screen pixels).
engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
// An element anchored at the parent's lower-left corner covering the given rectangle of the parent.
engine::GameObject* MakeElement(const std::string& name, engine::GameObject* parent, engine::Rect rect);
// The same with an Image (a raycast target).
engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Rect rect);
// An image with a Button that counts its clicks into counter.
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                           int* counter);

}  // namespace testing_support
