// The world-tree tab.
#include "lobby/MainPageWorldTree.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/EnumNames.h"
#include "base/ExtensionMethods.h"
#include "core/AnalyticsManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/WorldtreeData.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/Item.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "lobby/GuideManager.h"
#include "lobby/LobbyFeedback.h"
#include "lobby/MainManager.h"
#include "popups/PopupWorldTreeReset.h"

namespace {

// Builds the world tree from its chart, one view per node, and handles selecting and levelling
// nodes. Init lays the views out once; Refresh and RefreshInfo then redraw them from the saved
// levels of a preset. A level is stored per category and branch, so a node counts as reached when
// its branch's level is at least the node's own. LevelupRefusal decides both how the button looks
// and whether a click goes through. Points spent are worked out from the preset, not taken off the
// coin balance.
DataManager* Store() {
    return DataManager::Current();
}

// Gives null when either the data store or the table is absent, so callers test one pointer for
// both.
template <typename T>
T* Table() {
    DataManager* store = Store();
    return store ? store->GetTable<T>() : nullptr;
}

const std::vector<WorldTreeInfo>* Rows() {
    DataManager* store = Store();
    const WorldTree* tree = store ? store->GetChart<WorldTree>() : nullptr;
    return tree ? &tree->rows : nullptr;
}

// Id 0 stands for "no node", which is what a root has as its unlocking id. The result points into
// the chart's own rows and is valid only as long as they are.
const WorldTreeInfo* RowById(int id) {
    const auto* rows = Rows();
    if (!rows || id == 0)
        return nullptr;
    auto it = std::find_if(rows->begin(), rows->end(),
                           [id](const WorldTreeInfo& r) { return r.worldtree_id == id; });
    return it == rows->end() ? nullptr : &*it;
}

int PresetLast() {
    const HeroData* heroes = Table<HeroData>();
    return heroes ? heroes->PresetNumberLast : 0;
}

// Looks up the branch's level, not the node's. A branch at level 3 returns 3 for each of its
// nodes, so callers compare it with category_sub_lv.
int LevelOf(const WorldTreeInfo& row, int presetIdx) {
    const WorldtreeData* tree = Table<WorldtreeData>();
    return tree ? tree->GetLevel(presetIdx, row.category, row.category_sub) : 0;
}

using lobby_feedback::IsGuideAt;
using lobby_feedback::Toast;

}  // namespace

// Columns count from 1 and rows from 0. Even columns are shifted by half a gap to stagger the
// grid: with the root at (0, 0) and a gap of (100, 80), column 2, row 1 lands at (100, 40).
engine::Vector2 MainPageWorldTree::PositionData::GetPosition(int column, int row) const {
    const float x = rootTr.x + positionGap.x * static_cast<float>(column - 1);
    float y = rootTr.y + positionGap.y * static_cast<float>(row);
    if (column % 2 == 0)
        y -= 0.5f * positionGap.y;
    return {x, y};
}

void MainPageWorldTree::Init() {
    // Refresh calls Init each time, so without this guard the nodes would be created again on
    // every redraw.
    if (isInit)
        return;
    isInit = true;
    const auto* rows = Rows();
    if (!rows)
        return;
    // Extents per side: 1 and 3 share a horizontal side, 2 and 4 the other; 1 and 2 a vertical side, 3 and 4
    // the other.
    float sideA = 0.0f, sideB = 0.0f, sideUpper = 0.0f, sideLower = 0.0f;
    for (PositionData& position : positionDatas) {
        std::vector<const WorldTreeInfo*> categoryRows;
        std::vector<int> branches;
        for (const WorldTreeInfo& row : *rows) {
            if (row.category != position.category)
                continue;
            categoryRows.push_back(&row);
            if (std::find(branches.begin(), branches.end(), row.category_sub) == branches.end())
                branches.push_back(row.category_sub);
        }
        // Sorting fixes the columns by branch number and not by chart order: branches found as 3,
        // 1, 2 become columns 1, 2, 3 in the order 1, 2, 3.
        std::sort(branches.begin(), branches.end());
        const int e = static_cast<int>(branches.size());
        int h = 0;
        // One entry more than there are branches. Entry 0 stays 0, so the first column can read
        // its left neighbour without a special case.
        std::vector<int> offsets(static_cast<std::size_t>(e) + 1, 0);
        for (int j = 1; j <= e; ++j) {
            std::vector<const WorldTreeInfo*> branchRows;
            for (const WorldTreeInfo* row : categoryRows) {
                if (row->category_sub == branches[static_cast<std::size_t>(j - 1)])
                    branchRows.push_back(row);
            }
            if (j >= 2 && !branchRows.empty()) {
                // A later branch is set off by the level of the node that unlocks its first row.
                // This relies on the branch's first node coming first in the chart.
                const WorldTreeInfo* before = RowById(branchRows.front()->unlock_worldtree_id);
                offsets[static_cast<std::size_t>(j)] = before ? before->category_sub_lv : 0;
            }
            // The start row adds the left column's offset to this column's own. With offsets 0, 3
            // and 2, the three columns start at rows 0, 3 and 5.
            const int start = offsets[static_cast<std::size_t>(j - 1)] + offsets[static_cast<std::size_t>(j)];
            for (int k = 0; k < static_cast<int>(branchRows.size()); ++k) {
                const WorldTreeInfo* row = branchRows[static_cast<std::size_t>(k)];
                const bool isRoot = row->unlock_worldtree_id == 0;
                WorldTreeItem* view = nullptr;
                // A root uses the view already assigned to its category, if there is one; other
                // nodes are cloned from the template.
                if (isRoot && position.worldTreeItem) {
                    view = position.worldTreeItem.get();
                } else if (engine::GameObject* created =
                               engine::Templates::Instantiate(itemObj, itemParent.get())) {
                    created->SetSiblingIndex(childIdx);
                    view = created->GetComponent<WorldTreeItem>();
                }
                // A node without a view is skipped, but its row stays empty because positions are
                // counted by k, not by views made.
                if (!view)
                    continue;
                view->gameObject()->SetName(NodeName(row->worldtree_id));
                WorldTreeItem::Data data;
                data.isRoot = isRoot;
                // The view keeps a pointer into the chart, so the chart's rows must outlive the
                // views.
                data.info = row;
                data.nodeDirection = WorldTreeItem::DirectionOf(row->category, row->category_sub_lv);
                view->SetEvent([this](const WorldTreeItem::Data& tapped) { ClickWorldTreeItem(tapped); });
                view->SetData(data);
                view->gameObject()->rectTransform()->SetAnchoredPosition(position.GetPosition(j, start + k));
                currentItems.emplace_back(view);
            }
            // Keeps the deepest end of any column: a start at row 3 with 4 nodes reaches 7.
            h = std::max(h, start + static_cast<int>(branchRows.size()));
        }
        // Gaps may be negative so that a category can grow left or down, hence the absolute value
        // for its extent.
        const float width = std::fabs(position.positionGap.x) * static_cast<float>(e);
        const float height = std::fabs(position.positionGap.y) * static_cast<float>(h);
        const int c = static_cast<int>(position.category);
        float& horizontal = (c == 1 || c == 3) ? sideA : sideB;
        float& vertical = (c == 1 || c == 2) ? sideLower : sideUpper;
        // Two categories on the same side lie along the same stretch, so the larger one counts and
        // they are not added up.
        horizontal = std::max(horizontal, width);
        vertical = std::max(vertical, height);
    }
    if (engine::RectTransform* content = contentRT ? contentRT->rectTransform() : nullptr) {
        // The two sides are added together with the margin: 300 and 200 with a size.x of 100 give
        // 600, unless sizeMin.x is larger.
        content->SetSizeDelta({std::max(sizeMin.x, sideA + sideB + size.x),
                               std::max(sizeMin.y, sideUpper + sideLower + size.y)});
    }
    if (engine::ScrollRect* view = scroll.get())
        view->SetNormalizedPosition({0.5f, 0.5f});
}

void MainPageWorldTree::Refresh() {
    Init();
    if (engine::ScrollRect* view = scroll.get())
        view->SetEnabled(!IsGuideAt(MissionType::WorldTree_Lv_Up, -1));
    // Read before the views and the info panel are redrawn, because RefreshInfo takes its levels
    // and effects from this preset.
    currentPresetIdx = PresetLast();
    for (const auto& ref : currentItems) {
        if (WorldTreeItem* item = ref.get())
            item->Refresh();
    }
    if (currentSelectData)
        RefreshInfo();
    if (IsGuideAt(MissionType::WorldTree_Lv_Up, 1))
        GuideManager::Instance()->NextStep();
    if (MainManager::HasInstance())
        MainManager::Instance()->SetMainCost(ItemType::WorldTree_Point, AvailablePoint());
}

// The coin balance holds all points earned, and what the preset uses is subtracted from it: 50
// earned and 20 used leave 30. Each preset is measured against the same full balance. The result
// is negative if a preset uses more than the balance.
int MainPageWorldTree::AvailablePoint() {
    const CoinData* coins = Table<CoinData>();
    const WorldtreeData* tree = Table<WorldtreeData>();
    const int balance = coins ? coins->GetValue(ItemType::WorldTree_Point) : 0;
    return balance - (tree ? tree->UsedPoint(PresetLast()) : 0);
}

// An effect without a level shows "0" in the text. Otherwise a positive rate wins over the plain
// value, so a rate of 0 with a value of 120 shows the 120.
std::string MainPageWorldTree::EffectDesc(const WorldTreeEffect& effect) {
    const std::string format = TextManager::Get(effect.desc);
    if (effect.level <= 0)
        return DescriptionFormat::Compose(format, {std::string("0")});
    return DescriptionFormat::Apply(format,
                                    std::vector<float>{effect.rate > 0.0f ? effect.rate : effect.val});
}

// Returns a text key, or an empty string when the node can be levelled. Nodes of a branch go
// strictly in order: at branch level 2, node 2 is already done, node 3 may go on and node 4 is
// locked. Points are tested last, so a locked node reports the lock and not a shortage.
std::string MainPageWorldTree::LevelupRefusal(const WorldTreeInfo& node, int presetIdx) {
    const int level = LevelOf(node, presetIdx);
    if (level >= node.category_sub_lv)
        return "WorldTree/Message/AlreadyLevelup";
    if (level + 1 != node.category_sub_lv)
        return "WorldTree/Lock";
    // The unlocking node may belong to another branch, so its own branch level is looked up. A
    // root has none and passes this test.
    if (const WorldTreeInfo* before = RowById(node.unlock_worldtree_id)) {
        if (LevelOf(*before, presetIdx) < before->category_sub_lv)
            return "WorldTree/Lock";
    }
    if (AvailablePoint() < node.cost_item_count)
        return "WorldTree/Message/NotEnoughPoint";
    return "";
}

void MainPageWorldTree::RefreshInfo() {
    if (!currentSelectData || !currentSelectData->info)
        return;
    const WorldTreeInfo& node = *currentSelectData->info;
    const int available = AvailablePoint();
    // ClickLevelup calls this method without a full Refresh, so the point display at the top is
    // updated here as well.
    if (MainManager::HasInstance())
        MainManager::Instance()->SetMainCost(ItemType::WorldTree_Point, available);
    if (engine::Text* points = currentPointText.get())
        points->SetText(ExtensionMethods::ToCurrency(available));
    if (engine::Text* name = infoNameText.get())
        name->SetText(TextManager::Get(node.worldtree_category_name));
    if (engine::Image* icon = infoIconImage.get()) {
        for (const PositionData& position : positionDatas) {
            if (position.category == node.category)
                icon->SetSprite(position.sprite);
        }
    }
    const WorldtreeData* tree = Table<WorldtreeData>();
    const std::vector<WorldTreeEffect> effects =
        tree ? tree->GetEffects(node.category, currentPresetIdx) : std::vector<WorldTreeEffect>{};
    // The number of labels is fixed while the number of effects varies. Spare labels are hidden,
    // and effects beyond the last label are not shown.
    for (std::size_t i = 0; i < infoLevelTexts.size(); ++i) {
        const bool has = i < effects.size();
        if (engine::Text* level = infoLevelTexts[i].get()) {
            level->gameObject()->SetActive(has);
            if (has)
                level->SetText(ExtensionMethods::ToLevelString(effects[i].level));
        }
        if (i < infoDescTexts.size()) {
            if (engine::Text* desc = infoDescTexts[i].get()) {
                desc->gameObject()->SetActive(has);
                if (has)
                    desc->SetText(EffectDesc(effects[i]));
            }
        }
    }
    // This text describes the selected node alone, while the lines above show the effects of its
    // whole category.
    if (engine::Text* current = infoCurrentText.get())
        current->SetText(DescriptionFormat::Apply(
            TextManager::Get(node.worldtree_desc),
            std::vector<float>{node.status_rate > 0.0f ? node.status_rate : node.status_val}));
    if (ButtonUtil* button = levelupButton.get()) {
        button->SetCost(CostItem::Data(ItemType::WorldTree_Point, node.cost_item_count));
        // Asks the same question as ClickLevelup, so the button's look and the result of a click
        // follow one rule.
        if (LevelupRefusal(node, currentPresetIdx).empty())
            button->Enable();
        else
            button->Disable();
    }
    if (IsGuideAt(MissionType::WorldTree_Lv_Up, 2))
        GuideManager::Instance()->NextStep();
}

// Every view is told, not just the selected one, so the node that was focused before can drop its
// focus. A null pointer means nothing is selected.
void MainPageWorldTree::FocusAll() {
    const WorldTreeItem::Data* selected = currentSelectData ? &*currentSelectData : nullptr;
    for (const auto& ref : currentItems) {
        if (WorldTreeItem* item = ref.get())
            item->Focus(selected);
    }
}

void MainPageWorldTree::ClickWorldTreeItem(const WorldTreeItem::Data& data) {
    // The data is copied into the page before the redraw, since RefreshInfo and FocusAll read the
    // selection from there.
    currentSelectData = data;
    if (engine::GameObject* info = infoObj.get())
        info->SetActive(true);
    RefreshInfo();
    FocusAll();
}

// Only hides the panel. The selection stays, so the arrows go on from it and Refresh keeps the
// hidden panel up to date.
void MainPageWorldTree::ClickCloseInfo() {
    if (engine::GameObject* info = infoObj.get())
        info->SetActive(false);
}

// Returns a pointer into the view's own data, or null when the category has no root view. Callers
// that keep the data must copy it, as SelectRoot does.
const WorldTreeItem::Data* MainPageWorldTree::RootOf(WorldTreeCategory category) const {
    for (const auto& ref : currentItems) {
        const WorldTreeItem* item = ref.get();
        if (item && item->GetData().isRoot && item->GetData().info &&
            item->GetData().info->category == category)
            return &item->GetData();
    }
    return nullptr;
}

void MainPageWorldTree::SelectRoot(int step) {
    // The categories that have a root, in category order; a rootless one is stepped over.
    std::vector<WorldTreeCategory> rooted;
    for (int c = 1; c <= 4; ++c) {
        if (RootOf(static_cast<WorldTreeCategory>(c)))
            rooted.push_back(static_cast<WorldTreeCategory>(c));
    }
    if (rooted.empty())
        return;
    const WorldTreeCategory now =
        currentSelectData && currentSelectData->info ? currentSelectData->info->category : rooted.front();
    // Finds the last rooted category not above the current one, which also covers a current
    // category without a root. With roots in 1, 3 and 4 and the selection in 2, a step right goes
    // to 3 and a step left wraps round to 4.
    int at = 0;
    for (int i = 0; i < static_cast<int>(rooted.size()); ++i) {
        if (static_cast<int>(rooted[static_cast<std::size_t>(i)]) <= static_cast<int>(now))
            at = i;
    }
    const int count = static_cast<int>(rooted.size());
    // A remainder in C++ keeps the minus sign, so the count is added before the second modulo:
    // from index 0 of 3, a step of -1 gives 2.
    const int target = ((at + step) % count + count) % count;
    // The dereference holds because `rooted` lists only categories for which RootOf has just
    // returned a node.
    currentSelectData = *RootOf(rooted[static_cast<std::size_t>(target)]);
    FocusAll();
    RefreshInfo();
}

void MainPageWorldTree::ClickLeft() {
    SelectRoot(-1);
}

void MainPageWorldTree::ClickRight() {
    SelectRoot(1);
}

WorldTreeItem* MainPageWorldTree::ItemOf(int worldtreeId) const {
    for (const auto& ref : currentItems) {
        WorldTreeItem* item = ref.get();
        if (item && item->GetData().info && item->GetData().info->worldtree_id == worldtreeId)
            return item;
    }
    return nullptr;
}

void MainPageWorldTree::ClickLevelup() {
    if (!currentSelectData || !currentSelectData->info)
        return;
    const WorldTreeInfo& node = *currentSelectData->info;
    // The rule is checked again at the click, because the points or levels may have changed since
    // the button was drawn.
    const std::string refusal = LevelupRefusal(node, currentPresetIdx);
    if (!refusal.empty()) {
        Toast(refusal);
        return;
    }
    WorldtreeData* tree = Table<WorldtreeData>();
    if (!tree)
        return;
    // Taken before the level-up, which raises the used points and so lowers this number.
    const int before = AvailablePoint();
    // Levelup is told the branch and not the node. It is the refusal check above that makes the
    // branch's next level the selected node.
    tree->Levelup(currentPresetIdx, node.category, node.category_sub);
    if (MissionData* missions = Table<MissionData>())
        missions->UpdateMission(MissionType::WorldTree_Lv_Up, 0, 1);
    // The node's view may be missing, as Init skips nodes it could not create, so the level-up
    // goes on without it.
    if (WorldTreeItem* item = ItemOf(node.worldtree_id)) {
        item->SetData(item->GetData());
        item->Focus(&*currentSelectData);
    }
    // Recomputes the points, the effects and the button. The node just levelled now counts as
    // already done, so its button turns off.
    RefreshInfo();
    if (IsGuideAt(MissionType::WorldTree_Lv_Up, 3))
        GuideManager::Instance()->NextStep();
    DataManager* store = Store();
    const Item* items = store ? store->GetChart<Item>() : nullptr;
    const ItemInfo* point = items ? items->GetFirst(ItemType::WorldTree_Point) : nullptr;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        // If the point item is not in the chart, the used type is logged with id 0, as
        // "Currency_0".
        analytics->Log("log_potion", {{"idx", std::to_string(node.worldtree_id)},
                                      {"used_type", "Currency_" + std::to_string(point ? point->item_id : 0)},
                                      {"former_quan", std::to_string(before)},
                                      {"used_quan", std::to_string(node.cost_item_count)},
                                      {"keep_quan", std::to_string(tree->UsedPoint(currentPresetIdx))}});
    }
    Toast("WorldTree/Get/Notify");
}

void MainPageWorldTree::ClckReset() {
    const WorldtreeData* tree = Table<WorldtreeData>();
    // The refund shown is what the last used preset has spent, or 0 without the table. This method
    // changes no levels; it only hands the amount to the popup.
    const CostItem::Data refund(ItemType::WorldTree_Point, tree ? tree->UsedPoint(PresetLast()) : 0);
    if (PopupManager::HasInstance()) {
        PopupManager::Instance()->Open<PopupWorldTreeReset>([refund](PopupWorldTreeReset* popup) {
            if (popup)
                popup->SetData(refund);
        });
    }
}
