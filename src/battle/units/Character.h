// A unit on a battle grid (hero, enemy, spirit or tower): its record, side, cell, position, state and the
// few stats the board, the queries and the mover read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/CharacterBuff.h"
#include "battle/units/Equipment.h"
#include "core/EnumNames.h"
#include "data/tables/Buff.h"
#include "data/tables/BuffType.h"
#include "data/tables/CharacterRatingInfo.h"
#include "data/tables/CharacterStat.h"
#include "data/tables/CombatEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"

struct AttackInfo;
class CharacterMove;
class HPObject;
class Node;
class Tile;

class Character : public engine::Component {
public:
    KESTRAVA_NESTED_ENUM(Side, NONE = 0, PLAYER = 1, ENEMY = 2)
    KESTRAVA_NESTED_ENUM(Direction, None = 0, Right = 1, Left = 2, Up = 3, Down = 4)
    KESTRAVA_NESTED_ENUM(State, NONE = 0, IDLE = 1, MOVE = 2, ATTACK = 3, DEAD = 4)
    // Which unit class this is; the board treats towers apart (they are never dragged or counted).
    enum class Kind { Common, Tower, Spirit, TeleportSkill, Change };

    // The ten float stats of a unit, with the grade and equipment bonuses.
    struct Stat : CharacterStat {
        Stat() = default;
        explicit Stat(const CharacterStat& base) : CharacterStat(base) {}
        // hp, atk, both speeds by their percent; both mana stats by mp_charge_inc.
        void ApplyRating(const CharacterRatingInfo& rating);
        // Each worn item's base buff of HP_INC, ATK_INC or SPD_Attack_INC raises that stat by its value
        // plus the spirit's bonus of the matching equipment kind.
        void ApplyEquipment(const std::vector<Equipment::Data>& items);
    };

    // The record of one unit; shared between the unit, the bench slot and the resume file.
    struct Data {
        static constexpr int MaxEquipCount = 3;
        static constexpr int MaxEquipLevel = 4;
        static constexpr int MaxGradeLevel = 7;

        int id = 0;
        int level = 0;
        int grade = 0;
        EnemyType enemyType = EnemyType::None;
        std::vector<Equipment::Data> equipments;
        bool isBattleDeploy = false;
        std::shared_ptr<Stat> stat;  // null until the unit computed it
        Side side = Side::NONE;
        int containId = 0;
        int skinNum = 0;
        int originId = 0;
        std::string resName;
        int tier = 0;
        Side resourceSide = Side::NONE;
        int startX = 0, startY = 0;
        float scale = 0;
        float percent = 100;

        Data() = default;
        // A unit of that side; a PLAYER unit takes its look (resName, tier, scale) from its Hero row.
        Data(int idValue, int levelValue, int gradeValue, Side sideValue = Side::PLAYER);
        // A round enemy: level 1, the given items, its look from its Enemy row.
        static std::shared_ptr<Data> RoundEnemy(int id, int grade, std::vector<Equipment::Data> items);

        // The stats from the tables (the hero or enemy row by resourceSide, its rating row, the worn
        // items of a hero-table unit); none when a row is missing.
        std::optional<Stat> BuildStat() const;

        // The merge test: same id and same grade; level, equipment and side do not count.
        bool IsMergeEqual(const Data& other) const { return id == other.id && grade == other.grade; }
        // Every grade change goes through here so that no grade passes MaxGradeLevel.
        static int ClampGrade(int grade);
        // "Player/" or "Enemy/" followed by resName: the pool key and template path.
        std::string GetPath() const;
        // Puts an item on, merging it with an equal worn item while one exists; false only when three
        // items are worn and nothing merged.
        bool AddEquipment(const Equipment::Data& item);
    };
    using DataPtr = std::shared_ptr<Data>;

    // One attack of a unit: its table row and owner (the timing, shots and cooldown come with the
    // attack sequence).
    struct AttackData {
        const AttackInfo* info = nullptr;
        Character* owner = nullptr;

        // The search range of the row (0 without one).
        int GetRange() const;
        // The side the attack reaches: ENEMY without an owner; NONE (every side) while the owner is
        // confused; the owner's own side for Ally, the other side for every other target type, as for
        // a damage attack.
        Side TargetSide() const;
    };

    Character() = default;
    explicit Character(Kind kind) : kind_(kind) {}
    ~Character() override = default;

    const DataPtr& data() const { return data_; }
    // Stores the record; the unit takes its side from it.
    void SetData(DataPtr record);

    Kind kind() const { return kind_; }
    bool IsTower() const { return kind_ == Kind::Tower; }
    Side side = Side::NONE;
    State state = State::NONE;
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction) { direction_ = direction; }

    // The cell the unit stands on; written by Node's occupant setter.
    Node* node = nullptr;
    // The tile the unit's object hangs under, and its sorting depth.
    Tile* parentTile = nullptr;
    int depth = 0;
    CharacterMove* move = nullptr;
    // The HP holder on the unit's object (found at Awake when not set); without one the unit keeps the
    // plain currentHp / maxHp values.
    HPObject* hp = nullptr;
    // The option buffs of the worn items (hero-table units only).
    std::vector<BuffInfo> equipBuffs;
    // The buffs and debuffs lying on the unit.
    CharacterBuff buff{*this};
    // Mana and the skill's cost that fills it; the setter caps at manaMax with no lower bound.
    float mana = 0;
    int manaMax = 0;
    void SetMana(float value);
    // Max and current HP up or down by a percent (rounded up).
    void HPBuff(float val);
    void HPDebuff(float val);
    void ChargeShield(float val);
    // Mana + val percent of manaMax.
    void ChargeMana(float val);
    // The mover's speed from the stat and the book: up by SPD_Move_INC, down by SPD_Move_DEC and Slow,
    // x 0.7 per Flee and Charm; a rooted unit stays at 0.
    void UpdateMoveSpeed();
    float MoveSpeed() const;
    // The attack speed: the stat raised by (SPD_Attack_INC - SPD_Attack_DEC - Slow) percent, never below
    // 0.01 so that the delays it divides stay finite.
    float AttackSpeed() const;

    // Rebuilds the stats from the tables; with initialize the HP holder is filled again.
    void UpdateData(bool initialize);
    // Current HP from the holder when there is one.
    int CurrentHp() const;

    // The world position of the unit's object (a unit without an object keeps its own).
    engine::Vector3 position() const;
    void SetPosition(engine::Vector3 position);

    // Shown; a hidden (pooled) unit is not alive. A unit on an object follows its object's active flag.
    bool active = true;
    bool IsShown() const;
    int currentHp = 1;
    int maxHp = 1;
    bool IsAlive() const;
    // Held by a crowd-control buff that counts as a stun.
    bool stunned = false;
    bool IsStun() const { return stunned || buff.IsStun(); }
    // Held by Confusion or Berserk: its attacks reach every side.
    bool confused = false;
    // The fight behaviour has started.
    bool isBattle = false;

    // Goes to the idle state (a tower keeps its look and state).
    virtual void Idle();
    // The mover's per-frame hook while a step runs: the MOVE state.
    void Move();
    // Player units that are not towers and not fighting may be dragged.
    bool IsDraggable() const;
    // Raises the grade after a merge (taking over the merged record's items) or an item use.
    void GradeUp(const Data* mergeData, bool useItem);
    // Puts an item on through the record; false when refused.
    bool AddEquipment(const Equipment::Data& item);

protected:
    // Links the unit and the mover on its object when they were not linked on the template.
    void Awake() override;

private:
    Kind kind_ = Kind::Common;
    DataPtr data_;
    Direction direction_ = Direction::None;
    engine::Vector3 position_;
};
