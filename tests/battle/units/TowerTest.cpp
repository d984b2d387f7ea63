// The defence tower: its normal look when idle, the damaged look after a hit that leaves it standing,
// restarted by a later hit, and never started by a hit on a fallen tower.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "battle/units/HPObject.h"
#include "battle/units/Tower.h"
#include "data/tables/AttackInfo.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

class TowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::GameObject::Create("tower");
        tower = static_cast<Tower*>(Tower::Create(*root));
        tower->side = Character::Side::PLAYER;
        tower->currentHp = 100;
        tower->maxHp = 100;
        tower->damageDuration = 0.5f;
        world.Step(kFrame);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.Step(kFrame);
    }
    bool Damaged() const { return tower->damageObj->activeSelf() && !tower->normalObj->activeSelf(); }
    bool Normal() const { return !tower->damageObj->activeSelf() && tower->normalObj->activeSelf(); }

    static constexpr float kFrame = 0.0625f;  // exact in binary, so timings land on frames
    engine::World world;
    FakeBoard board;
    engine::GameObject* root = nullptr;
    Tower* tower = nullptr;
    Character::AttackData hit;
};

TEST_F(TowerTest, IsATowerWithBothLooksAndStartsNormal) {
    EXPECT_TRUE(tower->IsTower());
    ASSERT_NE(tower->normalObj, nullptr);
    ASSERT_NE(tower->damageObj, nullptr);
    EXPECT_EQ(tower->normalObj->parent(), root);
    EXPECT_TRUE(Normal());
}

TEST_F(TowerTest, IdleShowsTheNormalLookAndKeepsTheState) {
    tower->damageObj->SetActive(true);
    tower->normalObj->SetActive(false);
    tower->state = Character::State::ATTACK;
    tower->Idle();
    EXPECT_TRUE(Normal());
    EXPECT_EQ(tower->state, Character::State::ATTACK);
}

TEST_F(TowerTest, AHitShowsTheDamagedLookForItsDuration) {
    tower->Damage(hit);
    EXPECT_TRUE(Damaged());
    EXPECT_TRUE(tower->IsShowingDamage());
    Run(0.4375f);
    EXPECT_TRUE(Damaged());
    Run(0.0625f);
    EXPECT_TRUE(Normal());
    EXPECT_FALSE(tower->IsShowingDamage());
}

TEST_F(TowerTest, ASecondHitRestartsThePeriod) {
    tower->Damage(hit);
    Run(0.125f);
    tower->Damage(hit);
    Run(0.4375f);  // past the first hit's period
    EXPECT_TRUE(Damaged());
    Run(0.0625f);  // the second hit's period is over
    EXPECT_TRUE(Normal());
}

TEST_F(TowerTest, AHitOnAFallenTowerStartsNothing) {
    tower->currentHp = 0;
    tower->Damage(hit);
    EXPECT_TRUE(Normal());
    EXPECT_FALSE(tower->IsShowingDamage());
}

// Real hits in a running fight: the tower's HP holder takes them, and the one that fells it starts no
// damaged look.
class TowerFightTest : public TowerTest {
protected:
    class FightBoard : public FakeBoard {
    public:
        bool isBattle() const override { return true; }
    };
    void SetUp() override {
        TowerTest::SetUp();
        hp = root->AddComponent<HPObject>();
        tower->hp = hp;
        hp->Set(100, 1.0f);
        tower->Initialize();
        attacker.side = Character::Side::ENEMY;
        row.attack_grade = AttackGrade::Normal;
        row.attack_type = AttackType::Damage;
        row.attack_val = 30;
        hit = Character::AttackData(&row, &attacker);
    }
    FightBoard fight;  // current from here on
    HPObject* hp = nullptr;
    Character attacker;
    AttackInfo row;
};

TEST_F(TowerFightTest, AHitThatLeavesTheTowerStandingShowsTheDamagedLook) {
    tower->Damage(hit);
    EXPECT_EQ(hp->currentHP(), 70);
    EXPECT_TRUE(Damaged());
}

TEST_F(TowerFightTest, AKillingHitStartsNoDamagedLook) {
    row.attack_val = 1000;
    tower->Damage(hit);
    EXPECT_EQ(hp->currentHP(), 0);
    EXPECT_FALSE(tower->IsAlive());
    EXPECT_FALSE(tower->IsShowingDamage());
    EXPECT_FALSE(tower->damageObj->activeSelf());
}

}  // namespace
