// The floating number of a hit or a heal (and the buff messages): a text with fill and outline colours,
// a critical marker and a small random offset, played by its clip.
#pragma once

#include <string>

#include "battle/units/Effect.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class WorldText;
}  // namespace engine

class EffectDamageNum : public Effect {
public:
    KESTRAVA_NESTED_ENUM(Type, None = 0, Damage = 1, Cri = 2, Heal = 3)

    // The text mesh stand-in: the shown text and its two colours.
    std::string text;
    engine::Color textColor = engine::Color::White();
    engine::Color outlineColor = engine::Color::Black();
    engine::GameObject* criObj = nullptr;
    // Where the text is drawn (none: the number is only kept).
    engine::WorldText* label = nullptr;
    // Half-size of the random offset.
    engine::Vector2 ranPos;
    engine::Color damageColor = engine::Color::White(), damageOutlineColor = engine::Color::Black();
    engine::Color criColor = engine::Color::White(), criOutlineColor = engine::Color::Black();
    engine::Color healColor = engine::Color::White(), healOutlineColor = engine::Color::Black();

    // Damage comes as a negative whole number (shown with its minus sign), a heal as a positive one.
    void SetDamage(float value, engine::Vector3 position, bool isCri);
    // The outline colour and the critical marker stay as the last use left them.
    void SetMessage(const std::string& message, engine::Vector3 position, engine::Color colour);

    // The number as a plain decimal: whole values without a fraction.
    static std::string FormatNumber(float value);

private:
    void PlaceAt(engine::Vector3 position);
    void ShowCritical(bool shown);
    void ShowText();
};
