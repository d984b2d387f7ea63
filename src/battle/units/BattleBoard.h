// What the battle grids, cells and units need of the battle scene's controller: the pools, the deploy
// limit, the grade roll, the cell views, toasts and sounds. The controller implements it; one instance
// is current at a time (set on construction, cleared on destruction), so a test can supply its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/BattleItem.h"
#include "battle/units/Character.h"
#include "data/tables/BuffType.h"
#include "data/tables/EconomyEnums.h"

struct AttackInfo;
class Effect;
class EffectDamageNum;
class Node;
class Projectile;
class ProjectilePool;
class Obstacle;
class PathGrid;
class Tile;

class BattleBoard {
public:
    BattleBoard();
    virtual ~BattleBoard();
    BattleBoard(const BattleBoard&) = delete;
    BattleBoard& operator=(const BattleBoard&) = delete;

    // The live board, or null outside a battle.
    static BattleBoard* Current();

    // Sorting depth of a unit on a cell of either grid.
    static int GetDepth(const Node& cell);

    // The field grid, or null while no map is loaded.
    virtual PathGrid* BattleGrid() = 0;
    // The base move speed of units, in world units per second.
    virtual float CharacterDefaultSpeed() const = 0;
    // How many units the field's deploy zone may hold.
    virtual int currentDeployCount() const = 0;
    // The resource name of the doppelganger unit (not counted as deployed).
    virtual std::string DoppleName() const = 0;
    // The grade-up roll of a summon or a merge: grade or grade + 1.
    virtual int GetGrade(int grade, bool summon, bool useItem) = 0;
    // Takes a unit from the pool, puts it on the cell and hands it the record; null when refused.
    virtual Character* DeployCharacter(Character::DataPtr record, Node& cell, bool isMonster) = 0;
    // Hides a unit and returns it to the unit pool.
    virtual void PutCharacter(Character& unit) = 0;
    // Puts an item on the first free bench cell, or queues it among the waiting items.
    virtual void DeployBattleItem(const BattleItem::Data& item) = 0;
    // Takes a battle-item view from its pool, sets it as the cell's lying item and shows the item.
    virtual void DeployBattleItem(const BattleItem::Data& item, Node& cell) = 0;
    // Hides a lying item and returns it to the battle-item pool.
    virtual void PutBattleItem(BattleItem& item) = 0;
    // Places queued battle items on free bench cells.
    virtual void DeployWaitBattleItem() = 0;
    // Hides an obstacle and returns it to the obstacle pool.
    virtual void PutObstacle(Obstacle& obstacle) = 0;
    // Creates the view of a cell (named with its ID, at its position, block marker by the checkerboard).
    virtual Tile* GetTile(Node& cell, bool showBlock) = 0;
    // Hangs a unit's object under a cell's tile, keeping its world position.
    virtual void ParentToTile(Character& unit, Tile& tile) {
        (void)unit;
        (void)tile;
    }
    virtual void ShowTileDeploy(Tile& tile, bool show) = 0;
    virtual void TileEffect(Tile& tile, const std::string& effectPath) = 0;
    // A toast with the text of a text key.
    virtual void ShowToast(const std::string& textKey) = 0;
    virtual void PlaySoundEffect(const std::string& name) = 0;
    // Advances the tutorial when it stands at that mission and step.
    virtual void AdvanceGuide(MissionType mission, int step) = 0;
    // The world-tree bonus of a kind for this battle (0 without one).
    virtual float GetWorldTreeStat(WorldTreeStatusType type) const {
        (void)type;
        return 0;
    }
    // The battle spirit's total of a buff kind; 0 without a spirit.
    virtual float SpiritBuffTotal(BuffType type) const {
        (void)type;
        return 0;
    }
    // ---- What the units' fights read and report ----

    // A fight runs: units deal and take damage, heal and shoot only then.
    virtual bool isBattle() const { return false; }
    // Percent bonuses of the player's side: to every PLAYER attack, and to the reduction of every PLAYER
    // unit hit.
    virtual float damageBuffPlayer() const { return 0; }
    virtual float defenseBuffPlayer() const { return 0; }
    // The battle has a player spirit (its totals and rows count as none otherwise).
    virtual bool HasSpirit() const { return false; }
    // The spirit's row of a buff kind (its artifact buffs); none without a spirit or such a buff.
    virtual std::optional<BuffInfo> SpiritBuffInfo(BuffType type) const {
        (void)type;
        return std::nullopt;
    }
    // Damage taken and dealt, by unit key, for the battle's damage lists.
    virtual void UpdateDamageData(const std::string& id, float damage) {
        (void)id;
        (void)damage;
    }
    virtual void UpdateDealData(const std::string& id, float deal) {
        (void)id;
        (void)deal;
    }
    // Adds silver to the battle's balance.
    virtual void ChargeCoin(int amount) { (void)amount; }
    // A shot of that name, activated (from the board's pool); none when it cannot be made.
    virtual Projectile* GetProjectile(const std::string& path);
    // A finished, hidden shot back into the pool.
    virtual void PutProjectile(Projectile* shot);
    // The equipment's extra homing shots of a unit, with the row scaled to value percent.
    virtual void ShootEquipmentAddAttack(Character& from, const AttackInfo& info, float value) {
        (void)from;
        (void)info;
        (void)value;
    }
    // The named pooled effect; none by default (the effect manager when the battle has one).
    virtual Effect* GetEffect(const std::string& name);
    // The floating number of a hit or heal; none by default (the effect manager when there is one).
    virtual EffectDamageNum* GetHPEffect();
    // The aura of a buff kind at a unit; none by default.
    virtual Effect* GetBuffKindEffect(BuffType type, Character& unit);
    // ---- What the units' life cycle reads and reports ----

    // A unit died: its field cells are freed, it leaves its side (an empty side ends the round) and
    // goes back to the unit pool. By default the cells are freed and the unit pooled.
    virtual void DeadCharacter(Character& unit);
    // The unit is replaced, on the field cell under it, by a unit deployed for the record, which takes
    // its ID, its place in its side and starts fighting. Nothing by default.
    virtual void TransformCharacter(Character& unit, Character::DataPtr record, bool isMonster) {
        (void)unit;
        (void)record;
        (void)isMonster;
    }
    // The field grid's sorting depth of a world point (0 without a field).
    virtual int GetDepth(engine::Vector3 position);
    // (s, s, 1): the battle's size of a unit of that grade.
    virtual engine::Vector3 GetGradeScale(int grade) const;
    // The HP-bar colour of a side.
    virtual engine::Color GetHPSpriteColor(Character::Side side) const;
    // The buff kinds that count as a stun.
    virtual std::vector<BuffType> stunBuffTypes() const;

    // Writes a debug log line.
    virtual void DebugLog(const std::string& text);

private:
    BattleBoard* previous_ = nullptr;
    std::unique_ptr<ProjectilePool> projectilePool_;
};
