// Decoding a player's text into characters.
#include "backend/TextCharacters.h"

#include "service/Utf8.h"

// Splits text into characters that remember their byte ranges, so callers can copy the original
// bytes.
std::vector<TextCharacters::Character> TextCharacters::Decode(const std::string& text) {
    std::vector<Character> characters;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Character character;
        character.begin = pos;
        if (service::Utf8::NextCodePoint(text, pos, character.value)) {
            character.length = pos - character.begin;
        } else {
            // The cast keeps bytes above 0x7F positive: 0xFF becomes 0x1100FF. This branch relies
            // on pos still being at the failed byte and steps over it itself.
            character.value = kMalformed + static_cast<unsigned char>(text[pos]);
            character.length = 1;
            ++pos;
        }
        characters.push_back(character);
    }
    return characters;
}

int TextCharacters::Utf16Length(const std::string& text) {
    int units = 0;
    for (const Character& character : Decode(text))
        units += character.value >= 0x10000 && character.value < kMalformed ? 2 : 1;
    return units;
}
