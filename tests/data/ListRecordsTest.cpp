// What the lobby's row records compute from the tables: a spirit's level-up costs and card need, its two
// artifact slots as records, an artifact's potential lines, re-roll and break prices and description,
// and a spirit attack's description.
#include <gtest/gtest.h>

#include "base/TextTable.h"
#include "data/PlayerTableFixture.h"
#include "data/player/ArtifactData.h"
#include "data/player/SpiritData.h"
#include "data/tables/SpiritAttack.h"

namespace {

// Gives the records small charts in which each expected text or price can be traced to one cell.
// The texts go into the shared TextTable, so they have to be removed again after each test.
class ListRecordsTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        // The ids are deliberately not in rising order, so that the cost list 9,3 below can show
        // that column order is kept.
        Chart("Item", {{{"item_id", "9"}, {"item_type", "Gold"}, {"item_category", "Currency"}},
                       {{"item_id", "3"}, {"item_type", "EXP_Spirit"}, {"item_category", "Currency"}},
                       {{"item_id", "12"}, {"item_type", "Artifact_Powder"}, {"item_category", "Currency"}}});
        Chart("Spirit", {{{"spirit_id", "501"}, {"lv_max", "5"}}});
        // A row belongs to the level the spirit has now. At level 1 the next level costs 2 cards,
        // 100 of item 9 and 7 of item 3, with ids and counts paired by position.
        Chart("SpiritLv", {{{"spiritlv_id", "1"},
                            {"cost_spirit_count", "2"},
                            {"cost_item_id", "9,3"},
                            {"cost_item_count", "100,7"},
                            {"artifact_slot_open_num", "1"}},
                           {{"spiritlv_id", "2"},
                            {"cost_spirit_count", "4"},
                            {"cost_item_id", "9"},
                            {"cost_item_count", "300"},
                            {"artifact_slot_open_num", "2"}}});
        // Artifact 301 has all its data. Artifact 302 points to a StringArray row that does not
        // exist and has a rating without a break price, so it covers the fallbacks.
        Chart("Artifact", {{{"artifact_id", "301"},
                            {"rating", "2"},
                            {"artifactpoten_slot_per", "0,100"},
                            {"buff_val", "5"},
                            {"buff_rate", "30"},
                            {"sringarray_id", "2"},
                            {"artifact_desc", "A/Desc"}},
                           {{"artifact_id", "302"}, {"rating", "1"}, {"sringarray_id", "9"}}});
        // The section from 2 to 2 fixes the drawn value, so the text of a line can be compared
        // exactly.
        Chart("ArtifactPoten", {{{"artifactpoten_id", "1"},
                                 {"buff_type", "ATK_INC"},
                                 {"artifactpoten_sort_rate", "100"},
                                 {"grade_rate", "100"},
                                 {"grade_section_val", "2,2"},
                                 {"artifactpoten_desc", "P/Desc"}}});
        // The order of the columns gives the placeholder numbers: {0} is buff_val and {1} is
        // buff_rate.
        Chart("StringArray", {{{"stringarray_id", "2"},
                               {"reference_table", "Artifact"},
                               {"reference_column", "buff_val,buff_rate"}}});
        Chart("Const",
              {{{"const_id", "1"}, {"const_type", "artifactpoten_gacha_price_lock_0"}, {"const_val", "10.9"}},
               {{"const_id", "2"}, {"const_type", "artifactpoten_gacha_price_lock_1"}, {"const_val", "25"}},
               {{"const_id", "3"},
                {"const_type", "artifact_disassemble_item_count_grade_2"},
                {"const_val", "12"}}});
        // The second text ends in an unclosed placeholder to show what a broken format does.
        TextTable::Data() = {{"A/Desc", "Raises attack by {0}% with a {1}% chance."},
                             {"P/Desc", "ATK +{0}% {2"}};
    }
    void TearDown() override {
        // The texts live outside the fixture and would otherwise remain for the tests that run
        // next.
        TextTable::Data().clear();
        PlayerTableFixture::TearDown();
    }
};

TEST_F(ListRecordsTest, ASpiritsLevelUpCostsAreItsRowsItemsInColumnOrderThenItsCards) {
    SpiritData& spirits = Table<SpiritData>();
    // A spirit's record includes its artifact slots, so the artifact table is loaded as well.
    Table<ArtifactData>();
    EXPECT_EQ(spirits.GetSpiritData(501).needCount, 0) << "not owned";
    EXPECT_TRUE(spirits.GetSpiritData(501).GetLevelupCosts().empty()) << "no row for level 0";
    // Three copies make the spirit owned at level 1, which selects the first SpiritLv row.
    spirits.Charge(501, 3);
    const SpiritListData spirit = spirits.GetSpiritData(501);
    EXPECT_EQ(spirit.needCount, 2);
    const auto costs = spirit.GetLevelupCosts();
    // Two items from the row plus the card cost, which comes last and names the spirit itself.
    ASSERT_EQ(costs.size(), 3u);
    EXPECT_EQ(costs[0].itemType, ItemType::Gold);
    EXPECT_EQ(costs[0].amount, 100);
    EXPECT_EQ(costs[1].itemType, ItemType::EXP_Spirit);
    EXPECT_EQ(costs[1].amount, 7);
    EXPECT_EQ(costs[2].category, ItemCategory::Spirit);
    EXPECT_EQ(costs[2].typeId, 501);
    EXPECT_EQ(costs[2].amount, 2);
}

TEST_F(ListRecordsTest, EmptyArtifactSlotsAreRecordsOfTheirSlotLockedWhileClosed) {
    SpiritData& spirits = Table<SpiritData>();
    Table<ArtifactData>();
    spirits.Charge(501, 10);
    // The cases run from no open slot to two, because the loop below opens slots and has no way to
    // close one.
    const struct {
        int open;
        bool lock1, lock2;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        // This ends only if each unlock raises the slot number.
        while (spirits.GetArtifactSlot(501) < c.open)
            spirits.UnlockArtifactSlot(501);
        // The record is fetched again for each case so that it shows the slots just opened.
        const SpiritListData spirit = spirits.GetSpiritData(501);
        // Both records are needed before they are read below. An empty slot still has a record
        // that carries its index and lock but no artifact info.
        ASSERT_TRUE(spirit.artifactData1 && spirit.artifactData2);
        EXPECT_EQ(spirit.artifactData1->isLock, c.lock1) << c.open;
        EXPECT_EQ(spirit.artifactData2->isLock, c.lock2) << c.open;
        EXPECT_EQ(spirit.artifactData1->idx, 0);
        EXPECT_EQ(spirit.artifactData2->idx, 1);
        EXPECT_EQ(spirit.artifactData1->info, nullptr);
    }
}

TEST_F(ListRecordsTest, AnArtifactsLinesPricesAndDescriptionComeFromItsRowsAndConsts) {
    ArtifactData& artifacts = Table<ArtifactData>();
    // The record is copied out of the returned pointer, so it keeps the state from before the lock
    // further down.
    const ArtifactListData artifact = *artifacts.Charge(301);
    const auto lines = artifact.GetPotenDatas();
    // The two entries in artifactpoten_slot_per give two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].idx, 1);
    EXPECT_EQ(lines[1].buffType, BuffType::ATK_INC);
    EXPECT_EQ(lines[1].grade, 1);
    EXPECT_EQ(lines[1].buffVal, 2.0f);
    EXPECT_FALSE(lines[1].isLock);
    // A broken format keeps its raw placeholder instead of failing.
    EXPECT_EQ(lines[0].GetDesc(), "ATK +2% {2");

    EXPECT_EQ(artifact.GetPotenResetCostData().amount, 10) << "the const truncated, none locked";
    EXPECT_EQ(artifact.GetPotenResetCostData().typeId, 12);
    artifacts.ArtifactPotenLock(artifact.uid, 1);
    // The price depends on how many lines are locked. The record is fetched again after the lock
    // and now uses the const for one locked line, 25 instead of 10.
    EXPECT_EQ(artifacts.GetArtifactData(artifact.uid)->GetPotenResetCostData().amount, 25);
    // The const is chosen by the artifact's rating, here 2.
    EXPECT_EQ(artifact.GetBreakCostData().amount, 12);
    EXPECT_EQ(artifact.GetBreakCostData().itemType, ItemType::Artifact_Powder);
    // Filled from the artifact's own row: buff_val 5 and buff_rate 30.
    EXPECT_EQ(artifact.GetDesc(), "Raises attack by 5% with a 30% chance.");

    const ArtifactListData noFormat = *artifacts.Charge(302);
    EXPECT_EQ(noFormat.GetDesc(), "") << "no StringArray row";
    EXPECT_EQ(noFormat.GetBreakCostData().amount, 0) << "no const for rating 1";
    EXPECT_TRUE(IsSameArtifact(artifact, *artifacts.GetArtifactData(artifact.uid)));
    EXPECT_FALSE(IsSameArtifact(artifact, noFormat));
}

TEST_F(ListRecordsTest, ASpiritAttacksDescriptionShowsItsDurationWhenItHasOneElseItsValue) {
    // The format shows at most one decimal and drops it when it is zero, so 3.5 keeps its fraction
    // and 130 has none.
    TextTable::Data()["S/Desc"] = "{0:0.#} s";
    SpiritAttackInfo lasting;
    lasting.attack_desc = "S/Desc";
    lasting.attack_time = 2.0f;
    lasting.attack_time_lv_plus = 0.5f;
    // This value is set as well, to show that the duration takes precedence over it.
    lasting.attack_val = 100.0f;
    SpiritAttackInfo instant = lasting;
    // Both attacks share one text, so the choice between duration and value depends on this zero.
    instant.attack_time = 0.0f;
    instant.attack_time_lv_plus = 0.0f;
    instant.attack_val_lv_plus = 10.0f;
    SpiritAttackListData slot;
    slot.info = &lasting;
    // The increase is multiplied by the full level: 2 + 3 * 0.5.
    EXPECT_EQ(slot.GetDesc(3), "3.5 s");
    slot.info = &instant;
    // 100 + 3 * 10. The unit is simply part of the shared text.
    EXPECT_EQ(slot.GetDesc(3), "130 s");
    slot.info = nullptr;
    EXPECT_EQ(slot.GetDesc(3), "");
}

}  // namespace
