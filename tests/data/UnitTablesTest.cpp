// The unit and combat tables: level-scaled stats, attack rows of a hero, buff values handed out,
// hero level prices, equipment picks and options, spirit attacks.
#include <gtest/gtest.h>

#include <set>

#include "data/ChartFixture.h"
#include "data/tables/Attack.h"
#include "data/tables/Buff.h"
#include "data/tables/Equip.h"
#include "data/tables/EquipOption.h"
#include "data/tables/Hero.h"
#include "data/tables/HeroLv.h"
#include "data/tables/HeroRating.h"
#include "data/tables/Item.h"
#include "data/tables/ResourceName.h"
#include "data/tables/SpiritAttack.h"

namespace {

// Tests the calculations and look-ups of the unit and combat charts: stats by level, attack rows,
// buffs, level-up prices, equipment draws, options, spirit attacks and resource names. A test
// loads just the rows it needs through the fixture and then queries the typed chart; look-ups that
// cross charts, such as a hero's attacks or item names in prices, need both charts loaded. The
// stat and attack copy tests build their rows directly and need no chart. Random draws are tested
// by repetition or with weights that leave one result.
class UnitTablesTest : public ChartFixture {};

TEST_F(UnitTablesTest, CharacterStatScalesByLevelThenPercent) {
    CharacterInfo row;
    row.hp = 100;
    row.hp_lv_add = 10;
    row.atk = 20;
    row.atk_lv_add = 2;
    row.cri = 5;
    row.cri_lv_add = 0.5f;
    row.cri_dmg = 50;
    row.spd_move = 1.2f;
    row.spd_attack = 0.8f;
    row.mp_charge = 5;
    row.mp_dmg = 0.1f;
    struct Case {
        int level;
        float percent;
        float hp, atk, cri, criDamage;
    };
    const Case cases[] = {
        {1, 100, 100, 20, 5, 50},    // the base columns unchanged
        {3, 50, 60, 12, 3, 25},      // (100 + 10 x 2) x 50 x 0.01
        {11, 100, 200, 40, 10, 50},  // growth only where a column has it
        {0, 100, 90, 18, 4.5f, 50},  // level 0 counts one step below the base
    };
    // A stat is (base + growth x (level - 1)) x percent x 0.01. For level 3 at 50 percent, atk is
    // (20 + 2 x 2) x 0.5 = 12 and cri is (5 + 0.5 x 2) x 0.5 = 3. Critical damage has no growth
    // but is scaled, 50 to 25. Level 0 is not raised to 1: hp is 100 - 10 = 90.
    for (const Case& c : cases) {
        const CharacterStat stat = row.GetCharacterStat(c.level, c.percent);
        EXPECT_FLOAT_EQ(stat.hp, c.hp) << c.level;
        EXPECT_FLOAT_EQ(stat.atk, c.atk) << c.level;
        EXPECT_FLOAT_EQ(stat.cri, c.cri) << c.level;
        EXPECT_FLOAT_EQ(stat.criDamage, c.criDamage) << c.level;
        // speeds and mana never grow or scale
        EXPECT_EQ(stat.moveSpeed, 1.2f);
        // These hold for the case at 50 percent too, so the percentage must not touch them.
        EXPECT_EQ(stat.atkSpeed, 0.8f);
        EXPECT_EQ(stat.manaChargeTime, 5.0f);
        EXPECT_EQ(stat.manaChargeDamage, 0.1f);
    }
}

TEST_F(UnitTablesTest, CharacterStatKeepsSinglePrecisionAndWrittenOrder) {
    CharacterInfo row;
    row.hp = 0.7f;
    // (0.7f x 1000) x 0.01 in float is exactly 7; taking 1000 x 0.01 first, or doubles, does not give
    // the same bits for every value, so the result is compared with the float steps written out.
    const float expected = (0.7f + 0.0f * 4.0f) * 1000.0f * 0.01f;
    // EXPECT_EQ is used because EXPECT_FLOAT_EQ allows a few units in the last place and would
    // hide a changed order of the float steps.
    EXPECT_EQ(row.GetCharacterStat(5, 1000).hp, expected);
    EXPECT_EQ(row.GetCharacterStat(5, 1000).hp, 7.0f);
}

TEST_F(UnitTablesTest, HeroAttackRowsComeFromTheAttackTable) {
    Load("Hero", {{{"hero_id", "1"}, {"basic_attack_id", "101"}, {"hp", "100"}, {"tier", "1"}},
                  {{"hero_id", "2"}, {"basic_attack_id", "201"}, {"tier", "2"}}});
    Load("Attack",
         {
             {{"attack_id", "101"}, {"attack_mom_id", "1"}, {"attack_grade", "Normal"}, {"attack_lv", "1"}},
             {{"attack_id", "110"}, {"attack_mom_id", "1"}, {"attack_grade", "Normal"}, {"attack_lv", "2"}},
             {{"attack_id", "111"}, {"attack_mom_id", "1"}, {"attack_grade", "Skill"}, {"attack_lv", "1"}},
             {{"attack_id", "112"}, {"attack_mom_id", "1"}, {"attack_grade", "2"}, {"attack_lv", "2"}},
             {{"attack_id", "201"}, {"attack_mom_id", "9"}, {"attack_grade", "Normal"}},
         });
    const Hero& heroes = Chart<Hero>();
    const HeroInfo* hero = heroes.Get(1);
    ASSERT_NE(hero, nullptr);
    // The level 7 plays no part: the row is found by the hero's basic_attack_id, 101, so row 110
    // with attack_lv 2 is not taken.
    ASSERT_NE(hero->NormalAttackInfo(7), nullptr);
    EXPECT_EQ(hero->NormalAttackInfo(7)->attack_id, 101);
    // the skill row is the Skill row whose attack_lv is the level; a Normal row of that level does not count
    ASSERT_NE(hero->SkillAttackInfo(2), nullptr);
    // Row 112 writes its grade as the number 2 and is still found as a Skill, so a grade cell may
    // hold a name or a number. Row 110 has the same level but is Normal.
    EXPECT_EQ(hero->SkillAttackInfo(2)->attack_id, 112);
    EXPECT_EQ(hero->SkillAttackInfo(1)->attack_id, 111);
    // There is no fallback to the highest skill row: a level without its own row gives null.
    EXPECT_EQ(hero->SkillAttackInfo(3), nullptr);
    // a basic attack id owned by another unit is not this hero's attack
    EXPECT_EQ(heroes.Get(2)->NormalAttackInfo(1), nullptr);
    EXPECT_EQ(heroes.Get(3), nullptr);
    // Level 1 adds no growth, so hp is the base 100. An unknown hero gives an empty optional and
    // not a stat full of zeros.
    ASSERT_TRUE(heroes.GetStat(1, 1).has_value());
    EXPECT_FLOAT_EQ(heroes.GetStat(1, 1)->hp, 100);
    EXPECT_FALSE(heroes.GetStat(3, 1).has_value());
}

TEST_F(UnitTablesTest, BuffGetDecidesWhetherTheValueOrTheDurationIsGiven) {
    Load("Buff", {{{"buff_id", "1"},
                   {"buff_type", "ATK_INC"},
                   {"buff_val", "0"},
                   {"buff_duration", "4"},
                   {"buff_target_priority", "Near"},
                   {"cooltime", "9"},
                   {"buff_rate", "50"}},
                  {{"buff_id", "2"}, {"buff_type", "Stun"}, {"buff_val", "3"}, {"buff_duration", "1"}},
                  {{"buff_id", "3"}, {"buff_type", "Slow"}, {"buff_val", "-2"}, {"buff_duration", "6"}}});
    struct Case {
        int id;
        float val;
        float value, duration;
    };
    const Case cases[] = {
        {1, 15, 15, 4},  // buff_val 0: val is the value, the row keeps its duration
        {2, 15, 3, 15},  // buff_val above 0: the row keeps its value, val becomes the duration
        {3, 15, 15, 6},  // only above 0 keeps the row's value
    };
    // The given number is 15 in each case, and the row's buff_val decides where it goes. Buff 2
    // has 3, so the value stays 3 and the duration of 1 is replaced by 15; buff 3 has -2, so the
    // value becomes 15 and the duration stays 6.
    const Buff& buffs = Chart<Buff>();
    for (const Case& c : cases) {
        auto buff = buffs.Get(c.id, c.val);
        ASSERT_TRUE(buff.has_value()) << c.id;
        EXPECT_EQ(buff->buff_val, c.value) << c.id;
        EXPECT_EQ(buff->buff_duration, c.duration) << c.id;
        EXPECT_EQ(buff->buff_id, c.id);
    }
    // Row 1 sets a target priority and a cooldown so that their absence below can be seen; type
    // and rate are copied. Code that needs the other two has to read them from the stored row.
    auto first = buffs.Get(1, 15);
    EXPECT_EQ(first->buff_type, BuffType::ATK_INC);
    EXPECT_EQ(first->buff_rate, 50.0f);
    EXPECT_EQ(first->buff_target_priority, AttackPriority::None) << "not carried over";
    EXPECT_EQ(first->cooltime, 0.0f) << "not carried over";
    EXPECT_FALSE(buffs.Get(99, 1).has_value());
    // Get works on a copy. If it wrote to the row, the next call would find buff_val 15 and treat
    // the number given as a duration.
    EXPECT_EQ(buffs.Find(1)->buff_val, 0.0f) << "the stored row is not changed";
}

TEST_F(UnitTablesTest, LevelupCostsTakeTheTierGroupOfTheLevelRow) {
    // The price columns name items by type, such as Gold; these rows supply the matching item ids
    // for the costs.
    Load("Item", {{{"item_id", "9"}, {"item_category", "Currency"}, {"item_type", "Gold"}},
                  {{"item_id", "2"}, {"item_category", "Currency"}, {"item_type", "EXP_Hero"}}});
    Load("HeroLv", {{{"herolv_id", "1"},
                     {"tier_1_hero_count", "1"},
                     {"tier_1_item_ids", "Gold"},
                     {"tier_1_item_counts", "100"},
                     {"tier_2_hero_count", "2"},
                     {"tier_2_item_ids", "Gold,EXP_Hero"},
                     {"tier_2_item_counts", "200,30"}},
                    {{"herolv_id", "2"}, {"tier_2_hero_count", "4"}}});
    const HeroLv& levels = Chart<HeroLv>();
    // Tier 2 picks the tier_2 columns of the level 1 row: 2 copies of hero 1005 first, then 200
    // Gold and 30 EXP_Hero. The tier_1 price of 100 Gold is not used.
    const auto costs = levels.GetLevelupCosts(1005, 0, 2);  // level 0 counts as 1
    ASSERT_EQ(costs.size(), 3u);
    EXPECT_EQ(costs[0].category, ItemCategory::Hero);
    EXPECT_EQ(costs[0].typeId, 1005);
    EXPECT_EQ(costs[0].amount, 2);
    EXPECT_EQ(costs[1].itemType, ItemType::Gold);
    EXPECT_EQ(costs[1].typeId, 9);
    EXPECT_EQ(costs[1].amount, 200);
    EXPECT_EQ(costs[2].itemType, ItemType::EXP_Hero);
    EXPECT_EQ(costs[2].amount, 30);
    // The row of level 2 has a copy count of 4 but no item columns, so the copies are the whole
    // price.
    EXPECT_EQ(levels.GetLevelupCosts(1005, 2, 2).size(), 1u) << "copies only";
    // A tier without a column group, here 5 or 0, gives an empty list. Callers must not read an
    // empty list as a free level-up, because a missing level row gives the same.
    EXPECT_TRUE(levels.GetLevelupCosts(1005, 1, 5).empty());
    EXPECT_TRUE(levels.GetLevelupCosts(1005, 1, 0).empty());
    EXPECT_TRUE(levels.GetLevelupCosts(1005, 9, 1).empty()) << "no row for the level";
}

TEST_F(UnitTablesTest, RatingRowsByGrade) {
    Load("HeroRating",
         {{{"herorating_id", "1"}, {"hp_inc", "0"}}, {{"herorating_id", "2"}, {"hp_inc", "20"}}});
    const HeroRating& ratings = Chart<HeroRating>();
    // The grade is the row's herorating_id; a grade without a row gives null, not the nearest row.
    ASSERT_NE(ratings.Get(2), nullptr);
    EXPECT_EQ(ratings.Get(2)->hp_inc, 20);
    EXPECT_EQ(ratings.Get(7), nullptr);
}

TEST_F(UnitTablesTest, EquipInfoOfRandomKindDrawsAmongTheTier) {
    Load("Equip", {{{"equip_id", "11"}, {"equip_type", "Armor"}, {"tier", "1"}},
                   {{"equip_id", "12"}, {"equip_type", "Armor"}, {"tier", "2"}},
                   {{"equip_id", "22"}, {"equip_type", "Sword"}, {"tier", "2"}, {"dungeon_type", "Gold"}},
                   {{"equip_id", "32"}, {"equip_type", "Bow"}, {"tier", "2"}}});
    const Equip& equips = Chart<Equip>();
    // A named kind needs both the kind and the tier to match, so a Sword of tier 1 is not found
    // although tier 1 has an Armor.
    EXPECT_EQ(equips.GetInfo(EquipmentType::Sword, 2)->equip_id, 22);
    EXPECT_EQ(equips.GetInfo(EquipmentType::Sword, 1), nullptr);
    std::set<int> drawn;
    // 200 rounds with two kinds make 400 draws. If the three rows are equally likely, the chance
    // of missing one is about 3 x (2/3)^400, so the comparison of the sets below is steady in
    // practice.
    for (int i = 0; i < 200; ++i) {
        // None behaves like Random here: both draw from the whole tier.
        for (EquipmentType type : {EquipmentType::Random, EquipmentType::None}) {
            const EquipInfo* info = equips.GetInfo(type, 2);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->tier, 2);
            drawn.insert(info->equip_id);
        }
    }
    // Row 22 belongs to the Gold dungeon and is drawn all the same, while row 11 of tier 1 must
    // never turn up.
    EXPECT_EQ(drawn, (std::set<int>{12, 22, 32})) << "any kind and any dungeon of the tier";
    // A tier with no rows gives null instead of a draw from an empty list.
    EXPECT_EQ(equips.GetInfo(EquipmentType::Random, 4), nullptr);
}

TEST_F(UnitTablesTest, InitialOptionsGrowTwoPerTierAboveTheLowestCandidate) {
    Load("EquipOption", {{{"equipoption_id", "1"},
                          {"dungeon_type", "Stage"},
                          {"equip_type", "Sword"},
                          {"tier_min", "1"},
                          {"tier_rates", "10,10,10,10"},
                          {"buff_vals", "1,2"}},
                         {{"equipoption_id", "2"},
                          {"dungeon_type", "Stage"},
                          {"equip_type", "Sword"},
                          {"tier_min", "2"},
                          {"tier_rates", "0,10,10,10"},
                          {"buff_vals", "1,2"}},
                         {{"equipoption_id", "3"},
                          {"dungeon_type", "Gold"},
                          {"equip_type", "Sword"},
                          {"tier_min", "1"},
                          {"tier_rates", "10,10,10,10"},
                          {"buff_vals", "1"}},
                         {{"equipoption_id", "4"},
                          {"dungeon_type", "Stage"},
                          {"equip_type", "Bow"},
                          {"tier_min", "1"},
                          {"tier_rates", "10,10,10,10"},
                          {"buff_vals", "1"}}});
    const EquipOption& options = Chart<EquipOption>();
    struct Case {
        int tier;
        size_t count;
    };
    // The count is 1 + 2 x (tier - 1), as the lowest tier_min among the candidates is 1: tier 3
    // gives 1 + 2 x 2 = 5. Two options fit, so from tier 2 on the same option has to come up more
    // than once.
    for (const Case& c : {Case{1, 1}, Case{2, 3}, Case{3, 5}, Case{4, 7}}) {
        const auto rolls = options.GetInitBuff(DungeonType::Stage, EquipmentType::Sword, c.tier);
        EXPECT_EQ(rolls.size(), c.count) << "tier " << c.tier;
        for (const auto& roll : rolls) {
            // Option 3 is for Gold and option 4 for Bow, so neither may appear among the rolls for
            // a Stage Sword.
            EXPECT_TRUE(roll.optionId == 1 || roll.optionId == 2) << roll.optionId;
            EXPECT_EQ(roll.level, 1);
            if (c.tier == 1) {
                EXPECT_EQ(roll.optionId, 1) << "tier_min above the tier is no candidate";
            }
        }
    }
    // Without a candidate for the dungeon and kind, the list is empty and the single draw gives an
    // empty optional.
    EXPECT_TRUE(options.GetInitBuff(DungeonType::Artifact, EquipmentType::Sword, 3).empty());
    EXPECT_FALSE(options.GetRandomBuff(DungeonType::Stage, EquipmentType::Armor, 3).has_value());
    // Option 4 is the one Bow row for Stage, so the draw is certain.
    const auto bow = options.GetRandomBuff(DungeonType::Stage, EquipmentType::Bow, 2);
    ASSERT_TRUE(bow.has_value());
    EXPECT_EQ(bow->optionId, 4);
}

TEST_F(UnitTablesTest, OptionWeightsFollowTheTierColumn) {
    // at tier 1 only the first option weighs anything; at tier 2 only the second
    Load("EquipOption", {{{"equipoption_id", "1"},
                          {"dungeon_type", "Stage"},
                          {"equip_type", "Armor"},
                          {"tier_min", "1"},
                          {"tier_rates", "100,0"}},
                         {{"equipoption_id", "2"},
                          {"dungeon_type", "Stage"},
                          {"equip_type", "Armor"},
                          {"tier_min", "1"},
                          {"tier_rates", "0,100"}}});
    const EquipOption& options = Chart<EquipOption>();
    // Both options are candidates at both tiers, so the weights alone decide. tier_rates is read
    // at position tier - 1: "100,0" weighs 100 at tier 1 and 0 at tier 2. An even draw would pass
    // fifty rounds of one tier with a chance of (1/2)^50.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(options.GetRandomBuff(DungeonType::Stage, EquipmentType::Armor, 1)->optionId, 1);
        EXPECT_EQ(options.GetRandomBuff(DungeonType::Stage, EquipmentType::Armor, 2)->optionId, 2);
    }
}

TEST_F(UnitTablesTest, SpiritAttacksBySpiritGradeAndSlot) {
    Load("SpiritAttack",
         {{{"spiritattack_id", "1"},
           {"attack_mom_id", "7"},
           {"attack_grade", "Normal"},
           {"slot", "1"},
           {"attack_val", "2"},
           {"attack_val_lv_plus", "0.5"},
           {"attack_time", "3"},
           {"attack_time_lv_plus", "1"},
           {"target_count", "4"},
           {"cooltime", "8"}},
          {{"spiritattack_id", "2"}, {"attack_mom_id", "7"}, {"attack_grade", "Normal"}, {"slot", "1"}},
          {{"spiritattack_id", "3"}, {"attack_mom_id", "7"}, {"attack_grade", "Skill"}, {"slot", "1"}},
          {{"spiritattack_id", "4"}, {"attack_mom_id", "8"}, {"attack_grade", "Normal"}, {"slot", "1"}}});
    const SpiritAttack& attacks = Chart<SpiritAttack>();
    // Spirit, grade and slot must all match: row 3 is a Skill and row 4 belongs to spirit 8. The
    // two rows left keep their chart order, and the pointers refer to the chart's own rows.
    const auto normal = attacks.Get(7, AttackGrade::Normal, 1);
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0]->spiritattack_id, 1);
    EXPECT_EQ(normal[1]->spiritattack_id, 2);
    EXPECT_TRUE(attacks.Get(7, AttackGrade::Normal, 2).empty());
    // Growth counts the full level here, not level - 1 as in the character stats: 2 + 0.5 x 4 = 4,
    // and the duration is 3 + 1 x 4 = 7.
    EXPECT_FLOAT_EQ(normal[0]->GetVal(4), 4.0f);
    EXPECT_FLOAT_EQ(normal[0]->GetDuration(4), 7.0f);

    // Turns a spirit's attack into a general attack at level 4, so attack_val is the scaled 4 and
    // not the 2 of the row. The ids, target count and cooldown are copied as they stand, while
    // attack_buff_id and search_range are 0.
    const AttackInfo asAttack(*normal[0], 4);
    EXPECT_EQ(asAttack.attack_id, 1);
    EXPECT_EQ(asAttack.attack_mom_id, 7);
    EXPECT_FLOAT_EQ(asAttack.attack_val, 4.0f);
    EXPECT_EQ(asAttack.target_count, 4);
    EXPECT_EQ(asAttack.cooltime, 8.0f);
    EXPECT_EQ(asAttack.attack_buff_id, 0);
    EXPECT_EQ(asAttack.search_range, 0);
}

TEST_F(UnitTablesTest, ScaledAttackCopyKeepsOnlyTargetingAndTiming) {
    AttackInfo row;
    row.attack_id = 5;
    row.attack_val = 150;
    row.target_range = 2;
    row.attack_buff_id = 9;
    row.cost_mp = 100;
    row.attack_icon = "icon";
    // The second argument is a percentage for the damage value: 150 x 50 x 0.01 = 75. The buff,
    // mana cost and icon are set in the source row to show that the copy drops them, so a copy
    // cannot stand in for the full row.
    const AttackInfo half(row, 50);
    EXPECT_EQ(half.attack_id, 5);
    EXPECT_EQ(half.target_range, 2);
    EXPECT_FLOAT_EQ(half.attack_val, 75.0f);
    EXPECT_EQ(half.attack_buff_id, 0);
    EXPECT_EQ(half.cost_mp, 0.0f);
    EXPECT_TRUE(half.attack_icon.empty());
}

TEST(ResourceNameTest, NamesThatCouldLeaveTheirFolderAreRefused) {
    // Two dots are refused only as a whole part of the path, so "a..b" and "..x" pass, and a plain
    // subfolder such as "Boss/EmberDrake" is allowed.
    for (const char* safe : {"", "Levi", "Icon_Item_Gold", "Boss/EmberDrake", "a..b", "..x"}) {
        EXPECT_TRUE(ResourceName::IsSafe(safe)) << safe;
    }
    // Refused are a ".." part at the start, middle or end, a leading slash, backslashes, colons
    // and control characters such as a line break or tab.
    for (const char* unsafe : {"..", "../secret", "Hero/../../etc", "x/..", "/etc/passwd", "a\\b", "C:temp",
                               "line\nbreak", "tab\tname"}) {
        EXPECT_FALSE(ResourceName::IsSafe(unsafe)) << unsafe;
    }
}

TEST_F(UnitTablesTest, UnsafeResourceNamesAreClearedWhenTheTableLoads) {
    // Each row pairs one refused name with one good one, in opposite columns, so both columns are
    // checked on their own.
    Load("Hero", {{{"hero_id", "1"}, {"res_name", "../../save"}, {"hero_resource", "Levi"}},
                  {{"hero_id", "2"}, {"res_name", "Aria"}, {"hero_resource", "/abs"}}});
    const Hero& heroes = Chart<Hero>();
    // A refused name is emptied during loading while the row and its other name stay, so the hero
    // can still be found by id.
    EXPECT_EQ(heroes.Get(1)->res_name, "");
    EXPECT_EQ(heroes.Get(1)->hero_resource, "Levi");
    EXPECT_EQ(heroes.Get(2)->res_name, "Aria");
    EXPECT_EQ(heroes.Get(2)->hero_resource, "");
}

}  // namespace
