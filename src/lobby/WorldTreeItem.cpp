// A world-tree node.
#include "lobby/WorldTreeItem.h"

#include "data/DataManager.h"
#include "data/player/HeroData.h"
#include "data/player/WorldtreeData.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/UITweens.h"

// Draws one tree node and animates its line and glow. SetData keeps a copy of the node and
// compares its level with the tree level of the hero preset last used; the result, reached_,
// decides whether the line fills and the glow fades in. ClickItem and Focus work from that copy,
// so SetData must come first. DirectionOf bends only a branch's first level sideways: Category_1
// gives DownRight at level 1 and Down from level 2.
WorldTreeItem::NodeDirection WorldTreeItem::DirectionOf(WorldTreeCategory category, int level) {
    const bool first = level <= 1;
    switch (category) {
        case WorldTreeCategory::Category_1:
            return first ? NodeDirection::DownRight : NodeDirection::Down;
        case WorldTreeCategory::Category_2:
            return first ? NodeDirection::DownLeft : NodeDirection::Down;
        case WorldTreeCategory::Category_3:
            return first ? NodeDirection::UpRight : NodeDirection::Up;
        case WorldTreeCategory::Category_4:
            return first ? NodeDirection::UpLeft : NodeDirection::Up;
        default:
            return NodeDirection::Up;
    }
}

void WorldTreeItem::Line::Show(float duration, bool isSelected) const {
    if (engine::GameObject* line = object.get())
        line->SetActive(true);
    engine::Image* image = lineImage.get();
    if (!image)
        return;
    // A fill still running from an earlier call would overwrite the 0 set next.
    engine::TweenShortcuts::Kill(image);
    image->SetFillAmount(0.0f);
    if (!isSelected)
        return;
    // The tween goes on after this call, so it looks the image up at each step instead of holding
    // a raw pointer to one that may be destroyed.
    engine::ObjectRef<engine::Image> ref = image;
    engine::TweenShortcuts::Value(image, 0.0f, 1.0f, duration, [ref](float v) {
        if (engine::Image* live = ref.get())
            live->SetFillAmount(v);
    });
}

void WorldTreeItem::SetData(const Data& node) {
    data_ = node;
    const WorldTreeInfo* row = node.info;
    int level = 0;
    if (DataManager* store = DataManager::Current()) {
        const WorldtreeData* tree = store->GetTable<WorldtreeData>();
        const HeroData* heroes = store->GetTable<HeroData>();
        if (tree && heroes && row)
            level = tree->GetLevel(heroes->PresetNumberLast, row->category, row->category_sub);
    }
    // With a tree level of 3, nodes 1 to 3 of the sub-category are reached and node 4 is not. If a
    // table is absent the level stays 0; without a row the node is not reached.
    reached_ = row && level >= row->category_sub_lv;
    // Refresh passes through here too, so the selection mark must be set again with Focus
    // afterwards.
    if (engine::GameObject* mark = focusObj.get())
        mark->SetActive(false);
    engine::CanvasGroup* glow = selectedCanvasGroup.get();
    if (glow) {
        engine::TweenShortcuts::Kill(glow);
        glow->SetAlpha(0.0f);
    }
    for (const Line& line : lineObjs) {
        if (line.direction == node.nodeDirection) {
            line.Show(showDuration, reached_);
        } else if (engine::GameObject* object = line.object.get()) {
            object->SetActive(false);
        }
    }
    // The delay equals the line's fill time, so the glow follows the line: at 0.3 seconds each, it
    // starts at 0.3 and is full at 0.6.
    if (reached_ && glow)
        engine::UITweens::DOFade(*glow, 1.0f, showDuration).SetDelay(showDuration);
    const std::string name =
        row ? std::to_string(row->category_sub) + "-" + std::to_string(row->category_sub_lv) : "";
    for (const auto& text : nameTexts) {
        if (engine::Text* label = text.get())
            label->SetText(name);
    }
}

void WorldTreeItem::ClickItem() {
    if (clickEvent)
        clickEvent(data_);
}

// Compares the table rows by pointer, not the ids. A null selection clears the mark, and two nodes
// without a row do not match.
void WorldTreeItem::Focus(const Data* selected) {
    if (engine::GameObject* mark = focusObj.get())
        mark->SetActive(selected && data_.info && selected->info == data_.info);
}
