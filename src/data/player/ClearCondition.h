// Whether an unlock or mission condition (type, id, count) is met by the player's tables: the rule the
// shop's unlock filters use; GameManager's own question answers the same.
#pragma once

#include "data/tables/EconomyEnums.h"

class DataManager;

namespace ClearCondition {

// Attendance, dungeon and stage clears, the tutorial, heroes, purchases, goods used and timed-out
// products are tested; every other type is met. A table that is not loaded leaves its condition unmet.
bool IsClearMission(DataManager& store, MissionType type, int id, int count);

}  // namespace ClearCondition
