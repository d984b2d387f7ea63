// Small builders for the core's screens: stretched panels, centred boxes, labels and labelled buttons,
// laid out with the engine UI and placeholder art.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui_build {

// The reference resolution of every screen canvas.
inline constexpr engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};

// A root screen canvas that scales with the screen from the reference resolution.
engine::GameObject* SceneCanvas(const std::string& name);

// A UI element filling its parent.
engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent);
// A UI element of the given size centred on the parent's anchor point (anchor as fractions of the parent).
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                        engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A coloured panel (an image with no sprite draws as its colour).
engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Color color);
// A text filling its element, centred, not hit by touches.
engine::Text* Label(engine::GameObject* element, const std::string& text, int fontSize,
                    engine::Color color = engine::Color::White());
// A panel with a Button and a centred label child "Label".
engine::Button* LabelledButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                               engine::Vector2 size, const std::string& label, std::function<void()> onClick,
                               engine::Color color = {0.25f, 0.45f, 0.8f, 1.0f});

}  // namespace ui_build
