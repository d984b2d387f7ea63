// The world tree: nodes in first-appearance order, levels per preset, points used, bonuses and effect
// lines, resets, presets added, and the stored row.
#include <gtest/gtest.h>

#include "data/PlayerTableFixture.h"
#include "data/player/WorldtreeData.h"
#include "data/tables/WorldTree.h"

namespace {

// Checks a player's world-tree table, from chart rows to stored row and back. This helper makes
// one chart row, in which status_val is twice status_rate. The fixture loads a small chart of such
// rows, the tests build a table over it, raise levels in chosen presets, and then compare points,
// bonuses and effect lines with the sums those rows give. Presets are counted from 0, and a new
// table has three of them. The chart has to be loaded before the table is built, because the nodes
// come from its rows.
Cells Level(int id, const char* category, int sub, int level, int cost, const char* status, float rate) {
    return {{"worldtree_id", std::to_string(id)},
            {"category", category},
            {"category_sub", std::to_string(sub)},
            {"category_sub_lv", std::to_string(level)},
            {"cost_item_count", std::to_string(cost)},
            {"status_type", status},
            {"status_rate", std::to_string(rate)},
            {"status_val", std::to_string(rate * 2)},
            {"worldtree_desc", "Tree/" + std::to_string(id)}};
}

// Runs each test over the six-row chart, loaded after the base fixture has set itself up.
class WorldtreeDataTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        LoadTree(false);
    }
    // Deletes the old chart first, so a test can call this again halfway and replace the rows
    // instead of adding to them. With withNewNode the chart gains a node that rows stored earlier
    // know nothing of.
    void LoadTree(bool withNewNode) {
        store.DeleteChart("WorldTree");
        // Each rate equals the row's id, so an expected rate names the row it came from. The three
        // levels of Category_2_3 cost 10, 20 and 30, which lets a sum show how many were bought.
        std::vector<Cells> rows = {Level(1, "Category_2", 3, 1, 10, "MP_Kill_INC", 1),
                                   Level(2, "Category_2", 3, 2, 20, "MP_Kill_INC", 2),
                                   Level(3, "Category_2", 3, 3, 30, "MP_Kill_INC", 3),
                                   Level(4, "Category_1", 1, 1, 5, "MP_Start_INC", 4),
                                   Level(5, "Category_2", 1, 1, 7, "Merchant_Cost_DEC", 5),
                                   Level(6, "Category_2", 1, 2, 9, "Merchant_Cost_DEC", 6)};
        if (withNewNode)
            rows.push_back(Level(7, "Category_3", 1, 1, 1, "MP_Start_INC", 7));
        Chart("WorldTree", rows);
    }
    WorldtreeData& Tree(const std::string& raw = "") { return Table<WorldtreeData>(raw); }
};

TEST_F(WorldtreeDataTest, NewTableHoldsEveryNodeAtZeroForThreePresets) {
    WorldtreeData& tree = Tree();
    // Six rows make three nodes, since rows that differ only in level belong to the same node.
    ASSERT_EQ(tree.levelDatas.size(), 3u);
    EXPECT_EQ(tree.levelDatas[0].Column(), "Category_2_3");
    // Category_1_1 comes earlier in the chart than Category_2_1, yet is expected last: the nodes
    // of one category stay together, and Category_2 appeared first.
    EXPECT_EQ(tree.levelDatas[1].Column(), "Category_2_1");
    EXPECT_EQ(tree.levelDatas[2].Column(), "Category_1_1");
    for (const auto& node : tree.levelDatas)
        EXPECT_EQ(node.levels, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(tree.UsedPoint(0), 0);
    EXPECT_EQ(tree.LastResetDate, "2026-12-15");
}

TEST_F(WorldtreeDataTest, PointsBonusesAndEffectsFollowTheLevels) {
    WorldtreeData& tree = Tree();
    for (int i = 0; i < 3; ++i)
        tree.Levelup(1, WorldTreeCategory::Category_2, 3);
    tree.Levelup(1, WorldTreeCategory::Category_1, 1);
    // Three levels of Category_2_3 cost 10 + 20 + 30 and one of Category_1_1 costs 5, which makes
    // 65. Preset 0 stays at 0 because levels are kept per preset.
    EXPECT_EQ(tree.UsedPoint(1), 65);
    EXPECT_EQ(tree.UsedPoint(0), 0);
    const auto infos = tree.GetCurrentWorldTreeInfos(1);
    // One row per node with a level, namely the row of the level reached: id 3 for level 3 and id
    // 4 for level 1. Category_2_1 is at level 0 and gives none.
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0]->worldtree_id, 3);
    EXPECT_EQ(infos[1]->worldtree_id, 4);

    const auto effects = tree.GetEffects(WorldTreeCategory::Category_2, 1);
    // Unlike the infos above, effects include nodes still at level 0, so both Category_2 nodes
    // answer.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].level, 3);
    EXPECT_EQ(effects[0].rate, 3.0f);
    EXPECT_EQ(effects[0].val, 6.0f);
    EXPECT_EQ(effects[1].level, 0);  // the first row's status and text, no amounts
    EXPECT_EQ(effects[1].status, WorldTreeStatusType::Merchant_Cost_DEC);
    EXPECT_EQ(effects[1].desc, "Tree/5");
    EXPECT_EQ(effects[1].rate, 0.0f);
    // Three level-ups and one more make four writes, so building and reading the table must add
    // none.
    EXPECT_EQ(saves.writes.size(), 4u);  // every level-up writes at once
}

TEST_F(WorldtreeDataTest, ResetFreesOnePresetAndPresetsGrowWithTheHeroes) {
    WorldtreeData& tree = Tree();
    tree.Levelup(0, WorldTreeCategory::Category_2, 1);
    tree.Levelup(1, WorldTreeCategory::Category_2, 1);
    tree.Levelup(7, WorldTreeCategory::Category_2, 1);  // no such preset: nothing
    tree.ResetData(1);
    EXPECT_EQ(tree.UsedPoint(1), 0);
    // Preset 0 keeps its one level of Category_2_1, which costs 7, while preset 1 is emptied.
    EXPECT_EQ(tree.UsedPoint(0), 7);
    EXPECT_EQ(tree.LastResetDate, "2026-12-16");
    tree.ChargePreset();
    // The new preset is added at the end with level 0, so the existing presets keep their indexes:
    // 1 from preset 0, 0 from the reset preset 1.
    EXPECT_EQ(tree.levelDatas[1].levels, (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(WorldtreeDataTest, StoredRowReadsBackAndNewNodesStartAtZero) {
    WorldtreeData& tree = Tree();
    tree.ChargePreset();
    // Index 3 is the fourth preset, which exists only because ChargePreset ran first.
    tree.Levelup(3, WorldTreeCategory::Category_2, 3);
    const std::string raw = Stored(tree);
    const auto row = nlohmann::json::parse(raw);
    EXPECT_EQ(row.at("Category_2_3").at("L").size(), 4u);
    EXPECT_EQ(row.at("LastResetDate").at("S"), "2026-12-15");

    LoadTree(true);
    WorldtreeData& again = Tree(raw + "");
    ASSERT_EQ(again.levelDatas.size(), 4u);
    EXPECT_EQ(again.GetLevel(3, WorldTreeCategory::Category_2, 3), 1);
    // The stored row has no Category_3_1, so the node starts at zero, but with four entries like
    // the others and not the three of a new table.
    EXPECT_EQ(again.levelDatas[3].levels, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(again.LastResetDate, "2026-12-15");
}

}  // namespace
