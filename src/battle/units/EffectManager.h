// The one-instance owner of the effect pools: preloaded common effects, buff auras by buff kind and the
// floating-number effect.
#pragma once

#include <string>
#include <vector>

#include "core/ObjectPooler.h"
#include "data/tables/BuffType.h"
#include "engine/Singleton.h"

class Effect;
class EffectDamageNum;

class EffectManager : public engine::Singleton<EffectManager> {
public:
    struct BuffEffect {
        BuffType type = BuffType::None;
        std::string path;
    };
    static constexpr int preLoadCount = 10;

    ObjectPooler<Effect> effectPooler{"Prefabs/Effect/"};
    ObjectPooler<Effect> buffEffectPooler{"Prefabs/Battle/BuffEffect/"};
    std::vector<std::string> preLoadObjs;
    std::vector<BuffEffect> buffEffects;
    std::string hpObjPath = "hp_damage";

    // Makes each preload name preLoadCount times, hidden under the manager (done once, at creation).
    void PreLoad();
    // An instance of the named effect under the manager, or none (logged).
    Effect* GetEffect(const std::string& name);
    // The aura of the buff kind under parent (the manager when null); none when the kind has no aura.
    Effect* GetEffect(BuffType type, engine::GameObject* parent);
    // The effect named after the buff kind itself ("Immortality") from the buff pool.
    Effect* GetBuffEffect(BuffType type, engine::GameObject* parent);
    // The floating-number effect, or none.
    EffectDamageNum* GetHPEffect();
    // Back to the pool the effect came from.
    void Put(Effect* effect);

protected:
    void Awake() override;

private:
    Effect* TakeBuffEffect(const std::string& path, engine::GameObject* parent);
    bool preloaded_ = false;
};
