// The pool of shots, keyed by the attack's bullet name under "Prefabs/Battle/Projectile/"; the battle
// controller owns one (its GetProjectile and PutProjectile), a test scene another.
#pragma once

#include <string>

#include "battle/units/Projectile.h"
#include "core/ObjectPooler.h"

class ProjectilePool {
public:
    static constexpr const char* prefix = "Prefabs/Battle/Projectile/";

    // The shot of that name, activated (made from its template when none rests), or none (logged).
    Projectile* GetProjectile(const std::string& path, engine::GameObject* parent = nullptr);
    // Puts a finished, hidden shot back.
    void PutProjectile(Projectile* shot);
    void Clear() { pooler_.Clear(); }

private:
    ObjectPooler<Projectile> pooler_{prefix};
};
