// One pooled shot of an attack: flies from its attacker in a straight line to a point or homing on a
// unit, and delivers the attack on contact or on arrival; returns itself to its pool when finished.
#pragma once

#include <string>

#include "battle/units/Character.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Collider2D;
class ClipAnimation;
class SkeletonAnimation;
class Transform;
}  // namespace engine
class ProjectilePool;
class UI2DSpriteAnimation;

class Projectile : public engine::Component {
public:
    // Parts (any may be absent).
    engine::GameObject* bulletObj = nullptr;
    engine::Collider2D* coll = nullptr;
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::ClipAnimation* clipAnimation = nullptr;
    UI2DSpriteAnimation* spriteAni = nullptr;
    engine::Transform* bounceTransform = nullptr;

    // Flight.
    float speed = 10.0f;
    float lifeTime = 3.0f;
    float randomAngle = 0.0f;
    bool isRotate = false;
    float initDuration = 0.0f;
    float bounceHeight = 0.0f;
    float startHeight = 0.0f;

    // Animations.
    std::string initAnimationName, flyAnimationName, completeAnimationName;
    bool flyAnimationLoop = true;

    // Hits.
    bool isTrigger = false;
    bool isMultiHit = false;
    std::string damageEffect;
    bool damageEffectTarget = false;
    float completeDelay = 1.0f;

    // Run-time state.
    Character::AttackData attackData;
    // The unit a homing shot flies at; none for a shot at a point.
    engine::ObjectRef<Character> shotTarget;
    engine::Vector2 flyMove;
    float currentAngle = 0.0f;
    bool complete = false;
    bool readyComplete = false;
    bool isHit = false;
    // The pool that handed the shot out; it goes back there.
    ProjectilePool* pool = nullptr;

    // A shot to a point (attacks that do not home).
    void Shoot(engine::Vector3 from, engine::Vector3 target, const Character::AttackData& attack);
    // A homing shot at a unit.
    void Shoot(engine::Vector3 from, Character* target, const Character::AttackData& attack);
    // Ends the shot: the closing animation when it has one, then hidden and back to the pool.
    void Complete();
    // Plays the animation once and records it as the closing one.
    void SetAnimation(const std::string& name);

    // Whether the shot's hit reaches the unit: for a healing attack the attack's side, for any other a
    // unit of another side than the attacker's.
    bool Accepts(const Character& unit) const;
    // Delivers the attack by its type: a heal for Heal, damage for Damage, nothing otherwise.
    void Deliver(Character& unit) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Init();
    void SetFacingAngle(float angle);
    float SpreadAngle(float angle) const;
    void StartArc(float flightTime, bool descend);
    void PlayFlyAnimation();
    void PlayDamageEffect(engine::Vector3 position);
    void OnTouch(engine::Collider2D* other);
    void HitAround(Character* target, engine::Vector3 lastPosition);
    engine::Routine Fly(engine::Vector3 target);
    engine::Routine FlyTarget(engine::ObjectRef<Character> target, engine::Vector3 lastPosition);
    engine::Routine WatchSpriteAnimation();
    engine::Routine CloseRoutine();
    engine::Routine ReturnRoutine();
    void StopFlight();

    engine::RoutineHandle flyRoutine_;
    engine::RoutineHandle watchRoutine_;
    bool bound_ = false;
};
