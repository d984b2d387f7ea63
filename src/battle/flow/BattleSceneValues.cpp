// Reading the battle scene's values.
#include "battle/flow/BattleSceneValues.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

void Note(std::string& error, const std::string& key) {
    error += (error.empty() ? "" : ", ") + key + " has the wrong kind";
}

template <typename T>
void Read(const nlohmann::json& description, const char* key, T& target, std::string& error) {
    auto found = description.find(key);
    if (found == description.end())
        return;
    try {
        target = found->get<T>();
    } catch (const nlohmann::json::exception&) {
        Note(error, key);
    }
}

void ReadVector(const nlohmann::json& description, const char* key, engine::Vector3& target,
                std::string& error) {
    auto found = description.find(key);
    if (found == description.end())
        return;
    if (!found->is_array() || found->size() < 2 || found->size() > 3) {
        Note(error, key);
        return;
    }
    for (const auto& item : *found) {
        if (!item.is_number()) {
            Note(error, key);
            return;
        }
    }
    target.x = (*found)[0].get<float>();
    target.y = (*found)[1].get<float>();
    if (found->size() > 2)
        target.z = (*found)[2].get<float>();  // two entries keep the default z
}

}  // namespace

std::filesystem::path BattleSceneValues::DefaultPath() {
    return engine::Paths::ContentDir() / "config" / fileName;
}

std::optional<BattleSceneValues> BattleSceneValues::Load(const std::filesystem::path& file,
                                                         std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + " cannot be read";
        return std::nullopt;
    }
    nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
    if (description.is_discarded() || !description.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    return FromJson(description, error);
}

BattleSceneValues BattleSceneValues::FromJson(const nlohmann::json& description, std::string& error) {
    BattleSceneValues values;
    if (!description.is_object()) {
        error = "the description is not an object";
        return values;
    }
    if (auto extra = description.find("extraAttack"); extra != description.end()) {
        if (extra->is_object()) {
            Read(*extra, "bulletPath", values.extraAttackBulletPath, error);
            ReadVector(*extra, "bulletOffset", values.extraAttackBulletOffset, error);
            Read(*extra, "hitEffectPath", values.extraAttackHitEffectPath, error);
        } else {
            Note(error, "extraAttack");
        }
    }
    Read(description, "hpLineTemplate", values.hpLineTemplate, error);
    ReadVector(description, "hpLineSize", values.hpLineSize, error);
    Read(description, "doppleName", values.doppleName, error);
    Read(description, "deployCount", values.deployCount, error);
    return values;
}

const BattleSceneValues& BattleSceneValues::Shared() {
    static const BattleSceneValues shared = [] {
        std::string error;
        std::optional<BattleSceneValues> loaded = Load(DefaultPath(), error);
        if (!loaded) {
            engine::Log::Warning("Battle scene values: {}; the built-in values hold", error);
            return BattleSceneValues{};
        }
        if (!error.empty())
            engine::Log::Warning("Battle scene values: {}", error);
        return *loaded;
    }();
    return shared;
}
