// Reading one game-table cell: every cell is a text ({"S": text}) and the receiving field's type
// decides how it reads. The rules, by type:
//   std::string              the text as stored, no trimming
//   vector<string>           split at ',' (empty parts kept), each part trimmed
//   int                      0 when the text holds "None" anywhere, else an integer ("" fails)
//   vector<int>              split at ',', each part an integer (no "None" rule; "" fails)
//   vector<vector<int>>      split at "],", '[' and ']' removed, each group split at ','
//   float                    0 when the text holds "None" or is empty, else a float
//   vector<float>, vector<vector<float>>, double, vector<double>, int64_t: as their int forms, no "None"
//   bool                     "true"/"false" in any letter case, else an integer > 0, else false
//   enum (KESTRAVA_ENUM)     exact member name or a number, blanks around allowed; anything else 0
//   vector<enum>             split at ',', each part as an enum
// Numbers are always invariant ('.' decimal point). A false answer fails the whole table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/EnumNames.h"
#include "data/tables/InvariantNumber.h"

class GameCell {
public:
    // Writes the debug line "int : {...}" before int and int-array cells (the store's debug tables).
    static void LogDebug(std::string_view kind, std::string_view text);

    // A field type game tables do not have: logs "Code not implemented yet!" and fails.
    static bool NotImplemented();

    static bool Read(std::string_view t, std::string& out);
    static bool Read(std::string_view t, std::vector<std::string>& out);
    static bool Read(std::string_view t, int& out);
    static bool Read(std::string_view t, std::vector<int>& out);
    static bool Read(std::string_view t, std::vector<std::vector<int>>& out);
    static bool Read(std::string_view t, float& out);
    static bool Read(std::string_view t, std::vector<float>& out);
    static bool Read(std::string_view t, std::vector<std::vector<float>>& out);
    static bool Read(std::string_view t, double& out);
    static bool Read(std::string_view t, std::vector<double>& out);
    static bool Read(std::string_view t, std::int64_t& out);
    static bool Read(std::string_view t, bool& out);

    template <typename E>
    requires std::is_enum_v<E>
    static bool Read(std::string_view t, E& out) {
        out = EnumNames::Parse<E>(InvariantNumber::Trim(t));
        return true;
    }

    template <typename E>
    requires std::is_enum_v<E>
    static bool Read(std::string_view t, std::vector<E>& out) {
        out.clear();
        for (std::string_view part : InvariantNumber::Split(t, ",")) {
            out.push_back(EnumNames::Parse<E>(InvariantNumber::Trim(part)));
        }
        return true;
    }

    // Reads with the debug line for the kinds that have one.
    template <typename T>
    static bool Read(std::string_view t, T& out, bool debug) {
        if (debug) {
            if constexpr (std::is_same_v<T, int>)
                LogDebug("int : ", t);
            if constexpr (std::is_same_v<T, std::vector<int>>)
                LogDebug("int[] : ", t);
        }
        return Read(t, out);
    }
};
