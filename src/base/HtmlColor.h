// Colours written as HTML colour texts: "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a colour name.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

class HtmlColor {
public:
    // The colour, or none when the text is neither form.
    static std::optional<engine::Color> Parse(std::string_view text);
};
