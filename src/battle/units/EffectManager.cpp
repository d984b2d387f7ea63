// The effect pools and their look-ups.
#include "battle/units/EffectManager.h"

#include "battle/units/Effect.h"
#include "battle/units/EffectDamageNum.h"
#include "engine/Log.h"

// Lends effects from a general pool and a buff pool and takes them back. Each taken effect is
// stamped with its pool, and Put reads that stamp to return it to the right one. Awake also
// preloads the common effects.
void EffectManager::Awake() {
    Singleton<EffectManager>::Awake();
    PreLoad();
}

void EffectManager::PreLoad() {
    // An empty list returns before the flag is set, so a later call can still preload once names
    // are filled in.
    if (preloaded_ || preLoadObjs.empty())
        return;
    preloaded_ = true;
    for (const std::string& name : preLoadObjs)
        effectPooler.PreLoad(name, preLoadCount, gameObject());
}

Effect* EffectManager::GetEffect(const std::string& name) {
    Effect* effect = effectPooler.Get(name, gameObject());
    if (!effect) {
        engine::Log::Warning("GetEffect not found {}", name);
        return nullptr;
    }
    effect->pool = Effect::Pool::General;
    return effect;
}

Effect* EffectManager::TakeBuffEffect(const std::string& path, engine::GameObject* parent) {
    Effect* effect = buffEffectPooler.Get(path, parent ? parent : gameObject());
    if (effect)
        effect->pool = Effect::Pool::Buff;
    return effect;
}

Effect* EffectManager::GetEffect(BuffType type, engine::GameObject* parent) {
    // The first entry of a kind wins; later duplicates are not reached.
    for (const BuffEffect& entry : buffEffects) {
        if (entry.type == type)
            return TakeBuffEffect(entry.path, parent);
    }
    return nullptr;
}

Effect* EffectManager::GetBuffEffect(BuffType type, engine::GameObject* parent) {
    return TakeBuffEffect(EnumNames::ToString(type), parent);
}

EffectDamageNum* EffectManager::GetHPEffect() {
    Effect* effect = GetEffect(hpObjPath);
    auto* number = dynamic_cast<EffectDamageNum*>(effect);
    // The effect has already left its pool here, so one of the wrong class is completed and the
    // caller gets null.
    if (effect && !number) {
        engine::Log::Error("The effect {} is no floating number", hpObjPath);
        effect->Complete();
    }
    return number;
}

void EffectManager::Put(Effect* effect) {
    if (!effect)
        return;
    if (effect->pool == Effect::Pool::Buff) {
        buffEffectPooler.Put(effect);
    } else {
        effectPooler.Put(effect);
    }
}
