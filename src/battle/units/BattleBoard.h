// What the battle grids, cells and units need of the battle scene's controller: the pools, the deploy
// limit, the grade roll, the cell views, toasts and sounds. The controller implements it; one instance
// is current at a time (set on construction, cleared on destruction), so a test can supply its own.
#pragma once

#include <memory>
#include <string>

#include "battle/units/BattleItem.h"
#include "battle/units/Character.h"
#include "data/tables/BuffType.h"
#include "data/tables/EconomyEnums.h"

class Node;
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
    // Writes a debug log line.
    virtual void DebugLog(const std::string& text);

private:
    BattleBoard* previous_ = nullptr;
};
