// A unit on a battle grid (hero, enemy, spirit or tower): its record, side, cell, position, state and the
// few stats the board, the queries and the mover read.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "battle/units/CharacterBuff.h"
#include "battle/units/Equipment.h"
#include "battle/units/Path.h"
#include "data/tables/Buff.h"
#include "data/tables/BuffType.h"
#include "data/tables/CharacterRatingInfo.h"
#include "data/tables/CharacterStat.h"
#include "data/tables/CombatEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {
class GameObject;
class Renderer2D;
class SkeletonAnimation;
class SkeletonData;
class SpriteRenderer;
class TrackEntry;
class Transform;
}  // namespace engine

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

    // One child object of the unit in a layout: shown or hidden, at a local position.
    struct ChildObjectInfo {
        engine::ObjectRef<engine::GameObject> go;
        bool show = false;
        engine::Vector2 pos;
    };
    // A layout of the unit's child objects (on the battle grid, on the bench with or without items).
    struct PositionData {
        std::vector<ChildObjectInfo> infos;
        // Shows or hides each child by its flag and moves it to its position.
        void Active() const;
    };

    // ---- Attacks and damage rolls ----

    // The result of a damage roll.
    struct DamageData {
        int damage = 0;
        bool isCri = false;
        DamageData() = default;
        DamageData(int damageValue, bool isCriValue) : damage(damageValue), isCri(isCriValue) {}
    };

    // One attack of a unit: its table row and owner, the swing's timing and look (from the unit
    // template), the buff it hands out and its remaining cooldown. Copies made with a damage percent
    // hold their own scaled row.
    struct AttackData {
        int characterId = 0;
        std::string ID;
        const AttackInfo* info = nullptr;
        Character* owner = nullptr;
        float randomRange = 0;
        std::string aniKey;
        // Seconds from the start of the swing to the hit, and of the whole swing, at attack speed 1.
        float delay = 0;
        float duration = 0;
        // Shots home on a unit (else they fly to a point).
        bool isTargetting = false;
        // Empty: direct hits.
        std::string bulletPath;
        // Launch offset of a homing shot; x is mirrored when the unit faces left.
        engine::Vector3 bulletOffset;
        bool bulletOffsetTarget = false;
        bool effectRotate = false;
        float effectDelay = 0;
        std::string effectPath;
        engine::Vector3 effectOffset;
        // The visual effect plays on every target instead of on the unit.
        bool effectTarget = false;
        // Seconds of cooldown left; usable at 0 or less.
        float currentCool = 0;
        std::string attackEffectPath;
        // Played on every unit hit or healed.
        std::string hitEffectPath;
        // Played on every cell of the attack area.
        std::string tileEffect;
        BuffType buffType = BuffType::None;
        float buffTime = 0;
        float buffVal = 0;

        AttackData() = default;
        AttackData(const AttackInfo* row, Character* ownerUnit) : info(row), owner(ownerUnit) {}
        // Same owner; the row copied with attack_val scaled by damagePercent / 100.
        AttackData(const AttackData& attackData, float damagePercent);
        // Owner and row given; the row copied with attack_val scaled by damagePercent / 100.
        AttackData(const AttackData& attackData, Character* character, const AttackInfo& attackInfo,
                   float damagePercent);

        // The row is a skill.
        bool IsSkill() const;
        // search_range / target_range / attack_hit_count / target_count; a skill adds the owner's
        // Range_Extend, Range_Extend, Hit_Plus or Target_Plus buff (floored). 0 without a row.
        int GetRange() const;
        int GetTargetRange() const;
        int GetHitCount() const;
        int GetTargetCount() const;
        // The side the attack reaches: ENEMY without an owner; NONE (every side) while the owner is
        // confused or berserk; else by the row's target type, turned round by Dominate.
        Side TargetSide() const;
        // The damage roll of the owner with all its bonuses; isBoss adds the boss bonus.
        DamageData GetDamage(bool isBoss) const;
        // The row's buffs (the attack buff and the four passive pairs) with id and value above 0.
        std::vector<BuffInfo> GetBuffs() const;

    private:
        std::shared_ptr<const AttackInfo> scaledInfo_;
    };

    Character() = default;
    explicit Character(Kind kind) : kind_(kind) {}
    ~Character() override = default;

    const DataPtr& data() const { return data_; }
    // Stores the record; the unit takes its side from it and is rebuilt from it (UpdateData(true)).
    void SetData(DataPtr record);

    Kind kind() const { return kind_; }
    bool IsTower() const { return kind_ == Kind::Tower; }
    Side side = Side::NONE;
    State state = State::NONE;
    Direction direction() const { return direction_; }
    // Right and Left turn the unit (Right(), Left()); None, Up and Down change nothing.
    void SetDirection(Direction direction);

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
    // The mover's speed from the stat and the book: up by SPD_Move_INC, down by SPD_Move_DEC and Slow,
    // x 0.7 while it holds Flee and x 0.7 while it holds Charm; a rooted unit stays at 0.
    void UpdateMoveSpeed();
    float MoveSpeed() const;
    // The attack speed: the stat raised by (SPD_Attack_INC - SPD_Attack_DEC - Slow) percent, never below
    // 0.01 so that the delays it divides stay finite.
    float AttackSpeed() const;

    // Rebuilds the unit from its record: stats, item options and attacks from the tables (a record
    // without its rows keeps what it had); with initialize also the passives, the HP holder, the look and
    // a fresh buff book with the standing buffs; always the size by grade, the layout and the item views.
    void UpdateData(bool initialize);
    // Shows the view of each worn item (isShow), or hides every view; views beyond the items are hidden.
    void ShowEquipments(bool isShow);

    // The views of the item slots and the three layouts, set by the unit template.
    std::vector<engine::ObjectRef<Equipment>> equipments;
    PositionData battlePositionDatas;
    PositionData deployEquipmentPositionData;
    PositionData deployNonEquipmentPositionData;
    // Current HP from the holder when there is one.
    int CurrentHp() const;

    // The world position of the unit's object (a unit without an object keeps its own).
    engine::Vector3 position() const { return transform() ? transform()->position() : position_; }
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

    // When shown and not idle: the IDLE state and the idle animation looped at time scale 1 (a tower
    // keeps its look and state).
    virtual void Idle();
    // The mover's per-frame hook while a step runs: when not moving yet, the MOVE state and the move
    // animation looped at the attack speed stat.
    void Move();
    // Player units that are not towers and not fighting may be dragged.
    bool IsDraggable() const;
    // Raises the grade after a merge (taking over the merged record's items) or an item use.
    void GradeUp(const Data* mergeData, bool useItem);
    // Puts an item on through the record; false when refused.
    bool AddEquipment(const Equipment::Data& item);

    // ---- Life cycle, fight loop, forced moves and presentation ----

    // The look, set by the unit template.
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    // The art faces left.
    bool defaultDirectionLeft = false;
    std::string idleAniKey = "idle";
    std::string moveAniKey = "move";
    std::string deadAniKey = "die";
    // Sorted above the unit's depth in this order.
    std::vector<engine::Renderer2D*> rendererList;
    engine::SpriteRenderer* shadow = nullptr;
    // Where hits land; the unit's own position without one.
    engine::Transform* damagePoint = nullptr;
    // The skeleton's tint; fades change its alpha.
    engine::Color skeletonColor = engine::Color::White();

    bool isInitialize = false;
    // Turn and stopping distances handed to every new path.
    float turnDst = 5;
    float stoppingDst = 10;
    // The cell to step onto after a failed path search.
    Node* targetNode = nullptr;
    // The current path; the fight routine only uses its first waypoint.
    std::optional<Path> path;
    bool isPathFinding = false;
    // Failed searches counted modulo pathFailMaxCount.
    int findPathFailCount = 0;
    static constexpr int pathFailMaxCount = 4;
    // The last two waypoints stepped to: [0] the latest, [1] the one before; none until stepped (a
    // zero point would mistake a waypoint at the world origin for a turn back).
    std::array<std::optional<engine::Vector3>, 2> prePaths{};
    // Seconds to wait before re-planning when the path turns back.
    float sameWayPointsDelay = 0.1f;
    engine::RoutineHandle fadeRoutine;
    engine::RoutineHandle attackRoutine;
    engine::RoutineHandle updateRoutine;
    // Never set by the game; a unit that cannot be controlled ignores CrowdControl.
    bool isCantControl = false;
    // A forced move through CrowdControl runs.
    bool isCC = false;
    // This unit's mana cost of its skill: the row's cost_mp lowered by MP_Cost_DEC at Init. The row is
    // shared by every unit of that skill, so the lowered cost is kept here instead of in the row.
    float skillCost = 0;

    // Resets a unit placed on a cell: HP filled, cooldowns, path, mana, facing, depth, buffs and counters;
    // the Always passives and the item options are handed out again at the end.
    virtual void Init();
    // The one-time hookup of the unit object (skin, animation notices, HP listener, mover).
    virtual void Initialize();
    // Starts the fight: spirit start mana, the fight routine, the mana tick and the Battle_Start passives.
    virtual void StartBattle();
    // Fades the unit out and hides it; or shows it, fades it in and starts its fight.
    void FadeOut(float duration);
    void FadeIn(float duration);
    // The unit's death: dropped items, the report to the battle, or the resurrection after 2 seconds.
    virtual void Dead();
    // The HP listener: a unit not yet dead whose finite HP reached 0 dies.
    void HPCallback(int currentHP, int maxHP);
    bool IsResurrection() const;
    // The skill when it has a row, is cooled, the mana reaches this unit's cost and no Silence holds;
    // else the normal attack when it has a row and is cooled; else none.
    virtual AttackData* GetAttackData();
    // The fight routine: one wait per pass while the unit lives and the fight runs.
    virtual engine::Routine CharacterUpdate();
    // Asks for a path to the taunter or to the attack's best cell; nothing while a request is out.
    void FindPath(const AttackData& attack);
    void OnPathFound(const std::vector<engine::Vector3>& waypoints, bool success);
    // Swaps the unit for the hero it turns into (true), or back (false).
    void TransformCharacter(bool isTransform);

    // Crowd control and forced moves (called by the buff book).
    void Root();
    void Stun();
    void StunFinish();
    // Pushes the unit up to val cells away from the source over duration seconds (bosses stay).
    void Knockback(Character* from, float val, float duration);
    void FinishKnockback();
    // Pulls the unit next to the puller over 0.25 s (the mover held meanwhile), then ends the Grab.
    void GrabTo(Character* from);
    // A forced step away from the source, or toward it; with no free cell the debuff ends at once.
    void Flee(Character* from);
    void Charm(Character* from);
    engine::Routine DebuffMove(Node* moveNode, BuffType buffType);
    void CompleteCrowdControl();

    // Presentation.
    // Faces right or left (the skeleton mirrored by its art's facing); the facing is kept without one.
    void Right();
    void Left();
    // Renderer i sorts at depth + i + 1, the HP holder at depth + 10.
    void SetDepth(int sortingDepth);
    HPObject* GetHp() const { return hp; }
    engine::Vector3 GetDamagePosition() const;
    void SetAnimation(const std::string& aniKey, bool loop);
    void AddAnimation(const std::string& aniKey, bool loop, float delay);
    std::shared_ptr<const engine::SkeletonData> GetSkeletonDataAsset() const;
    // The animation start notice: the idle and move animations set the state and time scale 1.
    void AnimationState_Start(engine::TrackEntry* entry);

    // ---- end of life cycle, fight loop, forced moves and presentation ----

    // ---- Damage, healing, mana, buff hooks and the attack sequence ----

    AttackData normalAttack;
    AttackData skillAttack;
    // The skill row's passive buffs.
    std::vector<BuffInfo> hasBuffs;
    // Items put aside while disarmed.
    std::vector<Equipment::Data> backupEquipments;
    // Key of the unit in the battle's damage lists (the deploy cell's ID).
    std::string ID;
    // Writes the debug lines of the swing and the buff triggers.
    bool isDebug = false;
    // Attacks counted for First_Attack_Damage_Per, and skills cast since the last reset.
    int attackCount = 0;
    int skillCount = 0;
    // Seconds between mana ticks.
    static constexpr float manaChargeCheckTime = 1.0f;

    // Mana and the skill's cost that fills it; the setter caps at manaMax with no lower bound.
    float mana = 0;
    int manaMax = 0;
    float manaCurrent() const { return mana; }
    void SetMana(float value);

    // Holds Invincible, or else an absolute-defence charge absorbs the hit (each question spends one).
    bool IsInvincible();
    bool IsImmortal() const;
    // The critical bonus in percent of this unit's roll; 0 when the roll fails or without a record.
    float GetCriDamage() const;

    // Hit by an attack: dodge, damage-time buffs, the roll, reductions, freeze, immortality, execution,
    // HP, number, reflection, life steal, mana, effects, meters, silver and sound.
    virtual void Damage(const AttackData& attackData);
    // Plain damage without bonuses, number or mana (reflection, damage over time).
    virtual void Damage(float dmg);
    // Percent of max HP as plain damage.
    void DamagePercent(float percent);
    // Healed by an attack: the healer's roll, capped at max HP, shown as a number.
    virtual void Heal(const AttackData& attackData);
    virtual void Heal(float val);
    virtual void HealPercent(float val);
    // Heal over time through the HP holder.
    void Heal(float val, float duration);
    // The attacker heals a share of the damage it dealt (Bloodsucking).
    void LifeSteal(float realDamage);
    void ChargeDamageMana(float damage);
    void ChargeKillMana();
    // Mana + percent of manaMax.
    void ChargeMana(float percent);
    // The mana tick: after a first second without gain, every second adds the charge stat with its
    // buffs; ends once the unit is no longer alive.
    engine::Routine CheckManaChargeTime();

    // Fires every passive buff of that trigger (to the unit itself or to the units in its skill area).
    void BuffTrigger(::BuffTrigger trigger);
    // The passive buffs that ride on each skill hit (trigger DMG_CALC).
    std::vector<BuffInfo> GetDamageBuff() const;
    // A buff row delivered with a value: the rate roll, then into the book as buff or debuff.
    void ReceiveBuff(const BuffInfo& buffInfo, float val, Character* from);
    // A kind delivered without a row: the first Buff row of the kind decides buff or debuff.
    void ReceiveBuff(BuffType buffType, float val, float duration, Character* from);
    // Every target receives the row with its own value, from this unit.
    void Buff(const BuffInfo& buffInfo, const std::vector<Character*>& targets);
    void Buff(int buffId, float val, const std::vector<Character*>& targets);

    // Reactions of the buff book.
    // Max and current HP up or down by a percent (rounded up).
    void HPBuff(float val);
    void HPDebuff(float val);
    void ChargeShield(float val);
    void RemoveShield(float val);
    // Raises the base buff of every worn item of that kind by val percent (kept on the item).
    void EquipBuff(EquipmentType type, float val);
    // Puts the worn items aside (rebuilding without them), and back when the debuff ends.
    void Disarmed();
    void FinishDisarmed();
    // Puts items set aside by a disarm back on the record (death, a reset) without rebuilding; false
    // when there were none.
    bool RestoreDisarmedEquipments();

    // The attack sequence. The attack passed must outlive the routine (the unit's own two attacks).
    // The target pick: the unit's own cell for a Self or Ally attack without a direction, else the
    // priority cell; then the swing.
    engine::Routine Attack(AttackData& attackData, Direction direction);
    // The swing: counters, mana, area, effects, the delay, then the buff or the hits, then the cooldown.
    virtual engine::Routine Attack(AttackData& attackData, Node* attackNode, Direction direction);
    // The hits on the area: direct hits or shots, once per hit of the attack.
    virtual engine::Routine ActualAttack(AttackData& attackData, std::vector<Node*> attackNodes);
    // Hands out the attack's buff to the units around the unit or around its priority cell.
    void DoBuff(AttackData& attackData);
    // The visual effect of the swing after its delay.
    engine::Routine EffectDelay(float delay, std::string effectPath, bool effectTarget,
                                engine::Vector3 effectOffset, std::vector<Character*> targets,
                                bool effectRotate);
    // The cooldown: cooltime / attack speed, lowered by the frame time at the end of every frame.
    engine::Routine AttackCool(AttackData& attackData);
    // The attack's hit count (the skill's Hit_Plus included).
    int GetHitCount(const AttackData& attackData) const { return attackData.GetHitCount(); }

protected:
    // Steps of a hit: the damage after reductions, freeze, immortality and execution (never below 0),
    // and everything after the HP change.
    float TakenDamage(const AttackData& attackData, float rolled);
    void AfterHit(const AttackData& attackData, float d);
    // Mana + percent of manaMax.
    void GainPercentOfMana(float percent);
    // Third_Skill_Double_Use_Val on every third skill: mana kept, no cooldown.
    bool SkipsCooldown() const;
    // The attack cell and the cells the row's shape adds around it.
    std::vector<Node*> AttackArea(const AttackData& attackData, Node& attackNode, Direction direction) const;
    // The attack cell followed by the row's target shape: the area of every direction around it (the
    // cell listed twice when the area holds it) or the front area without repeats; none without a cell.
    std::vector<Node*> ShapeArea(const AttackData& attackData, Node* attackNode, Direction direction) const;
    // The start of a swing: faces the attack cell, runs the skeleton at the attack speed and plays the
    // attack's animation once.
    void BeginSwing(const AttackData& attackData, const Node* attackNode);
    // The units on the cells that a swing's effect plays on: every unit while the unit is confused or
    // berserk, else those of the side a damage attack of the row's target type reaches.
    std::vector<Character*> EffectTargets(const AttackData& attackData,
                                          const std::vector<Node*>& cells) const;
    // A heal for a Heal attack, damage for a Damage attack, nothing otherwise.
    static void Hit(const AttackData& attackData, Character& target);
    // A unit of that side on the field picked uniformly; none without one.
    Character* RandomUnitOf(Side targetSide) const;
    // Where homing shots start: the bullet offset, x mirrored when facing left.
    engine::Vector3 LaunchPoint(const AttackData& attackData) const;
    // The position of the cell nearest the unit.
    engine::Vector3 NearestCellPoint(const std::vector<Node*>& cells) const;
    void ShootAt(const AttackData& attackData, Character& target);
    // The units of the search area ordered by the row's priority and cut to the target count.
    std::vector<Character*> OrderedTargets(const AttackData& attackData, Side targetSide) const;
    // The shots of one hit; an ordered volley replaces the targets.
    void ShootVolley(const AttackData& attackData, const std::vector<Node*>& attackNodes, Side targetSide,
                     std::vector<engine::ObjectRef<Character>>& targets);

public:
    // ---- end of damage, healing, mana, buff hooks and the attack sequence ----

protected:
    // Links the unit and the mover on its object when they were not linked on the template.
    void Awake() override;

private:
    // Rebuild steps: the two attack rows (the skill row is returned), the skill's passives, the record's
    // look from its row, the Always passives with the item options, and the size by grade.
    const AttackInfo* UpdateAttacks();
    void FillPassiveBuffs(const AttackInfo& skillRow);
    void TakeLookFromRow();
    void ReceiveStandingBuffs();
    void ApplyGradeScale();
    // The layout of the unit's place: the battle grid, or the bench with or without items.
    void ApplyLayout();
    // Shows or hides the unit's object (the plain flag without one).
    void SetShown(bool shown);
    // Starts a routine of this unit when its object can run one; an empty handle otherwise.
    engine::RoutineHandle Run(engine::Routine routine);
    // One step along the path (or onto the fallback cell), or a new search.
    engine::Routine FollowPath(const AttackData& attack);
    engine::Routine StepTo(Node* cell);
    engine::Routine Resurrection();
    engine::Routine Slide(engine::Vector3 to, float duration, BuffType endedBuff, bool resumeMover);
    engine::Routine Fade(float duration, bool fadeIn);
    void SetSkeletonAlpha(float alpha);
    // Leaves the current cell for another one.
    void Occupy(Node& cell);

    Kind kind_ = Kind::Common;
    DataPtr data_;
    Direction direction_ = Direction::None;
    engine::Vector3 position_;
    engine::RoutineHandle manaRoutine_;
    int animationStartListener_ = -1;
};
