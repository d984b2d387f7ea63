// Line breaking and font-run splitting for texts.
#include "engine/render/TextLayout.h"

#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Turns UTF-8 text into positioned lines of font runs. Layout strips the markup, decodes the bytes
// to code points, measures each one and gathers them into words that move to the current line at a
// break opportunity; a last pass joins neighbours with the same face into runs. Spaces are tested
// before the break-anywhere rule, so the ideographic space, which meets both, is treated as a
// space. Drawing code can use the result without asking for the metrics again.
bool IsSpace(std::uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Ideographs, kana and hangul may break anywhere.
bool BreaksAnywhere(std::uint32_t c) {
    return c >= 0x2E80;
}

// Names are compared exactly, including case, so "<Color=red>" is not a tag and stays in the text.
constexpr std::array<std::string_view, 6> kTags = {"color", "b", "i", "size", "material", "quad"};

// Length of a markup tag starting at text[i] ('<'), or 0 when it is not one.
std::size_t TagLength(std::string_view text, std::size_t i) {
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos)
        return 0;
    // For "<size=20>" the inner part is "size=20", the name is "size" and the result is 9. A
    // closing tag loses its slash first, so both forms share one comparison.
    std::string_view inner = text.substr(i + 1, close - i - 1);
    if (!inner.empty() && inner.front() == '/')
        inner.remove_prefix(1);
    const std::size_t cut = inner.find('=');
    std::string_view name = inner.substr(0, cut);
    for (std::string_view tag : kTags)
        if (name == tag)
            return close - i + 1;
    return 0;
}

// Keeps the face and advance found while breaking lines, so that trimming spaces and building runs
// need no second font lookup.
struct Measured {
    std::uint32_t c;
    int face;
    float advance;
};

}  // namespace

std::vector<std::uint32_t> TextLayouter::Decode(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character, such as a stray continuation byte.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
        std::uint32_t c = extra <= 0 ? b : b & (0x3F >> extra);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
            } else {
                c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            }
        }
        // Only one byte is skipped after a failure, so a valid character right behind a broken one
        // is still read. E2 82 at the end of the text gives two U+FFFD.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The inverse of Decode for valid text: the size of the value picks one to four bytes, and each
// continuation byte carries six bits. 0xE9 becomes C3 A9.
std::string TextLayouter::Encode(const std::vector<std::uint32_t>& cps) {
    std::string out;
    for (std::uint32_t c : cps) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string TextLayouter::StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Working on bytes is sound in UTF-8, because '<' never occurs inside a multi-byte
        // character. A '<' that opens no known tag is copied like other text.
        if (text[i] == '<') {
            if (std::size_t n = TagLength(text, i)) {
                i += n;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

TextLayout TextLayouter::Layout(std::string_view text, const TextStyle& style, float maxWidth) {
    FontLibrary& fonts = FontLibrary::Instance();
    TextLayout layout;
    layout.pixelSize = std::max(0, style.pixelSize);
    // The metrics come from the face chosen for 'A', so the lines keep one height even when some
    // characters use another face.
    const int baseFace = fonts.FaceFor(style.family, 'A');
    const FontMetrics metrics = fonts.Metrics(baseFace, layout.pixelSize);
    layout.lineHeight = metrics.lineHeight * style.lineSpacing;
    layout.ascender = metrics.ascender;

    const std::string plain = style.richText ? StripMarkup(text) : std::string(text);
    const std::vector<std::uint32_t> cps = Decode(plain);

    // Starting with one line means that an empty text still gives one empty line and the height of
    // one line.
    std::vector<std::vector<Measured>> lines(1);
    std::vector<Measured> word;  // pending characters since the last break opportunity
    float lineWidth = 0.0f, wordWidth = 0.0f;
    // Moves the pending word to the current line. newLine does not do this itself, so a word still
    // pending at that point is carried to the next line.
    auto flushWord = [&] {
        for (auto& m : word)
            lines.back().push_back(m);
        lineWidth += wordWidth;
        word.clear();
        wordWidth = 0.0f;
    };
    auto newLine = [&] {
        lines.emplace_back();
        lineWidth = 0.0f;
    };
    for (std::uint32_t c : cps) {
        // Dropping the carriage return makes CR LF count as a single line break.
        if (c == '\r')
            continue;
        if (c == '\n') {
            flushWord();
            newLine();
            continue;
        }
        const int face = fonts.FaceFor(style.family, c);
        const Measured m{c, face, fonts.Advance(face, layout.pixelSize, c)};
        if (maxWidth > 0.0f) {
            if (IsSpace(c)) {
                flushWord();
                if (lineWidth + m.advance > maxWidth && lineWidth > 0.0f) {
                    newLine();  // the space ends the line and is dropped
                    continue;
                }
                lines.back().push_back(m);
                lineWidth += m.advance;
                continue;
            }
            // Closes the word before an ideograph, so that only the ideograph moves down if it
            // does not fit.
            if (BreaksAnywhere(c))
                flushWord();
            // With a limit of 100 and characters 10 wide, "hello world" reaches 110 at the "d":
            // the space is trimmed, "hello" stays with width 50 and "worl" is carried down to meet
            // its last letter.
            if (lineWidth + wordWidth + m.advance > maxWidth) {
                if (lineWidth > 0.0f) {
                    // drop trailing spaces of the line being closed
                    auto& line = lines.back();
                    while (!line.empty() && IsSpace(line.back().c)) {
                        lineWidth -= line.back().advance;
                        line.pop_back();
                    }
                    newLine();
                } else if (wordWidth > 0.0f) {
                    flushWord();
                    newLine();
                }
            }
            word.push_back(m);
            wordWidth += m.advance;
            // Flushing at once also allows a break right after the ideograph.
            if (BreaksAnywhere(c))
                flushWord();
        } else {
            lines.back().push_back(m);
        }
    }
    // The last word has no space or line feed behind it to flush it.
    flushWord();

    for (const auto& measured : lines) {
        TextLine line;
        float x = 0.0f;
        for (const Measured& m : measured) {
            // A new run starts where the face changes, at the x reached so far, so the runs of a
            // line follow each other without gaps.
            if (line.runs.empty() || line.runs.back().face != m.face)
                line.runs.push_back({m.face, x, 0.0f, {}});
            line.runs.back().codePoints.push_back(m.c);
            line.runs.back().width += m.advance;
            x += m.advance;
        }
        line.width = x;
        layout.width = std::max(layout.width, x);
        layout.lines.push_back(std::move(line));
    }
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

}  // namespace engine
