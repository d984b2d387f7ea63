// A new player's first day through the player tables: a stage entered and won with its rewards, a hero
// levelled, a preset bought, a spirit and an artifact received, missions reported and claimed, and the
// day change; then every table is checked and read back from the rows the save queue wrote.
#include <gtest/gtest.h>

#include "data/PlayerTableFixture.h"
#include "data/player/ArtifactData.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerData.h"
#include "data/player/RewardLog.h"
#include "data/player/SpiritData.h"
#include "data/player/StageData.h"
#include "data/player/WorldtreeData.h"
#include "data/tables/Battle.h"
#include "data/tables/Mission.h"

namespace {

// The game's routing of every progress report to the mission table.
class MissionRouting : public RecordingFeedback {
public:
    // The store is kept by reference, so it must outlive this object. In the fixture below that
    // holds because the store is a member of the base class, built before routing and destroyed
    // after it.
    explicit MissionRouting(DataManager& store) : store_(store) {}
    void UpdateMission(MissionType type, int id, int val) override {
        // The base class still records the report, so a test can look at what was reported as well
        // as at what the mission table made of it.
        RecordingFeedback::UpdateMission(type, id, val);
        // The cast gives null both for a table that is not built and for one of another type, and
        // the report then stays recorded without reaching a mission. The lookup is made for each
        // report, so no pointer to a table is held across a reload.
        if (auto* missions = dynamic_cast<MissionData*>(store_.GetBuiltTable(MissionData::kTableName)))
            missions->UpdateMission(type, id, val);
    }

private:
    // Not owned.
    DataManager& store_;
};

// Builds one currency row of the Item chart, with numbers turned into text as the chart cells
// expect. The count_def cell is the balance a new player starts with. A max of 0 does not cap the
// balance: gold has 0 here and still rises from 500 to 650 during the day.
Cells Item(int id, const char* type, int def, int max = 0) {
    return {{"item_id", std::to_string(id)},
            {"item_category", "Currency"},
            {"item_type", type},
            {"count_def", std::to_string(def)},
            {"count_max", std::to_string(max)}};
}

// Builds a mission row that pays a single currency reward. The reward id and count are passed as
// text because their columns hold lists, and the two are matched by position.
Cells Mission(int id, const char* category, const char* type, int goal, const char* rewardIds,
              const char* counts) {
    return {{"mission_id", std::to_string(id)},
            {"category", category},
            {"mission_type", type},
            {"mission_value", std::to_string(goal)},
            {"reward_categorys", "Currency"},
            {"reward_ids", rewardIds},
            {"reward_counts", counts}};
}

// Holds the charts for one connected day. The numbers in them depend on each other, so changing a
// price, a reward or a goal here changes the sums checked in the test.
class FirstDayTest : public PlayerTableFixture {
protected:
    // The charts are filled before the tables are loaded, because a new player's tables take their
    // start from chart rows, such as the 500 gold and the six starting heroes.
    void SetUp() override {
        PlayerTableFixture::SetUp();
        // From here on progress reports also reach MissionData, which the mission counts in the
        // test rely on.
        store.SetFeedback(&routing);
        // Each item has its own starting balance, so a mix-up between two of them would show in
        // the final sums. The ticket starts at its maximum of 5 and is spent once.
        Chart("Item",
              {Item(1001, "Gold", 500), Item(1002, "Gem", 100), Item(1003, "Gem_Cash", 0),
               Item(1004, "EXP", 0), Item(1005, "Ticket_Stage", 5, 5), Item(1006, "WorldTree_Point", 0)});
        // Level 1 needs 40 experience and reaching level 2 pays 20 of item 1002. The stage gives
        // 50, so the player ends at level 2 with 10 left over, and the 0 required at level 2 leads
        // to no further level.
        Chart("Account", {{{"account_lv", "1"}, {"required_exp", "40"}},
                          {{"account_lv", "2"},
                           {"required_exp", "0"},
                           {"reward_item_id", "1002"},
                           {"reward_item_count", "20"}}});
        // Heroes 1 to 6 are starters and fill the six slots of a preset, while hero 7 is in the
        // chart without being a starter.
        std::vector<Cells> heroes;
        for (int id = 1; id <= 7; ++id)
            heroes.push_back({{"hero_id", std::to_string(id)},
                              {"default_use", id <= 6 ? "true" : "false"},
                              {"res_name", "Hero" + std::to_string(id)}});
        Chart("Hero", heroes);
        // Reward ids and counts pair up by position: 150 of 1001, 50 of 1004 and 3 of 1006. Stage
        // 1 must stay the first row because the test reads its rewards from rows[0]. The second
        // row is the stage that lastStageEasy moves to after the win.
        Chart("Battle", {{{"battle_id", "1011"},
                          {"battle_type", "Easy"},
                          {"chapter", "1"},
                          {"stage", "1"},
                          {"round", "1"},
                          {"reward_item_ids", "1001,1004,1006"},
                          {"reward_item_counts", "150,50,3"}},
                         {{"battle_id", "1021"},
                          {"battle_type", "Easy"},
                          {"chapter", "1"},
                          {"stage", "2"},
                          {"round", "1"}}});
        // The price of the fourth preset, 50 of item 1002. A new player has three presets, so this
        // is the first one that can be bought.
        Chart("Const", {{{"const_type", "hero_preset_add_item_id_4"}, {"const_val", "1002"}},
                        {{"const_type", "hero_preset_add_item_count_4"}, {"const_val", "50"}}});
        Chart("Spirit", {{{"spirit_id", "501"}}});
        Chart("SpiritAttack", {{{"spiritattack_id", "11"},
                                {"attack_mom_id", "501"},
                                {"unlock_spirit_lv", "1"},
                                {"attack_grade", "Skill"}}});
        // With one potential in the chart and every rate at 100, the draw has a single candidate.
        // Its value may still fall anywhere in the section from 1 to 3, so the test checks no
        // value.
        Chart("Artifact", {{{"artifact_id", "301"}, {"artifactpoten_slot_per", "100"}}});
        Chart("ArtifactPoten", {{{"buff_type", "ATK_INC"},
                                 {"artifactpoten_sort_rate", "100"},
                                 {"grade_rate", "100"},
                                 {"grade_section_val", "1,3"}}});
        // The node costs 2 points, within the 3 that the stage pays.
        Chart("WorldTree", {{{"worldtree_id", "1"},
                             {"category", "Category_1"},
                             {"category_sub", "1"},
                             {"category_sub_lv", "1"},
                             {"cost_item_count", "2"}}});
        // Missions 1 and 2 are fed by the stage win and the hero level. Mission 3 counts the other
        // daily missions and needs both. Mission 4 adds up spent amounts, and mission 5 counts the
        // spirit received.
        Chart("Mission", {Mission(1, "Daily", "Stage_Clear", 1, "1002", "10"),
                          Mission(2, "Daily", "Hero_Lv_Up", 1, "1001", "100"),
                          Mission(3, "Daily", "Mission_Clear_Daily", 2, "1002", "30"),
                          Mission(4, "Weekly", "Spend_Item", 100, "1001", "1"),
                          Mission(5, "Repeat", "Spirit_Get", 1, "1001", "5")});
        Chart("GuideMission", {{{"guidemission_id", "1"}}});
        for (const char* name : {"PlayerData", "CoinData", "HeroData", "SpiritData", "ArtifactData",
                                 "StageData", "WorldtreeData", "MissionData"}) {
            // A failed load ends SetUp here, and GoogleTest then skips the test body, so the
            // references taken there are not used on a missing table.
            ASSERT_TRUE(store.LoadTable(name, ""));
        }
    }

    // The last row written of a table, as a later start reads it.
    std::string Written(const std::string& table) {
        // A table can be written more than once, and the queue's record is in writing order. The
        // search runs from the end so that the newest row wins; the first MissionData row, for
        // example, still holds the counts from before the day change.
        for (auto it = saves.writes.rbegin(); it != saves.writes.rend(); ++it) {
            if (it->table == table)
                return it->row.dump();
        }
        // The table has no written row. The test checks for this before it reads the tables back.
        return "";
    }

    // The store belongs to the base class, so it already exists when this initializer runs.
    MissionRouting routing{store};
};

// The steps build on each other: the stage pays for what follows, the bought preset is the one
// used for the spirit and the world tree, and the claims need the reports of all earlier steps.
TEST_F(FirstDayTest, EveryTableHoldsTheDayAndReadsBack) {
    auto& coins = *store.GetTable<CoinData>();
    auto& heroes = *store.GetTable<HeroData>();
    auto& spirits = *store.GetTable<SpiritData>();
    auto& artifacts = *store.GetTable<ArtifactData>();
    auto& stage = *store.GetTable<StageData>();
    auto& tree = *store.GetTable<WorldtreeData>();
    auto& missions = *store.GetTable<MissionData>();
    auto& player = *store.GetTable<PlayerData>();

    // Enter and win stage 1 with all lives, then take its rewards.
    ASSERT_TRUE(store.UseCost(CostItem::Data(1005, 1)));
    // The stage reached is set before the win is recorded. After both calls the clear progress of
    // chapter 1 is 1 and the last stage has moved on to 2.
    stage.SetLastChapterStage(BattleType::Easy, 1, 1);
    stage.ClearStage(BattleType::Easy, 1, 1, 3);
    // This call credits the rewards as well as describing them: no other charge follows, yet the
    // later balances include them.
    const RewardLog log =
        ExtensionMethods::ToRewardLog(store.GetChart<Battle>()->rows[0].GetCurrencyRewardDatas(), false);
    // The three numbers follow the order of the reward ids, so they are gold, experience and world
    // tree points.
    EXPECT_EQ(log.before, "500, 0, 0");
    EXPECT_EQ(log.after, "650, 10, 3");  // the account levelled up on 40 of the 50

    // Level a hero with gold, buy the fourth preset with gems, receive a spirit and an artifact.
    ASSERT_TRUE(store.UseCost(CostItem::Data(1001, 60)));
    // Setting the level takes no gold, which is why the cost is paid separately above. The level
    // report is what completes mission 2.
    heroes.SetLevel(1, 2);
    // The price must be read before the purchase, because it belongs to the next preset to be
    // bought, here the fourth.
    ASSERT_TRUE(store.UseCost(heroes.GetPresetChargeCost()));
    // This also adds the matching preset to the spirits and the world tree. Index 3 exists in
    // those tables from here on, so the calls with 3 below must come after it.
    heroes.ChargePresetCount();
    store.ChargeCost(std::vector<CostItem::Data>{CostItem::Data(ItemCategory::Spirit, 501, 1),
                                                 CostItem::Data(ItemCategory::Artifact, 301, 1)},
                     false);
    spirits.Equip(3, 501);
    // Artifact slots start closed, so slot 0 is opened before the artifact is put into it.
    spirits.UnlockArtifactSlot(501);
    // The slot takes the artifact's unique id, not its chart id 301.
    spirits.EquipArtifacts(501, 0, artifacts.UniqueIds[0]);
    tree.Levelup(3, WorldTreeCategory::Category_1, 1);

    // Claim the daily missions that reached their goals.
    for (int id : {1, 2, 3}) {
        // At least 1 is the full goal for missions 1 and 2. For mission 3 it shows just that the
        // other daily missions are being counted, and its goal of 2 is checked after the loop.
        ASSERT_GE(missions.GetCount(id), 1) << id;
        // Receiving marks the mission as claimed but pays nothing. The final gold of 590 shows
        // this, since it lacks the 100 of mission 2.
        missions.Receive(id);
    }
    // The claim of mission 3 itself is not counted, or this would be 3.
    ASSERT_EQ(missions.GetCount(3), 2);  // the two daily goals counted on the completion mission
    // Pays the reward of the first daily mission, 10 of item 1002. It is the one mission reward
    // credited in this test.
    store.ChargeCost(missions.GetMissionDatas(MissionCategory::Daily)[0].info->GetRewardDatas(), false);
    // Writes the first day's rows before the clock moves.
    saves.Flush(true);

    EXPECT_EQ(player.level, 2);
    // 50 gained less the 40 that level 1 needed.
    EXPECT_EQ(player.exp, 10);
    // 500 at the start, 150 from the stage, 60 spent on the hero.
    EXPECT_EQ(coins.GetValue(ItemType::Gold), 590);
    // The start, the reward for reaching level 2, the preset price and the reward of mission 1, in
    // that order.
    EXPECT_EQ(coins.GetValue(ItemType::Gem), 100 + 20 - 50 + 10);
    EXPECT_EQ(coins.GetValue(ItemType::Ticket_Stage), 4);
    // Levelling a node leaves the balance at 3. The points spent are worked out per preset
    // instead, which is why UsedPoint(3) gives 2 below.
    EXPECT_EQ(coins.GetValue(ItemType::WorldTree_Point), 3);
    // Amounts of different items are added together, and income is not counted.
    EXPECT_EQ(missions.GetCount(4), 1 + 60 + 50);  // spent tickets, gold and gems
    EXPECT_EQ(missions.GetCount(5), 1);
    EXPECT_EQ(heroes.GetPresetCount(), 4);
    EXPECT_EQ(stage.GetClearStage(BattleType::Easy, 1), 1);
    EXPECT_EQ(stage.lastStageEasy, 2);
    EXPECT_EQ(tree.UsedPoint(3), 2);

    // A new day: the daily missions start again, the rest stays.
    now = now.AddDays(1);
    // The clock alone was moved above; this call lets the tables react to the new date.
    store.UpdateUserDatas();
    saves.Flush(true);
    EXPECT_EQ(missions.GetCount(1), 0);
    EXPECT_FALSE(missions.IsReceive(1));
    // The weekly count survives, so the one-day step must stay within the same week of the
    // fixture's clock.
    EXPECT_EQ(missions.GetCount(4), 111);

    // A later start reads every table back from what was written.
    const std::string rows[] = {Written("CoinData"),     Written("HeroData"),  Written("SpiritData"),
                                Written("ArtifactData"), Written("StageData"), Written("WorldtreeData"),
                                Written("MissionData"),  Written("PlayerData")};
    for (const auto& row : rows)
        EXPECT_FALSE(row.empty());
    // From here on the checks use the tables loaded from the written rows, not the references
    // taken at the start.
    HeroData& heroesAgain = Table<HeroData>(Written("HeroData"));
    EXPECT_EQ(heroesAgain.GetLevel(1), 2);
    EXPECT_EQ(heroesAgain.GetPresetCount(), 4);
    SpiritData& spiritsAgain = Table<SpiritData>(Written("SpiritData"));
    EXPECT_EQ(spiritsAgain.GetIdByPreset(3), 501);
    // The slot holds the unique id, which is 1 for the first artifact received.
    EXPECT_EQ(spiritsAgain.GetArtifact(501, 0), 1);
    ArtifactData& artifactsAgain = Table<ArtifactData>(Written("ArtifactData"));
    // Ids holds chart ids, so the same artifact appears as 301 here.
    EXPECT_EQ(artifactsAgain.Ids, (std::vector<int>{301}));
    StageData& stageAgain = Table<StageData>(Written("StageData"));
    EXPECT_TRUE(stageAgain.IsSweepStage(DungeonType::Stage, BattleType::Easy, 1, 1));
    WorldtreeData& treeAgain = Table<WorldtreeData>(Written("WorldtreeData"));
    EXPECT_EQ(treeAgain.GetLevel(3, WorldTreeCategory::Category_1, 1), 1);
    MissionData& missionsAgain = Table<MissionData>(Written("MissionData"));
    EXPECT_EQ(missionsAgain.GetCount(4), 111);
    // The zero proves that the row written after the day change was read; the row of the first
    // flush would give 1.
    EXPECT_EQ(missionsAgain.GetCount(1), 0);
    PlayerData& playerAgain = Table<PlayerData>(Written("PlayerData"));
    EXPECT_EQ(playerAgain.level, 2);
}

}  // namespace
