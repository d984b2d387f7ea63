// Reading effect descriptions and registering their builders.
#include "battle/units/EffectTemplates.h"
#include "battle/units/TemplateDescriptions.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/HtmlColor.h"
#include "battle/units/Effect.h"
#include "battle/units/EffectBullet.h"
#include "battle/units/EffectDamageNum.h"
#include "battle/units/EffectManager.h"
#include "data/tables/ResourceName.h"
#include "engine/GameObject.h"
#include "engine/JsonMembers.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/render/ClipAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace {

using nlohmann::json;

// Turns JSON descriptions into engine templates that build effects and their manager on demand.
// Register walks the folder and hands each description to RegisterManager or RegisterEffect; both
// store a builder under a key and create no object yet. When a builder runs, Build creates the
// root object, adds the component of the described class, fills the shared settings and then the
// optional sprite, clip and particles. Floating numbers get their colours, marker and label last.
engine::Color ReadColor(const json& j, const char* key, engine::Color fallback) {
    if (!j.contains(key) || !j[key].is_string())
        return fallback;
    return HtmlColor::Parse(j[key].get<std::string>()).value_or(fallback);
}

void ReadCommon(const engine::JsonMembers& m, Effect& effect) {
    effect.duration = m.Float("duration", 0.0f);
    effect.randomRotate = m.Bool("randomRotate", false);
    effect.scaleMin = m.Float("scaleMin", 0.0f);
    effect.scaleMax = m.Float("scaleMax", 0.0f);
    effect.isScaleFlip = m.Bool("isScaleFlip", false);
}

// Adds what a floating number needs beyond the common settings. Each colour passes its current
// value as the fallback, so a missing or unreadable entry leaves the class default in place.
void ReadNumber(const json& j, const engine::JsonMembers& m, EffectDamageNum& number,
                engine::GameObject* root) {
    number.ranPos = {m.Float("ranPosX", 0.0f), m.Float("ranPosY", 0.0f)};
    number.damageColor = ReadColor(j, "damageColor", number.damageColor);
    number.damageOutlineColor = ReadColor(j, "damageOutlineColor", number.damageOutlineColor);
    number.criColor = ReadColor(j, "criColor", number.criColor);
    number.criOutlineColor = ReadColor(j, "criOutlineColor", number.criOutlineColor);
    number.healColor = ReadColor(j, "healColor", number.healColor);
    number.healOutlineColor = ReadColor(j, "healOutlineColor", number.healOutlineColor);
    // The marker is a child of the root, so it moves with the number, and it starts hidden until
    // SetDamage shows it for a critical hit.
    number.criObj = engine::GameObject::Create("cri", root);
    number.criObj->transform()->SetLocalPosition({0.0f, 0.42f, 0.0f});
    number.criObj->AddComponent<engine::SpriteRenderer>()->SetSprite(m.String("criSprite", "damage_cri"));
    number.criObj->SetActive(false);
    // The number as drawn: it rises and fades over its clip.
    number.label = root->AddComponent<engine::WorldText>();
    number.label->SetHeight(m.Float("textHeight", 0.34f));
    number.label->SetSortingOrder(32000);  // over every unit and bar
    // The label's rise takes its time from the same clip length that Build gives the
    // ClipAnimation, which keeps text and clip in step.
    const engine::JsonMembers clip = m.Members("clip");
    number.label->SetRise(m.Float("rise", 0.6f), clip.Float("length", 0.8f));
}

// A class name that matches neither subclass, including a misspelt one, gives a plain Effect, so
// the result is always a component on root.
Effect* AddEffectClass(const std::string& kind, engine::GameObject* root) {
    if (kind == "EffectDamageNum")
        return root->AddComponent<EffectDamageNum>();
    if (kind == "EffectBullet")
        return root->AddComponent<EffectBullet>();
    return root->AddComponent<Effect>();
}

engine::GameObject* Build(const json& j, const std::string& name, engine::GameObject* parent) {
    const engine::JsonMembers m(j, "effect " + name);
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    const std::string kind = m.String("class", "Effect");
    Effect* effect = AddEffectClass(kind, root);
    ReadCommon(m, *effect);
    // Sprite, clip and particles are each optional; an entry of the wrong JSON type is passed over
    // like a missing one.
    if (j.contains("sprite") && j["sprite"].is_string())
        root->AddComponent<engine::SpriteRenderer>()->SetSprite(j["sprite"].get<std::string>());
    if (j.contains("clip") && j["clip"].is_object()) {
        const engine::JsonMembers clip = m.Members("clip");
        auto* ani = root->AddComponent<engine::ClipAnimation>();
        ani->AddClip(clip.String("name", "play"), clip.Float("length", 1.0f), clip.Bool("loop", false));
        // The effect keeps a pointer to the animation, which sits on the same object as the effect
        // itself.
        effect->ani = ani;
    }
    if (j.contains("particles") && j["particles"].is_array()) {
        // Each array entry gets its own child object with one ParticleSystem, and the effect lists
        // them all; three entries give three children named "particle".
        for (const json& p : j["particles"]) {
            auto* particle =
                engine::GameObject::Create("particle", root)->AddComponent<engine::ParticleSystem>();
            const engine::JsonMembers settings(p, m.Where("particles"));
            particle->main().duration = settings.Float("duration", 1.0f);
            particle->main().loop = settings.Bool("loop", false);
            effect->particles.push_back(particle);
        }
    }
    // The cast asks the component that was really added, so this step follows AddEffectClass
    // without comparing the class name again.
    if (auto* number = dynamic_cast<EffectDamageNum*>(effect))
        ReadNumber(j, m, *number, root);
    return root;
}

// These two prefixes must stay equal to the ones EffectManager gives its poolers, as they form the
// template keys. An effect "Glow" with pool "buff" is registered as
// "Prefabs/Battle/BuffEffect/Glow"; any other pool value gives "Prefabs/Effect/Glow".
std::string PoolPrefix(const json& j) {
    return engine::JsonMembers(j, "effect").String("pool", "effect") == "buff" ? "Prefabs/Battle/BuffEffect/"
                                                                               : "Prefabs/Effect/";
}

}  // namespace

bool EffectTemplates::RegisterEffect(const json& description) {
    const std::optional<std::string> checked = TemplateDescriptions::CheckedName(description, "Effect");
    if (!checked)
        return false;
    const std::string name = *checked;
    // The builder runs after this call has returned, so it captures its own copy of the
    // description and name instead of references to them.
    const json copy = description;
    engine::Templates::Register(PoolPrefix(description) + name, [copy, name](engine::GameObject* parent) {
        return Build(copy, name, parent);
    });
    return true;
}

void EffectTemplates::RegisterManager(const json& description) {
    std::vector<std::string> preloads;
    std::vector<EffectManager::BuffEffect> auras;
    if (description.contains("preLoad") && description["preLoad"].is_array()) {
        for (const json& name : description["preLoad"]) {
            if (name.is_string())
                preloads.push_back(name.get<std::string>());
        }
    }
    if (description.contains("buffEffects") && description["buffEffects"].is_object()) {
        for (const auto& [kind, path] : description["buffEffects"].items()) {
            // An unknown kind or a path that is no string drops just this entry; the remaining
            // auras are still read.
            const auto type = EnumNames::TryParse<BuffType>(kind);
            if (!type || !path.is_string()) {
                engine::Log::Error("Buff aura refused: {}", kind);
                continue;
            }
            auras.push_back({*type, path.get<std::string>()});
        }
    }
    // The lists are captured by value and copied into every manager built, so changing one
    // manager's lists does not alter the template.
    engine::Templates::Register("Prefabs/EffectManager", [preloads, auras](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create("EffectManager", parent);
        auto* manager = root->AddComponent<EffectManager>();
        manager->preLoadObjs = preloads;
        manager->buffEffects = auras;
        return root;
    });
}

int EffectTemplates::Register(const std::filesystem::path& folder) {
    int count = 0;
    bool managerSeen = false;
    TemplateDescriptions::ForEachFile(folder, "effect",
                                      [&](const std::filesystem::path& file, const json& description) {
                                          // The manager's file is told apart by its name alone and
                                          // is not part of the returned count.
                                          if (file.filename() == managerFile) {
                                              RegisterManager(description);
                                              managerSeen = true;
                                          } else if (RegisterEffect(description)) {
                                              ++count;
                                          }
                                      });
    // An empty object yields no preloads and no auras, but the "Prefabs/EffectManager" key is
    // registered even for a folder without the manager's file.
    if (!managerSeen)
        RegisterManager(json::object());
    return count;
}
