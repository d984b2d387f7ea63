// The player's options.
#include "core/OptionManager.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/JsonFile.h"
#include "engine/JsonMembers.h"
#include "engine/Paths.h"
#include "engine/Settings.h"

// Keeps options both as persisted settings and as floats in memory, with the persisted side
// winning at start-up. The defaults read when the template is instantiated feed Init, which fills
// the gaps in the store and then loads the map. Get answers from that map, while Set writes the
// store first and then the map.
void OptionManager::Awake() {
    Singleton::Awake();
    Init();
}

void OptionManager::Init() {
    if (isInit)
        return;
    isInit = true;
    for (const DefaultSetting& setting : defaultSettings) {
        const std::string key = EnumNames::ToString(setting.type);
        const bool numeric = setting.floatVal > 0.0f;
        if (!engine::Settings::HasKey(key)) {
            if (numeric) {
                engine::Settings::SetFloat(key, setting.floatVal);
            } else {
                engine::Settings::SetInt(key, setting.boolVal ? 1 : 0);
            }
        }
        // Reads back the store, not the default, so a player's choice survives: boolVal true with
        // a stored 0 gives 0.0, while an absent key with floatVal 0.8 is stored and read as 0.8.
        options[setting.type] =
            numeric ? engine::Settings::GetFloat(key) : (engine::Settings::GetInt(key) == 1 ? 1.0f : 0.0f);
    }
}

bool OptionManager::Get(Type type) {
    Init();
    auto found = options.find(type);
    return found != options.end() && found->second == 1.0f;
}

// Does not need Init first: the stored key makes a later Init skip the default and load this
// value.
void OptionManager::Set(Type type, bool on) {
    engine::Settings::SetInt(EnumNames::ToString(type), on ? 1 : 0);
    auto found = options.find(type);
    if (found != options.end())
        found->second = on ? 1.0f : 0.0f;
}

std::vector<OptionManager::DefaultSetting> OptionManager::LoadDefaults(const std::filesystem::path& file) {
    std::vector<DefaultSetting> defaults;
    std::string error;
    // A failed read becomes a null document, so the check below handles it together with a file
    // that lacks the list.
    const nlohmann::json json = engine::JsonFile::Read(file, &error).value_or(nlohmann::json());
    const engine::JsonMembers members(json, file.filename().string());
    if (!members.Has("defaultSettings")) {
        engine::Log::Error("OptionManager: no option defaults in {} {}", file.string(), error);
        return defaults;
    }
    for (const auto& entry : members.Array("defaultSettings")) {
        if (!entry.is_object())
            continue;
        const engine::JsonMembers option(entry, members.Where("defaultSettings"));
        DefaultSetting setting;
        setting.type = EnumNames::Parse<Type>(option.String("type"));
        if (setting.type == Type::NONE) {
            engine::Log::Warning("OptionManager: unknown option \"{}\" in {}", option.String("type"),
                                 file.string());
            continue;
        }
        setting.boolVal = option.Bool("boolVal", false);
        setting.floatVal = option.Float("floatVal", 0.0f);
        defaults.push_back(setting);
    }
    return defaults;
}

void OptionManager::RegisterTemplate() {
    // The file is read on each instantiation, not at registration.
    engine::Templates::Register("Prefabs/OptionManager", [](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create("OptionManager", parent);
        object->AddComponent<OptionManager>()->defaultSettings =
            LoadDefaults(engine::Paths::ContentDir() / "config" / "options.json");
        return object;
    });
}
