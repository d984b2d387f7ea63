// Sprites by name: size and pixels-per-unit; a sprite without an image draws the picture of its
// description in content/art (its size too), or, without one, a panel coloured from its name.
#pragma once

#include "engine/Math.h"

#include <memory>

#include <string>
#include <string_view>

namespace engine {

class PixelImage;

struct Sprite {
    std::string name;
    // The picture from content/sprites/<name>.png; null: the sprite draws as its stand-in panel.
    std::shared_ptr<const PixelImage> image;
    Vector2 size{100.0f, 100.0f};  // pixels
    float pixelsPerUnit = 100.0f;
    Color standInColor;
};

class Sprites {
public:
    // The sprite of that name (made on first use: the picture's size, or the default size without a
    // picture); null for an empty name.
    static const Sprite* Get(std::string_view name);
    // Registers or replaces a sprite's size (art descriptions and tests); answers the stored sprite.
    static const Sprite* Define(std::string_view name, Vector2 size, float pixelsPerUnit = 100.0f);
    // A stable, readable colour for a name.
    static Color ColorFromName(std::string_view name);
};

}  // namespace engine
