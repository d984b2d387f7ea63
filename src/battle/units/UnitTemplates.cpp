// Reading unit descriptions and building unit objects from them.
#include "battle/units/UnitTemplates.h"

#include <fstream>

#include "battle/units/CharacterMove.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/CharacterTeleportSkill.h"
#include "battle/units/HPObject.h"
#include "battle/units/TemplateDescriptions.h"
#include "battle/units/Tower.h"
#include "battle/units/UnitFigure.h"
#include "data/tables/Enemy.h"
#include "data/tables/Hero.h"
#include "data/tables/ResourceName.h"
#include "data/tables/TableLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SkeletonData.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using nlohmann::json;

// Reads unit descriptions into UnitTemplate values, keeps them by name and builds unit objects
// from them on demand. Register loads the default description, lays each unit file over it, and
// passes the result through FromJson to RegisterTemplate, which stores it and registers builders
// for both sides. A builder looks its template up by name when it runs and hands it to Build. The
// stored templates and the class factories are shared static maps, so a change to either affects
// units built later, not those already standing.
engine::Vector3 ReadVector(const json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_array())
        return {};
    const json& v = j[key];
    // Elements that are absent or not numbers read as 0, so [1, 2] gives (1, 2, 0); elements past
    // the third are ignored.
    auto at = [&v](size_t i) { return i < v.size() && v[i].is_number() ? v[i].get<float>() : 0.0f; };
    return engine::Vector3(at(0), at(1), at(2));
}

// A value of the wrong type counts as missing and gives the fallback, as in the other small
// readers, which fall back to zero or false.
std::string ReadText(const json& j, const char* key, const std::string& fallback = {}) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : fallback;
}

float ReadFloat(const json& j, const char* key) {
    return j.contains(key) && j[key].is_number() ? j[key].get<float>() : 0.0f;
}

bool ReadBool(const json& j, const char* key) {
    return j.contains(key) && j[key].is_boolean() && j[key].get<bool>();
}

// Stops at the first problem with the reason in error. The look may be partly filled by then, so a
// caller must drop it on false.
bool ReadLook(const json& j, UnitTemplate::AttackLook& look, std::string& error) {
    if (!j.is_object()) {
        error = "an attack is not an object";
        return false;
    }
    look.aniKey = ReadText(j, "aniKey");
    look.delay = ReadFloat(j, "delay");
    look.duration = ReadFloat(j, "duration");
    look.isTargetting = ReadBool(j, "isTargetting");
    look.bulletPath = ReadText(j, "bulletPath");
    look.bulletOffset = ReadVector(j, "bulletOffset");
    look.effectRotate = ReadBool(j, "effectRotate");
    look.effectDelay = ReadFloat(j, "effectDelay");
    look.effectPath = ReadText(j, "effectPath");
    look.effectOffset = ReadVector(j, "effectOffset");
    look.effectTarget = ReadBool(j, "effectTarget");
    look.hitEffectPath = ReadText(j, "hitEffectPath");
    look.tileEffect = ReadText(j, "tileEffect");
    // A delay of 0.4 with a duration of 0.3 is refused, while equal values pass, including 0 and 0
    // when both are missing.
    if (look.delay < 0 || look.duration < look.delay) {
        error = "an attack's delay is negative or longer than its duration";
        return false;
    }
    for (const std::string* name :
         {&look.bulletPath, &look.effectPath, &look.hitEffectPath, &look.tileEffect}) {
        if (!ResourceName::IsSafe(*name)) {
            error = "unsafe resource name " + *name;
            return false;
        }
    }
    return true;
}

std::optional<Character::Kind> ReadKind(const std::string& text) {
    static const std::map<std::string, Character::Kind> kinds{
        {"Common", Character::Kind::Common},
        {"Tower", Character::Kind::Tower},
        {"Spirit", Character::Kind::Spirit},
        {"TeleportSkill", Character::Kind::TeleportSkill},
        {"Change", Character::Kind::Change}};
    // The match is exact and case-sensitive: "Tower" is found, "tower" is not.
    auto found = kinds.find(text);
    if (found == kinds.end())
        return std::nullopt;
    return found->second;
}

std::shared_ptr<const engine::SkeletonData> SkeletonOf(const UnitTemplate& unitTemplate) {
    // A skeleton written into the description wins over the one at the path. An empty one, or one
    // that does not parse, falls through to loading by path.
    if (unitTemplate.skeleton.is_object() && !unitTemplate.skeleton.empty()) {
        if (auto parsed =
                engine::SkeletonData::FromJsonText(unitTemplate.skeleton.dump(), unitTemplate.skeletonPath))
            return parsed;
    }
    return engine::SkeletonData::Load(unitTemplate.skeletonPath);
}

// The item views: three slots side by side at the unit's feet, each a tier frame with the item's icon on
// it. They show on the battle grid and on the bench while items are worn (the unit hides them when its
// fight starts).
constexpr float kSlotSpacing = 0.32f;
constexpr float kSlotScale = 0.3f;
constexpr engine::Vector2 kSlotsPosition{0.0f, -0.3f};

void BuildEquipmentViews(Character& unit, engine::GameObject& root) {
    engine::GameObject* slots = engine::GameObject::Create("Equipments", &root);
    for (int i = 0; i < Character::Data::MaxEquipCount; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Equipment" + std::to_string(i), slots);
        // The integer division finds the middle slot: with three slots the indices 0, 1 and 2
        // become -1, 0 and 1, which puts them at x = -0.32, 0 and 0.32.
        slot->transform()->SetLocalPosition(engine::Vector3(
            kSlotSpacing * static_cast<float>(i - (Character::Data::MaxEquipCount - 1) / 2), 0, 0));
        slot->transform()->SetLocalScale(engine::Vector3(kSlotScale, kSlotScale, 1));
        auto* view = slot->AddComponent<Equipment>();
        view->frameSprite = engine::GameObject::Create("frame", slot)->AddComponent<engine::SpriteRenderer>();
        view->iconSprite = engine::GameObject::Create("icon", slot)->AddComponent<engine::SpriteRenderer>();
        // Both sprites join the unit's renderer list, so whatever is applied to that list reaches
        // the item views too.
        unit.rendererList.push_back(view->frameSprite.get());
        unit.rendererList.push_back(view->iconSprite.get());
        unit.equipments.emplace_back(view);
        slot->SetActive(false);
    }
    // All three layouts use the same object and position; only the flag differs, being false for
    // the layout without equipment.
    unit.battlePositionDatas.infos = {{slots, true, kSlotsPosition}};
    unit.deployEquipmentPositionData.infos = {{slots, true, kSlotsPosition}};
    unit.deployNonEquipmentPositionData.infos = {{slots, false, kSlotsPosition}};
}

// Sets the owner and the fields that come from the description; anything else in the attack data
// is left as it was.
void ApplyLook(Character::AttackData& attack, const UnitTemplate::AttackLook& look, Character& owner) {
    attack.owner = &owner;
    attack.aniKey = look.aniKey;
    attack.delay = look.delay;
    attack.duration = look.duration;
    attack.isTargetting = look.isTargetting;
    attack.bulletPath = look.bulletPath;
    attack.bulletOffset = look.bulletOffset;
    attack.effectRotate = look.effectRotate;
    attack.effectDelay = look.effectDelay;
    attack.effectPath = look.effectPath;
    attack.effectOffset = look.effectOffset;
    attack.effectTarget = look.effectTarget;
    attack.hitEffectPath = look.hitEffectPath;
    attack.tileEffect = look.tileEffect;
}

}  // namespace

std::optional<UnitTemplate> UnitTemplate::FromJson(const json& j, std::string& error) {
    std::optional<std::string> name = TemplateDescriptions::CheckedName(j, "Unit");
    if (!name) {
        error = "no usable name";
        return std::nullopt;
    }
    UnitTemplate read;
    read.name = *name;
    // A missing kind, or one that is not text, reads as Common; only an unknown text is refused.
    const std::optional<Character::Kind> kind = ReadKind(ReadText(j, "kind", "Common"));
    if (!kind) {
        error = "unknown kind " + ReadText(j, "kind");
        return std::nullopt;
    }
    read.kind = *kind;
    read.defaultDirectionLeft = ReadBool(j, "defaultDirectionLeft");
    // The value already in the fresh template serves as fallback, so an absent key keeps the
    // struct's default.
    read.idleAniKey = ReadText(j, "idleAniKey", read.idleAniKey);
    read.moveAniKey = ReadText(j, "moveAniKey", read.moveAniKey);
    read.deadAniKey = ReadText(j, "deadAniKey", read.deadAniKey);
    if (j.contains("renderers") && j["renderers"].is_array()) {
        for (const json& renderer : j["renderers"]) {
            if (renderer.is_string())
                read.renderers.push_back(renderer.get<std::string>());
        }
    }
    read.shadow = ReadText(j, "shadow");
    read.damagePoint = ReadVector(j, "damagePoint");
    // Without an explicit path the name decides: a unit "knight" uses "Character/knight". The
    // check below covers both cases.
    read.skeletonPath = ReadText(j, "skeletonPath", "Character/" + read.name);
    if (!ResourceName::IsSafe(read.skeletonPath)) {
        error = "unsafe skeleton path " + read.skeletonPath;
        return std::nullopt;
    }
    if (j.contains("skeleton") && j["skeleton"].is_object())
        read.skeleton = j["skeleton"];
    // A missing key skips ReadLook and leaves error empty, so the text is set here; a refused look
    // keeps ReadLook's own message. This works only if the caller passes in an empty error.
    if (!j.contains("normalAttack") || !ReadLook(j["normalAttack"], read.normalAttack, error))
        return error.empty() ? (error = "no normalAttack", std::nullopt) : std::nullopt;
    if (!j.contains("skillAttack") || !ReadLook(j["skillAttack"], read.skillAttack, error))
        return error.empty() ? (error = "no skillAttack", std::nullopt) : std::nullopt;
    return read;
}

std::filesystem::path UnitTemplates::DefaultFolder() {
    return engine::Paths::ContentDir() / "units";
}

std::map<std::string, UnitTemplate>& UnitTemplates::Read() {
    // Find hands out pointers into this map. Adding other templates leaves them valid, since map
    // nodes do not move, but Reset invalidates them.
    static std::map<std::string, UnitTemplate> read;
    return read;
}

std::map<Character::Kind, UnitTemplates::ClassFactory>& UnitTemplates::Factories() {
    static std::map<Character::Kind, ClassFactory> factories = BuiltInFactories();
    return factories;
}

std::map<Character::Kind, UnitTemplates::ClassFactory> UnitTemplates::BuiltInFactories() {
    // Kinds not listed here, such as Common and Change, are built as a plain Character.
    return {{Character::Kind::Tower, &Tower::Create},
            {Character::Kind::Spirit, &CharacterSpirit::Create},
            {Character::Kind::TeleportSkill, &CharacterTeleportSkill::Create}};
}

void UnitTemplates::Reset() {
    // Only the descriptions go. Class factories stay, and so do the registered builders, which
    // return null until a template they can find is stored again.
    Read().clear();
}

void UnitTemplates::SetClassFactory(Character::Kind kind, ClassFactory factory) {
    // An empty factory restores the built-in one. For a kind without a built-in, an empty entry is
    // stored, which Build treats like no entry.
    if (!factory) {
        const auto builtIn = BuiltInFactories();
        auto found = builtIn.find(kind);
        factory = found != builtIn.end() ? found->second : nullptr;
    }
    Factories()[kind] = std::move(factory);
}

// An unknown name gets the default template; the result is null only when that is absent too.
const UnitTemplate* UnitTemplates::Find(const std::string& resName) {
    auto& read = Read();
    auto found = read.find(resName);
    if (found == read.end())
        found = read.find("default");
    return found == read.end() ? nullptr : &found->second;
}

int UnitTemplates::Register(const std::filesystem::path& folder) {
    json base = json::object();
    {
        std::ifstream in(folder / defaultFile);
        // With exceptions turned off, malformed text parses to a discarded value, which is not an
        // object, so missing and broken files share the error branch. The base then stays empty
        // and each unit file must be complete by itself.
        json parsed = in ? json::parse(in, nullptr, false) : json();
        if (parsed.is_object())
            base = std::move(parsed);
        else
            engine::Log::Error("Unit templates: {} is missing or broken", (folder / defaultFile).string());
    }
    int count = 0;
    TemplateDescriptions::ForEachFile(
        folder, "unit", [&](const std::filesystem::path& file, const json& description) {
            json merged = base;
            // The patch replaces single keys, also inside nested objects: over a base attack with
            // delay 0.2 and duration 0.5, a unit giving only delay 0.3 keeps the duration 0.5.
            // Arrays are replaced whole, and a null removes the key. The default file is the base
            // already and needs no patch.
            if (file.filename() != defaultFile)
                merged.merge_patch(description);
            std::string error;
            std::optional<UnitTemplate> read = UnitTemplate::FromJson(merged, error);
            if (!read) {
                engine::Log::Error("Unit template {} refused: {}", file.string(), error);
                return;
            }
            RegisterTemplate(*read);
            ++count;
        });
    // This must come after the files, because it fills in only names that have no template yet.
    count += RegisterTableNames();
    return count;
}

int UnitTemplates::RegisterTableNames() {
    // Find falls back to this same entry, so null here means there is nothing to copy from and no
    // table name can be registered.
    const UnitTemplate* base = Find("default");
    if (!base)
        return 0;
    std::vector<std::string> names;
    if (Hero* heroes = TableLookup::Chart<Hero>()) {
        for (const HeroInfo& row : heroes->rows)
            names.push_back(row.res_name);
    }
    if (Enemy* enemies = TableLookup::Chart<Enemy>()) {
        for (const EnemyInfo& row : enemies->rows)
            names.push_back(row.res_name);
    }
    int count = 0;
    const UnitTemplate fallback = *base;
    for (const std::string& name : names) {
        // Looking into the stored templates also catches repeats: a name used by several rows is
        // registered and counted once.
        if (name.empty() || Read().count(name) || !ResourceName::IsSafe(name))
            continue;
        UnitTemplate named = fallback;
        named.name = name;
        named.skeletonPath = "Character/" + name;
        RegisterTemplate(named);
        ++count;
    }
    return count;
}

void UnitTemplates::RegisterTemplate(const UnitTemplate& unitTemplate) {
    Read()[unitTemplate.name] = unitTemplate;
    const std::string name = unitTemplate.name;
    // The builder captures the name, not the template, so storing a new template under that name
    // changes later builds without registering again.
    auto builder = [name](engine::GameObject* parent) -> engine::GameObject* {
        const UnitTemplate* found = Find(name);
        return found ? Build(*found, parent) : nullptr;
    };
    engine::Templates::Register(std::string(prePath) + "Player/" + name, builder);
    engine::Templates::Register(std::string(prePath) + "Enemy/" + name, builder);
}

engine::GameObject* UnitTemplates::Build(const UnitTemplate& unitTemplate, engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create(unitTemplate.name, parent);
    auto factory = Factories().find(unitTemplate.kind);
    // The component must exist before anything else is added, since the parts below take the unit
    // pointer or are stored in it.
    Character* unit = factory != Factories().end() && factory->second
                          ? factory->second(*root)
                          : root->AddComponent<Character>(unitTemplate.kind);
    // A factory may fail; the root made for it is then destroyed so that no empty object stays
    // under the parent.
    if (!unit) {
        engine::GameObject::Destroy(root);
        return nullptr;
    }
    unit->move = root->AddComponent<CharacterMove>(unit);
    unit->hp = root->AddComponent<HPObject>();
    root->AddComponent<UnitFigure>(unit);

    auto* skeleton = engine::GameObject::Create("skeleton", root)->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(SkeletonOf(unitTemplate));
    skeleton->SetStartingAnimation(unitTemplate.idleAniKey, true);
    // Initialization comes last, once the skeleton data and the looping idle animation are set.
    skeleton->Initialize(true);
    unit->skeletonAnimation = skeleton;
    unit->rendererList.push_back(skeleton);
    for (const std::string& sprite : unitTemplate.renderers) {
        auto* renderer = engine::GameObject::Create(sprite, root)->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        unit->rendererList.push_back(renderer);
    }
    if (!unitTemplate.shadow.empty()) {
        // Unlike the other sprites, the shadow is kept out of the renderer list and starts hidden,
        // so it has to be switched on separately.
        unit->shadow = engine::GameObject::Create("shadow", root)->AddComponent<engine::SpriteRenderer>();
        unit->shadow->SetSprite(unitTemplate.shadow);
        unit->shadow->gameObject()->SetActive(false);
    }
    BuildEquipmentViews(*unit, *root);
    engine::GameObject* point = engine::GameObject::Create("damagePoint", root);
    point->transform()->SetLocalPosition(unitTemplate.damagePoint);
    unit->damagePoint = point->transform();
    unit->defaultDirectionLeft = unitTemplate.defaultDirectionLeft;
    unit->idleAniKey = unitTemplate.idleAniKey;
    unit->moveAniKey = unitTemplate.moveAniKey;
    unit->deadAniKey = unitTemplate.deadAniKey;
    // Both attacks get this unit as their owner, a plain pointer that is set anew for each unit
    // built.
    ApplyLook(unit->normalAttack, unitTemplate.normalAttack, *unit);
    ApplyLook(unit->skillAttack, unitTemplate.skillAttack, *unit);
    return root;
}
