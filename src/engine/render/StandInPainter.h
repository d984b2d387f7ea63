// Draws the stand-in of a picture that has no art: a panel in the name's colour with the name on it.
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
    // The sprite's picture when it has one, else its stand-in panel.
    static void Sprite(RenderDevice& device, const Rect& rect, const struct Sprite& sprite, Color tint,
                       float pixelScale);
    // Draws a text centred in the rectangle (one line, clipped to it).
    static void Label(RenderDevice& device, const Rect& rect, std::string_view text, int pixelSize,
                      Color color);
};

}  // namespace engine
