// The sprite registry and the stand-in colour rule.
#include "engine/render/Sprite.h"

#include "engine/Paths.h"
#include "engine/art/Pictures.h"
#include "engine/render/PngReader.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {
// Hands out one shared sprite per name, created at the first request. Get gives a new sprite a
// colour derived from its name, then tries a PNG under the content directory, then the size from a
// picture description. Define goes through Get and overrides the size and scale. The deque keeps
// addresses stable as it grows, so the map and callers can hold plain pointers.
struct Registry {
    std::deque<Sprite> sprites;  // stable addresses
    std::unordered_map<std::string, Sprite*> byName;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

Color FromHsv(float h, float s, float v) {
    // c is the strongest channel before m is added back, and x is the middle one. Hue 0.5 with s
    // and v at 1 gives hp 3 and x 1, so the result is (0, 1, 1).
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c;
        g = x;
    } else if (hp < 2) {
        r = x;
        g = c;
    } else if (hp < 3) {
        g = c;
        b = x;
    } else if (hp < 4) {
        g = x;
        b = c;
    } else if (hp < 5) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}
}  // namespace

Color Sprites::ColorFromName(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char ch : name)
        h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    // The hash depends on the name alone, so a name has the same colour in each run. Hue and
    // brightness use different bits; brightness lies between 0.45 and 0.74.
    const float hue = static_cast<float>(h % 360u) / 360.0f;
    const float value = 0.45f + static_cast<float>((h >> 12) % 30u) / 100.0f;
    return FromHsv(hue, 0.45f, value);
}

const Sprite* Sprites::Get(std::string_view name) {
    if (name.empty())
        return nullptr;
    Registry& reg = TheRegistry();
    if (auto it = reg.byName.find(std::string(name)); it != reg.byName.end())
        return it->second;
    // The sprite is registered even when no picture is found, so a later request does not search
    // the disk again.
    Sprite& s = reg.sprites.emplace_back();
    s.name = std::string(name);
    s.standInColor = ColorFromName(name);
    const bool safe = name.front() != '/' && name.find("..") == std::string_view::npos &&
                      name.find('\\') == std::string_view::npos;
    std::error_code ec;
    const auto file = Paths::ContentDir() / "sprites" / (s.name + ".png");
    if (safe && std::filesystem::is_regular_file(file, ec)) {
        s.image = PngReader::Read(file);
        if (s.image)
            s.size = {static_cast<float>(s.image->width()), static_cast<float>(s.image->height())};
    }
    // Without an image, a known description still supplies the size; a refused name keeps the
    // sprite's initial size.
    if (!s.image && safe) {
        if (const PictureDescription* description = Pictures::Find(s.name))
            s.size = description->size;
    }
    reg.byName.emplace(s.name, &s);
    return &s;
}

const Sprite* Sprites::Define(std::string_view name, Vector2 size, float pixelsPerUnit) {
    // The registry's sprites are not const objects, so the cast is allowed. The change shows
    // through pointers that Get returned earlier.
    auto* s = const_cast<Sprite*>(Get(name));
    if (!s)
        return nullptr;
    s->size = size;
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

}  // namespace engine
