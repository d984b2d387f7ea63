// The server text table: one text per key in each language.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"

struct TextData {
    std::string key;
    std::string en;
    std::string ko;
    std::string jp;
    std::string tw;
    std::string pt;

    static const TableColumns<TextData>& Columns();
};

class String : public GameTable<TextData> {
public:
    static constexpr const char* kTableName = "String";
};
