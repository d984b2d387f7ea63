// Reading picture descriptions.
#include "engine/art/PictureDescription.h"

#include "engine/art/Palette.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Turns one JSON entry into a PictureDescription. The tables map words to enum values, and
// ReadEnum and ReadColour share one contract: an absent key keeps the default and succeeds, while
// a wrong value writes the reason to error and fails. ReadPair gives nothing in both cases, so its
// caller has to tell them apart. FromJson reads the enums, the colours and the plain fields and
// checks ranges last, so a caller gets a full description or none.
template <typename E, std::size_t N>
std::optional<E> Named(const std::array<std::pair<const char*, E>, N>& names, const std::string& text) {
    for (const auto& [name, value] : names)
        if (text == name)
            return value;
    return std::nullopt;
}

using Shape = PictureDescription::Shape;
using Pattern = PictureDescription::Pattern;
using Motion = PictureDescription::Motion;

// The words are matched exactly, case included. A new shape needs a row here before JSON can name
// it, and the array size must equal the number of rows: a spare row would hold a null name, which
// Named would compare with.
constexpr std::array<std::pair<const char*, Shape>, 15> kShapes{{
    {"none", Shape::None},
    {"circle", Shape::Circle},
    {"rounded", Shape::RoundedSquare},
    {"square", Shape::Square},
    {"shield", Shape::Shield},
    {"hexagon", Shape::Hexagon},
    {"banner", Shape::Banner},
    {"diamond", Shape::Diamond},
    {"star", Shape::Star},
    {"burst", Shape::Burst},
    {"ellipse", Shape::Ellipse},
    {"bar", Shape::Bar},
    {"ring", Shape::Ring},
    {"drop", Shape::Drop},
    {"arrow", Shape::Arrow},
}};
constexpr std::array<std::pair<const char*, Pattern>, 7> kPatterns{{
    {"none", Pattern::None},
    {"grass", Pattern::Grass},
    {"path", Pattern::Path},
    {"stone", Pattern::Stone},
    {"water", Pattern::Water},
    {"wood", Pattern::Wood},
    {"sand", Pattern::Sand},
}};
constexpr std::array<std::pair<const char*, Motion>, 5> kMotions{{
    {"none", Motion::None},
    {"burst", Motion::Burst},
    {"spin", Motion::Spin},
    {"pulse", Motion::Pulse},
    {"rise", Motion::Rise},
}};

bool ReadColour(const nlohmann::json& j, const char* key, const Palette& palette, Color& out,
                std::string& error) {
    const auto it = j.find(key);
    if (it == j.end())
        return true;
    // out is written just after a successful look-up, so a failure leaves the earlier colour in
    // place.
    if (auto c = palette.FromJsonValue(*it)) {
        out = *c;
        return true;
    }
    error = std::string(key) + ": unknown colour " + it->dump();
    return false;
}

template <typename E, std::size_t N>
bool ReadEnum(const nlohmann::json& j, const char* key, const std::array<std::pair<const char*, E>, N>& names,
              E& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end())
        return true;
    // A value that is not a string ends as "unknown value", the same as a word missing from the
    // table.
    const auto value = it->is_string() ? Named(names, it->get<std::string>()) : std::nullopt;
    if (!value) {
        error = std::string(key) + ": unknown value " + it->dump();
        return false;
    }
    out = *value;
    return true;
}

std::optional<Vector2> ReadPair(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    // The order matters: the elements are touched once the value is known to be an array of two.
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return std::nullopt;
    return Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

std::optional<PictureDescription> PictureDescription::FromJson(const nlohmann::json& j,
                                                               const Palette& palette, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    PictureDescription d;
    // value() throws when a key holds the wrong type, such as a text for "corner". The catch below
    // turns that into an ordinary failure for this one description.
    try {
        if (!ReadEnum(j, "shape", kShapes, d.shape, error) ||
            !ReadEnum(j, "pattern", kPatterns, d.pattern, error) ||
            !ReadEnum(j, "motion", kMotions, d.motion, error))
            return std::nullopt;
        if (!ReadColour(j, "fill", palette, d.fill, error) ||
            !ReadColour(j, "outline", palette, d.outline, error) ||
            !ReadColour(j, "textColor", palette, d.textColor, error) ||
            !ReadColour(j, "detail", palette, d.detail, error))
            return std::nullopt;
        // Naming an outline colour without a width gives 0.08 instead of the default 0.06. An
        // explicit width is read next and wins.
        if (j.contains("outline") && !j.contains("outlineWidth"))
            d.outlineWidth = 0.08f;
        d.outlineWidth = j.value("outlineWidth", d.outlineWidth);
        d.corner = j.value("corner", d.corner);
        d.shade = j.value("shade", d.shade);
        d.inset = j.value("inset", d.inset);
        d.emoji = j.value("emoji", std::string());
        d.text = j.value("text", std::string());
        d.label = j.value("label", std::string());
        // Needs the emoji and text read above. With no emoji, a text over two bytes long starts
        // smaller: "HP" keeps 0.62 and "EXP" gets 0.4, unless the entry sets its own scale.
        d.glyphScale = j.value("glyphScale", d.text.size() > 2 && d.emoji.empty() ? 0.4f : d.glyphScale);
        // A malformed offset is ignored and the default stays, unlike a malformed "size", which is
        // an error.
        if (auto offset = ReadPair(j, "glyphOffset"))
            d.glyphOffset = *offset;
        d.stars = j.value("stars", 0);
        // Read through a local colour so that the optional stays empty without the key; having a
        // value is what makes the dot appear.
        if (j.contains("pip")) {
            Color pip;
            if (!ReadColour(j, "pip", palette, pip, error))
                return std::nullopt;
            d.pip = pip;
        }
        d.crown = j.value("crown", false);
        d.facesLeft = j.value("facesLeft", false);
        d.edge = j.value("edge", 0.0f);
        d.motionSeconds = j.value("motionSeconds", d.motionSeconds);
        if (auto size = ReadPair(j, "size"))
            d.size = *size;
        else if (j.contains("size")) {
            error = "size: not [width, height]";
            return std::nullopt;
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    // Comes after all reading, so given, inherited and default values pass the same test. Stars
    // may be 0 to 10, and both sides must be above zero.
    if (d.size.x <= 0 || d.size.y <= 0 || d.stars < 0 || d.stars > 10) {
        error = "size or stars out of range";
        return std::nullopt;
    }
    return d;
}

}  // namespace engine
