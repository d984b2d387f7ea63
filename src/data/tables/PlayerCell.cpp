// Player-table cell readers (see the encoding in PlayerCell.h).
#include "data/tables/PlayerCell.h"

namespace {

// The text of an "N" cell; the service writes numbers as text, a plain JSON number is taken too.
bool NumberText(const nlohmann::json& cell, std::string& out) {
    if (!cell.is_object())
        return false;
    auto it = cell.find("N");
    if (it == cell.end())
        return false;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    // A JSON number is turned back into text, so 5 becomes "5" and both forms go through the same
    // parser.
    if (it->is_number()) {
        out = it->dump();
        return true;
    }
    return false;
}

// Shared by the four numeric overloads, which differ just in the parser they pass. The parser runs
// after an "N" text was found; otherwise out keeps its value.
template <typename T, typename Parse>
bool ReadNumber(const nlohmann::json& cell, T& out, Parse parse) {
    std::string text;
    return NumberText(cell, text) && parse(text, out);
}

}  // namespace

bool PlayerCell::Read(const Json& cell, std::string& out) {
    // Cleared first so that a null cell or one without "S" gives the empty text and not what out
    // held before.
    out.clear();
    if (!cell.is_object())
        return cell.is_null();
    auto it = cell.find("S");
    if (it != cell.end() && it->is_string())
        out = it->get<std::string>();
    return true;
}

bool PlayerCell::Read(const Json& cell, int& out) {
    return ReadNumber(cell, out, InvariantNumber::ParseInt);
}

bool PlayerCell::Read(const Json& cell, std::int64_t& out) {
    return ReadNumber(cell, out, InvariantNumber::ParseLong);
}

bool PlayerCell::Read(const Json& cell, float& out) {
    return ReadNumber(cell, out, InvariantNumber::ParseFloat);
}

bool PlayerCell::Read(const Json& cell, double& out) {
    return ReadNumber(cell, out, InvariantNumber::ParseDouble);
}

bool PlayerCell::Read(const Json& cell, bool& out) {
    if (!cell.is_object())
        return false;
    auto it = cell.find("BOOL");
    // No text or number is converted to a flag: {"BOOL": "true"} fails and leaves out as it was.
    if (it == cell.end() || !it->is_boolean())
        return false;
    out = it->get<bool>();
    return true;
}

const PlayerCell::Json* PlayerCell::List(const Json& cell) {
    if (!cell.is_object())
        return nullptr;
    auto it = cell.find("L");
    if (it == cell.end() || !it->is_array())
        return nullptr;
    // Points into the caller's cell, so it must not outlive or be used after a change to that
    // cell.
    return &*it;
}

bool PlayerCell::EnumText(const Json& cell, std::string& out) {
    // "N" is tried before "S": {"N": "3"} gives "3" and {"S": "Cross"} gives "Cross". Turning
    // either text into a value is left to the enumeration overload of Read.
    if (NumberText(cell, out))
        return true;
    if (!cell.is_object())
        return false;
    auto it = cell.find("S");
    if (it == cell.end() || !it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}
