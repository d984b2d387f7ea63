// The world-tree tab of the hero page: a scrolled map of stat nodes, four categories growing from the
// centre, and a detail panel to level the selected node up with world-tree points. Points are never
// spent: a preset's available points are the balance minus what its levels use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ButtonUtil.h"
#include "data/player/CostItem.h"
#include "data/player/PlayerListRecords.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/WorldTreeItem.h"

class MainPageWorldTree : public engine::Component {
public:
    // The template of a node view.
    static constexpr const char* kItemTemplate = "Prefabs/Lobby/WorldTreeItem";
    // Node views are named after their row.
    static std::string NodeName(int worldtreeId) { return "WorldTreeItem_" + std::to_string(worldtreeId); }

    struct PositionData {
        WorldTreeCategory category = WorldTreeCategory::None;
        // Anchor of the category's first column, in the content's space.
        engine::Vector2 rootTr;
        engine::ObjectRef<WorldTreeItem> worldTreeItem;
        std::string sprite;
        // Step between columns and rows; its signs set the side the category grows towards.
        engine::Vector2 positionGap;

        engine::Vector2 GetPosition(int column, int row) const;
    };

    engine::ObjectRef<engine::ScrollRect> scroll;
    // The scrolled content (its rectangle is sized to the map).
    engine::ObjectRef<engine::GameObject> contentRT;
    engine::Vector2 sizeMin{1080.0f, 1200.0f};
    engine::Vector2 size{240.0f, 240.0f};
    std::vector<PositionData> positionDatas;
    std::string itemObj = kItemTemplate;
    engine::ObjectRef<engine::GameObject> itemParent;
    int childIdx = 0;
    std::vector<engine::ObjectRef<WorldTreeItem>> currentItems;
    int currentPresetIdx = 0;
    bool isInit = false;

    engine::ObjectRef<engine::GameObject> infoObj;
    engine::ObjectRef<engine::Text> currentPointText, infoNameText;
    engine::ObjectRef<engine::Image> infoIconImage;
    std::vector<engine::ObjectRef<engine::Text>> infoLevelTexts, infoDescTexts;
    engine::ObjectRef<engine::Text> infoCurrentText;
    engine::ObjectRef<ButtonUtil> levelupButton;
    std::optional<WorldTreeItem::Data> currentSelectData;

    void Init();
    void Refresh();
    void ClickWorldTreeItem(const WorldTreeItem::Data& data);
    void ClickCloseInfo();
    void ClickLeft();
    void ClickRight();
    void ClickLevelup();
    void ClckReset();
    // The points the last used preset has left: the balance minus what its levels use.
    static int AvailablePoint();
    // The effect text of one branch's bonus: 0 at level 0, else the rate when above 0, else the value.
    static std::string EffectDesc(const WorldTreeEffect& effect);
    // The refusal of a level-up of that node, as a text key; empty when it may level up.
    static std::string LevelupRefusal(const WorldTreeInfo& node, int presetIdx);

private:
    void RefreshInfo();
    void FocusAll();
    void SelectRoot(int step);
    WorldTreeItem* ItemOf(int worldtreeId) const;
    const WorldTreeItem::Data* RootOf(WorldTreeCategory category) const;
};
