// The enumerations of the stage, dungeon and between-round offer tables.
#pragma once

#include "base/EnumNames.h"

// The tickets of the four kinds are ItemType Ticket_Stage to Ticket_Artifact, in this order.
KESTRAVA_ENUM(DungeonType, None = 0, Stage = 1, Gold = 2, EXP_Hero = 3, Artifact = 4)
KESTRAVA_ENUM(BattleType, None = 0, Easy = 1, Hard = 2)
KESTRAVA_ENUM(RoundBonusType, None = 0, Smelt = 1, Deal = 2, Merchant = 3)
// What a between-round offer row gives.
KESTRAVA_ENUM(TableType, None = 0, Equip = 1, Item = 2)
