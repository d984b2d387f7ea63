// What kind of thing a cost or reward is (the `category` of CostItem::Data and of table rows).
#pragma once

#include "base/EnumNames.h"

KESTRAVA_ENUM(ItemCategory, None = 0, Currency = 1, Hero = 2, Randombox = 3, BattleEquipment = 4, Spirit = 5,
              Artifact = 6, Cash = 7, Ads = 8, Free = 9, AdsFree = 10, SeasonPass = 11, BoosterSpirit = 12,
              BattleItem = 13, Artifact_Random = 14)
