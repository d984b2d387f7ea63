// UTF-8 checks of the texts players send: nicknames, chat lines, reports.
#pragma once

#include <cstddef>
#include <string>

namespace service {

class Utf8 {
public:
    // Decodes one sequence at pos and moves pos past it; false on a malformed, overlong or surrogate one.
    static bool NextCodePoint(const std::string& text, size_t& pos, char32_t& cp);
    static bool IsValid(const std::string& text);
    // The length of the longest prefix of at most maxBytes that does not end inside a sequence.
    static size_t CutPoint(const std::string& text, size_t maxBytes);
};

}  // namespace service
