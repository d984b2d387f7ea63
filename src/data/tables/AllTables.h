// Every game table class of the data set, as one type list: for code that walks all tables (the load
// test, the loading benchmark, a content check).
#pragma once

#include <tuple>

#include "data/tables/Account.h"
#include "data/tables/Artifact.h"
#include "data/tables/ArtifactPoten.h"
#include "data/tables/Attack.h"
#include "data/tables/Attendance.h"
#include "data/tables/Battle.h"
#include "data/tables/Buff.h"
#include "data/tables/Const.h"
#include "data/tables/ContentsLock.h"
#include "data/tables/Deal.h"
#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonInfor.h"
#include "data/tables/DungeonRuin.h"
#include "data/tables/Enemy.h"
#include "data/tables/EnemyAttack.h"
#include "data/tables/EnemyRating.h"
#include "data/tables/Equip.h"
#include "data/tables/EquipOption.h"
#include "data/tables/ForbiddenWordTable.h"
#include "data/tables/GuideMission.h"
#include "data/tables/Hero.h"
#include "data/tables/HeroLv.h"
#include "data/tables/HeroRating.h"
#include "data/tables/HeroSkin.h"
#include "data/tables/Item.h"
#include "data/tables/Merchant.h"
#include "data/tables/Mission.h"
#include "data/tables/NewbieAttendance.h"
#include "data/tables/NewbieMission.h"
#include "data/tables/NewbieMissionAccum.h"
#include "data/tables/Randombox.h"
#include "data/tables/RandomboxContain.h"
#include "data/tables/Roulette.h"
#include "data/tables/Shop.h"
#include "data/tables/ShopClub.h"
#include "data/tables/ShopDaily.h"
#include "data/tables/ShopPass.h"
#include "data/tables/Smelt.h"
#include "data/tables/Spirit.h"
#include "data/tables/SpiritAttack.h"
#include "data/tables/SpiritLv.h"
#include "data/tables/Stat.h"
#include "data/tables/String.h"
#include "data/tables/StringArray.h"
#include "data/tables/TimeZoneTable.h"
#include "data/tables/WorldTree.h"

using AllGameTables =
    std::tuple<Hero, Enemy, HeroLv, HeroRating, EnemyRating, HeroSkin, Attack, EnemyAttack, Buff, Equip,
               EquipOption, Spirit, SpiritLv, SpiritAttack, Artifact, ArtifactPoten, Stat, Battle,
               DungeonGold, DungeonBreak, DungeonRuin, DungeonInfor, Smelt, Deal, Merchant, Item, Randombox,
               RandomboxContain, Roulette, Account, Shop, ShopPass, ShopClub, ShopDaily, Mission,
               GuideMission, NewbieAttendance, NewbieMission, NewbieMissionAccum, Attendance, WorldTree,
               ContentsLock, Const, TimeZoneTable, String, StringArray, ForbiddenWordTable>;

// Calls visit(table) with a value-initialised object of every table class, in list order.
template <typename Visit>
void ForEachGameTable(Visit&& visit) {
    // Walks the type list by building one tuple of empty tables and unpacking it into a generic
    // lambda, whose comma fold calls visit from left to right. The same visit object serves every
    // call, so it can gather state, but it must accept each table type. It receives a named
    // object, so it may take it by reference and fill it. Results are discarded: returning false
    // does not end the walk, though an exception does. All the tables live until the walk is over,
    // so whatever visit loads into them adds up, and no pointer into a table may be kept
    // afterwards.
    std::apply([&](auto... table) { (visit(table), ...); }, AllGameTables{});
}
