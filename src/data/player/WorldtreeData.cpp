// The world-tree table: nodes from the WorldTree table, levels per preset, points used, bonuses, resets.
#include "data/player/WorldtreeData.h"

#include <algorithm>

#include "base/DateExtensions.h"
#include "data/DataManager.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerClock.h"
#include "data/tables/WorldTree.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"

// Holds the tree as one level list per node, indexed by preset. The nodes come from the WorldTree
// chart, so a store must be attached before Create or ReadRow, or there are none; Create fills
// them with zeros, while ReadRow overlays the stored columns. Column() gives the key for both
// reading and writing, so its text must stay stable for saved levels to be found again. Queries
// join a node's level with the chart rows of the same category and sub, and the mutators edit the
// lists in place, then call SaveData.
std::string WorldtreeData::Node::Column() const {
    return EnumNames::ToString(category) + "_" + std::to_string(sub);
}

// Gathers the categories first, then the subs of each, so a category's nodes stay together even
// when its rows are scattered: rows A1, B1, A2 give nodes A1, A2, B1. The rows for further levels
// of a sub add no second node.
std::vector<WorldtreeData::Node> WorldtreeData::TableNodes() const {
    std::vector<Node> nodes;
    auto* table = Store() != nullptr ? Store()->GetChart<WorldTree>() : nullptr;
    if (table == nullptr)
        return nodes;
    std::vector<WorldTreeCategory> categories;
    for (const auto& row : table->rows) {
        if (std::find(categories.begin(), categories.end(), row.category) == categories.end())
            categories.push_back(row.category);
    }
    for (WorldTreeCategory category : categories) {
        for (const auto& row : table->rows) {
            if (row.category != category)
                continue;
            const bool known = std::any_of(nodes.begin(), nodes.end(), [&](const Node& node) {
                return node.category == category && node.sub == row.category_sub;
            });
            if (!known)
                nodes.push_back({category, row.category_sub, {}});
        }
    }
    return nodes;
}

int WorldtreeData::PresetCountToStart() const {
    if (Store() != nullptr) {
        if (auto* heroes = Store()->GetTable<HeroData>())
            return heroes->GetPresetCount();
    }
    return HeroData::PresetCount;
}

UserData& WorldtreeData::Create(const std::string& name) {
    UserData::Create(name);
    levelDatas = TableNodes();
    const int presets = PresetCountToStart();
    for (auto& node : levelDatas)
        node.levels.assign(presets, 0);
    // Dated a day back, so a new table does not carry today's date, the mark ResetData leaves.
    LastResetDate = DateExtensions::ToDate(PlayerClock::Now().AddDays(-1));
    return *this;
}

bool WorldtreeData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (!UserData::ReadRow(row, error))
        return false;
    // The chart decides which nodes exist: a stored column without a node here is not read, and
    // GetParam then no longer writes it.
    levelDatas = TableNodes();
    size_t presets = 0;
    for (auto& node : levelDatas) {
        auto cell = row.find(node.Column());
        // A node without a stored column is no error; its list stays empty until the padding
        // below.
        if (cell == row.end())
            continue;
        if (!PlayerCell::Read(*cell, node.levels)) {
            error.column = node.Column();
            error.text = engine::JsonFile::ExcerptOf(*cell);
            error.message = "unreadable levels";
            return false;
        }
        presets = std::max(presets, node.levels.size());
    }
    // A node new to the table, or one stored short, gets zero levels for every preset held.
    presets = std::max(presets, static_cast<size_t>(PresetCountToStart()));
    // With stored lists of 3 and 5 and a start count of 4, presets is 5: the shorter list gains
    // two zeros. No list is cut, so stored levels survive a smaller start count.
    for (auto& node : levelDatas) {
        if (node.levels.size() < presets)
            node.levels.resize(presets, 0);
    }
    std::string date;
    // Unlike the levels, an absent, unreadable or empty date does not fail the load; yesterday is
    // taken instead.
    if (auto cell = row.find("LastResetDate");
        cell != row.end() && PlayerCell::Read(*cell, date) && !date.empty()) {
        LastResetDate = date;
    } else {
        LastResetDate = DateExtensions::ToDate(PlayerClock::Now().AddDays(-1));
    }
    return true;
}

UserParam WorldtreeData::GetParam() {
    UserParam param = UserParam::object();
    for (const auto& node : levelDatas)
        param[node.Column()] = PlayerCell::Write(node.levels);
    param["LastResetDate"] = PlayerCell::Write(LastResetDate);
    return param;
}

// The pointer leads into levelDatas, so it holds only until Create or ReadRow replaces that
// vector.
WorldtreeData::Node* WorldtreeData::Find(WorldTreeCategory category, int sub) {
    for (auto& node : levelDatas) {
        if (node.category == category && node.sub == sub)
            return &node;
    }
    return nullptr;
}

const WorldtreeData::Node* WorldtreeData::Find(WorldTreeCategory category, int sub) const {
    // Casting const away is sound because the other overload only searches, and the result is
    // handed out as const again.
    return const_cast<WorldtreeData*>(this)->Find(category, sub);
}

// Null when the chart has no row for that level, so callers must test the result; otherwise it
// points into the chart's own rows.
const WorldTreeInfo* WorldtreeData::LevelRow(const Node& node, int level) const {
    if (auto* table = Store() != nullptr ? Store()->GetChart<WorldTree>() : nullptr) {
        for (const auto& row : table->rows) {
            if (row.category == node.category && row.category_sub == node.sub && row.category_sub_lv == level)
                return &row;
        }
    }
    return nullptr;
}

// First means chart order; the level in the row is not looked at.
const WorldTreeInfo* WorldtreeData::FirstRow(const Node& node) const {
    if (auto* table = Store() != nullptr ? Store()->GetChart<WorldTree>() : nullptr) {
        for (const auto& row : table->rows) {
            if (row.category == node.category && row.category_sub == node.sub)
                return &row;
        }
    }
    return nullptr;
}

// An unknown node or preset gives 0, the same answer as a node not yet learned.
int WorldtreeData::GetLevel(int presetIdx, WorldTreeCategory categoryId, int subCategoryId) const {
    const Node* node = Find(categoryId, subCategoryId);
    if (node == nullptr || presetIdx < 0 || presetIdx >= static_cast<int>(node->levels.size()))
        return 0;
    return node->levels[presetIdx];
}

void WorldtreeData::Levelup(int presetIdx, WorldTreeCategory categoryId, int subCategoryId) {
    Node* node = Find(categoryId, subCategoryId);
    if (node == nullptr || presetIdx < 0 || presetIdx >= static_cast<int>(node->levels.size())) {
        engine::Log::Error("WorldtreeData::Levelup: node {}_{} of preset {} does not exist",
                           EnumNames::ToString(categoryId), subCategoryId, presetIdx);
        return;
    }
    // Nothing is deducted here; the cost shows up through UsedPoint, which counts the new level
    // from now on.
    node->levels[presetIdx] += 1;
    SaveData(true, true);
}

int WorldtreeData::UsedPoint(int presetIdx) const {
    auto* table = Store() != nullptr ? Store()->GetChart<WorldTree>() : nullptr;
    if (table == nullptr)
        return 0;
    int used = 0;
    for (const auto& node : levelDatas) {
        const int level = GetLevel(presetIdx, node.category, node.sub);
        if (level <= 0)
            continue;
        // Adds every level up to the current one: with costs 1, 2 and 3 for levels 1 to 3, a node
        // at level 2 adds 3. The sum is taken afresh from the chart, so changed costs also apply
        // to levels learned earlier.
        for (const auto& row : table->rows) {
            if (row.category == node.category && row.category_sub == node.sub && row.category_sub_lv <= level)
                used += row.cost_item_count;
        }
    }
    return used;
}

std::vector<const WorldTreeInfo*> WorldtreeData::GetCurrentWorldTreeInfos(int presetIdx) const {
    std::vector<const WorldTreeInfo*> infos;
    for (const auto& node : levelDatas) {
        const int level = GetLevel(presetIdx, node.category, node.sub);
        if (level <= 0)
            continue;
        const WorldTreeInfo* row = LevelRow(node, level);
        // A level the chart does not list is logged and left out, so the result can be shorter
        // than the number of learned nodes.
        if (row == nullptr) {
            engine::Log::Error("WorldTree: no row of {} level {}", node.Column(), level);
            continue;
        }
        engine::Log::Info("WorldTree {} sub {} lv {} id {} status {}", EnumNames::ToString(node.category),
                          node.sub, level, row->worldtree_id, EnumNames::ToString(row->status_type));
        infos.push_back(row);
    }
    return infos;
}

std::vector<WorldTreeEffect> WorldtreeData::GetEffects(WorldTreeCategory category, int presetIdx) const {
    std::vector<WorldTreeEffect> effects;
    for (const auto& node : levelDatas) {
        if (node.category != category)
            continue;
        WorldTreeEffect effect;
        effect.level = GetLevel(presetIdx, node.category, node.sub);
        // An unlearned node borrows its first row for status and text only; rate and val keep
        // their defaults. An entry is added even when no row is found, so the list matches the
        // category's nodes one to one.
        const WorldTreeInfo* row = effect.level > 0 ? LevelRow(node, effect.level) : FirstRow(node);
        if (row != nullptr) {
            effect.status = row->status_type;
            effect.desc = row->worldtree_desc;
            if (effect.level > 0) {
                effect.rate = row->status_rate;
                effect.val = row->status_val;
            }
        }
        effects.push_back(effect);
    }
    return effects;
}

void WorldtreeData::ResetData(int presetIdx) {
    for (auto& node : levelDatas) {
        if (presetIdx >= 0 && presetIdx < static_cast<int>(node.levels.size()))
            node.levels[presetIdx] = 0;
    }
    // One date serves the whole table, so resetting a single preset moves it for all of them.
    LastResetDate = DateExtensions::ToDate(PlayerClock::Now());
    SaveData(true, true);
}

// Each node gets the new entry, which keeps the lists equally long: after presets 0 to 2 the new
// one is index 3, and existing levels stay as they are.
void WorldtreeData::ChargePreset() {
    for (auto& node : levelDatas)
        node.levels.push_back(0);
    SaveData(true, true);
}
