// The world-tree nodes, one row per level of a node.
#pragma once

#include <string>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"

// Holds one row's fields with their defaults, and the table type that supplies the name for
// GameTable. The row describes its own columns through a static method, so a new field needs an
// entry there too.
struct WorldTreeInfo {
    int worldtree_id = 0;
    // The empty braces set the enum to zero instead of leaving it indeterminate.
    WorldTreeCategory category{};
    int category_sub = 0;
    int category_sub_lv = 0;
    int unlock_worldtree_id = 0;
    WorldTreeStatusType status_type{};
    float status_rate = 0.0f;
    float status_val = 0.0f;
    int cost_item_id = 0;
    int cost_item_count = 0;
    std::string worldtree_desc;
    std::string worldtree_name;
    std::string worldtree_category_name;

    static const TableColumns<WorldTreeInfo>& Columns();
};

class WorldTree : public GameTable<WorldTreeInfo> {
public:
    static constexpr const char* kTableName = "WorldTree";
};
