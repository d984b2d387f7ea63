// A unit's stats from its record: level and percent scaling, the grade bonuses, worn items, the enemy
// tables at 100 %, and the HP holder filled on a rebuild.
#include <gtest/gtest.h>

#include "battle/units/BoardFixture.h"
#include "battle/units/Character.h"
#include "battle/units/HPObject.h"
#include "data/ChartFixture.h"
#include "data/tables/Equip.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// Hero and enemy tables get the same numbers under the same id 12, so a difference in the results
// can come only from the rules for the two sides.
class CharacterStatTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        const ChartRow stats{{"hp", "100"},         {"hp_lv_add", "10"},  {"atk", "20"},
                             {"atk_lv_add", "2"},   {"spd_move", "1"},    {"spd_attack", "1"},
                             {"mp_charge", "5"},    {"mp_dmg", "0.5"},    {"dodge", "4"},
                             {"dodge_lv_add", "1"}, {"res_name", "look"}, {"res_scale", "1.5"},
                             {"tier", "2"}};
        ChartRow hero = stats;
        hero.push_back({"hero_id", "12"});
        ChartRow enemy = stats;
        enemy.push_back({"enemy_id", "12"});
        enemy.push_back({"enemy_type", "Boss"});
        Load("Hero", {hero});
        Load("Enemy", {enemy});
        // Percent bonuses for grade 3, the only grade loaded. Each stat has its own number, so a
        // bonus applied to the wrong stat is noticed.
        const ChartRow rating{{"hp_inc", "50"},
                              {"atk_inc", "10"},
                              {"spd_move_inc", "20"},
                              {"spd_attack_inc", "25"},
                              {"mp_charge_inc", "100"}};
        ChartRow heroRating = rating;
        heroRating.push_back({"herorating_id", "3"});
        ChartRow enemyRating = rating;
        enemyRating.push_back({"enemyrating_id", "3"});
        Load("HeroRating", {heroRating});
        Load("EnemyRating", {enemyRating});
        // Items name their stat through the buff row: item 1 raises HP by 10 percent and item 2
        // attack by 50 percent.
        Load(
            "Equip",
            {{{"equip_id", "1"},
              {"equip_type", "Armor"},
              {"tier", "1"},
              {"buff_id", "1"},
              {"buff_val", "10"}},
             {{"equip_id", "2"},
              {"equip_type", "Sword"},
              {"tier", "1"},
              {"buff_id", "2"},
              {"buff_val", "50"}},
             {{"equip_id", "3"}, {"equip_type", "Bow"}, {"tier", "1"}, {"buff_id", "3"}, {"buff_val", "0"}}});
        Load("Buff", {{{"buff_id", "1"}, {"buff_type", "HP_INC"}},
                      {{"buff_id", "2"}, {"buff_type", "ATK_INC"}},
                      {{"buff_id", "3"}, {"buff_type", "Dodge_INC"}}});
    }
    FakeBoard board;
};

TEST_F(CharacterStatTest, HeroStatsScaleByLevelPercentAndGrade) {
    Character::Data record(12, 3, 3, Character::Side::PLAYER);
    // The look, tier and scale are filled by the constructor, before any stats are built.
    EXPECT_EQ(record.resName, "look");
    EXPECT_EQ(record.tier, 2);
    EXPECT_FLOAT_EQ(record.scale, 1.5f);
    record.percent = 50;
    auto stat = record.BuildStat();
    ASSERT_TRUE(stat);
    // Level 3 means two steps above level 1, so HP is (100 + 20) x 0.5 x 1.5 = 90 and attack (20 +
    // 4) x 0.5 x 1.1 = 13.2.
    EXPECT_FLOAT_EQ(stat->hp, (100 + 10 * 2) * 0.5f * 1.5f);
    EXPECT_FLOAT_EQ(stat->atk, (20 + 2 * 2) * 0.5f * 1.1f);
    EXPECT_FLOAT_EQ(stat->dodge, (4 + 1 * 2) * 0.5f);  // ratings raise no dodge
    EXPECT_FLOAT_EQ(stat->moveSpeed, 1.2f);            // speeds and mana ignore the percent
    EXPECT_FLOAT_EQ(stat->atkSpeed, 1.25f);
    EXPECT_FLOAT_EQ(stat->manaChargeTime, 10);
    EXPECT_FLOAT_EQ(stat->manaChargeDamage, 1);
}

TEST_F(CharacterStatTest, EnemyTablesIgnorePercentAndItems) {
    // The sword would raise attack from 22 to 33, and a percent of 50 would halve HP to 75.
    // Neither may show in the result.
    auto record = Character::Data::RoundEnemy(12, 3, {*Equipment::Data::Find(2)});
    record->percent = 50;
    auto stat = record->BuildStat();
    ASSERT_TRUE(stat);
    EXPECT_FLOAT_EQ(stat->hp, 100 * 1.5f);  // level 1, percent 100
    EXPECT_FLOAT_EQ(stat->atk, 20 * 1.1f);
    EXPECT_EQ(record->level, 1);
    EXPECT_EQ(record->resName, "look");
}

TEST_F(CharacterStatTest, HeroLookingEnemyUsesHeroTablesAndItsItems) {
    Character::Data record(12, 1, 3, Character::Side::ENEMY);
    // The side says whom the unit fights for, resourceSide which tables it is built from. Setting
    // it to PLAYER gives this enemy hero stats and lets its items count.
    record.resourceSide = Character::Side::PLAYER;
    record.equipments = {*Equipment::Data::Find(1), *Equipment::Data::Find(2), *Equipment::Data::Find(3)};
    auto stat = record.BuildStat();
    ASSERT_TRUE(stat);
    // Item bonuses multiply on top of the grade bonus instead of adding to it: 100 x 1.5 x 1.1 =
    // 165, not 160.
    EXPECT_FLOAT_EQ(stat->hp, 100 * 1.5f * 1.1f);
    EXPECT_FLOAT_EQ(stat->atk, 20 * 1.1f * 1.5f);
    EXPECT_FLOAT_EQ(stat->dodge, 4);  // a base buff of another kind adds no stat
}

TEST_F(CharacterStatTest, MissingRowsBuildNoStats) {
    EXPECT_FALSE(Character::Data(99, 1, 3, Character::Side::PLAYER).BuildStat());
    // The hero row exists here but grade 4 has no rating row. One missing row of the two is enough
    // to return no stats at all.
    EXPECT_FALSE(Character::Data(12, 1, 4, Character::Side::PLAYER).BuildStat());
}

TEST_F(CharacterStatTest, RebuildFillsTheHpHolderOnlyWhenInitialising) {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("unit");
    // The holder is on the same object as the unit. After the step the unit must have found it, or
    // the HP checks below would watch a holder the unit does not use.
    HPObject* holder = object->AddComponent<HPObject>();
    Character* unit = object->AddComponent<Character>();
    world.Step(1.0f / 64.0f);
    ASSERT_EQ(unit->hp, holder);
    unit->SetData(std::make_shared<Character::Data>(12, 1, 3, Character::Side::PLAYER));
    unit->UpdateData(true);
    EXPECT_EQ(holder->maxHP(), 150);
    EXPECT_EQ(holder->currentHP(), 150);
    holder->Damage(40);
    // A rebuild in mid-fight passes false and must keep the damage taken: 150 - 40 = 110, not a
    // refill to 150.
    unit->UpdateData(false);
    EXPECT_EQ(holder->currentHP(), 110);
    EXPECT_TRUE(unit->IsAlive());
    // More damage than the 110 HP left: the unit must count as dead when a hit overshoots zero as
    // well.
    holder->Damage(200);
    EXPECT_FALSE(unit->IsAlive());
}

}  // namespace
