// One node of the world-tree map: the branch and level it stands for, the line towards the node before
// it (filled once the node is reached), the glow of a reached node and the selection mark.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "data/tables/WorldTree.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class WorldTreeItem : public engine::Component {
public:
    KESTRAVA_NESTED_ENUM(NodeDirection, Up = 0, Down = 1, UpLeft = 2, UpRight = 3, DownLeft = 4,
                         DownRight = 5)

    struct Data {
        int id = 0;
        bool isRoot = false;
        const WorldTreeInfo* info = nullptr;
        NodeDirection nodeDirection = NodeDirection::Up;
    };

    struct Line {
        NodeDirection direction = NodeDirection::Up;
        engine::ObjectRef<engine::GameObject> object;
        engine::ObjectRef<engine::Image> lineImage;

        // Shows the line empty and, when selected, fills it over the duration.
        void Show(float duration, bool isSelected) const;
    };

    std::vector<engine::ObjectRef<engine::Text>> nameTexts;
    engine::ObjectRef<engine::CanvasGroup> selectedCanvasGroup;
    engine::ObjectRef<engine::GameObject> focusObj;
    std::vector<Line> lineObjs;
    float showDuration = 0.3f;
    std::function<void(const Data&)> clickEvent;

    // The direction of a node's line: fixed by its category and whether it is a branch's first level.
    static NodeDirection DirectionOf(WorldTreeCategory category, int level);

    void SetData(const Data& node);
    void Refresh() { SetData(data_); }
    void SetEvent(std::function<void(const Data&)> handler) { clickEvent = std::move(handler); }
    void ClickItem();
    // The mark shows only on the selected node.
    void Focus(const Data* selected);
    const Data& GetData() const { return data_; }
    // The node is reached in the preset last used.
    bool reached() const { return reached_; }

private:
    Data data_;
    bool reached_ = false;
};
