// The named tuning values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/tables/GameTable.h"

struct ConstInfo {
    int const_id = 0;
    std::string const_type;
    float const_val = 0.0f;

    static const TableColumns<ConstInfo>& Columns();
};

class Const : public GameTable<ConstInfo> {
public:
    static constexpr const char* kTableName = "Const";

    // The first row whose const_type is key, or none.
    const ConstInfo* Find(std::string_view key) const;
};
