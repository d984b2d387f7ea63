// Draws sprites that have no art file: the picture of their description in content/art, else a panel
// in the name's colour with the name on it.
#pragma once

#include "engine/Math.h"

#include <string_view>

namespace engine {

class RenderDevice;

class StandInPainter {
public:
    // base: the name's colour; tint multiplies it. The label is left out when the panel is too small.
    static void Panel(RenderDevice& device, const Rect& rect, Color base, Color tint, std::string_view label,
                      float pixelScale);
    // The sprite's picture file, else the picture of its description, else its named panel.
    static void Sprite(RenderDevice& device, const Rect& rect, const struct Sprite& sprite, Color tint,
                       float pixelScale);
    // The same turned by degrees about the rectangle's centre and mirrored when flipX.
    static void SpriteTurned(RenderDevice& device, const Rect& rect, const struct Sprite& sprite,
                             float degrees, bool flipX, Color tint, float pixelScale);
    // A named picture, or its named panel when the name has no description (noted as such).
    static void Picture(RenderDevice& device, const Rect& rect, std::string_view name, Color tint,
                        float pixelScale);
    // Draws a text centred in the rectangle (one line, clipped to it).
    static void Label(RenderDevice& device, const Rect& rect, std::string_view text, int pixelSize,
                      Color color);
};

}  // namespace engine
