// The characters of a player's text as the name and word rules count them: code points decoded from
// UTF-8, a malformed byte standing alone as one character, and the text's length in UTF-16 units.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TextCharacters {
public:
    struct Character {
        // The code point; a malformed byte b reads as kMalformed + b, which no code point equals.
        char32_t value = 0;
        std::size_t begin = 0;   // its first byte in the text
        std::size_t length = 0;  // its byte count
    };
    static constexpr char32_t kMalformed = 0x110000;

    static std::vector<Character> Decode(const std::string& text);
    // Two units for a code point above U+FFFF, else one (a malformed byte is one).
    static int Utf16Length(const std::string& text);
};
