// The unit templates of content/units: by resource name, what the tables do not carry (the unit class,
// animation names and facing, renderers, shadow, damage point, the skeleton stand-in's asset, and the
// timing and look of both attacks), registered as engine templates under "Prefabs/Character/".
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/Character.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

// One unit template as read from its description.
struct UnitTemplate {
    // The timing and look of one attack (the attack's table row comes from the record).
    struct AttackLook {
        std::string aniKey;
        float delay = 0;
        float duration = 0;
        bool isTargetting = false;
        std::string bulletPath;
        engine::Vector3 bulletOffset;
        bool effectRotate = false;
        float effectDelay = 0;
        std::string effectPath;
        engine::Vector3 effectOffset;
        bool effectTarget = false;
        std::string hitEffectPath;
        std::string tileEffect;
    };

    std::string name;
    Character::Kind kind = Character::Kind::Common;
    bool defaultDirectionLeft = false;
    std::string idleAniKey = "idle";
    std::string moveAniKey = "move";
    std::string deadAniKey = "die";
    // Sprite renderers drawn above the skeleton, in sorting order.
    std::vector<std::string> renderers;
    // The shadow sprite; empty: no shadow.
    std::string shadow;
    engine::Vector3 damagePoint;
    AttackLook normalAttack;
    AttackLook skillAttack;
    // The skeleton stand-in's asset path and its description (skins, size, animation lengths).
    std::string skeletonPath;
    nlohmann::json skeleton = nlohmann::json::object();

    // Reads a description (already merged over the default one); none with the reason when unusable.
    static std::optional<UnitTemplate> FromJson(const nlohmann::json& description, std::string& error);
};

class UnitTemplates {
public:
    static constexpr const char* prePath = "Prefabs/Character/";
    static constexpr const char* defaultFile = "default.json";
    // Creates the unit component of a kind on the template's root object.
    using ClassFactory = std::function<Character*(engine::GameObject& root)>;

    // content/units under the content folder.
    static std::filesystem::path DefaultFolder();
    // Reads default.json and every other description of the folder merged over it, and registers each
    // under prePath + "Player/" + name and prePath + "Enemy/" + name (and the default under its own
    // name). Broken or unusable files are logged and skipped. Returns the number registered.
    static int Register(const std::filesystem::path& folder);
    // Registers the default template under every resource name of the loaded hero and enemy tables
    // that has no template of its own. Returns how many.
    static int RegisterTableNames();
    // Registers one template under both sides' keys.
    static void RegisterTemplate(const UnitTemplate& unitTemplate);
    // The template read for a resource name, else the default one; none before Register.
    static const UnitTemplate* Find(const std::string& resName);
    // The unit class of a kind. Tower, Spirit and TeleportSkill build their own classes unless replaced;
    // a null factory restores that; kinds without a factory build a plain Character of that kind.
    static void SetClassFactory(Character::Kind kind, ClassFactory factory);
    // Builds the unit object of a template under parent (the builder the registry runs).
    static engine::GameObject* Build(const UnitTemplate& unitTemplate, engine::GameObject* parent);
    // Forgets the templates read (tests).
    static void Reset();

private:
    static std::map<std::string, UnitTemplate>& Read();
    static std::map<Character::Kind, ClassFactory>& Factories();
    static std::map<Character::Kind, ClassFactory> BuiltInFactories();
};
