// UTF-8 checks.
#include "service/Utf8.h"

namespace service {

// Decodes UTF-8 by hand: IsValid walks a text by calling NextCodePoint up to its end, while
// CutPoint looks at byte patterns alone and decodes nothing. pos must lie inside the text and
// moves only on success.
bool Utf8::NextCodePoint(const std::string& text, size_t& pos, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || pos + static_cast<size_t>(extra) >= text.size())
        return false;
    // The lead byte gives up its length bits: 0xC3 leaves 3, and a following 0xA9 makes (3 << 6) |
    // 0x29 = 0xE9.
    cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = static_cast<unsigned char>(text[pos + i]);
        if ((next >> 6) != 0x2)
            return false;
        cp = (cp << 6) | (next & 0x3f);
    }
    // Indexed by extra: 0xC0 0x80 decodes to 0, below 0x80, and fails.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
        return false;
    pos += static_cast<size_t>(extra) + 1;
    return true;
}

bool Utf8::IsValid(const std::string& text) {
    size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        if (!NextCodePoint(text, pos, cp))
            return false;
    }
    return true;
}

size_t Utf8::CutPoint(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    size_t cut = maxBytes;
    // Back off over continuation bytes to the start of the sequence the cut would split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut;
    return cut;
}

}  // namespace service
