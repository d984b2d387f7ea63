// The shot templates of content/projectiles: each file describes one shot (speed, lifetime, arc,
// collider size, hit rules, animations, complete delay), registered under "Prefabs/Battle/Projectile/".
#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

class ProjectileTemplates {
public:
    // Registers every shot of the folder; a broken file is logged and skipped. Returns how many.
    static int Register(const std::filesystem::path& folder);
    // Registers one shot described by the JSON object; false (logged) when it is unusable.
    static bool RegisterProjectile(const nlohmann::json& description);
};
