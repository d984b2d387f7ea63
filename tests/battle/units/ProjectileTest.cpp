// Shots on the fixture field: arrival hits by side, contact hits, confused homing shots, healing shots
// and the end of the fight, with the way back to the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "battle/units/Projectile.h"
#include "battle/units/ProjectileBattle.h"
#include "battle/units/ProjectilePool.h"
#include "battle/units/ProjectileTemplates.h"
#include "data/tables/AttackInfo.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Collider2D.h"

namespace {

// One step is 0.02 seconds; Seconds turns its durations into whole numbers of these steps.
constexpr float kFrame = 1.0f / 50.0f;

// Records what shots do to the battle instead of changing any HP, so tests can check who was hit,
// in which order and how often. The lists are not cleared between shots, and a test that fires
// twice has to count on from the first result.
class FakeShotBattle : public ProjectileBattle {
public:
    PathGrid* grid = nullptr;
    bool fighting = true;
    std::vector<Character*> damaged, healed;
    int tileEffects = 0;

    bool isBattle() const override { return fighting; }
    PathGrid* BattleGrid() override { return grid; }
    void DamageUnit(Character& target, const Character::AttackData&) override { damaged.push_back(&target); }
    void HealUnit(Character& target, const Character::AttackData&) override { healed.push_back(&target); }
    void TileEffect(Node&, const Character::AttackData&) override { ++tileEffects; }
};

class ProjectileTest : public BoardTest {
protected:
    // The base class sets up board and field first, because the grid pointer and the attacker's
    // cell come from them. The two projectiles differ on purpose: slow runs out of time after 0.2
    // seconds, far short of its targets, while fast gets there long before its 3 seconds end.
    void SetUp() override {
        BoardTest::SetUp();
        battle.grid = &field;
        ProjectileTemplates::RegisterProjectile(
            {{"name", "slow"}, {"speed", 1.0}, {"lifeTime", 0.2}, {"completeDelay", 0.5}});
        ProjectileTemplates::RegisterProjectile({{"name", "fast"},
                                                 {"speed", 20.0},
                                                 {"lifeTime", 3.0},
                                                 {"colliderRadius", 0.3},
                                                 {"completeDelay", 0.5}});
        attacker = board.Place(field.GetNode(1, 1), Character::Side::PLAYER);
        damageRow.attack_type = AttackType::Damage;
        damageRow.target_range = 0;
        healRow.attack_type = AttackType::Heal;
        healRow.target_type = AttackTargetType::Ally;
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest step. Neither 0.1 nor 0.02 is exact in binary, so plain
        // truncation could lose a step: a quotient of 4.999 would give 4 instead of 5.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            world.Step(kFrame);
    }
    Character::AttackData Attack(const AttackInfo& row) {
        Character::AttackData attack;
        // The attack points at the row and does not own it, so the rows are members of the fixture
        // and outlive the shots.
        attack.info = &row;
        attack.owner = attacker;
        return attack;
    }
    // A unit with its own object and a trigger collider, for contact hits.
    Character* Body(Node* cell, Character::Side side) {
        // The cell lends only its position and is not told about the unit, so a shot has to meet
        // this unit through its collider.
        engine::GameObject* object = engine::GameObject::Create("body");
        object->transform()->SetPosition(cell->worldPosition);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        auto* unit = object->AddComponent<Character>();
        unit->SetData(std::make_shared<Character::Data>(1, 1, 1, side));
        return unit;
    }

    engine::World world;
    FakeShotBattle battle;
    ProjectilePool pool;
    Character* attacker = nullptr;
    AttackInfo damageRow, healRow;
};

// A hand-edited description never stops a battle: members of the wrong type take their defaults.
TEST_F(ProjectileTest, MembersOfTheWrongTypeTakeTheirDefaults) {
    // Each member has a type of its own that does not fit: text for a number, a number for a flag,
    // null, a number for text. The 1 for isTrigger is not read as true.
    ProjectileTemplates::RegisterProjectile({{"name", "odd"},
                                             {"speed", "fast"},
                                             {"isTrigger", 1},
                                             {"completeDelay", nullptr},
                                             {"damageEffect", 3},
                                             {"trail", {{"width", "wide"}, {"seconds", true}}}});
    engine::GameObject* object =
        engine::Templates::Instantiate(std::string(ProjectilePool::prefix) + "odd", nullptr);
    ASSERT_NE(object, nullptr);
    const auto* shot = object->GetComponent<Projectile>();
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->isTrigger);
    EXPECT_EQ(shot->completeDelay, 1.0f);
    EXPECT_EQ(shot->damageEffect, "");
    // The object was made straight from the template and not taken from the pool, so the test
    // destroys it itself.
    engine::GameObject::Destroy(object);
}

TEST_F(ProjectileTest, PointShotOutOfTimeStillHitsAnOtherSideUnitAtThePoint) {
    Node* target = field.GetNode(4, 1);
    Character* enemy = board.Place(target, Character::Side::ENEMY);
    Projectile* shot = pool.GetProjectile("slow");
    ASSERT_NE(shot, nullptr);
    shot->Shoot(attacker->position(), target->worldPosition, Attack(damageRow));
    // Half a second is past the shot's life of 0.2 but short of the 0.7 at which its completeDelay
    // would also be over.
    Seconds(0.5f);
    ASSERT_EQ(battle.damaged.size(), 1u);
    EXPECT_EQ(battle.damaged[0], enemy);
    EXPECT_TRUE(shot->complete);

    // An own-side unit at the point takes nothing.
    Node* ally = field.GetNode(5, 1);
    board.Place(ally, Character::Side::PLAYER);
    pool.GetProjectile("slow")->Shoot(attacker->position(), ally->worldPosition, Attack(damageRow));
    Seconds(0.5f);
    // The count is still 1 from the first shot, so the second one added nothing.
    EXPECT_EQ(battle.damaged.size(), 1u);
}

TEST_F(ProjectileTest, ContactStopsANonTriggerShotAtTheFirstOtherSideUnit) {
    // The shot is aimed at the enemy in column 5, with an ally in column 2 and another enemy in
    // column 3 on the line. One second is ample for the whole way, so the far unit was spared
    // because the shot had stopped.
    Node* far = field.GetNode(5, 1);
    Character* behind = board.Place(far, Character::Side::ENEMY);
    Character* blocker = Body(field.GetNode(3, 1), Character::Side::ENEMY);
    Body(field.GetNode(2, 1), Character::Side::PLAYER);  // an ally on the way is passed
    Projectile* shot = pool.GetProjectile("fast");
    shot->Shoot(attacker->position(), far->worldPosition, Attack(damageRow));
    Seconds(1.0f);
    ASSERT_EQ(battle.damaged.size(), 1u);
    EXPECT_EQ(battle.damaged[0], blocker);
    EXPECT_NE(battle.damaged[0], behind);
    EXPECT_TRUE(shot->isHit);
}

TEST_F(ProjectileTest, ConfusedHomingShotLightsTilesButHitsNobody) {
    Character* enemy = board.Place(field.GetNode(3, 2), Character::Side::ENEMY);
    // Both shots are the same but for this flag. The second one hits, which shows that the first
    // could have reached the enemy too.
    attacker->confused = true;
    pool.GetProjectile("fast")->Shoot(attacker->position(), enemy, Attack(damageRow));
    Seconds(0.5f);
    EXPECT_TRUE(battle.damaged.empty());
    EXPECT_GE(battle.tileEffects, 1);

    attacker->confused = false;
    pool.GetProjectile("fast")->Shoot(attacker->position(), enemy, Attack(damageRow));
    Seconds(0.5f);
    ASSERT_EQ(battle.damaged.size(), 1u);
    EXPECT_EQ(battle.damaged[0], enemy);
}

// The ally is on the attacker's own side, which a damaging shot would leave alone; the Heal row is
// what makes it a target here.
TEST_F(ProjectileTest, HealingShotHealsItsAllyAndDamagesNobody) {
    Character* ally = board.Place(field.GetNode(2, 3), Character::Side::PLAYER);
    pool.GetProjectile("fast")->Shoot(attacker->position(), ally, Attack(healRow));
    Seconds(0.5f);
    EXPECT_TRUE(battle.damaged.empty());
    ASSERT_EQ(battle.healed.size(), 1u);
    EXPECT_EQ(battle.healed[0], ally);
}

TEST_F(ProjectileTest, EndOfFightCompletesFlyingShotsThatReturnToThePool) {
    Node* target = field.GetNode(5, 1);
    board.Place(target, Character::Side::ENEMY);
    Projectile* shot = pool.GetProjectile("slow");
    // Five seconds outlasts the whole test, about 0.72 seconds, so only the end of the fight can
    // complete this shot.
    shot->lifeTime = 5.0f;
    shot->Shoot(attacker->position(), target->worldPosition, Attack(damageRow));
    Seconds(0.1f);
    battle.fighting = false;
    world.Step(kFrame);
    EXPECT_TRUE(shot->complete);
    // This is longer than the completeDelay of 0.5, after which the finished shot is switched off
    // and can be used again.
    Seconds(0.6f);
    EXPECT_TRUE(battle.damaged.empty());
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    battle.fighting = true;
    // The same pointer shows that the pool reuses the returned shot and switches it on again
    // before handing it out.
    EXPECT_EQ(pool.GetProjectile("slow"), shot);
    EXPECT_TRUE(shot->gameObject()->activeSelf());
}

}  // namespace
