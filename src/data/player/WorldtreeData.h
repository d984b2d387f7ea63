// The player table of the world tree: one level per hero preset for every node (a sub-category of a
// category of the WorldTree table), and the day of the last reset. Points are not spent from the
// balance: a preset's free points are the WorldTree_Point balance minus its UsedPoint.
#pragma once

#include <string>
#include <vector>

#include "data/player/PlayerListRecords.h"
#include "data/player/UserData.h"

struct WorldTreeInfo;

class WorldtreeData : public UserData {
public:
    static constexpr const char* kTableName = "WorldtreeData";

    // One node of the tree, in the order of first appearance in the WorldTree table.
    struct Node {
        WorldTreeCategory category{};
        int sub = 0;
        std::vector<int> levels;  // index = hero preset; 0 = not learned
        // "Category_2_3".
        std::string Column() const;
    };
    std::vector<Node> levelDatas;
    std::string LastResetDate;  // "yyyy-MM-dd"

    // Presets sized by the hero table's presets when it exists, else three.
    UserData& Create(const std::string& name) override;
    bool ReadRow(const nlohmann::json& row, TableError& error) override;
    UserParam GetParam() override;

    int GetLevel(int presetIdx, WorldTreeCategory categoryId, int subCategoryId) const;
    void Levelup(int presetIdx, WorldTreeCategory categoryId, int subCategoryId);
    // The cost of levels 1 to L of every node at level L in the preset.
    int UsedPoint(int presetIdx) const;
    // The row of the current level of every learned node of the preset, in node order.
    std::vector<const WorldTreeInfo*> GetCurrentWorldTreeInfos(int presetIdx) const;
    std::vector<WorldTreeEffect> GetEffects(WorldTreeCategory category, int presetIdx) const;
    void ResetData(int presetIdx);
    void ChargePreset();

private:
    std::vector<Node> TableNodes() const;
    const WorldTreeInfo* LevelRow(const Node& node, int level) const;
    const WorldTreeInfo* FirstRow(const Node& node) const;
    Node* Find(WorldTreeCategory category, int sub);
    const Node* Find(WorldTreeCategory category, int sub) const;
    int PresetCountToStart() const;
};
