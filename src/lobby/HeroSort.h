// The hero page's sort options and the order they put the owned heroes in: by level, tier or name
// (descending while `isUp`), or only the heroes of the enabled attributes or classes, grouped by that
// value ascending and highest level first within a group. Every order is stable.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/EnumNames.h"
#include "data/player/PlayerListRecords.h"
#include "data/tables/UnitEnums.h"

KESTRAVA_ENUM(HeroSortType, None = 0, Level = 1, Tier = 2, Name = 3, Attribute = 4, CharacterClass = 5)

// One sort option (HeroSortList::Data).
struct HeroSortListData {
    int idx = 0;
    HeroSortType type = HeroSortType::None;
    std::vector<CharacterAttribute> enableAttributes;
    std::vector<CharacterClass> enableClasses;
    bool isUp = true;
};

namespace HeroSort {

using Hero = std::shared_ptr<HeroListData>;

// The options the page offers, in order: Level, Tier, Name, Attribute, CharacterClass.
std::vector<HeroSortListData> DefaultOptions();
// The heroes in the option's order (only the enabled ones for Attribute and CharacterClass).
std::vector<Hero> Sort(std::vector<Hero> heroes, const HeroSortListData& option);
// Names compare by code point with ASCII letters folded to one case.
bool NameLess(std::string_view a, std::string_view b);

}  // namespace HeroSort
