// Taking shots from and returning them to their pool.
#include "battle/units/ProjectilePool.h"

Projectile* ProjectilePool::GetProjectile(const std::string& path, engine::GameObject* parent) {
    Projectile* shot = pooler_.Get(path, parent);
    if (shot)
        shot->pool = this;
    return shot;
}

void ProjectilePool::PutProjectile(Projectile* shot) {
    pooler_.Put(shot);
}
