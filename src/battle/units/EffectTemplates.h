// The effect templates of content/effects: each file describes one effect (its pool, class, timing,
// look and colours) or the manager's preloads and buff auras, registered as engine templates by key.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

class EffectTemplates {
public:
    static constexpr const char* managerFile = "EffectManager.json";

    // Registers every effect of the folder and the manager's template; a broken file is logged and
    // skipped. Returns the number of effects registered.
    static int Register(const std::filesystem::path& folder);
    // Registers one effect described by the JSON object; false (logged) when it is unusable.
    static bool RegisterEffect(const nlohmann::json& description);
    // Registers the manager's template ("Prefabs/EffectManager") with its preloads and auras.
    static void RegisterManager(const nlohmann::json& description);
};
