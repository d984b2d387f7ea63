// The random boxes: opening time, tier and look.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"

struct RandomboxInfo {
    int randombox_id = 0;
    int unlock_time = 0;
    int tier = 0;
    std::string randombox_name;
    std::string randombox_desc;
    std::string randombox_Icon;

    static const TableColumns<RandomboxInfo>& Columns();
};

class Randombox : public GameTable<RandomboxInfo> {
public:
    static constexpr const char* kTableName = "Randombox";

    // The row of that randombox_id, or none.
    const RandomboxInfo* Get(int boxId) const;

protected:
    // Refuses unsafe resource names.
    void OnLoaded() override;
};
