// What a flying shot needs of the running battle: whether a fight runs, the field grid, the tile
// effects and the delivery of a hit. The battle controller implements it; one instance is current at a
// time (set on construction, cleared on destruction), so a test can supply its own.
#pragma once

#include <string>

#include "battle/units/Character.h"

class Node;
class PathGrid;

class ProjectileBattle {
public:
    ProjectileBattle();
    virtual ~ProjectileBattle();
    ProjectileBattle(const ProjectileBattle&) = delete;
    ProjectileBattle& operator=(const ProjectileBattle&) = delete;

    // The live battle, or null when none exists.
    static ProjectileBattle* Current();

    // A fight runs: shots end as soon as it stops.
    virtual bool isBattle() const = 0;
    // The field grid, or null while no map is loaded.
    virtual PathGrid* BattleGrid() = 0;
    // The unit takes the attack (Character::Damage with the attack data).
    virtual void DamageUnit(Character& target, const Character::AttackData& attack) { target.Damage(attack); }
    // The unit is healed by the attack (Character::Heal with the attack data).
    virtual void HealUnit(Character& target, const Character::AttackData& attack) { target.Heal(attack); }
    // The attack's tile effect on a cell (Tile::Effect); nothing by default.
    virtual void TileEffect(Node& cell, const Character::AttackData& attack) {
        (void)cell;
        (void)attack;
    }
    // The attack's area size around a homing shot's target: its target range, a skill's range bonus
    // included.
    virtual int TargetRange(const Character::AttackData& attack) const;

private:
    ProjectileBattle* previous_ = nullptr;
};
