// A fight on an open field for the damage and attack tests: a board that runs a fight and records what
// units report (meters, silver, sounds, effects, the floating number), and units on their own objects
// with HP holders and hand-set stats, stepped in frames of 1/64 s.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "battle/units/CharacterBuff.h"
#include "battle/units/Effect.h"
#include "battle/units/EffectDamageNum.h"
#include "battle/units/HPObject.h"
#include "battle/units/ProjectileBattle.h"
#include "data/ChartFixture.h"
#include "data/tables/AttackInfo.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"

class CombatBoard : public FakeBoard {
public:
    bool fighting = true;
    float damageBuff = 0, defenseBuff = 0;
    bool spirit = false;
    std::map<BuffType, float> spiritTotals;
    std::optional<BuffInfo> spiritDrain;
    std::map<WorldTreeStatusType, float> worldTree;
    std::vector<std::pair<std::string, float>> taken, dealt;
    std::vector<int> coins;
    std::vector<std::string> effects;
    std::vector<std::tuple<Character*, const AttackInfo*, float>> extraShots;
    // The one floating number; its text is the last number shown ("" when none since the last Reset).
    EffectDamageNum* number = nullptr;
    int numbersShown = 0;

    bool isBattle() const override { return fighting; }
    float damageBuffPlayer() const override { return damageBuff; }
    float defenseBuffPlayer() const override { return defenseBuff; }
    bool HasSpirit() const override { return spirit; }
    float SpiritBuffTotal(BuffType type) const override {
        auto found = spiritTotals.find(type);
        return found == spiritTotals.end() ? 0.0f : found->second;
    }
    std::optional<BuffInfo> SpiritBuffInfo(BuffType type) const override {
        return spiritDrain && spiritDrain->buff_type == type ? spiritDrain : std::nullopt;
    }
    float GetWorldTreeStat(WorldTreeStatusType type) const override {
        auto found = worldTree.find(type);
        return found == worldTree.end() ? 0.0f : found->second;
    }
    void UpdateDamageData(const std::string& id, float damage) override { taken.emplace_back(id, damage); }
    void UpdateDealData(const std::string& id, float deal) override { dealt.emplace_back(id, deal); }
    void ChargeCoin(int amount) override { coins.push_back(amount); }
    // Effects asked for by name are recorded; those named in `shown` are made and handed out.
    std::vector<std::string> shown;
    std::vector<Effect*> played;
    Effect* GetEffect(const std::string& name) override {
        effects.push_back(name);
        if (std::find(shown.begin(), shown.end(), name) == shown.end())
            return nullptr;
        played.push_back(engine::GameObject::Create(name)->AddComponent<Effect>());
        return played.back();
    }
    EffectDamageNum* GetHPEffect() override {
        ++numbersShown;
        return number;
    }
    // Buff kinds asked for are recorded by name; the aura comes from the effect manager when one runs.
    Effect* GetBuffKindEffect(BuffType type, Character& unit) override {
        effects.push_back(EnumNames::ToString(type));
        return BattleBoard::GetBuffKindEffect(type, unit);
    }
    void ShootEquipmentAddAttack(Character& from, const AttackInfo& info, float value) override {
        extraShots.emplace_back(&from, &info, value);
    }
    void ResetRecords() {
        taken.clear();
        dealt.clear();
        coins.clear();
        effects.clear();
        sounds.clear();
        numbersShown = 0;
        if (number)
            number->text.clear();
    }
};

// Shots of the fight deliver their hits through the units' own rules.
class CombatShots : public ProjectileBattle {
public:
    explicit CombatShots(CombatBoard& fightBoard) : board(fightBoard) {}
    CombatBoard& board;
    bool isBattle() const override { return board.fighting; }
    PathGrid* BattleGrid() override { return board.field; }
};

class CombatTest : public ChartFixture {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        ChartFixture::SetUp();
        const nlohmann::json j = FieldMapJson(std::vector<std::string>(7, std::string(7, '#')));
        std::string error;
        auto parsed = BattleMap::Parse(j, error);
        ASSERT_TRUE(parsed) << error;
        map = std::move(*parsed);
        map.SetUpField(field);
        board.field = &field;
        board.number = engine::GameObject::Create("number")->AddComponent<EffectDamageNum>();
        world.Step(kFrame);
    }

    // A unit with its own object and HP holder on cell (x, y): attack power atk, attack speed 1, no
    // dodge or critical chance, mana bar of manaMax.
    Character* Unit(int x, int y, Character::Side side, int hpValue = 1000, float atk = 100) {
        Node* cell = field.GetNode(x, y);
        EXPECT_NE(cell, nullptr);
        engine::GameObject* object = engine::GameObject::Create("unit");
        object->transform()->SetPosition(cell->worldPosition);
        HPObject* holder = object->AddComponent<HPObject>();
        Character* unit = object->AddComponent<Character>();
        auto record = std::make_shared<Character::Data>(1, 1, 1, side);
        unit->SetData(record);
        record->stat = std::make_shared<Character::Stat>();
        record->stat->atk = atk;
        record->stat->atkSpeed = 1;
        holder->Set(hpValue, 1.0f);
        cell->SetCharacter(unit);
        unit->state = Character::State::IDLE;
        unit->ID = "unit" + std::to_string(++unitCount_);
        unit->manaMax = 100;
        return unit;
    }
    Character::Stat& StatOf(Character* unit) { return *unit->data()->stat; }
    int Hp(Character* unit) { return unit->hp->currentHP(); }

    // An attack row owned by the test.
    AttackInfo& Row(AttackGrade grade = AttackGrade::Normal, AttackType type = AttackType::Damage,
                    float val = 100) {
        rows_.push_back(std::make_unique<AttackInfo>());
        AttackInfo& row = *rows_.back();
        row.attack_grade = grade;
        row.attack_type = type;
        row.attack_val = val;
        row.target_type = type == AttackType::Heal ? AttackTargetType::Ally : AttackTargetType::Enemy;
        row.target_priority = AttackPriority::Near;
        row.search_range_type = RangeType::Cross;
        row.search_range = 1;
        row.attack_hit_count = 1;
        return row;
    }
    Character::AttackData AttackOf(Character* owner, const AttackInfo& row) { return {&row, owner}; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 64.0f + 0.5f)); }

    engine::World world;
    CombatBoard board;
    CombatShots shots{board};
    BattleMap map;
    PathGrid field;

private:
    std::vector<std::unique_ptr<AttackInfo>> rows_;
    int unitCount_ = 0;
};
