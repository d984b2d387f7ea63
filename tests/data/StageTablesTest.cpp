// The stage and dungeon tables: enemy placement and equipment rolls, round offers, stage and dungeon
// rewards and the dungeon overview.
#include <gtest/gtest.h>

#include "base/GridLocation.h"
#include "data/ChartFixture.h"
#include "data/tables/Battle.h"
#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonInfor.h"
#include "data/tables/DungeonRuin.h"
#include "data/tables/Equip.h"
#include "data/tables/Item.h"

namespace {

// Tests the read side of the stage and dungeon charts: turning text columns into enemy units with
// cells and equipment, and into reward lists. OneBattle loads a single Battle row with three
// enemies and lets a test vary the equipment and box columns; other tests load their rows
// directly. Columns of one row are matched by position, so many cases give lists of unequal
// length. Random rolls are pinned with chances of 0 and 100, which makes their results certain.
class StageTablesTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        // Reward columns hold item ids; these two rows are what turns 9 into Gold and 1 into EXP
        // in the reward lists.
        Load("Item", {{{"item_id", "9"}, {"item_category", "Currency"}, {"item_type", "Gold"}},
                      {{"item_id", "1"}, {"item_category", "Currency"}, {"item_type", "EXP"}}});
        // Ids 11 and 21 exist here and 99 does not, which one equipment case relies on.
        Load("Equip", {{{"equip_id", "11"}, {"equip_type", "Armor"}, {"tier", "1"}},
                       {{"equip_id", "21"}, {"equip_type", "Sword"}, {"tier", "1"}}});
    }

    // A Battle row of three enemies, with the given equipment columns (empty: left out).
    const BattleInfo& OneBattle(const std::string& equipIds, const std::string& rates,
                                const std::string& boxes = "0", const std::string& boxRates = "100") {
        // The locations mix a two-letter row with a cell that has a leading blank, so parsing and
        // trimming are covered whenever a test reads the units.
        ChartRow row{{"battle_id", "1"},
                     {"dungeon_type", "Stage"},
                     {"battle_type", "Easy"},
                     {"chapter", "1"},
                     {"stage", "1"},
                     {"round", "1"},
                     {"enemy_ids", "2001,2002,2003"},
                     {"enemy_lvs", "3,4,5"},
                     {"enemy_tiers", "1,2,3"},
                     {"enemy_locations", "B4,AB7, C1"},
                     {"reward_item_ids", "9,1"},
                     {"reward_item_counts", "300,20"},
                     {"reward_randombox_item_ids", boxes},
                     {"reward_randombox_item_rates", boxRates}};
        if (!equipIds.empty())
            row.push_back({"equip_ids", equipIds});
        if (!rates.empty())
            row.push_back({"reward_equip_rates", rates});
        Load("Battle", {row});
        // The reference points into the loaded chart and ends when that chart is deleted.
        return Chart<Battle>().rows.front();
    }
};

TEST(GridLocationTest, DigitsAreTheColumnLettersTheRow) {
    struct Case {
        const char* name;
        int x, y;
    };
    // Letters count in base 26 with A as 1 and no zero: AB is 1 x 26 + 2 = 28, AA is 27. The
    // digits become x and the letters y, so B4 is x 4, y 2. Blanks around the name are dropped.
    for (const Case& c : {Case{"B4", 4, 2}, Case{"AB7", 7, 28}, Case{"A1", 1, 1}, Case{"Z26", 26, 26},
                          Case{"AA12", 12, 27}, Case{" C3 ", 3, 3}}) {
        auto cell = GridLocation::Parse(c.name);
        ASSERT_TRUE(cell.has_value()) << c.name;
        EXPECT_EQ(cell->x, c.x) << c.name;
        EXPECT_EQ(cell->y, c.y) << c.name;
        // The two helpers must agree with Parse, as both read the same cell names.
        EXPECT_EQ(ExtensionMethods::GetX(c.name), c.x);
        EXPECT_EQ(ExtensionMethods::GetY(c.name), c.y);
    }
    // A name needs capital letters first, then digits, and nothing after them. Overlong runs of
    // letters or digits are refused as well, before they can give an unusable number.
    for (const char* broken : {"", "4_2", "B", "12", "4B", "b4", "B4x", "AAAAAAA1", "B1234567890"}) {
        EXPECT_FALSE(GridLocation::Parse(broken).has_value()) << broken;
    }
}

TEST_F(StageTablesTest, EnemiesInColumnOrderWithTheirCells) {
    const auto units = OneBattle("", "").GetEnemyDatas();
    ASSERT_EQ(units.size(), 3u);
    // The fields are id, level, grade from enemy_tiers, equipment, the hero flag, and the cell as
    // text and as x and y. No equipment columns were given, so the list of worn items is empty.
    EXPECT_EQ(units[0], (StageInfo::UnitData{2001, 3, 1, {}, false, "B4", 4, 2}));
    EXPECT_EQ(units[1].startX, 7);
    EXPECT_EQ(units[1].startY, 28);
    EXPECT_EQ(units[2].id, 2003);
    EXPECT_EQ(units[2].grade, 3);
    EXPECT_EQ(units[2].location, "C1") << "text-array cells are trimmed";
}

TEST_F(StageTablesTest, EquipmentIsRolledOnlyWhenEveryEnemyHasItsChances) {
    struct Case {
        const char* ids;
        const char* rates;
        // One list of worn ids for each of the three enemies. Chances pair with ids by position:
        // [11,21] with [100,0] leaves 11 worn and 21 not.
        std::vector<std::vector<int>> worn;
    };
    const Case cases[] = {
        {"[11,21],[11],[21]", "[100,0],[100],[0]", {{11}, {11}, {}}},  // 100 always, 0 never
        {"[11],[21]", "[100],[100]", {{}, {}, {}}},                    // two entries for three enemies
        {"[11],[21],[11]", "", {{}, {}, {}}},                          // no chances at all
        {"[11],[99],[21]", "[100],[100],[100]", {{11}, {}, {21}}},  // an id without an Equip row is skipped
    };
    for (const Case& c : cases) {
        // The number of entries must match the number of enemies; otherwise nobody gets equipment,
        // but the units themselves are still returned.
        const auto units = OneBattle(c.ids, c.rates).GetEnemyDatas();
        ASSERT_EQ(units.size(), 3u);
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i].equipIds, c.worn[i]) << c.ids << " " << i;
        // The next case loads its own Battle row, so this one has to go first. The units read
        // above are held in their own list.
        store.DeleteChart("Battle");
    }
}

TEST_F(StageTablesTest, UnreadableCellsAndShortColumnsLeaveTheUnitOut) {
    Load("Battle", {{{"enemy_ids", "1,2,3"},
                     {"enemy_lvs", "1,1,1"},
                     {"enemy_tiers", "1,1"},
                     {"enemy_locations", "B2,2_3,C3"}}});
    // A bad cell or a missing entry drops that one unit and not the row, so enemy 1 is still
    // placed.
    const auto units = Chart<Battle>().rows.front().GetEnemyDatas();
    ASSERT_EQ(units.size(), 1u) << "\"2_3\" does not read and the third enemy has no grade";
    EXPECT_EQ(units[0].id, 1);
}

TEST_F(StageTablesTest, RoundBonusesOnlyWhereATierIsSet) {
    Load("Battle", {{{"smelt_tier", "2"}, {"deal_tier", "0"}, {"merchant_tier", "1"}}, {{"stage", "2"}}});
    const auto& rows = Chart<Battle>().rows;
    // A tier of 0 and a missing column mean the same: no bonus. Of 2, 0 and 1, Smelt 2 and
    // Merchant 1 remain.
    const auto bonuses = rows[0].GetRoundBonusType();
    EXPECT_EQ(bonuses,
              (std::map<RoundBonusType, int>{{RoundBonusType::Smelt, 2}, {RoundBonusType::Merchant, 1}}));
    EXPECT_TRUE(rows[1].GetRoundBonusType().empty());
}

TEST_F(StageTablesTest, BattleRewardsAreOneWeightedBoxThenTheFixedRewards) {
    // With weights 0 and 100 the draw has one possible result, box 7002, so the test does not
    // depend on chance.
    const BattleInfo& row = OneBattle("", "", "7001,7002", "0,100");
    const auto rewards = row.GetRewardDatas();
    // One drawn box comes first, then the two fixed rewards: 1 + 2 = 3.
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].category, ItemCategory::Randombox);
    EXPECT_EQ(rewards[0].typeId, 7002) << "the only box with weight";
    EXPECT_EQ(rewards[0].amount, 1);
    EXPECT_EQ(rewards[1].itemType, ItemType::Gold);
    EXPECT_EQ(rewards[1].amount, 300);
    EXPECT_EQ(rewards[2].itemType, ItemType::EXP);
    EXPECT_EQ(row.GetCurrencyRewardDatas().size(), 2u);
    // This list is not a draw: it names both boxes with their chances, including 7001 with its 0.
    const auto boxes = row.GetRandomboxRewardDatas();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].typeId, 7001);
    EXPECT_EQ(boxes[0].percent, 0.0f);
    EXPECT_EQ(boxes[1].percent, 100.0f);
}

TEST_F(StageTablesTest, ABoxIdOfZeroGivesNoBoxButTheFixedRewards) {
    // Id 0 stands for no box even with a weight of 100, so the list starts directly with the fixed
    // rewards.
    const BattleInfo& row = OneBattle("", "", "0", "100");
    const auto rewards = row.GetRewardDatas();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].itemType, ItemType::Gold);
    EXPECT_TRUE(row.GetRandomboxRewardDatas().empty());
}

TEST_F(StageTablesTest, ARowWithoutRewardsGivesNone) {
    // The reward columns are missing altogether, which must read as empty lists and not as an
    // error.
    Load("Battle", {{{"stage", "1"}}});
    EXPECT_TRUE(Chart<Battle>().rows.front().GetRewardDatas().empty());
}

TEST_F(StageTablesTest, HeroDungeonFieldsHeroesFromTheHeroColumns) {
    Load("DungeonBreak",
         {{{"stage", "1"},
           {"round", "1"},
           {"enemy_ids", "2001"},
           {"enemy_lvs", "1"},
           {"enemy_tiers", "1"},
           {"enemy_locations", "A1"},
           {"hero_ids", "1004,1005"},
           {"hero_lvs", "3,4"},
           {"hero_ratings", "2,3"},
           {"hero_locations", "F2,F4"},
           {"reward_item_ids", "9"},
           {"reward_item_counts", "5"}},
          {{"stage", "1"}, {"round", "2"}, {"reward_item_ids", "1,9"}, {"reward_item_counts", "1,1"}}});
    const DungeonBreak& table = Chart<DungeonBreak>();
    // The row also names enemy 2001, but the two units come from the hero columns and the enemy is
    // not placed.
    const auto units = table.rows.front().GetEnemyDatas();
    ASSERT_EQ(units.size(), 2u);
    // The true marks a hero, and the grade 2 comes from hero_ratings. F is the sixth letter, so F2
    // is x 2, y 6.
    EXPECT_EQ(units[0], (StageInfo::UnitData{1004, 3, 2, {}, true, "F2", 2, 6}));
    EXPECT_EQ(units[1].id, 1005);
    // Asked of the whole table, not of a row: 9 from round 1, then 1 from round 2, whose second 9
    // is skipped. Amounts stay 0, since this list tells what can drop and not how much.
    const auto rewards = table.GetRewardDatas();
    ASSERT_EQ(rewards.size(), 2u) << "distinct ids in the order first met";
    EXPECT_EQ(rewards[0].typeId, 9);
    EXPECT_EQ(rewards[1].typeId, 1);
    EXPECT_EQ(rewards[0].amount, 0);
}

TEST_F(StageTablesTest, DungeonOverviewListsWhatEachKindGives) {
    Load("DungeonGold", {{{"stage", "1"}, {"reward_item_ids", "1,9"}, {"reward_item_counts", "1,1"}},
                         {{"stage", "2"}, {"reward_item_ids", "9,1"}, {"reward_item_counts", "1,1"}}});
    Load("DungeonRuin", {{{"stage", "1"},
                          {"reward_item_ids", "5011,5021"},
                          {"reward_item_counts", "1,1"},
                          {"item_categorys", "Artifact,Artifact"},
                          {"reward_item_rates", "100,0"}}});
    Load("DungeonInfor", {{{"dungeon_id", "1"}, {"dungeon_type", "Gold"}},
                          {{"dungeon_id", "2"}, {"dungeon_type", "Artifact"}},
                          {{"dungeon_id", "3"}, {"dungeon_type", "Stage"}}});
    // The overview row holds just the dungeon type; the rewards are gathered from the chart of
    // that type, so those charts are loaded as well.
    const DungeonInfor& overview = Chart<DungeonInfor>();
    const auto gold = overview.Get(DungeonType::Gold)->GetRewardDatas();
    ASSERT_EQ(gold.size(), 2u);
    // Stage 1 names 1 before 9, so EXP leads; stage 2 has the same ids reversed and adds nothing.
    EXPECT_EQ(gold[0].itemType, ItemType::EXP);
    EXPECT_EQ(gold[1].itemType, ItemType::Gold);
    const auto ruin = overview.Get(DungeonType::Artifact)->GetRewardDatas();
    // Artifact 5021 has a chance of 0 but is listed, because the overview does not roll. The
    // category comes from the row itself, as neither id is in the Item chart.
    ASSERT_EQ(ruin.size(), 2u);
    EXPECT_EQ(ruin[0].category, ItemCategory::Artifact);
    EXPECT_EQ(ruin[0].typeId, 5011);
    EXPECT_EQ(ruin[0].amount, 0);
    // Stage has an overview row but yields no rewards, while EXP_Hero has no row and gives a null
    // pointer that callers must check.
    EXPECT_TRUE(overview.Get(DungeonType::Stage)->GetRewardDatas().empty());
    EXPECT_EQ(overview.Get(DungeonType::EXP_Hero), nullptr);
}

TEST_F(StageTablesTest, RuinRewardsAreRolledEachOnItsOwn) {
    Load("DungeonRuin", {{{"stage", "1"},
                          {"reward_item_ids", "5011,5021,5031"},
                          {"reward_item_counts", "1,2,1"},
                          {"item_categorys", "Artifact,Artifact,Artifact"},
                          {"reward_item_rates", "100,0,100"}},
                         {{"stage", "2"}, {"item_categorys", "Artifact"}}});
    const auto& rows = Chart<DungeonRuin>().rows;
    // Here several rewards can come at once: the two chances of 100 both hit and the 0 misses. A
    // battle's boxes instead yield one draw.
    const auto rolled = rows[0].GetRewardDatas();
    ASSERT_EQ(rolled.size(), 2u);
    EXPECT_EQ(rolled[0].typeId, 5011);
    EXPECT_EQ(rolled[1].typeId, 5031);
    // The full list ignores the chances, so 5021 is back in the middle with its amount of 2.
    const auto all = rows[0].GetMaxRewardDatas();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].amount, 2);
    // The second row has a category but no ids; the ids decide how many rewards there are.
    EXPECT_TRUE(rows[1].GetRewardDatas().empty()) << "no reward ids";
    EXPECT_TRUE(rows[1].GetMaxRewardDatas().empty());
}

}  // namespace
