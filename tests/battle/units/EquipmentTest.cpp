// Equipment items: merging with the tier roll, options carried and combined, option buffs with levels
// beyond their row, and a wearer's merge chain.
#include <gtest/gtest.h>

#include "battle/units/BoardFixture.h"
#include "battle/units/Character.h"
#include "battle/units/Equipment.h"
#include "data/ChartFixture.h"
#include "data/tables/Equip.h"

namespace {

class EquipmentTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        std::vector<ChartRow> equips;
        int id = 1;
        for (const char* type : {"Armor", "Sword", "Bow"}) {
            for (int tier = 1; tier <= 4; ++tier)
                equips.push_back({{"equip_id", std::to_string(id++)},
                                  {"equip_type", type},
                                  {"tier", std::to_string(tier)},
                                  {"buff_id", "1"},
                                  {"buff_val", "10"}});
        }
        Load("Equip", equips);
        Load("EquipOption", {{{"equipoption_id", "7"},
                              {"equip_type", "Sword"},
                              {"buff_id", "2"},
                              {"buff_vals", "5,6,8"},
                              {"tier_min", "1"},
                              {"tier_rates", "1,1,1,1"}}});
        Load("Buff",
             {{{"buff_id", "1"}, {"buff_type", "ATK_INC"}, {"buff_val", "0"}},
              {{"buff_id", "2"}, {"buff_type", "CRI_INC"}, {"buff_val", "0"}, {"buff_duration", "0"}}});
    }
    Equipment::Data Item(EquipmentType type, int tier) { return *Equipment::Data::Find(type, tier); }
    FakeBoard board;
};

TEST_F(EquipmentTest, FindMakesTheItemOfTheRowOrNone) {
    const auto item = Equipment::Data::Find(6);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->info, Chart<Equip>().Get(6)) << "the item shares the table's row";
    EXPECT_EQ(item->equipType, EquipmentType::Sword);
    EXPECT_EQ(item->tier, 2);
    EXPECT_FALSE(Equipment::Data::Find(99).has_value());
    EXPECT_EQ(Equipment::Data::Find(EquipmentType::Armor, 3)->equipId, 3);
    EXPECT_FALSE(Equipment::Data::Find(EquipmentType::Bow, 5).has_value());
    EXPECT_EQ(Equipment::Data::FromEquipId(99).equipId, 0) << "an empty item without the row";
}

TEST_F(EquipmentTest, UnequalOrTopTierItemsDoNotMerge) {
    Equipment::Data sword = Item(EquipmentType::Sword, 2);
    sword.Merge(Item(EquipmentType::Bow, 2));
    EXPECT_EQ(sword.tier, 2);
    Equipment::Data top = Item(EquipmentType::Bow, 4);
    top.Merge(Item(EquipmentType::Bow, 4));
    EXPECT_EQ(top.tier, 4);
}

TEST_F(EquipmentTest, MergeRaisesTierTakesTheNewRowAndSumsOptionLevels) {
    Equipment::Data a = Item(EquipmentType::Sword, 1);
    Equipment::Data b = Item(EquipmentType::Sword, 1);
    ASSERT_TRUE(a.buffs && b.buffs);
    ASSERT_EQ(a.buffs->size(), 1u);
    EXPECT_EQ(a.buffs->front(), (Equipment::Buff{7, 1}));
    a.Merge(b);
    EXPECT_EQ(a.tier, 2);
    EXPECT_EQ(a.info, Chart<Equip>().Find(EquipmentType::Sword, 2));
    EXPECT_EQ(a.equipId, a.info->equip_id);
    // both level-1 entries of option 7 plus the one option rolled for the new tier
    ASSERT_EQ(a.buffs->size(), 1u);
    EXPECT_EQ(a.buffs->front().level, 3);
    EXPECT_EQ(b.buffs->front().level, 1);
    EXPECT_TRUE(board.toasts.empty());
}

TEST_F(EquipmentTest, ItemWithoutOptionListTakesNoneFromTheOther) {
    Equipment::Data bare(1, EquipmentType::Sword, 1);
    bare.Merge(Item(EquipmentType::Sword, 1));
    ASSERT_TRUE(bare.buffs.has_value());
    ASSERT_EQ(bare.buffs->size(), 1u);  // only the freshly rolled option
    EXPECT_EQ(bare.buffs->front().level, 1);
}

TEST_F(EquipmentTest, TierThreePairAlwaysBecomesFourWithoutTheRoll) {
    Equipment::Data a = Item(EquipmentType::Bow, 3);
    a.Merge(Item(EquipmentType::Bow, 3));
    EXPECT_EQ(a.tier, 4);
    EXPECT_TRUE(board.toasts.empty());
}

TEST_F(EquipmentTest, OptionLevelBeyondItsValuesTakesTheLastAndUnknownOptionsGiveNothing) {
    Equipment::Data sword = Item(EquipmentType::Sword, 1);
    sword.buffs = std::vector<Equipment::Buff>{{7, 2}, {7, 9}, {99, 1}};
    std::vector<BuffInfo> buffs = sword.GetBuffs();
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_FLOAT_EQ(buffs[0].buff_val, 6);
    EXPECT_FLOAT_EQ(buffs[1].buff_val, 8);
    EXPECT_EQ(buffs[0].buff_type, BuffType::CRI_INC);
}

TEST_F(EquipmentTest, WearerMergesEqualItemsAndAppendsTheResult) {
    Character::Data record(1, 1, 1, Character::Side::PLAYER);
    record.equipments = {Item(EquipmentType::Sword, 1), Item(EquipmentType::Armor, 2),
                         Item(EquipmentType::Bow, 1)};
    ASSERT_TRUE(record.AddEquipment(Item(EquipmentType::Sword, 1)));
    ASSERT_EQ(record.equipments.size(), 3u);
    EXPECT_EQ(record.equipments[0].equipType, EquipmentType::Armor);
    EXPECT_EQ(record.equipments[1].equipType, EquipmentType::Bow);
    EXPECT_EQ(record.equipments[2].equipType, EquipmentType::Sword);
    EXPECT_EQ(record.equipments[2].tier, 2);
    ASSERT_TRUE(record.AddEquipment(Item(EquipmentType::Armor, 2)));
    EXPECT_EQ(record.equipments.back().equipType, EquipmentType::Armor);
    EXPECT_EQ(record.equipments.back().tier, 3);

    Character::Data full(1, 1, 1, Character::Side::PLAYER);
    full.equipments = {Item(EquipmentType::Bow, 4), Item(EquipmentType::Bow, 4), Item(EquipmentType::Bow, 4)};
    EXPECT_FALSE(full.AddEquipment(Item(EquipmentType::Bow, 4)));
    EXPECT_EQ(full.equipments.size(), 3u);
}

}  // namespace
