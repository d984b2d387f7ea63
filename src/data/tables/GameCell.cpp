// Game-table cell readers (see the rules in GameCell.h).
#include "data/tables/GameCell.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Log.h"

namespace {

// Turns a cell's text into the value its field's type calls for, through one Read overload per
// type. The number lists rest on ReadList and the arrays of arrays on ReadNested, which reads each
// group through ReadList again; both cut the text with EachPart and leave the digits to
// InvariantNumber. The first part that fails stops the cutting, and the false answer travels back
// up to the table's loader.
bool HasNone(std::string_view t) {
    return t.find("None") != std::string_view::npos;
}

// Calls visit on every part between separators, empty parts kept ("" is one empty part), without
// making a list; stops and answers false when visit does.
template <typename Visit>
bool EachPart(std::string_view text, std::string_view separator, Visit visit) {
    // "a,,b" visits "a", "" and "b"; "a," visits "a" and then "", because the search goes on from
    // the end of the text.
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
            return visit(text.substr(start));
        if (!visit(text.substr(start, at - start)))
            return false;
        start = at + separator.size();
    }
}

template <typename T, typename Parse>
bool ReadList(std::string_view t, std::vector<T>& out, Parse parse) {
    std::vector<T> values;
    // There is one more part than there are commas, so a single allocation is enough.
    values.reserve(static_cast<size_t>(std::count(t.begin(), t.end(), ',')) + 1);
    const bool read = EachPart(t, ",", [&](std::string_view part) {
        T value{};
        if (!parse(part, value))
            return false;
        values.push_back(value);
        return true;
    });
    if (!read)
        return false;
    // The field is replaced only after every part has parsed; a failed list leaves it as it was.
    out = std::move(values);
    return true;
}

// A group of an array of arrays: every '[' and ']' removed, the rest split at ','. A piece holding a
// bracket is read from a copy without it (short: numbers stay in the string's own buffer).
template <typename T, typename Parse>
bool ReadGroup(std::string_view group, std::vector<T>& out, Parse parse) {
    return ReadList(group, out, [&](std::string_view piece, T& value) {
        if (piece.find_first_of("[]") == std::string_view::npos)
            return parse(piece, value);
        std::string bare;
        for (char c : piece) {
            if (c != '[' && c != ']')
                bare.push_back(c);
        }
        return parse(bare, value);
    });
}

template <typename T, typename Parse>
bool ReadNested(std::string_view t, std::vector<std::vector<T>>& out, Parse parse) {
    std::vector<std::vector<T>> groups;
    // "[[1,2],[3]]" is cut into "[[1,2" and "[3]]"; ReadGroup drops the leftover brackets, giving
    // {1,2} and {3}.
    const bool read = EachPart(t, "],", [&](std::string_view part) {
        std::vector<T> group;
        if (!ReadGroup(part, group, parse))
            return false;
        groups.push_back(std::move(group));
        return true;
    });
    if (!read)
        return false;
    out = std::move(groups);
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for a negative char, which bytes above 127
               // can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void GameCell::LogDebug(std::string_view kind, std::string_view text) {
    // Doubled braces print as single ones, so a cell 5 logs as int : {"S": "5"}.
    engine::Log::Info("{}{{\"S\": \"{}\"}}", kind, text);
}

bool GameCell::NotImplemented() {
    engine::Log::Error("Code not implemented yet!");
    return false;
}

bool GameCell::Read(std::string_view t, std::string& out) {
    out.assign(t);
    return true;
}

bool GameCell::Read(std::string_view t, std::vector<std::string>& out) {
    out.clear();
    // The visitor never refuses, so the answer is ignored. An empty cell gives a list of one empty
    // string.
    EachPart(t, ",", [&](std::string_view part) {
        out.emplace_back(InvariantNumber::Trim(part));
        return true;
    });
    return true;
}

bool GameCell::Read(std::string_view t, int& out) {
    // Plain digits are tried first, which spares the usual cell the search for "None" and the full
    // parser.
    if (InvariantNumber::ParsePlainDigits(t, out))
        return true;
    if (HasNone(t)) {
        out = 0;
        return true;
    }
    return InvariantNumber::ParseInt(t, out);
}

bool GameCell::Read(std::string_view t, std::vector<int>& out) {
    // Parts go straight to ParseInt, past the "None" rule of a single int, so "1,None" fails as a
    // whole.
    return ReadList(t, out, InvariantNumber::ParseInt);
}

bool GameCell::Read(std::string_view t, std::vector<std::vector<int>>& out) {
    return ReadNested(t, out, InvariantNumber::ParseInt);
}

bool GameCell::Read(std::string_view t, float& out) {
    // An empty cell is 0 here, unlike in the int reader, where it fails.
    if (HasNone(t) || t.empty()) {
        out = 0.0f;
        return true;
    }
    return InvariantNumber::ParseFloat(t, out);
}

bool GameCell::Read(std::string_view t, std::vector<float>& out) {
    return ReadList(t, out, InvariantNumber::ParseFloat);
}

bool GameCell::Read(std::string_view t, std::vector<std::vector<float>>& out) {
    return ReadNested(t, out, InvariantNumber::ParseFloat);
}

bool GameCell::Read(std::string_view t, double& out) {
    return InvariantNumber::ParseDouble(t, out);
}

bool GameCell::Read(std::string_view t, std::vector<double>& out) {
    return ReadList(t, out, InvariantNumber::ParseDouble);
}

bool GameCell::Read(std::string_view t, std::int64_t& out) {
    return InvariantNumber::ParseLong(t, out);
}

bool GameCell::Read(std::string_view t, bool& out) {
    std::string_view word = InvariantNumber::Trim(t);
    if (EqualsNoCase(word, "true") || EqualsNoCase(word, "false")) {
        out = EqualsNoCase(word, "true");
        return true;
    }
    int number = 0;
    // Text that is no number gives false as a value, not as a failure: "2" is true, while "0",
    // "-1" and "abc" are false. A bool cell therefore can't fail the table.
    out = InvariantNumber::ParseInt(t, number) && number > 0;
    return true;
}
