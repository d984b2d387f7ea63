// The lobby's row templates: box slots, chapters, dungeon rows, shop groups and products, recommended
// packages and groups, small cost icons and world-tree nodes.
#pragma once

class LobbyTemplates {
public:
    static constexpr const char* kRandomBox = "Prefabs/Lobby/RandomBoxListItem";
    static constexpr const char* kChapter = "Prefabs/Lobby/ChapterSelectListItem";
    static constexpr const char* kDungeon = "Prefabs/Lobby/DungeonListItem";
    static constexpr const char* kShopGroup = "Prefabs/Lobby/ShopGroupListItem";
    static constexpr const char* kShopItem = "Prefabs/Lobby/ShopListItem";
    static constexpr const char* kRecommend = "Prefabs/Lobby/MainRecommendShopListItem";
    static constexpr const char* kRecommendGroup = "Prefabs/Lobby/MainRecommendShopGroupListItem";
    static constexpr const char* kSmallCost = "Prefabs/Lobby/SmallCostItem";

    static void Register();
};
