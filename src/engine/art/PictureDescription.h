// What a picture stand-in is made of: a base shape with fill and outline, an optional glyph (a colour
// emoji or a text-font symbol), small marks (grade stars, a tier pip, a crown), a ground pattern for map
// tiles, and a motion for effect sprites. Read from the JSON of content/art.
#pragma once

#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

class Palette;

struct PictureDescription {
    enum class Shape {
        None,
        Circle,
        RoundedSquare,
        Square,
        Shield,
        Hexagon,
        Banner,
        Diamond,
        Star,
        Burst,
        Ellipse,
        Bar,
        Ring,
        Drop,
        Arrow
    };
    enum class Pattern { None, Grass, Path, Stone, Water, Wood, Sand };
    enum class Motion { None, Burst, Spin, Pulse, Rise };

    Shape shape = Shape::RoundedSquare;
    Color fill{0.5f, 0.5f, 0.5f, 1.0f};
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.06f;  // share of the smaller side
    float corner = 0.22f;        // rounded square: corner radius as a share of the smaller side
    bool shade = true;           // lighter at the top, darker at the bottom, a soft gloss
    float inset = 0.0f;          // empty margin around the shape, as a share of the smaller side

    std::string emoji;  // one code point drawn from the colour emoji font
    std::string text;   // a short text drawn with the text font (used alone, or when no emoji font exists)
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    float glyphScale = 0.62f;   // glyph height as a share of the smaller side
    Vector2 glyphOffset{0, 0};  // shift of the glyph, as shares of the width and height
    std::string label;          // a small caption along the bottom (text font)

    int stars = 0;             // grade stars along the bottom edge
    std::optional<Color> pip;  // a tier dot at the top right
    bool crown = false;        // a crown above the top edge

    Pattern pattern = Pattern::None;
    Color detail{0.3f, 0.3f, 0.3f, 1.0f};  // second colour of a pattern
    float edge = 0.0f;                     // darkening of a tile's border (0 none)

    Motion motion = Motion::None;
    float motionSeconds = 0.5f;

    bool facesLeft = false;  // the glyph looks to the left (a figure facing right mirrors it)

    Vector2 size{100.0f, 100.0f};  // the sprite's size in pixels (what a native-size image takes)

    // Parses one description; none (with the reason) when a field is broken. Colours come from the palette.
    static std::optional<PictureDescription> FromJson(const nlohmann::json& j, const Palette& palette,
                                                      std::string& error);
};

}  // namespace engine
