// The battle's damage meter: one row per player unit cell at fight start with the damage it took and
// dealt, and the list that shows the rows (one list for each of the two orders).
#pragma once

#include <string>

#include "core/CustomList.h"

struct DamageListData {
    std::string id;  // the unit's deploy cell ID, also the unit's own ID
    std::string resName;
    int skinIdx = 0;
    int tier = 0;
    std::string heroName;
    float damage = 0;  // taken
    float deal = 0;    // dealt
};

class DamageList : public CustomList<DamageListData> {
public:
    using Data = DamageListData;
};
