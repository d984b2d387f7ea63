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
#include "engine/JsonMembers.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/art/PictureBook.h"
#include "engine/render/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using nlohmann::json;

// Turns a JSON shot description into a builder filed under the pool's prefix plus the shot's name.
// Registering checks only the name and keeps a copy of the JSON; the other values are read each
// time the builder runs. Build then makes the object tree, adds the collider and the shot
// component, and lets ReadValues fill in the numbers, where a missing speed or lifetime keeps the
// component's own default.
void ReadValues(const engine::JsonMembers& m, Projectile& shot) {
    shot.speed = m.Float("speed", shot.speed);
    shot.lifeTime = m.Float("lifeTime", shot.lifeTime);
    shot.randomAngle = m.Float("randomAngle", 0.0f);
    shot.isRotate = m.Bool("isRotate", false);
    shot.initDuration = m.Float("initDuration", 0.0f);
    shot.bounceHeight = m.Float("bounceHeight", 0.0f);
    shot.startHeight = m.Float("startHeight", 0.0f);
    shot.isTrigger = m.Bool("isTrigger", false);
    shot.isMultiHit = m.Bool("isMultiHit", false);
    shot.damageEffect = m.String("damageEffect");
    shot.damageEffectTarget = m.Bool("damageEffectTarget", false);
    shot.completeDelay = m.Float("completeDelay", 1.0f);
}

// An optional fading trail behind the shot: {"color": palette name or hex, "width", "seconds"}.
void AddTrail(const json& j, const engine::JsonMembers& m, engine::GameObject& bullet) {
    const auto found = j.find("trail");
    if (found == j.end() || !found->is_object())
        return;
    const json& trail = *found;
    const engine::JsonMembers t(trail, m.Where("trail"));
    auto* renderer = bullet.AddComponent<engine::TrailRenderer>();
    // A missing colour reads as white; one the palette cannot resolve leaves the renderer's own
    // colour in place.
    if (auto colour =
            engine::PictureBook::Current().palette().FromJsonValue(trail.value("color", json("#FFFFFF"))))
        renderer->SetColor(*colour);
    renderer->SetWidth(t.Float("width", 0.25f));
    renderer->SetSeconds(t.Float("seconds", 0.25f));
    renderer->SetSortingOrder(-1);
}

engine::GameObject* Build(const json& j, const std::string& name, engine::GameObject* parent) {
    const engine::JsonMembers m(j, "projectile " + name);
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    // The carrier sits between the root, which holds the collider and the shot, and the bullet,
    // which holds the sprite and trail. Moving the carrier as bounceTransform therefore lifts the
    // picture without moving the collider.
    engine::GameObject* carrier = engine::GameObject::Create("bounce", root);
    engine::GameObject* bullet = engine::GameObject::Create("bullet", carrier);
    bullet->AddComponent<engine::SpriteRenderer>()->SetSprite(m.String("sprite", name));
    AddTrail(j, m, *bullet);
    auto* coll = root->AddComponent<engine::CircleCollider2D>();
    coll->SetRadius(m.Float("colliderRadius", 0.2f));
    // The collider is built disabled, so a fresh shot can touch nothing before it is enabled.
    coll->SetEnabled(false);
    auto* shot = root->AddComponent<Projectile>();
    shot->bulletObj = bullet;
    shot->coll = coll;
    shot->bounceTransform = carrier->transform();
    ReadValues(m, *shot);
    return root;
}

}  // namespace

bool ProjectileTemplates::RegisterProjectile(const json& description) {
    const std::optional<std::string> checked = TemplateDescriptions::CheckedName(description, "Projectile");
    if (!checked)
        return false;
    const std::string name = *checked;
    // The builder outlives this call, so it captures its own copies of the JSON and the name
    // instead of the caller's reference.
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
