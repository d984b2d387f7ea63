// Game-table cell readers (see the rules in GameCell.h).
#include "data/tables/GameCell.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace {

bool HasNone(std::string_view t) {
    return t.find("None") != std::string_view::npos;
}

template <typename T, typename Parse>
bool ReadList(std::string_view t, std::vector<T>& out, Parse parse) {
    std::vector<T> values;
    for (std::string_view part : InvariantNumber::Split(t, ",")) {
        T value{};
        if (!parse(part, value))
            return false;
        values.push_back(value);
    }
    out = std::move(values);
    return true;
}

std::string WithoutBrackets(std::string_view part) {
    std::string s(part);
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '[' || c == ']'; }), s.end());
    return s;
}

template <typename T, typename Parse>
bool ReadNested(std::string_view t, std::vector<std::vector<T>>& out, Parse parse) {
    std::vector<std::vector<T>> groups;
    for (std::string_view part : InvariantNumber::Split(t, "],")) {
        std::vector<T> group;
        if (!ReadList(WithoutBrackets(part), group, parse))
            return false;
        groups.push_back(std::move(group));
    }
    out = std::move(groups);
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void GameCell::LogDebug(std::string_view kind, std::string_view text) {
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
    for (std::string_view part : InvariantNumber::Split(t, ","))
        out.emplace_back(InvariantNumber::Trim(part));
    return true;
}

bool GameCell::Read(std::string_view t, int& out) {
    if (HasNone(t)) {
        out = 0;
        return true;
    }
    return InvariantNumber::ParseInt(t, out);
}

bool GameCell::Read(std::string_view t, std::vector<int>& out) {
    return ReadList(t, out, InvariantNumber::ParseInt);
}

bool GameCell::Read(std::string_view t, std::vector<std::vector<int>>& out) {
    return ReadNested(t, out, InvariantNumber::ParseInt);
}

bool GameCell::Read(std::string_view t, float& out) {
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
    out = InvariantNumber::ParseInt(t, number) && number > 0;
    return true;
}
