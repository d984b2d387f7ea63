// The description formats: which buff or artifact columns fill a description.
#pragma once

#include <string>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"

struct StringArrayInfo {
    int stringarray_id = 0;
    ReferenceChartType reference_table{};
    std::vector<ReferenceColumnType> reference_column;

    static const TableColumns<StringArrayInfo>& Columns();
};

class StringArray : public GameTable<StringArrayInfo> {
public:
    static constexpr const char* kTableName = "StringArray";
};
