// The fixed names of the lobby's tappable elements, which tests and the tutorial's finger data use.
// Rows of a list are named after their template and index ("ShopListItem_2").
#pragma once

namespace lobby_names {

inline constexpr const char* kBottomButtons[] = {"BottomShop", "BottomHero", "BottomBattle", "BottomDungeon",
                                                 "BottomArena"};
inline constexpr const char* kPages = "Pages";
inline constexpr const char* kMainPlayer = "MainPlayer";
inline constexpr const char* kFriend = "FriendButton";
inline constexpr const char* kBattleButton = "BattleButton";
inline constexpr const char* kChapterLeft = "ChapterLeft";
inline constexpr const char* kChapterRight = "ChapterRight";
inline constexpr const char* kChapterScroll = "ChapterScroll";
inline constexpr const char* kSeasonPass = "SeasonPass";
inline constexpr const char* kMenuButton = "MenuButton";
inline constexpr const char* kNewbieIcon = "NewbieIcon";
inline constexpr const char* kMenuMail = "MenuMail";
inline constexpr const char* kMenuOption = "MenuOption";
inline constexpr const char* kMenuMission = "MenuMission";
inline constexpr const char* kMenuAttendance = "MenuAttendance";
inline constexpr const char* kMenuRoulette = "MenuRoulette";
inline constexpr const char* kShopTabs = "ShopTabs";
inline constexpr const char* kHeroTabs = "HeroTabs";
inline constexpr const char* kWorldTreeLeft = "WorldTreeLeft";
inline constexpr const char* kWorldTreeRight = "WorldTreeRight";
inline constexpr const char* kWorldTreeLevelup = "WorldTreeLevelup";
inline constexpr const char* kWorldTreeReset = "WorldTreeReset";
inline constexpr const char* kWorldTreeCloseInfo = "WorldTreeCloseInfo";

}  // namespace lobby_names
