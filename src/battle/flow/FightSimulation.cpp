// Building, running and reporting a fight without a player.
#include "battle/flow/FightSimulation.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/flow/BattleManager.h"
#include "battle/flow/UIManager.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/EffectManager.h"
#include "battle/units/EffectTemplates.h"
#include "battle/units/HPObject.h"
#include "battle/units/PathGrid.h"
#include "battle/units/ProjectileTemplates.h"
#include "battle/units/UnitTemplates.h"
#include "data/DataManager.h"
#include "data/tables/Battle.h"
#include "data/tables/Equip.h"
#include "data/tables/Spirit.h"
#include "data/tables/TableLookup.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

// Plays one battle from a scenario without a player and reports how it went. Build loads the
// tables, templates and map and places the units; Watch hooks the HP of heroes and enemies, and
// those callbacks feed the counters that Result copies out. Start begins the fight and lets the
// spirit cast from a frame hook, and the caller steps the world until Finished answers true. The
// calls must come in the order Build, a world step, Start, further steps, Result, as in
// RunHeadless. A setup step that fails answers false or nothing, and its message goes out through
// the error argument.
const char* SideName(Character::Side side) {
    switch (side) {
        case Character::Side::PLAYER:
            return "PLAYER";
        case Character::Side::ENEMY:
            return "ENEMY";
        default:
            return "NONE";
    }
}

// One unit of a scenario: {"id", "level", "grade", "cell": [x, y]}; throws on a broken entry.
FightSimulation::Scenario::Hero ReadUnit(const nlohmann::json& entry) {
    // The id and both cell coordinates are required, while a missing level or grade keeps the
    // struct's default. A value of the wrong type throws as well, and FromJson turns either
    // exception into an error message.
    FightSimulation::Scenario::Hero unit;
    unit.id = entry.at("id").get<int>();
    unit.level = entry.value("level", unit.level);
    unit.grade = entry.value("grade", unit.grade);
    const nlohmann::json& cell = entry.at("cell");
    unit.x = cell.at(0).get<int>();
    unit.y = cell.at(1).get<int>();
    return unit;
}

}  // namespace

// ---- Scenario ----

std::filesystem::path FightSimulation::Scenario::DefaultPath() {
    return engine::Paths::ContentDir() / "config" / scenarioFile;
}

std::optional<FightSimulation::Scenario> FightSimulation::Scenario::Load(const std::filesystem::path& file,
                                                                         std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + " cannot be read";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value and is
    // tested for below. FromJson's catch block would not cover a throw from here.
    nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
    if (description.is_discarded()) {
        error = file.string() + " is not JSON";
        return std::nullopt;
    }
    return FromJson(description, error);
}

std::optional<FightSimulation::Scenario> FightSimulation::Scenario::FromJson(
    const nlohmann::json& description, std::string& error) {
    if (!description.is_object()) {
        error = "the scenario is not an object";
        return std::nullopt;
    }
    Scenario scenario;
    try {
        scenario.map = description.value("map", scenario.map);
        scenario.timeLimit = description.value("timeLimit", scenario.timeLimit);
        if (auto battle = description.find("battle"); battle != description.end()) {
            // A battle block without a type counts as Easy, but a name that is present and unknown
            // fails the load instead of falling back to a default.
            const std::string type = battle->value("battleType", std::string("Easy"));
            std::optional<BattleType> parsed = EnumNames::TryParse<BattleType>(type);
            if (!parsed) {
                error = "unknown battle type \"" + type + "\"";
                return std::nullopt;
            }
            scenario.battleType = *parsed;
            scenario.chapter = battle->value("chapter", scenario.chapter);
            scenario.stage = battle->value("stage", scenario.stage);
            scenario.round = battle->value("round", scenario.round);
        }
        // A spirit block must carry an id. Skills left out get attack ID 0, and casting is
        // automatic unless the block turns it off.
        if (auto spirit = description.find("spirit"); spirit != description.end()) {
            scenario.spirit.id = spirit->at("id").get<int>();
            scenario.spirit.level = spirit->value("level", scenario.spirit.level);
            scenario.spirit.activeAttackId = spirit->value("active", 0);
            scenario.spirit.passive1AttackId = spirit->value("passive1", 0);
            scenario.spirit.passive2AttackId = spirit->value("passive2", 0);
            scenario.spirit.autoSkill = spirit->value("autoSkill", true);
        }
        // A missing list reads as an empty array. That is an error for heroes, checked below, but
        // for enemies it makes PlaceEnemies take them from the Battle table.
        for (const nlohmann::json& entry : description.value("heroes", nlohmann::json::array()))
            scenario.heroes.push_back(ReadUnit(entry));
        for (const nlohmann::json& entry : description.value("enemies", nlohmann::json::array()))
            scenario.enemies.push_back(ReadUnit(entry));
    } catch (const nlohmann::json::exception& broken) {
        error = std::string("the scenario is broken: ") + broken.what();
        return std::nullopt;
    }
    if (scenario.heroes.empty()) {
        error = "the scenario has no heroes";
        return std::nullopt;
    }
    // The negated test also refuses NaN, which a plain "<= 0" would let through. Finished compares
    // the elapsed time with this limit, and a comparison with NaN never becomes true.
    if (!(scenario.timeLimit > 0)) {
        error = "the time limit must be above 0";
        return std::nullopt;
    }
    return scenario;
}

// ---- Outcome ----

std::string FightSimulation::Outcome::ToText() const {
    std::string text = fmt::format(
        "winner: {}\ntime: {:.2f} s ({} frames)\nhits: {} (damage taken: players {}, "
        "enemies {})\nshots: {}\neffects: {} (floating numbers: {})\ndeaths: {}\nspirit skills: {}\n"
        "survivors: {}\n",
        SideName(winner), seconds, frames, hits, damageToPlayers, damageToEnemies, shots, effects, numbers,
        deaths, spiritSkills, survivors.size());
    for (const Survivor& unit : survivors)
        text += fmt::format("  {} {} {}/{}\n", SideName(unit.side), unit.name, unit.hp, unit.maxHp);
    return text;
}

// ---- Building ----

FightSimulation::FightSimulation(Scenario scenario) : scenario_(std::move(scenario)) {}

// Needs the world that holds the units to be current still, so a simulation has to be destroyed
// before its world. With no world there is no hook or object left to remove here.
FightSimulation::~FightSimulation() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world)
        return;
    // The hook calls into this object, so it must be gone before the members are. An ID of 0 means
    // Start added none.
    if (castHook_ != 0)
        world->RemoveFrameHook(castHook_);
    // The units point into this simulation's tables: they go before the tables do.
    if (engine::GameObject* root = rootRef_.get()) {
        engine::GameObject::Destroy(root);
        // Flushing completes the destruction now; otherwise the units could still be waiting for
        // it when the tables are freed.
        world->FlushDestroyed();
    }
}

// The store belongs to this simulation and must outlive the units, because records such as the
// spirit's keep pointers to table rows.
bool FightSimulation::LoadTables(std::string& error) {
    store_ = std::make_unique<DataManager>();
    return store_->LoadChartFolder(engine::Paths::ContentDir() / "tables", error);
}

bool FightSimulation::Build(std::string& error) {
    // Tables come first because the placing steps at the end look up their rows in them.
    if (!LoadTables(error))
        return false;
    const std::filesystem::path content = engine::Paths::ContentDir();
    EffectTemplates::Register(content / "effects");
    ProjectileTemplates::Register(content / "projectiles");
    // Makes spirit templates produce a CharacterSpirit, the component PlaceSpirit asks the new
    // object for.
    UnitTemplates::SetClassFactory(Character::Kind::Spirit, &CharacterSpirit::Create);
    UnitTemplates::Register(UnitTemplates::DefaultFolder());

    // A map of content/maps by name, or a map file by its path.
    const bool isFile = std::filesystem::path(scenario_.map).extension() == ".json";
    // "arena" is looked up through PathOf, while "maps/arena.json" is opened as it stands because
    // of its extension.
    std::optional<BattleMap> loaded =
        BattleMap::Load(isFile ? scenario_.map : BattleMap::PathOf(scenario_.map), error);
    if (!loaded)
        return false;
    map_ = std::move(*loaded);

    // The battle manager sits on this root, and the map and the spirit are created under it, so
    // the destructor can take them down with one Destroy.
    root_ = engine::GameObject::Create("FightSimulation");
    rootRef_ = engine::ObjectRef<engine::GameObject>(root_);
    battle_ = root_->AddComponent<BattleManager>();
    EffectManager::Instance();  // the battle scene's effect pools
    battle_->currentDungeonType = DungeonType::Stage;
    battle_->currentBattleType = scenario_.battleType;
    battle_->currentChapter = scenario_.chapter;
    battle_->currentStage = scenario_.stage;
    battle_->currentRound = scenario_.round;
    const BattleMap::Placed placed = map_.Place(root_);
    // The placing steps use the field without testing it for null, so a map lacking either grid
    // has to stop here.
    if (!placed.battleGrid || !placed.deployGrid) {
        error = "the map \"" + scenario_.map + "\" has no field or bench";
        return false;
    }
    battle_->SetGrids(placed.battleGrid, placed.deployGrid);
    placed.battleGrid->ShowDeploy(map_.field.deployLines);
    placed.deployGrid->ShowDeploy(2);
    screen_ = UIManager::Instance();
    // The chain stops at the first failure, so error keeps the message of the step that failed.
    return PlaceHeroes(error) && PlaceEnemies(error) && PlaceSpirit(error);
}

bool FightSimulation::PlaceSpirit(std::string& error) {
    const Scenario::Spirit& wanted = scenario_.spirit;
    // An ID of 0 or below means the scenario wants no spirit, which counts as success.
    if (wanted.id <= 0)
        return true;
    ::Spirit* spirits = TableLookup::Chart<::Spirit>();
    const SpiritInfo* row =
        spirits ? TableLookup::First(spirits->rows,
                                     [&](const SpiritInfo& info) { return info.spirit_id == wanted.id; })
                : nullptr;
    if (!row) {
        error = fmt::format("no Spirit row {}", wanted.id);
        return false;
    }
    // The template key is the common prefix, the player folder and the row's resource name.
    const std::string key = std::string(UnitTemplates::prePath) + "Player/" + row->res_name;
    engine::GameObject* object = engine::Templates::Instantiate(key, root_);
    spirit_ = object ? object->GetComponent<CharacterSpirit>() : nullptr;
    // Covers both a template that could not be instantiated and one whose object lacks the
    // CharacterSpirit component.
    if (!spirit_) {
        error = "the spirit template \"" + key + "\" makes no spirit";
        return false;
    }
    // Beside the field, below its first row, where the spirit floats in the battle scene.
    spirit_->SetPosition(battle_->BattleGrid()->GetNode(1, 1)->worldPosition +
                         engine::Vector3(-1.0f, -0.5f, 0.0f));
    SpiritListData record;
    record.id = wanted.id;
    // Points into the table instead of copying the row, so the store has to stay loaded while the
    // spirit exists.
    record.info = row;
    record.level = wanted.level;
    record.activeAttackId = wanted.activeAttackId;
    record.passive1AttackId = wanted.passive1AttackId;
    record.passive2AttackId = wanted.passive2AttackId;
    record.isEquip = true;
    spirit_->SetData(record);
    // The battle receives the spirit only once its record is set.
    battle_->SetSpirit(spirit_);
    return true;
}

// Runs once from Start and then from the frame hook. It does nothing without a spirit, with
// automatic casting off, outside a fight, or when the active skill has no info, which leaves
// nothing to cast.
void FightSimulation::CastWhenReady() {
    if (!spirit_ || !scenario_.spirit.autoSkill || !battle_->isBattle() || !spirit_->active->info)
        return;
    // The cooldown is read from the screen; while it is above 0, the cast waits for a later frame.
    if (screen_ && screen_->skillCurrentCool > 0)
        return;
    // Counts the casts asked for, before DoSkill runs and whatever comes of it.
    ++spiritSkills_;
    spirit_->DoSkill();
}

bool FightSimulation::PlaceHeroes(std::string& error) {
    PathGrid* field = battle_->BattleGrid();
    for (const Scenario::Hero& hero : scenario_.heroes) {
        Node* cell = field->GetNode(hero.x, hero.y);
        // One unusable cell fails the whole build, so a fight never starts with part of the listed
        // heroes.
        if (!cell || !cell->isWalkable()) {
            error = fmt::format("hero {} has no free cell at ({}, {})", hero.id, hero.x, hero.y);
            return false;
        }
        auto record =
            std::make_shared<Character::Data>(hero.id, hero.level, hero.grade, Character::Side::PLAYER);
        Character* unit = battle_->DeployCharacter(record, *cell, false);
        if (!unit) {
            error = fmt::format("hero {} could not be made (\"{}\")", hero.id, record->GetPath());
            return false;
        }
        Watch(*unit);
    }
    return true;
}

bool FightSimulation::PlaceEnemies(std::string& error) {
    // Enemies listed in the scenario replace those of the round entirely; the Battle table is not
    // consulted then.
    if (!scenario_.enemies.empty())
        return PlaceListedEnemies(error);
    Battle* rounds = TableLookup::Chart<Battle>();
    const BattleInfo* row = nullptr;
    if (rounds) {
        // All five keys must match. The dungeon type is fixed to Stage, the same one Build gives
        // the battle manager.
        row = TableLookup::First(rounds->rows, [&](const BattleInfo& info) {
            return info.dungeon_type == DungeonType::Stage && info.battle_type == scenario_.battleType &&
                   info.chapter == scenario_.chapter && info.stage == scenario_.stage &&
                   info.round == scenario_.round;
        });
    }
    if (!row) {
        error = fmt::format("no Battle row for chapter {} stage {} round {}", scenario_.chapter,
                            scenario_.stage, scenario_.round);
        return false;
    }
    PathGrid* field = battle_->BattleGrid();
    for (const StageInfo::UnitData& enemy : row->GetEnemyDatas()) {
        Character::DataPtr record = BattleManager::EnemyRecord(enemy);
        // The table counts enemy rows from beyond the deploy lines: with 4 deploy lines, a startY
        // of 1 lands on row 5.
        Node* cell = field->GetNode(enemy.startX, map_.field.deployLines + enemy.startY);
        // An enemy from the table without a cell is passed over, as is one that cannot be made
        // below. Listed enemies fail the build in both cases.
        if (!cell)
            continue;
        if (Character* unit = battle_->DeployCharacter(record, *cell, true))
            Watch(*unit);
    }
    return true;
}

bool FightSimulation::PlaceListedEnemies(std::string& error) {
    PathGrid* field = battle_->BattleGrid();
    for (const Scenario::Hero& enemy : scenario_.enemies) {
        // Listed enemies give plain field coordinates, as heroes do, with no shift by the deploy
        // lines.
        Node* cell = field->GetNode(enemy.x, enemy.y);
        if (!cell || !cell->isWalkable()) {
            error = fmt::format("enemy {} has no free cell at ({}, {})", enemy.id, enemy.x, enemy.y);
            return false;
        }
        auto record = Character::Data::RoundEnemy(enemy.id, enemy.grade, {});
        // RoundEnemy is given only the ID and grade here, so the scenario's level is written in
        // before the unit is deployed.
        record->level = enemy.level;
        Character* unit = battle_->DeployCharacter(record, *cell, true);
        if (!unit) {
            error = fmt::format("enemy {} could not be made (\"{}\")", enemy.id, record->GetPath());
            return false;
        }
        Watch(*unit);
    }
    return true;
}

void FightSimulation::Watch(Character& unit) {
    // Listed before the HP test, so a unit without an HP object can still appear among the
    // survivors, though its damage is not counted.
    units_.push_back(&unit);
    if (!unit.hp)
        return;
    const Character::Side side = unit.side;
    // The last HP seen has to persist between calls of the callback, so it lives in shared storage
    // that the lambda holds.
    auto last = std::make_shared<int>(unit.hp->currentHP());
    // The units may outlive the simulation (they belong to the world): its counters only while it lives.
    std::weak_ptr<bool> alive = alive_;
    unit.hp->SetCallback([this, side, last, alive](int current, int) {
        if (alive.expired())
            return;
        // Only drops count: going from 100 to 70 adds one hit and 30 damage, and healing back to
        // 90 just moves the stored value. A death is counted on the step from above 0 to 0 or
        // below, so later drops of a fallen unit do not count it again.
        if (current < *last) {
            ++hits_;
            (side == Character::Side::PLAYER ? damageToPlayers_ : damageToEnemies_) += *last - current;
            if (current <= 0 && *last > 0)
                ++deaths_;
        }
        *last = current;
    });
}

// ---- Running ----

bool FightSimulation::Start() {
    // The fight alone: no snapshot, no resume file, no round loop around it.
    if (!battle_ || !battle_->StartFight())
        return false;
    // Set only after the battle accepted the fight. Time and frames are measured from here, which
    // keeps the steps spent on setup out of the report.
    started_ = true;
    startTime_ = engine::Time::time();
    startFrame_ = engine::Time::frameCount();
    if (spirit_ && scenario_.spirit.autoSkill) {
        // Tries a cast at once, so a ready skill does not wait for the first frame hook.
        CastWhenReady();
        castHook_ = engine::World::Current().AddFrameHook([this] { CastWhenReady(); });
    }
    return true;
}

bool FightSimulation::Finished() const {
    // Stays false before Start, so a loop waiting on this must not begin until Start has
    // succeeded.
    if (!started_)
        return false;
    // Ends on the battle's own result or on the limit: a fight started at 2 s with a limit of 60
    // is over at 62 s.
    return !battle_->isBattle() || engine::Time::time() - startTime_ >= scenario_.timeLimit;
}

FightSimulation::Outcome FightSimulation::Result() const {
    Outcome outcome;
    if (battle_) {
        // With neither a win nor a loss recorded, as when time runs out first, the winner keeps
        // the default of Outcome.
        if (battle_->lastResult == BattleManager::FightResult::Win)
            outcome.winner = Character::Side::PLAYER;
        else if (battle_->lastResult == BattleManager::FightResult::Lose)
            outcome.winner = Character::Side::ENEMY;
    }
    if (started_) {
        outcome.frames = engine::Time::frameCount() - startFrame_;
        outcome.seconds = engine::Time::time() - startTime_;
    }
    for (const Character* unit : units_) {
        // The list holds plain pointers, so the result has to be taken while the units still
        // exist. Dead units and those without data are left out.
        if (!unit->IsAlive() || !unit->data())
            continue;
        Outcome::Survivor survivor;
        survivor.name = unit->data()->resName;
        survivor.side = unit->side;
        survivor.hp = unit->CurrentHp();
        // Without an HP object the unit's own maximum stands in.
        survivor.maxHp = unit->hp ? unit->hp->maxHP() : unit->maxHp;
        outcome.survivors.push_back(survivor);
    }
    outcome.hits = hits_;
    outcome.damageToPlayers = damageToPlayers_;
    outcome.damageToEnemies = damageToEnemies_;
    outcome.deaths = deaths_;
    outcome.spiritSkills = spiritSkills_;
    // Shots, effects and numbers are tallied by the battle manager, while hits, damage and deaths
    // come from the Watch callbacks.
    outcome.shots = battle_ ? battle_->shotsFired : 0;
    outcome.effects = battle_ ? battle_->effectsPlayed : 0;
    outcome.numbers = battle_ ? battle_->numbersShown : 0;
    return outcome;
}

std::optional<FightSimulation::Outcome> FightSimulation::RunHeadless(const Scenario& scenario,
                                                                     std::uint32_t seed, std::string& error) {
    // Seeding comes before anything is built, so random draws made during setup follow the seed
    // too.
    engine::Random::Seed(seed);
    // Declared before the fight so that it is destroyed after it; the simulation's destructor
    // needs a current world.
    engine::World world;
    FightSimulation fight(scenario);
    if (!fight.Build(error))
        return std::nullopt;
    world.Step(engine::World::kFixedStep);  // units start their lives (Start hooks) before the fight
    if (!fight.Start()) {
        error = "a side has no unit to fight";
        return std::nullopt;
    }
    // Each step advances game time by the fixed amount, so the scenario's limit ends the loop even
    // if neither side wins.
    while (!fight.Finished())
        world.Step(engine::World::kFixedStep);
    return fight.Result();
}
