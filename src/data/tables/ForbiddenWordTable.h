// The words the chat filter blocks.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"

// Holds key and val text pairs in table order, with no index, so finding a word means scanning
// rows.
struct ForbiddenWordInfo {
    std::string key;
    std::string val;

    static const TableColumns<ForbiddenWordInfo>& Columns();
};

class ForbiddenWordTable : public GameTable<ForbiddenWordInfo> {
public:
    static constexpr const char* kTableName = "ForbiddenWordTable";
};
