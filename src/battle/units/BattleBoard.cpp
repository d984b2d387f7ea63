// What the battle grids, cells and units need of the battle scene's controller.
#include "battle/units/BattleBoard.h"

#include "battle/units/EffectManager.h"
#include "battle/units/BattleConfig.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "battle/units/ProjectilePool.h"
#include "engine/Log.h"

namespace {
// Boards nest: a new board remembers the one that was current and hands the place back when it
// goes, so destruction must run in reverse order of construction.
BattleBoard* current = nullptr;
}

BattleBoard::BattleBoard() : previous_(current) {
    current = this;
}

BattleBoard::~BattleBoard() {
    // A board that is no longer the current one leaves the newer board in place.
    if (current == this)
        current = previous_;
}

BattleBoard* BattleBoard::Current() {
    return current;
}

// A step in x adds 10 and a step up in y takes 70, so units of a higher row sort behind; cell (3,
// 2) gives 30 - 140 + 1410 = 1300. The rows' depths stay apart as long as x runs from 0 to 6.
int BattleBoard::GetDepth(const Node& cell) {
    return cell.gridX * 10 - cell.gridY * 70 + 1410;
}

void BattleBoard::DebugLog(const std::string& text) {
    // The text goes in as an argument, not as the format, so braces in it are printed as they are.
    engine::Log::Info("{}", text);
}

Projectile* BattleBoard::GetProjectile(const std::string& path) {
    if (!projectilePool_)
        projectilePool_ = std::make_unique<ProjectilePool>();
    return projectilePool_->GetProjectile(path);
}

void BattleBoard::PutProjectile(Projectile* shot) {
    // The pool is made on first use from either side, so a shot can come back before one was taken
    // here.
    if (!projectilePool_)
        projectilePool_ = std::make_unique<ProjectilePool>();
    projectilePool_->PutProjectile(shot);
}

Effect* BattleBoard::GetEffect(const std::string& name) {
    return EffectManager::HasInstance() ? EffectManager::Instance()->GetEffect(name) : nullptr;
}

EffectDamageNum* BattleBoard::GetHPEffect() {
    return EffectManager::HasInstance() ? EffectManager::Instance()->GetHPEffect() : nullptr;
}

Effect* BattleBoard::GetBuffKindEffect(BuffType type, Character& unit) {
    return EffectManager::HasInstance() ? EffectManager::Instance()->GetEffect(type, unit.gameObject())
                                        : nullptr;
}

void BattleBoard::DeadCharacter(Character& unit) {
    if (PathGrid* field = BattleGrid()) {
        // The whole field is searched without stopping at the first match, so each cell that still
        // names the unit is cleared. This comes before pooling, or a cell would point to a unit
        // that waits for reuse.
        for (Node* cell : field->nodeList()) {
            if (cell->character() == &unit)
                cell->SetCharacter(nullptr);
        }
    }
    PutCharacter(unit);
}

int BattleBoard::GetDepth(engine::Vector3 position) {
    PathGrid* field = BattleGrid();
    return field ? field->GetDepth(position) : 0;
}

engine::Vector3 BattleBoard::GetGradeScale(int grade) const {
    return BattleConfig::Shared().GradeScale(grade);
}

engine::Color BattleBoard::GetHPSpriteColor(Character::Side side) const {
    return BattleConfig::Shared().HPColor(side);
}

std::vector<BuffType> BattleBoard::stunBuffTypes() const {
    return BattleConfig::Shared().stunBuffTypes;
}
