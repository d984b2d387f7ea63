// Floating damage and heal numbers.
#include "battle/units/EffectDamageNum.h"

#include "engine/render/WorldText.h"

#include <charconv>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"

// Turns a number or a message into coloured text, places it and starts the effect. SetDamage and
// SetMessage both store the text and colours first, then run PlaceAt, ShowText and Play, so the
// label reads finished values. Without a label the text and colours are only kept.
std::string EffectDamageNum::FormatNumber(float value) {
    if (value == 0.0f)
        return "0";  // a negative zero has no sign to show
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so its end pointer bounds the string; -12.0f gives
    // "-12".
    return std::string(buffer, result.ptr);
}

void EffectDamageNum::ShowCritical(bool shown) {
    if (criObj)
        criObj->SetActive(shown);
}

void EffectDamageNum::PlaceAt(engine::Vector3 position) {
    // A half-size of 0.5 shifts that axis by -0.5 to 0.5; with both at zero the position is used
    // exactly.
    if (ranPos.x != 0.0f || ranPos.y != 0.0f) {
        position.x += engine::Random::Range(-ranPos.x, ranPos.x);
        position.y += engine::Random::Range(-ranPos.y, ranPos.y);
    }
    transform()->SetPosition(position);
}

void EffectDamageNum::SetDamage(float value, engine::Vector3 position, bool isCri) {
    text = FormatNumber(value);
    // The sign is tested before isCri, so a heal never shows the critical marker.
    if (value >= 0.0f) {
        ShowCritical(false);
        textColor = healColor;
        outlineColor = healOutlineColor;
    } else if (isCri) {
        ShowCritical(true);
        textColor = criColor;
        outlineColor = criOutlineColor;
    } else {
        ShowCritical(false);
        textColor = damageColor;
        outlineColor = damageOutlineColor;
    }
    PlaceAt(position);
    ShowText();
    Play();
}

void EffectDamageNum::ShowText() {
    if (!label)
        return;
    label->SetText(text);
    label->SetColor(textColor);
    label->SetOutlineColor(outlineColor);
    label->Restart();
}

void EffectDamageNum::SetMessage(const std::string& message, engine::Vector3 position, engine::Color colour) {
    text = message;
    textColor = colour;
    PlaceAt(position);
    ShowText();
    Play();
}
