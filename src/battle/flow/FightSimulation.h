// A whole fight without a player: builds a battle world from a map, the game tables and a scenario
// (heroes on field cells against one round of a stage), runs it to the end and reports the outcome.
// Headless it steps fixed frames as fast as the machine goes, so the same seed gives the same outcome.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/units/BattleMap.h"
#include "battle/units/Character.h"
#include "data/tables/StageEnums.h"
#include "engine/Object.h"

class BattleManager;
class CharacterSpirit;
class DataManager;
class UIManager;

namespace engine {
class GameObject;
}

class FightSimulation {
public:
    static constexpr const char* scenarioFile = "sim_fight.json";

    struct Scenario {
        struct Hero {
            int id = 0;
            int level = 1;
            int grade = 1;
            int x = 1, y = 1;  // field cell (gridX, gridY)
        };
        // A map of content/maps by name, or the path of a map file (ending in .json).
        std::string map = "battle_default";
        BattleType battleType = BattleType::Easy;
        int chapter = 1;
        int stage = 1;
        int round = 1;
        std::vector<Hero> heroes;
        // Enemies on field cells (the same fields, Enemy ids); when given they replace the round's.
        std::vector<Hero> enemies;
        // The player's spirit (id 0: none): its level, its three attacks, and whether it casts its
        // skill whenever the skill button is ready.
        struct Spirit {
            int id = 0;
            int level = 1;
            int activeAttackId = 0;
            int passive1AttackId = 0;
            int passive2AttackId = 0;
            bool autoSkill = true;
        } spirit;
        // Seconds of game time after which the fight counts as undecided.
        float timeLimit = 180.0f;

        // content/config/sim_fight.json under the content folder.
        static std::filesystem::path DefaultPath();
        static std::optional<Scenario> Load(const std::filesystem::path& file, std::string& error);
        static std::optional<Scenario> FromJson(const nlohmann::json& description, std::string& error);
    };

    struct Outcome {
        struct Survivor {
            std::string name;
            Character::Side side = Character::Side::NONE;
            int hp = 0;
            int maxHp = 0;
            bool operator==(const Survivor&) const = default;
        };
        // NONE when the time limit ended the fight.
        Character::Side winner = Character::Side::NONE;
        int frames = 0;
        float seconds = 0;
        std::vector<Survivor> survivors;
        // HP losses of any unit (each hit that took HP), and their sum per side taken.
        int hits = 0;
        int damageToPlayers = 0;
        int damageToEnemies = 0;
        int deaths = 0;
        // Casts of the spirit's skill, and shots fired by anyone.
        int spiritSkills = 0;
        int shots = 0;
        // Pooled effects played (auras included) and floating numbers shown.
        int effects = 0;
        int numbers = 0;

        bool operator==(const Outcome&) const = default;
        // The outcome as lines of text for people.
        std::string ToText() const;
    };

    explicit FightSimulation(Scenario scenario);
    ~FightSimulation();
    FightSimulation(const FightSimulation&) = delete;
    FightSimulation& operator=(const FightSimulation&) = delete;

    // Builds into the current world: the game tables of the content folder, the effect, shot and unit
    // templates, the map, the battle controller and every unit. False with the reason when a part is
    // missing (no table, no map, no round row, a hero that cannot be placed).
    bool Build(std::string& error);
    // Starts the fight (and, with an automatic spirit, its first cast); false when a side is empty.
    bool Start();
    // The fight ended or its time ran out.
    bool Finished() const;
    // The state now (final once Finished).
    Outcome Result() const;

    BattleManager* battle() const { return battle_; }
    CharacterSpirit* spirit() const { return spirit_; }
    engine::GameObject* root() const { return root_; }

    // A new headless world, the shared random source seeded, the fight built, run to its end and torn
    // down; none with the reason when it cannot be built.
    static std::optional<Outcome> RunHeadless(const Scenario& scenario, std::uint32_t seed,
                                              std::string& error);

private:
    bool LoadTables(std::string& error);
    bool PlaceHeroes(std::string& error);
    bool PlaceEnemies(std::string& error);
    bool PlaceListedEnemies(std::string& error);
    bool PlaceSpirit(std::string& error);
    // Casts the spirit's skill when its button is ready (once per frame at most).
    void CastWhenReady();
    void Watch(Character& unit);

    Scenario scenario_;
    std::unique_ptr<DataManager> store_;
    BattleMap map_;
    engine::GameObject* root_ = nullptr;
    engine::ObjectRef<engine::GameObject> rootRef_;
    BattleManager* battle_ = nullptr;
    CharacterSpirit* spirit_ = nullptr;
    UIManager* screen_ = nullptr;
    int castHook_ = 0;
    int spiritSkills_ = 0;
    std::vector<Character*> units_;
    float startTime_ = 0;
    int startFrame_ = 0;
    bool started_ = false;
    int hits_ = 0;
    int damageToPlayers_ = 0;
    int damageToEnemies_ = 0;
    int deaths_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
