// The teleporting unit: the skill's jump to the free cell next to its target farthest from it, the
// strikes on the area around the landing cell (re-read before each), the cases that end without a jump,
// and the normal swing's attack cells and timing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BoardFixture.h"
#include "battle/units/CharacterMove.h"
#include "battle/units/CharacterTeleportSkill.h"
#include "data/tables/AttackInfo.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using Side = Character::Side;
using State = Character::State;
using Direction = Character::Direction;

// A unit that counts the hits and heals it receives.
class Dummy : public Character {
public:
    // The counters stand in for real damage and healing. HP never changes through a hit, so a
    // dummy stays alive however often it is struck, and the counts show the number of strikes.
    int hits = 0;
    int heals = 0;
    using Character::Damage;
    using Character::Heal;
    void Damage(const AttackData&) override { ++hits; }
    void Heal(const AttackData&) override { ++heals; }
};

// The teleporter with its hits on the area recorded instead of dealt.
class RecordingTeleporter : public CharacterTeleportSkill {
public:
    // Used by the normal swing tests only to read which cells were struck, and in what order.
    std::vector<std::vector<Node*>> actualAttacks;
    engine::Routine ActualAttack(AttackData&, std::vector<Node*> cells) override {
        actualAttacks.push_back(std::move(cells));
        co_return;
    }
};

class FightBoard : public FakeBoard {
public:
    bool fight = true;
    std::vector<std::string> effects;
    bool isBattle() const override { return fight; }
    Effect* GetEffect(const std::string& name) override {
        effects.push_back(name);
        // The name has been recorded by now. No effect object is handed out, so the unit has to
        // cope with a null result when it lands.
        return nullptr;
    }
};

class TeleportTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto parsed = BattleMap::Parse(FieldMapJson(std::vector<std::string>(9, std::string(9, '#'))), error);
        ASSERT_TRUE(parsed) << error;
        map = std::move(*parsed);
        map.SetUpField(grid);
        board.field = &grid;

        engine::GameObject* object = engine::GameObject::Create("teleporter");
        unit = object->AddComponent<RecordingTeleporter>();
        object->AddComponent<CharacterMove>(unit);
        unit->side = Side::PLAYER;
        unit->state = State::IDLE;
        unit->manaMax = 100;
        // Some mana to begin with, so that spending it shows.
        unit->SetMana(80);
        Stand(unit, 1, 1);
        world.Step(kFrame);  // components join

        skill.attack_grade = AttackGrade::Skill;
        skill.attack_type = AttackType::Damage;
        skill.target_type = AttackTargetType::Enemy;
        skill.search_range_type = RangeType::Square;
        skill.search_range = 1;
        skill.attack_hit_count = 3;
        skill.cooltime = 5;
        // The attack keeps a pointer to skill, so a test may change skill's fields later and the
        // next swing follows them.
        attack = Character::AttackData(&skill, unit);
        attack.delay = 0.2f;
        attack.duration = 0.8f;  // strikes every (0.8 - 0.2) / 3 = 0.2 s
    }

    void Stand(Character* who, int x, int y) {
        Node* cell = grid.GetNode(x, y);
        ASSERT_NE(cell, nullptr);
        // Node and position are set together, as the unit's logic uses both. The cell left behind
        // is not emptied here; a test that moves a unit does so itself where it matters.
        cell->SetCharacter(who);
        who->SetPosition(cell->worldPosition);
    }
    Dummy* Put(int x, int y, Side side) {
        // The fixture owns the dummies and the nodes only point to them, so clearing this list has
        // to go with emptying the nodes.
        dummies.push_back(std::make_unique<Dummy>());
        Dummy* dummy = dummies.back().get();
        dummy->side = side;
        dummy->currentHp = 10;
        Stand(dummy, x, y);
        return dummy;
    }
    void Swing(Node* cell, Direction direction = Direction::None) {
        // The routine runs up to its first wait right away, so state, mana and direction can be
        // checked before a frame has passed. It works on the fixture's attack, where the tests
        // read the cooldown.
        unit->StartRoutine(unit->Attack(attack, cell, direction));
    }
    // Steps whole frames until that much game time has passed.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.Step(kFrame);
    }

    static constexpr float kFrame = 0.0625f;  // exact in binary, so timings land on frames
    engine::World world;
    FightBoard board;
    BattleMap map;
    PathGrid grid;
    RecordingTeleporter* unit = nullptr;
    AttackInfo skill;
    Character::AttackData attack;
    // Declared last and therefore destroyed first, while grid and board still exist.
    std::vector<std::unique_ptr<Dummy>> dummies;
};

TEST_F(TeleportTest, SkillJumpsToTheFarthestFreeNeighbourAndStrikesItsAreaOncePerHit) {
    Dummy* target = Put(5, 5, Side::ENEMY);
    Dummy* beside = Put(7, 7, Side::ENEMY);  // next to the landing cell (6, 6)
    Dummy* ally = Put(6, 7, Side::PLAYER);   // same side: never struck
    Dummy* far = Put(2, 8, Side::ENEMY);     // outside the landing area
    Node* start = grid.GetNode(1, 1);
    // From (1, 1) the farthest of the eight cells around (5, 5) is (6, 6). The area of range 1
    // around that cell covers 5 to 7 in both directions, which takes in the target and the enemy
    // at (7, 7) but not (2, 8).
    Swing(target->node);
    EXPECT_EQ(unit->state, State::ATTACK);
    // The whole 80 is spent when the swing begins, before the delay and the jump.
    EXPECT_EQ(unit->manaCurrent(), 0.0f);
    EXPECT_EQ(unit->direction(), Direction::Right);

    Run(0.15f);
    EXPECT_EQ(unit->node, start);  // still in the swing's delay
    Run(0.1f);
    Node* landing = grid.GetNode(6, 6);
    EXPECT_EQ(unit->node, landing);
    EXPECT_EQ(landing->character(), unit);
    EXPECT_EQ(start->character(), nullptr);
    EXPECT_EQ(unit->position(), landing->worldPosition);
    // The first strike falls together with the landing, without a wait of its own.
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(beside->hits, 1);

    // Seven more frames make 0.75 s in total: strikes two and three are done, and the wait that
    // follows the third has just begun.
    Run(0.4f);
    EXPECT_EQ(target->hits, 3);
    EXPECT_EQ(beside->hits, 3);
    EXPECT_EQ(ally->hits + ally->heals, 0);
    EXPECT_EQ(far->hits, 0);
    EXPECT_EQ(unit->state, State::ATTACK);  // the last strike's wait runs
    EXPECT_EQ(attack.currentCool, 0.0f);
    Run(0.2f);
    EXPECT_EQ(unit->state, State::IDLE);
    EXPECT_EQ(unit->node, landing);  // it stays where it landed
    EXPECT_EQ(target->hits, 3);
    EXPECT_GT(attack.currentCool, 4.5f);  // the cooldown started with the idle
}

TEST_F(TeleportTest, TheLandingPlaysTheAttacksEffect) {
    attack.attackEffectPath = "teleport_arrive";
    Dummy* target = Put(5, 5, Side::ENEMY);
    Swing(target->node);
    // Nothing is played when the swing begins; the effect belongs to the arrival after the delay.
    EXPECT_TRUE(board.effects.empty());
    Run(0.25f);
    EXPECT_EQ(board.effects, std::vector<std::string>{"teleport_arrive"});
}

TEST_F(TeleportTest, ASkillWithoutHitsJumpsAndCoolsAtOnce) {
    skill.attack_hit_count = 0;
    Dummy* target = Put(5, 5, Side::ENEMY);
    Swing(target->node);
    // With no hits there is no interval to split the rest of the swing into, so the unit is idle
    // at the landing and does not wait until 0.8 s.
    Run(0.25f);
    EXPECT_EQ(unit->node, grid.GetNode(6, 6));
    EXPECT_EQ(unit->state, State::IDLE);
    EXPECT_EQ(target->hits, 0);
    EXPECT_GT(attack.currentCool, 0.0f);
}

TEST_F(TeleportTest, TheStrikeAreaIsReadAgainBeforeEveryHit) {
    Dummy* target = Put(5, 5, Side::ENEMY);
    Swing(target->node);
    Run(0.25f);  // jumped, first strike done
    ASSERT_EQ(unit->node, grid.GetNode(6, 6));
    // (7, 5) is a corner of the area around (6, 6). This enemy arrives after the first strike and
    // so receives the remaining two, while the target keeps its one.
    Dummy* late = Put(7, 5, Side::ENEMY);
    grid.GetNode(5, 5)->SetCharacter(nullptr);  // the target walks out of the area
    Stand(target, 3, 3);
    Run(0.5f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(late->hits, 2);
}

TEST_F(TeleportTest, AnAllySkillHealsTheSameSideOnly) {
    skill.target_type = AttackTargetType::Ally;
    // The jump is still aimed at an enemy. The target type decides only who is affected around the
    // landing cell.
    Dummy* target = Put(5, 5, Side::ENEMY);
    Dummy* ally = Put(7, 7, Side::PLAYER);
    Swing(target->node);
    Run(1.0f);
    EXPECT_EQ(ally->heals, 3);
    EXPECT_EQ(target->hits + target->heals, 0);
}

TEST_F(TeleportTest, SelfOrFieldSkillsJumpAndStrikeNobody) {
    for (AttackTargetType type : {AttackTargetType::Self, AttackTargetType::Field}) {
        SCOPED_TRACE(EnumNames::ToString(type));
        skill.target_type = type;
        dummies.clear();
        for (Node* cell : grid.nodeList())
            cell->SetCharacter(nullptr);
        // Both rounds use one fixture, so the unit goes back to its first cell and to idle for the
        // jump to start from the same place.
        Stand(unit, 1, 1);
        unit->state = State::IDLE;
        Dummy* target = Put(5, 5, Side::ENEMY);
        Dummy* ally = Put(7, 7, Side::PLAYER);
        Swing(target->node);
        Run(1.0f);
        EXPECT_EQ(unit->node, grid.GetNode(6, 6));
        EXPECT_EQ(target->hits + target->heals + ally->hits + ally->heals, 0);
        EXPECT_EQ(unit->state, State::IDLE);
    }
}

TEST_F(TeleportTest, NoJumpWhenTheTargetDiesOrTheUnitIsStunnedDuringTheDelay) {
    for (bool stun : {false, true}) {
        SCOPED_TRACE(stun ? "stunned" : "target died");
        dummies.clear();
        for (Node* cell : grid.nodeList())
            cell->SetCharacter(nullptr);
        Stand(unit, 1, 1);
        unit->stunned = false;
        unit->state = State::IDLE;
        Dummy* target = Put(5, 5, Side::ENEMY);
        Swing(target->node);
        // 0.125 s lies inside the delay of 0.2 s, so the condition has to be tested again after
        // the wait and not just when the swing begins.
        Run(0.1f);
        if (stun)
            unit->stunned = true;
        else
            target->currentHp = 0;
        Run(1.0f);
        EXPECT_EQ(unit->node, grid.GetNode(1, 1));
        EXPECT_EQ(unit->state, State::IDLE);
        EXPECT_EQ(target->hits, 0);
        // The swing counts as used although it did not jump: the cooldown starts in both cases.
        EXPECT_GT(attack.currentCool, 0.0f);
    }
}

TEST_F(TeleportTest, NoJumpWhenEveryCellAroundTheTargetIsTaken) {
    Dummy* target = Put(5, 5, Side::ENEMY);
    std::vector<Dummy*> ring;
    for (int x = 4; x <= 6; ++x) {
        for (int y = 4; y <= 6; ++y) {
            // The centre holds the target, and a second unit there would replace it. The other
            // eight cells leave no room to land.
            if (x != 5 || y != 5)
                ring.push_back(Put(x, y, Side::ENEMY));
        }
    }
    Swing(target->node);
    Run(1.0f);
    EXPECT_EQ(unit->node, grid.GetNode(1, 1));
    EXPECT_EQ(unit->state, State::IDLE);
    // Without a landing there are no strikes either, not even on the target the swing was aimed
    // at.
    EXPECT_EQ(target->hits, 0);
    for (Dummy* dummy : ring)
        EXPECT_EQ(dummy->hits, 0);
}

TEST_F(TeleportTest, NormalSwingHitsItsCellsAfterTheDelay) {
    skill.attack_grade = AttackGrade::Normal;
    skill.target_direct = AttackTargetDirection::Front;
    Stand(unit, 3, 3);
    Dummy* target = Put(4, 3, Side::ENEMY);
    unit->SetMana(50);
    Swing(target->node, Direction::Right);
    EXPECT_EQ(unit->state, State::ATTACK);
    Run(0.15f);
    EXPECT_TRUE(unit->actualAttacks.empty());
    Run(0.1f);
    ASSERT_EQ(unit->actualAttacks.size(), 1u);
    // The attack cell, then the search area to the right without repeating it.
    std::vector<Node*> expected{grid.GetNode(4, 3), grid.GetNode(4, 2), grid.GetNode(4, 4)};
    EXPECT_EQ(unit->actualAttacks[0], expected);
    EXPECT_EQ(unit->state, State::IDLE);
    EXPECT_EQ(unit->node, grid.GetNode(3, 3));  // a normal swing never jumps
    EXPECT_EQ(unit->manaCurrent(), 50.0f);      // nor spends mana
    EXPECT_GT(attack.currentCool, 0.0f);
}

TEST_F(TeleportTest, TheSecondUseBuffSkipsTheNormalSwingsCooldownOnEveryThirdSkill) {
    skill.attack_grade = AttackGrade::Normal;
    Dummy* target = Put(2, 1, Side::ENEMY);
    unit->buff.ReceiveBuff(BuffType::Third_Skill_Double_Use_Val, 1, 0);
    struct Case {
        int skillCount;
        bool cools;
    };
    // 3 is a multiple of three and skips the cooldown, 4 is not and starts it.
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.skillCount);
        unit->skillCount = c.skillCount;
        // Cleared so that a cooldown left from an earlier round is not taken for a new one.
        attack.currentCool = 0;
        unit->state = State::IDLE;
        Swing(target->node, Direction::Right);
        Run(0.3f);
        // A swing still under way would have no cooldown either, so the zero means something only
        // once the unit is idle.
        ASSERT_EQ(unit->state, State::IDLE);
        EXPECT_EQ(attack.currentCool > 0.0f, c.cools);
    }
}

TEST_F(TeleportTest, NormalSwingCellsByTargetDirection) {
    skill.attack_grade = AttackGrade::Normal;
    skill.target_range_type = RangeType::Cross;
    skill.target_range = 1;
    Stand(unit, 3, 3);
    Dummy* target = Put(5, 5, Side::ENEMY);
    struct Case {
        AttackTargetDirection direct;
        std::vector<std::pair<int, int>> cells;
    };
    // None strikes the attack cell alone. All adds the cross of range 1 around it, first the
    // neighbours along x and then those along y; the order is part of the check.
    const std::vector<Case> cases{
        {AttackTargetDirection::None, {{5, 5}}},
        {AttackTargetDirection::All, {{5, 5}, {4, 5}, {6, 5}, {5, 4}, {5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames::ToString(c.direct));
        skill.target_direct = c.direct;
        // Emptied per case so that the single entry expected below belongs to this swing.
        unit->actualAttacks.clear();
        unit->state = State::IDLE;
        Swing(target->node);
        Run(0.3f);
        ASSERT_EQ(unit->actualAttacks.size(), 1u);
        std::vector<std::pair<int, int>> got;
        for (Node* cell : unit->actualAttacks[0])
            got.emplace_back(cell->gridX, cell->gridY);
        EXPECT_EQ(got, c.cells);
    }
}

}  // namespace
