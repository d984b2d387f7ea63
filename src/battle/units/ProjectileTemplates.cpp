// Reading shot descriptions and registering their builders.
#include "battle/units/ProjectileTemplates.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/Projectile.h"
#include "battle/units/ProjectilePool.h"
#include "battle/units/TemplateDescriptions.h"
#include "data/tables/ResourceName.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/art/PictureBook.h"
#include "engine/render/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using nlohmann::json;

void ReadValues(const json& j, Projectile& shot) {
    shot.speed = j.value("speed", shot.speed);
    shot.lifeTime = j.value("lifeTime", shot.lifeTime);
    shot.randomAngle = j.value("randomAngle", 0.0f);
    shot.isRotate = j.value("isRotate", false);
    shot.initDuration = j.value("initDuration", 0.0f);
    shot.bounceHeight = j.value("bounceHeight", 0.0f);
    shot.startHeight = j.value("startHeight", 0.0f);
    shot.isTrigger = j.value("isTrigger", false);
    shot.isMultiHit = j.value("isMultiHit", false);
    shot.damageEffect = j.value("damageEffect", std::string());
    shot.damageEffectTarget = j.value("damageEffectTarget", false);
    shot.completeDelay = j.value("completeDelay", 1.0f);
}

// An optional fading trail behind the shot: {"color": palette name or hex, "width", "seconds"}.
void AddTrail(const json& j, engine::GameObject& bullet) {
    const auto trail = j.find("trail");
    if (trail == j.end() || !trail->is_object())
        return;
    auto* renderer = bullet.AddComponent<engine::TrailRenderer>();
    if (auto colour =
            engine::PictureBook::Current().palette().FromJsonValue(trail->value("color", json("#FFFFFF"))))
        renderer->SetColor(*colour);
    renderer->SetWidth(trail->value("width", 0.25f));
    renderer->SetSeconds(trail->value("seconds", 0.25f));
    renderer->SetSortingOrder(-1);
}

engine::GameObject* Build(const json& j, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    engine::GameObject* carrier = engine::GameObject::Create("bounce", root);
    engine::GameObject* bullet = engine::GameObject::Create("bullet", carrier);
    bullet->AddComponent<engine::SpriteRenderer>()->SetSprite(j.value("sprite", name));
    AddTrail(j, *bullet);
    auto* coll = root->AddComponent<engine::CircleCollider2D>();
    coll->SetRadius(j.value("colliderRadius", 0.2f));
    coll->SetEnabled(false);
    auto* shot = root->AddComponent<Projectile>();
    shot->bulletObj = bullet;
    shot->coll = coll;
    shot->bounceTransform = carrier->transform();
    ReadValues(j, *shot);
    return root;
}

}  // namespace

bool ProjectileTemplates::RegisterProjectile(const json& description) {
    const std::optional<std::string> checked = TemplateDescriptions::CheckedName(description, "Projectile");
    if (!checked)
        return false;
    const std::string name = *checked;
    const json copy = description;
    engine::Templates::Register(
        std::string(ProjectilePool::prefix) + name,
        [copy, name](engine::GameObject* parent) { return Build(copy, name, parent); });
    return true;
}

int ProjectileTemplates::Register(const std::filesystem::path& folder) {
    int count = 0;
    TemplateDescriptions::ForEachFile(folder, "projectile", [&count](const auto&, const json& description) {
        if (RegisterProjectile(description))
            ++count;
    });
    return count;
}
