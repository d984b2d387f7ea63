// A fight on an open fixture field: small hero and enemy tables, units built from their templates and
// placed on cells, the path search, a board that reports deaths, and frames of 1/64 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "battle/units/Character.h"
#include "battle/units/HPObject.h"
#include "battle/units/PathRequestManager.h"
#include "battle/units/Pathfinding.h"
#include "battle/units/UnitTemplates.h"
#include "data/ChartFixture.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"

// The fake board with a fight flag, recorded deaths and a world-tree start-mana bonus.
class FightBoard : public FakeBoard {
public:
    // isBattle() answers with this flag, so a test can stop the fight by clearing it and touch
    // nothing else on the board.
    bool fighting = true;
    // Added through GetWorldTreeStat() for the start-mana type only; zero means no bonus.
    float worldTreeStartMana = 0;
    // Units in the order their deaths were reported. The pointers are not owned, and a unit
    // reported twice would be listed twice, so the size also shows double reports.
    std::vector<Character*> dead;

    // The last swap asked for: the unit, the record it turns into, whether it is a monster.
    Character* transformed = nullptr;
    // Keeps the record that was asked for, so a test can compare it after the call has returned.
    Character::DataPtr transformedInto;
    bool transformedMonster = false;

    bool isBattle() const override { return fighting; }
    // Only records the request. The unit keeps its old record and stays where it is, so a test
    // checks what was asked for, not the result of a swap. A second request overwrites the first.
    void TransformCharacter(Character& unit, Character::DataPtr record, bool isMonster) override {
        transformed = &unit;
        transformedInto = std::move(record);
        transformedMonster = isMonster;
    }
    void DeadCharacter(Character& unit) override {
        // The unit is noted before the normal handling runs, so the entry exists whatever that
        // handling does with the unit.
        dead.push_back(&unit);
        // Unlike TransformCharacter(), this still runs the real board logic. The call names
        // BattleBoard directly, which goes past any override in FakeBoard.
        BattleBoard::DeadCharacter(unit);
    }
    float GetWorldTreeStat(WorldTreeStatusType type) const override {
        return type == WorldTreeStatusType::MP_Start_INC ? worldTreeStartMana : 0;
    }
};

// One attack row: id, owner, grade, type, target, search range, value, cost and cooldown.
inline ChartRow AttackRow(int id, int mom, const char* grade, const char* type, const char* target, int range,
                          int val, int cost, float cooltime) {
    // Chart cells are text, so the numbers are converted here. A float gets six decimals: a
    // cooldown of 2 becomes "2.000000". Columns without a parameter are the same for each attack:
    // level 1, one target, one hit and a target range of 0.
    return {{"attack_id", std::to_string(id)},
            {"attack_mom_id", std::to_string(mom)},
            {"attack_lv", "1"},
            {"attack_grade", grade},
            {"attack_type", type},
            {"search_range_type", "Square"},
            {"search_range", std::to_string(range)},
            {"target_type", target},
            {"target_priority", "Near"},
            {"target_direct", "None"},
            {"target_count", "1"},
            {"target_range_type", "Square"},
            {"target_range", "0"},
            {"attack_val", std::to_string(val)},
            {"attack_hit_count", "1"},
            {"cost_mp", std::to_string(cost)},
            {"cooltime", std::to_string(cooltime)}};
}

class FightTest : public ChartFixture {
protected:
    // A power of two is exact in binary floating point, so 64 frames add up to exactly one second
    // and timers do not drift.
    static constexpr float kFrame = 1.0f / 64.0f;
    // These ids must match the hero_id and enemy_id cells written in LoadTables().
    static constexpr int heroId = 1;
    static constexpr int enemyId = 2;
    static constexpr int bossId = 3;

    // The tables come first, then the templates, the map and the path search. LoadTables() is
    // virtual and runs here rather than in a constructor, so a derived fixture's rows are the ones
    // loaded.
    void SetUp() override {
        ChartFixture::SetUp();
        LoadTables();
        // The templates are reached through static calls and not through this fixture, so they are
        // cleared before registering and again in TearDown(). Otherwise one test could see what
        // another registered.
        UnitTemplates::Reset();
        UnitTemplates::Register(UnitTemplates::DefaultFolder());
        std::string error;
        // The parentheses matter: they make six copies of the row "######", a map of six rows with
        // six cells each. Parse() reports a failure through an empty result and the error text.
        auto parsed = BattleMap::Parse(FieldMapJson(std::vector<std::string>(6, "######")), error);
        ASSERT_TRUE(parsed) << error;
        map = std::move(*parsed);
        map.SetUpField(field);
        // The board and the path search hold the address of the same grid, so a unit placed by
        // Deploy() is seen by both.
        board.field = &field;
        engine::GameObject* mapObject = engine::GameObject::Create("map");
        search = mapObject->AddComponent<Pathfinding>(&field);
        requests = mapObject->AddComponent<PathRequestManager>(search);
        // One frame passes before the test body starts, so the new components have already been
        // through a step.
        world.Step(kFrame);
    }
    void TearDown() override { UnitTemplates::Reset(); }

    // Stats, ratings and attacks of one hero (Levi's look) and two enemies (a goblin and a boss drake).
    virtual void LoadTables() {
        // Base columns shared by heroes and enemies; the id, look and attack columns are appended
        // to copies. The value of manaPerTick is read here, so a derived fixture has to set it
        // before SetUp() runs. A change in the test body no longer reaches the tables.
        const ChartRow stats{{"hp", "100"},
                             {"atk", "10"},
                             {"spd_move", "1"},
                             {"spd_attack", "1"},
                             {"mp_charge", manaPerTick},
                             {"mp_dmg", "0"},
                             {"dodge", "0"},
                             {"resistance", "0"},
                             {"cri", "0"},
                             {"res_scale", "1"}};
        ChartRow hero = stats;
        hero.insert(
            hero.end(),
            {{"hero_id", "1"}, {"res_name", "Levi"}, {"basic_attack_id", "11"}, {"skill_attack_id", "12"}});
        ChartRow turned = stats;  // the hero that hero 1 turns into
        turned.insert(
            turned.end(),
            {{"hero_id", "4"}, {"res_name", "Kael"}, {"basic_attack_id", "11"}, {"skill_attack_id", "12"}});
        // Both heroes refer to attacks 11 and 12, so a swap from hero 1 to hero 4 changes the
        // record but not the attack rows.
        Load("Hero", {hero, turned});
        ChartRow goblin = stats;
        goblin.insert(goblin.end(), {{"enemy_id", "2"},
                                     {"res_name", "Goblin"},
                                     {"enemy_type", "Normal"},
                                     {"basic_attack_id", "21"},
                                     {"skill_attack_id", "22"}});
        ChartRow boss = stats;
        boss.insert(boss.end(), {{"enemy_id", "3"},
                                 {"res_name", "EmberDrake"},
                                 {"enemy_type", "Boss"},
                                 {"basic_attack_id", "31"},
                                 {"skill_attack_id", "32"}});
        Load("Enemy", {goblin, boss});
        // Rating rows hold nothing but their ids. Hero ratings 1 and 3 exist and 2 does not.
        Load("HeroRating", {{{"herorating_id", "1"}}, {{"herorating_id", "3"}}});
        Load("EnemyRating", {{{"enemyrating_id", "1"}}});
        // An override of heroAttacks() has to keep the ids 11 and 12, because the hero rows point
        // at them.
        Load("Attack", heroAttacks());
        Load("EnemyAttack", {AttackRow(21, 2, "Normal", "Damage", "Enemy", 1, 100, 0, 0),
                             AttackRow(22, 2, "Skill", "Damage", "Enemy", 1, 200, 100, 2),
                             AttackRow(31, 3, "Normal", "Damage", "Enemy", 1, 100, 0, 0),
                             AttackRow(32, 3, "Skill", "Damage", "Enemy", 1, 200, 100, 2)});
        Load("Buff", buffRows());
    }
    virtual std::vector<ChartRow> heroAttacks() {
        return {AttackRow(11, 1, "Normal", "Damage", "Enemy", 1, 100, 0, 0),
                AttackRow(12, 1, "Skill", "Damage", "Enemy", 1, 200, 100, 2)};
    }
    virtual std::vector<ChartRow> buffRows() { return {{{"buff_id", "1"}, {"buff_type", "ATK_INC"}}}; }

    // A unit built from its template on the cell (gridX, gridY), given its record and reset.
    Character* Deploy(Character::Side side, int id, int x, int y) {
        // A player's record is made directly, with grade 1, while an enemy's comes from the
        // RoundEnemy() factory.
        auto record = side == Character::Side::PLAYER ? std::make_shared<Character::Data>(id, 1, 1, side)
                                                      : Character::Data::RoundEnemy(id, 1, {});
        engine::GameObject* object =
            engine::Templates::Instantiate(std::string(UnitTemplates::prePath) + record->GetPath());
        EXPECT_NE(object, nullptr) << record->GetPath();
        Character* unit = object->GetComponent<Character>();
        Node* cell = field.GetNode(x, y);
        EXPECT_NE(cell, nullptr);
        unit->SetPosition(cell->worldPosition);
        cell->SetCharacter(unit);
        // Set before SetData(), so the unit sees a deployed record from the start. Init() comes
        // last because it needs the record in place.
        record->isBattleDeploy = true;
        unit->SetData(record);
        unit->Init();
        // The ID follows the cell, so units on different cells can be told apart even when they
        // share a template.
        unit->ID = cell->ID();
        return unit;
    }
    Character* Hero(int x, int y) { return Deploy(Character::Side::PLAYER, heroId, x, y); }
    Character* Goblin(int x, int y) { return Deploy(Character::Side::ENEMY, enemyId, x, y); }
    Node* Cell(int x, int y) { return field.GetNode(x, y); }

    // Frames(64) is one second of game time; zero or a negative count runs nothing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    // Frames until the predicate holds (at most limit); the number of frames run.
    template <typename Predicate>
    int FramesUntil(Predicate done, int limit) {
        // The predicate is tested before each step, so one that already holds returns 0. A result
        // equal to the limit is ambiguous: the predicate may have become true on the last frame or
        // not at all, so test it again in that case.
        int n = 0;
        while (!done() && n < limit) {
            world.Step(kFrame);
            ++n;
        }
        return n;
    }

    // The mana every unit gains per second of fight.
    std::string manaPerTick = "0";
    engine::World world;
    FightBoard board;
    BattleMap map;
    PathGrid field;
    Pathfinding* search = nullptr;
    PathRequestManager* requests = nullptr;
};
