// Shots: wind-up, flight to a point or a unit, arcs, contact and arrival hits, and the way back to the
// pool.
#include "battle/units/Projectile.h"

#include <cmath>

#include "base/Util.h"
#include "base/Yielders.h"
#include "battle/units/Effect.h"
#include "battle/units/EffectManager.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "battle/units/ProjectileBattle.h"
#include "battle/units/ProjectilePool.h"
#include "core/UI2DSpriteAnimation.h"
#include "data/tables/AttackInfo.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TweenShortcuts.h"
#include "engine/render/ClipAnimation.h"
#include "engine/render/Collider2D.h"
#include "engine/render/SkeletonAnimation.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

void SetCollider(engine::Collider2D* coll, bool enabled) {
    if (coll)
        coll->SetEnabled(enabled);
}

}  // namespace

void Projectile::Awake() {
    if (coll && !bound_) {
        bound_ = true;
        coll->onTriggerEnter.AddListener([this](engine::Collider2D* other) { OnTouch(other); });
    }
}

void Projectile::Update() {
    ProjectileBattle* battle = ProjectileBattle::Current();
    if (battle && !battle->isBattle() && !complete)
        Complete();
}

void Projectile::Init() {
    Awake();
    if (bulletObj)
        bulletObj->SetActive(true);
    SetCollider(coll, false);
    complete = false;
    readyComplete = false;
    isHit = false;
    if (clipAnimation) {
        readyComplete = true;
        clipAnimation->Play();
    }
    if (skeletonAnimation && skeletonAnimation->state() && !initAnimationName.empty())
        skeletonAnimation->state()->SetAnimation(0, initAnimationName, false);
    if (spriteAni) {
        spriteAni->ResetToBeginning();
        spriteAni->Play();
        watchRoutine_ = StartRoutine(WatchSpriteAnimation());
    }
}

float Projectile::SpreadAngle(float angle) const {
    if (randomAngle > 0.0f)
        angle += engine::Random::Range(-randomAngle, randomAngle);
    return angle;
}

void Projectile::SetFacingAngle(float angle) {
    currentAngle = angle;
    if (isRotate && bulletObj)
        bulletObj->transform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void Projectile::Shoot(engine::Vector3 from, engine::Vector3 target, const Character::AttackData& attack) {
    Init();
    attackData = attack;
    shotTarget = nullptr;
    const float angle = SpreadAngle(Util::GetAngle(from, target));
    SetFacingAngle(angle);
    flyMove = engine::Vector2(std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)) * speed;
    transform()->SetPosition({from.x, from.y, 0.0f});
    // A range of 0 would shrink the shot to nothing; it keeps its own size then.
    const ProjectileBattle* battle = ProjectileBattle::Current();
    const float sx =
        attack.info && attack.info->target_range > 0 ? static_cast<float>(attack.info->target_range) : 1.0f;
    const int range = battle ? battle->TargetRange(attack) : (attack.info ? attack.info->target_range : 0);
    const float sy = range > 0 ? static_cast<float>(range) : 1.0f;
    transform()->SetLocalScale({sx, sy, 1.0f});
    flyRoutine_ = StartRoutine(Fly(target));
}

void Projectile::Shoot(engine::Vector3 from, Character* target, const Character::AttackData& attack) {
    Init();
    attackData = attack;
    shotTarget = target;
    const engine::Vector3 goal = target ? target->position() : from;
    const float angle = SpreadAngle(Util::GetAngle(from, goal));
    SetFacingAngle(angle);
    transform()->SetPosition({from.x, from.y, 0.0f});
    // A rotating shot keeps its plain scale; any other faces the way it flies.
    const bool mirrored = !isRotate && goal.x < from.x;
    transform()->SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
    flyRoutine_ = StartRoutine(FlyTarget(engine::ObjectRef<Character>(target), goal));
}

void Projectile::PlayFlyAnimation() {
    if (skeletonAnimation && skeletonAnimation->state() && !flyAnimationName.empty())
        skeletonAnimation->state()->SetAnimation(0, flyAnimationName, flyAnimationLoop);
    if (isRotate && bulletObj)
        bulletObj->transform()->SetLocalEulerAngles({0.0f, 0.0f, currentAngle});
}

void Projectile::StartArc(float flightTime, bool descend) {
    if (!bounceTransform || flightTime <= 0.0f)
        return;
    engine::Transform* carrier = bounceTransform;
    if (bounceHeight > 0.0f) {
        const float half = flightTime / 2.0f;
        engine::TweenShortcuts::LocalMoveY(carrier, bounceHeight * flightTime, half)
            .SetEase(engine::Ease::OutCirc)
            .OnComplete([carrier, half] {
                engine::TweenShortcuts::LocalMoveY(carrier, 0.0f, half).SetEase(engine::Ease::InCirc);
            });
    }
    if (startHeight > 0.0f) {
        carrier->SetLocalPosition({0.0f, startHeight, 0.0f});
        if (descend)
            engine::TweenShortcuts::LocalMoveY(carrier, 0.0f, flightTime).SetEase(engine::Ease::Linear);
    }
}

void Projectile::PlayDamageEffect(engine::Vector3 position) {
    if (damageEffect.empty())
        return;
    if (Effect* effect = EffectManager::Instance()->GetEffect(damageEffect))
        effect->Play(position, Character::Direction::Right, 1.0f, 1.0f, 0.0f, 0.0f, 0);
}

bool Projectile::Accepts(const Character& unit) const {
    if (attackData.info && attackData.info->attack_type == AttackType::Heal) {
        const Character::Side side = attackData.TargetSide();
        return side == Character::Side::NONE || unit.side == side;
    }
    const Character::Side attacker = attackData.owner ? attackData.owner->side : Character::Side::NONE;
    return unit.side != attacker;
}

void Projectile::Deliver(Character& unit) const {
    ProjectileBattle* battle = ProjectileBattle::Current();
    if (!battle || !attackData.info)
        return;
    switch (attackData.info->attack_type) {
        case AttackType::Heal:
            battle->HealUnit(unit, attackData);
            break;
        case AttackType::Damage:
            battle->DamageUnit(unit, attackData);
            break;
        default:
            break;
    }
}

engine::Routine Projectile::Fly(engine::Vector3 target) {
    if (initDuration > 0.0f) {
        co_await engine::Wait(initDuration);
        if (complete)
            co_return;
    }
    SetCollider(coll, true);
    PlayFlyAnimation();
    StartArc(speed > 0.0f ? Distance(transform()->position(), target) / speed : 0.0f, true);
    float elapsed = 0.0f;
    while (!complete && elapsed < lifeTime && !readyComplete && (isTrigger || !isHit)) {
        const float dt = engine::Time::deltaTime();
        const engine::Vector3 position = transform()->position();
        const float remaining = Distance(position, target);
        const engine::Vector2 step = flyMove * dt;
        transform()->SetPosition({position.x + step.x, position.y + step.y, position.z});
        elapsed += dt;
        co_await Yielders::EndOfFrame();
        if (!isTrigger && std::sqrt(step.x * step.x + step.y * step.y) >= remaining)
            break;
    }
    PlayDamageEffect(damageEffectTarget ? target : transform()->position());
    if (ProjectileBattle* battle = ProjectileBattle::Current()) {
        PathGrid* grid = battle->BattleGrid();
        Node* cell = grid ? grid->NodeFromWorldPoint(target) : nullptr;
        Character* unit = cell ? cell->character() : nullptr;
        if (unit && Accepts(*unit))
            Deliver(*unit);
    }
    co_await Yielders::EndOfFrame();
    flyRoutine_.Reset();
    Complete();
}

engine::Routine Projectile::FlyTarget(engine::ObjectRef<Character> target, engine::Vector3 lastPosition) {
    if (initDuration > 0.0f) {
        co_await engine::Wait(initDuration);
        if (complete)
            co_return;
    }
    PlayFlyAnimation();
    StartArc(speed > 0.0f ? Distance(transform()->position(), lastPosition) / speed : 0.0f, false);
    float elapsed = 0.0f;
    while (!complete && elapsed < lifeTime && !readyComplete) {
        if (Character* unit = target.get(); unit && unit->IsShown())
            lastPosition = unit->position();
        const engine::Vector3 position = transform()->position();
        const float remaining = Distance(position, lastPosition);
        if (remaining <= 0.01f)
            break;
        const float heading = Util::GetAngle(position, lastPosition);
        currentAngle = heading;
        transform()->SetLocalEulerAngles({0.0f, 0.0f, heading});
        const float dt = engine::Time::deltaTime();
        const float stepLength = speed * dt;
        transform()->SetPosition({position.x + std::cos(heading * kDegToRad) * stepLength,
                                  position.y + std::sin(heading * kDegToRad) * stepLength, position.z});
        elapsed += dt;
        co_await Yielders::EndOfFrame();
        if (stepLength >= remaining)
            break;
    }
    Character* unit = target.get();
    HitAround(unit && unit->IsShown() ? unit : nullptr, lastPosition);
    co_await Yielders::EndOfFrame();
    flyRoutine_.Reset();
    Complete();
}

void Projectile::HitAround(Character* target, engine::Vector3 lastPosition) {
    ProjectileBattle* battle = ProjectileBattle::Current();
    PathGrid* grid = battle ? battle->BattleGrid() : nullptr;
    if (!grid || !attackData.info)
        return;
    Node* centre = target && target->node ? target->node : grid->NodeFromWorldPoint(lastPosition);
    if (!centre)
        return;
    std::vector<Node*> cells{centre};
    const std::vector<Node*> around = grid->GetRangeNodes(
        centre->gridX, centre->gridY, attackData.info->target_range_type, battle->TargetRange(attackData),
        Util::GetDirectionArr(Character::Direction::None));
    cells.insert(cells.end(), around.begin(), around.end());
    // Confused or berserk attackers have no side here: nobody is hit, the tiles still light.
    const Character::Side side = attackData.TargetSide();
    for (Node* cell : cells) {
        battle->TileEffect(*cell, attackData);
        Character* unit = cell->character();
        if (!unit || unit->side != side)
            continue;
        PlayDamageEffect(damageEffectTarget ? unit->position() : transform()->position());
        Deliver(*unit);
    }
}

void Projectile::OnTouch(engine::Collider2D* other) {
    if (!other || !coll || !coll->enabled() || complete)
        return;
    if (!isMultiHit && isHit)
        return;
    Character* unit = other->GetComponentInParent<Character>();
    if (!unit || !Accepts(*unit))
        return;
    PlayDamageEffect(damageEffectTarget ? unit->position() : transform()->position());
    if (!isTrigger)
        Complete();
    Deliver(*unit);
    isHit = true;
}

engine::Routine Projectile::WatchSpriteAnimation() {
    do {
        co_await Yielders::EndOfFrame();
    } while (spriteAni && spriteAni->isPlaying());
    watchRoutine_.Reset();
    Complete();
}

void Projectile::SetAnimation(const std::string& name) {
    if (skeletonAnimation && skeletonAnimation->state())
        skeletonAnimation->state()->SetAnimation(0, name, false);
    completeAnimationName = name;
}

void Projectile::StopFlight() {
    if (flyRoutine_.IsRunning())
        StopRoutine(flyRoutine_);
    flyRoutine_.Reset();
    if (watchRoutine_.IsRunning())
        StopRoutine(watchRoutine_);
    watchRoutine_.Reset();
}

void Projectile::Complete() {
    if (complete)
        return;
    StopFlight();
    if (!readyComplete && !completeAnimationName.empty() && skeletonAnimation && skeletonAnimation->state()) {
        StartRoutine(CloseRoutine());
        return;
    }
    complete = true;
    if (bulletObj)
        bulletObj->SetActive(false);
    SetCollider(coll, false);
    StartRoutine(ReturnRoutine());
}

engine::Routine Projectile::CloseRoutine() {
    SetCollider(coll, false);
    engine::TrackEntry* entry = skeletonAnimation->state()->SetAnimation(0, completeAnimationName, false);
    co_await engine::Wait(entry ? entry->animationEnd() : 0.0f);
    readyComplete = true;
    Complete();
}

engine::Routine Projectile::ReturnRoutine() {
    co_await engine::Wait(completeDelay);
    if (pool)
        pool->PutProjectile(this);
    gameObject()->SetActive(false);
}
