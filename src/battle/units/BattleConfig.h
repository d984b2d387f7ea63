// The battle scene's values that are configuration, not code: the units' base move speed, the size of
// a unit by grade, the HP-bar colours and the buff kinds that count as a stun (content/config/battle.json).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/units/Character.h"
#include "data/tables/BuffType.h"
#include "engine/Math.h"

struct BattleConfig {
    static constexpr const char* fileName = "battle.json";

    float characterDefaultSpeed = 1.5f;
    std::vector<float> gradeScales{1.0f};
    engine::Color hpColorPlayer{0.25f, 0.82f, 0.29f, 1.0f};
    engine::Color hpColorEnemy{0.88f, 0.27f, 0.23f, 1.0f};
    std::vector<BuffType> stunBuffTypes{BuffType::Sleep, BuffType::Freeze, BuffType::Stun,
                                        BuffType::Petrifaction, BuffType::Polymorph};

    // content/config/battle.json under the content folder.
    static std::filesystem::path DefaultPath();
    // Reads a file; none (with the reason in error) when it is missing or broken.
    static std::optional<BattleConfig> Load(const std::filesystem::path& file, std::string& error);
    // Reads a parsed description; a value of the wrong kind keeps its default and is named in error.
    static BattleConfig FromJson(const nlohmann::json& description, std::string& error);
    // The values of the default file, read once; the built-in defaults (logged) when it cannot be read.
    static const BattleConfig& Shared();

    // (s, s, 1) with s the entry grade - 1, clamped into the list (1 for an empty list).
    engine::Vector3 GradeScale(int grade) const;
    // The player colour for PLAYER, the enemy colour for any other side.
    engine::Color HPColor(Character::Side side) const;
};
