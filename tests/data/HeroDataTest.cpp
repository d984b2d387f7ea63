// Heroes and presets: the starting roster, copies and the "new" badge, preset selection and purchase,
// stored rows that predate columns or heroes, and the cost operations on hero copies.
#include <gtest/gtest.h>

#include "data/PlayerTableFixture.h"
#include "data/player/HeroData.h"
#include "data/player/SpiritData.h"
#include "data/player/WorldtreeData.h"

namespace {

// Provides nine heroes, the price of the fourth preset, and one spirit and one world tree node for
// the tables that grow along with a preset purchase.
class HeroDataTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        std::vector<Cells> heroes;
        for (int id = 1; id <= 9; ++id) {
            const bool byDefault = id != 2;  // hero 2 is not a starter; 1 and 3..9 are, only six fit
            heroes.push_back({{"hero_id", std::to_string(id)},
                              {"default_use", byDefault ? "true" : "false"},
                              {"res_name", "Hero" + std::to_string(id)}});
        }
        Chart("Hero", heroes);
        Chart("Item", {{{"item_id", "1002"}, {"item_category", "Currency"}, {"item_type", "Gem"}}});
        // The price has a fraction on purpose, to show that 300.7 is cut to 300 and not rounded to
        // 301.
        Chart("Const", {{{"const_type", "hero_preset_add_item_id_4"}, {"const_val", "1002"}},
                        {{"const_type", "hero_preset_add_item_count_4"}, {"const_val", "300.7"}}});
        Chart("Spirit", {{{"spirit_id", "501"}}});
        Chart("WorldTree", {{{"worldtree_id", "1"},
                             {"category", "Category_1"},
                             {"category_sub", "1"},
                             {"category_sub_lv", "1"}}});
    }
    // Loads the hero table anew on each call, from the given stored row or as a new player's.
    HeroData& Heroes(const std::string& raw = "") { return Table<HeroData>(raw); }
};

TEST_F(HeroDataTest, NewPlayerOwnsTheFirstSixStarters) {
    HeroData& heroes = Heroes();
    EXPECT_EQ(heroes.Ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Starters are taken in chart order until six are found. Hero 2 is skipped as a non-starter,
    // and 8 and 9 come too late although they are marked as starters.
    EXPECT_EQ(heroes.HasIds(), (std::vector<int>{1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(*heroes.GetPreset(0), (std::vector<int>{1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(heroes.GetPresetCount(), 3);
    for (int id : heroes.HasIds()) {
        EXPECT_EQ(heroes.GetLevel(id), 1);
        // A starter is owned through its level of 1, without any copies.
        EXPECT_EQ(heroes.GetCount(id), 0);
        EXPECT_FALSE(heroes.IsNew(id));
    }
    // Each owned hero is logged as its id and its level.
    EXPECT_EQ(heroes.GetLogString(), "1_1, 3_1, 4_1, 5_1, 6_1, 7_1");
}

TEST_F(HeroDataTest, FirstCopyMakesTheHeroNewUntilLookedAtOrPlaced) {
    HeroData& heroes = Heroes();
    // The first copy does two things: it raises the hero to level 1 and is also counted as a copy.
    heroes.Charge(8, 1);
    EXPECT_EQ(heroes.GetLevel(8), 1);
    EXPECT_EQ(heroes.GetCount(8), 1);
    EXPECT_EQ(heroes.GetCountAccumulate(8), 1);
    EXPECT_TRUE(heroes.IsNew(8));
    EXPECT_EQ(feedback.missions, (std::vector<RecordingFeedback::Mission>{{11, 8, 1}}));
    heroes.Check(8);
    EXPECT_FALSE(heroes.IsNew(8));

    heroes.Charge(9, 1);
    // Reading a preset also selects it, so the next line changes slot 0 of preset 2.
    ASSERT_TRUE(heroes.GetPreset(2));
    heroes.ChangePreset(0, 9);  // placed in preset 2, not the first
    // Selects preset 0 again. IsUse answers for the selected preset, so hero 9 counts as unused
    // although it stands in preset 2.
    ASSERT_TRUE(heroes.GetPreset(0));
    EXPECT_FALSE(heroes.IsNew(9));
    EXPECT_FALSE(heroes.IsUse(9));
}

TEST_F(HeroDataTest, MoreCopiesOfAnOwnedHeroOnlyCount) {
    HeroData& heroes = Heroes();
    heroes.Charge(3, 3);
    EXPECT_EQ(heroes.GetCount(3), 3);
    EXPECT_EQ(heroes.GetCountAccumulate(3), 3);
    EXPECT_EQ(heroes.GetLevel(3), 1);
    EXPECT_TRUE(feedback.missions.empty());
    // Asking for 4 of 3 copies fails and takes none, so the 2 of the next line are still there.
    // The accumulated count ignores spending and stays at 3.
    EXPECT_FALSE(heroes.Use(3, 4));
    EXPECT_TRUE(heroes.Use(3, 2));
    EXPECT_EQ(heroes.GetCountAccumulate(3), 3);
    heroes.SetLevel(3, 5);
    // The jump from level 1 to 5 is reported with a value of 1, not with the number of levels
    // gained.
    EXPECT_EQ(feedback.missions.back(), (RecordingFeedback::Mission{12, 3, 1}));
}

TEST_F(HeroDataTest, PresetSelectionFollowsValidIndicesOnly) {
    HeroData& heroes = Heroes();
    EXPECT_EQ(heroes.GetPresetHeroDatas(2).size(), 6u);
    EXPECT_EQ(heroes.PresetNumberLast, 2);
    // An index of -1 leaves the selection as it is. Indices past the end do the same and give a
    // null preset or an empty list.
    heroes.GetPresetHeroDatas(-1);
    EXPECT_EQ(heroes.PresetNumberLast, 2);
    EXPECT_FALSE(heroes.GetPreset(7));
    EXPECT_FALSE(heroes.GetPreset(-1));
    EXPECT_EQ(heroes.PresetNumberLast, 2);
    EXPECT_TRUE(heroes.GetPresetHeroDatas(7).empty());

    const auto slots = heroes.GetPresetHeroDatas(0);
    EXPECT_EQ(slots[1].id, 3);
    EXPECT_NE(slots[1].info, nullptr);
    EXPECT_TRUE(slots[1].isEquip);
    EXPECT_EQ(heroes.GetLevels(0), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    // UnUse works on the selected preset, here 0. It leaves a gap in the hero's slot and does not
    // move the others up, so the slot shows level 0 and no info.
    heroes.UnUse(3);
    EXPECT_EQ(heroes.GetLevels(0), (std::vector<int>{1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(heroes.GetPresetHeroDatas(0)[1].info, nullptr);
}

TEST_F(HeroDataTest, BuyingAPresetAddsTheSpiritAndWorldTreePresets) {
    // The spirit and world tree tables are loaded before the purchase, because the purchase
    // extends them too.
    SpiritData& spirits = Table<SpiritData>();
    WorldtreeData& tree = Table<WorldtreeData>();
    HeroData& heroes = Heroes();
    const CostItem::Data price = heroes.GetPresetChargeCost();
    EXPECT_EQ(price.itemType, ItemType::Gem);
    EXPECT_EQ(price.amount, 300);
    heroes.ChargePresetCount();
    EXPECT_EQ(heroes.GetPresetCount(), 4);
    EXPECT_EQ(heroes.PresetNumberLast, 3);
    // Without an index GetPreset gives the selected preset, which is now the new one with its six
    // empty slots.
    EXPECT_EQ(*heroes.GetPreset(), std::vector<int>(6, 0));
    EXPECT_EQ(spirits.Preset.size(), 4u);
    // Each node keeps one level per preset, so the list grows from three entries to four.
    EXPECT_EQ(tree.levelDatas[0].levels, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(HeroDataTest, OldRowsGainMissingColumnsAndNewHeroes) {
    const std::string raw =
        R"({"Ids": {"L": [{"N": "1"}, {"N": "2"}]}, "Levels": {"L": [{"N": "3"}, {"N": "0"}]},
        "Counts": {"L": [{"N": "4"}, {"N": "0"}]}, "Preset": {"L": [{"L": [{"N": "1"}]}]}})";
    // The row knows two heroes and a preset with one slot, and lacks the columns for accumulated
    // copies and the badge. Loading fills the lists up to nine heroes and the preset to six slots.
    HeroData& heroes = Heroes(raw);
    EXPECT_EQ(heroes.Ids.size(), 9u);
    EXPECT_EQ(heroes.GetLevel(1), 3);
    EXPECT_EQ(heroes.GetCount(9), 0);
    // The missing column starts at 0; it is not derived from the 4 copies in the row.
    EXPECT_EQ(heroes.GetCountAccumulate(1), 0);
    EXPECT_EQ(heroes.GetPreset(0)->size(), 6u);
    heroes.Charge(9, 2);
    EXPECT_EQ(heroes.GetLevel(9), 1);

    HeroData& again = Heroes(Stored(heroes));
    EXPECT_EQ(again.GetCount(9), 2);
    EXPECT_EQ(again.IsChecked.size(), 9u);
}

TEST_F(HeroDataTest, SkinsMustBeOwnedToBeWorn) {
    HeroData& heroes = Heroes();
    heroes.UseSkin(1, 70);
    // Wearing a skin that is not owned is ignored, and the hero keeps what it had.
    EXPECT_EQ(heroes.GetSkin(1), 0);
    heroes.BuySkin(70);
    heroes.UseSkin(1, 70);
    EXPECT_EQ(heroes.GetSkin(1), 70);
    // Skin 0 takes the skin off and needs no purchase.
    heroes.UseSkin(1, 0);
    EXPECT_EQ(heroes.GetSkin(1), 0);
}

TEST_F(HeroDataTest, CostOperationsSpendAndCreditCopies) {
    HeroData& heroes = Heroes();
    store.ChargeCost(CostItem::Data(ItemCategory::Hero, 2, 5), false);
    EXPECT_EQ(heroes.GetCount(2), 5);
    EXPECT_TRUE(store.UseCost(CostItem::Data(ItemCategory::Hero, 2, 4)));
    // One copy is left after the first payment, so a second 4 is refused and the balance of 1
    // stays untouched.
    EXPECT_FALSE(store.UseCost(CostItem::Data(ItemCategory::Hero, 2, 4)));
    // The amount in the request does not matter here; the result is the number of copies held.
    EXPECT_EQ(store.GetCost(CostItem::Data(ItemCategory::Hero, 2, 0)), 1);
    EXPECT_EQ(heroes.GetCount(404), 0);
}

}  // namespace
