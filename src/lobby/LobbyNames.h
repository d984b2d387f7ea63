// The fixed names of the lobby's tappable elements, which tests and the tutorial's finger data use.
// Rows of a list are named after their template and index ("ShopListItem_2").
#pragma once

namespace lobby_names {

// The order is shop, hero, battle, dungeon, arena, so index 2 is "BottomBattle". Code that indexes
// this array depends on that order, and a new entry in the middle would shift the ones after it.
inline constexpr const char* kBottomButtons[] = {"BottomShop", "BottomHero", "BottomBattle", "BottomDungeon",
                                                 "BottomArena"};
inline constexpr const char* kPages = "Pages";
inline constexpr const char* kMainPlayer = "MainPlayer";
inline constexpr const char* kFriend = "FriendButton";
inline constexpr const char* kBattleButton = "BattleButton";
inline constexpr const char* kChapterLeft = "ChapterLeft";
inline constexpr const char* kChapterRight = "ChapterRight";
inline constexpr const char* kChapterScroll = "ChapterScroll";
// This names the whole season pass panel, which is itself the button; there is no smaller tappable
// element inside it.
inline constexpr const char* kSeasonPass = "SeasonPass";
inline constexpr const char* kMenuButton = "MenuButton";
inline constexpr const char* kNewbieIcon = "NewbieIcon";
// The five entries from here to the roulette sit in a side menu that starts inactive, so the menu
// has to be open before one can be tapped. They appear on screen as mail, mission, attendance,
// roulette, option, which is not the order of declaration.
inline constexpr const char* kMenuMail = "MenuMail";
inline constexpr const char* kMenuOption = "MenuOption";
inline constexpr const char* kMenuMission = "MenuMission";
inline constexpr const char* kMenuAttendance = "MenuAttendance";
inline constexpr const char* kMenuRoulette = "MenuRoulette";
inline constexpr const char* kShopTabs = "ShopTabs";
inline constexpr const char* kHeroTabs = "HeroTabs";
inline constexpr const char* kWorldTreeLeft = "WorldTreeLeft";
inline constexpr const char* kWorldTreeRight = "WorldTreeRight";
// The level-up and close buttons are children of the world tree's info box, which starts hidden.
// The left, right and reset buttons sit on the panel itself.
inline constexpr const char* kWorldTreeLevelup = "WorldTreeLevelup";
inline constexpr const char* kWorldTreeReset = "WorldTreeReset";
inline constexpr const char* kWorldTreeCloseInfo = "WorldTreeCloseInfo";
// The hero page: heroes tab.
inline constexpr const char* kPresetTabs = "PresetTabs";
inline constexpr const char* kPresetSlots = "PresetSlots";
inline constexpr const char* kHeroHasList = "HeroHasList";
inline constexpr const char* kHeroNoHasList = "HeroNoHasList";
inline constexpr const char* kHeroHasCount = "HeroHasCount";
inline constexpr const char* kHeroUse = "HeroUse";
inline constexpr const char* kHeroUnUse = "HeroUnUse";
inline constexpr const char* kSortButton = "SortButton";
inline constexpr const char* kSortOverlay = "SortOverlay";
inline constexpr const char* kPresetSpirit = "PresetSpirit";
// The hero page: spirits tab.
inline constexpr const char* kSpiritList = "SpiritList";
inline constexpr const char* kSpiritLevelup = "SpiritLevelup";
inline constexpr const char* kSpiritEquip = "SpiritEquip";
inline constexpr const char* kSpiritArtifact1 = "SpiritArtifact1";
inline constexpr const char* kSpiritArtifact2 = "SpiritArtifact2";
inline constexpr const char* kSpiritArtifactSetting = "SpiritArtifactSetting";
inline constexpr const char* kSpiritSkillSetting = "SpiritSkillSetting";
// Index 0 is the active skill, so the index of a passive equals the number in its name: entry 2 is
// "SpiritSkillPassive2".
inline constexpr const char* kSpiritSkills[] = {"SpiritSkillActive", "SpiritSkillPassive1", "SpiritSkillPassive2"};
// This is also the beginning of the smelt panel's name, "ArtifactSmeltPanel", so a lookup has to
// compare whole names and not prefixes.
inline constexpr const char* kArtifactSmelt = "ArtifactSmelt";
// The hero page: the smelt panel.
inline constexpr const char* kSmeltPanel = "ArtifactSmeltPanel";
inline constexpr const char* kSmeltTabs = "SmeltTabs";
inline constexpr const char* kSmeltClose = "SmeltClose";
inline constexpr const char* kSmeltList = "SmeltList";
inline constexpr const char* kProduceMaterial = "ProduceMaterial";
inline constexpr const char* kProduceWork = "ProduceWork";
inline constexpr const char* kPotenList = "PotenList";
inline constexpr const char* kPotenReset = "PotenReset";
inline constexpr const char* kBreakWork = "BreakWork";

}  // namespace lobby_names
