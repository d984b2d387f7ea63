// The battle scene's own values beside the shared unit configuration: the look of the equipment's
// extra shots, the HP-bar tick-line template and size, the doppelganger's resource name and the deploy
// limit a battle starts with (content/config/battle_scene.json).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

struct BattleSceneValues {
    static constexpr const char* fileName = "battle_scene.json";

    // The extra shot of an equipment option: a homing projectile with its launch offset.
    std::string extraAttackBulletPath = "arrow";
    engine::Vector3 extraAttackBulletOffset{0.0f, 0.5f, 0.0f};
    std::string extraAttackHitEffectPath;
    std::string hpLineTemplate;
    engine::Vector3 hpLineSize{0.02f, 1.0f, 1.0f};
    std::string doppleName = "doppleganger";
    int deployCount = 5;

    static std::filesystem::path DefaultPath();
    // Reads a file; none (with the reason in error) when it is missing or broken.
    static std::optional<BattleSceneValues> Load(const std::filesystem::path& file, std::string& error);
    // A value of the wrong kind keeps its default and is named in error.
    static BattleSceneValues FromJson(const nlohmann::json& description, std::string& error);
    // The default file's values, read once; the built-in defaults (logged) when it cannot be read.
    static const BattleSceneValues& Shared();
};
