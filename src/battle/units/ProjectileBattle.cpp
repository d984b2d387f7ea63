// The current battle as the shots see it.
#include "battle/units/ProjectileBattle.h"

namespace {
// Constructing a battle makes it current and remembers its predecessor, which becomes current
// again when the battle is destroyed while still being the current one.
ProjectileBattle* current = nullptr;
}

ProjectileBattle::ProjectileBattle() : previous_(current) {
    current = this;
}

ProjectileBattle::~ProjectileBattle() {
    if (current == this)
        current = previous_;
}

ProjectileBattle* ProjectileBattle::Current() {
    return current;
}

int ProjectileBattle::TargetRange(const Character::AttackData& attack) const {
    return attack.GetTargetRange();
}
