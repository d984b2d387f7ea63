// A battle scene as the game builds it, over the shipped game tables and a new player's tables (the
// tutorial skipped), in a private data folder; the popups record what the battle hands them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopups.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/UIManager.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/CoreWorldTest.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerTableHandlers.h"
#include "data/player/SpiritData.h"
#include "data/player/StageData.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "service/ServiceSeed.h"

namespace flow_test {

// What the battle asked of the popups; offers are shown (true) only when showOffers is set.
class RecordingPopups : public BattlePopups {
public:
    RecordingPopups() { BattlePopups::Set(this); }
    ~RecordingPopups() override { BattlePopups::Set(nullptr); }
    RecordingPopups(const RecordingPopups&) = delete;
    RecordingPopups& operator=(const RecordingPopups&) = delete;

    struct Result {
        bool isWin = false;
        int life = 0;
        std::vector<CostItem::Data> rewards;
        int retryCount = 0;
        // The resume file was still there when the result was handed over.
        bool recordLeft = false;
        // The player's gold at that moment.
        int gold = 0;
    };
    bool showOffers = false;
    std::vector<std::pair<RoundBonusType, int>> offers;
    std::vector<Result> results;
    int gameFastOffers = 0;

    bool OpenOffer(const Offer& offer) override {
        offers.emplace_back(offer.type, offer.tier);
        return showOffers;
    }
    void OpenResult(bool isWin, int life, const std::vector<CostItem::Data>& rewards,
                    int retryCount) override {
        DataManager* store = DataManager::Current();
        const CoinData* coins = store ? store->GetTable<CoinData>() : nullptr;
        results.push_back({isWin, life, rewards, retryCount,
                           DataHandler::ReadData("LastBattleData").has_value(),
                           coins ? coins->GetValue(ItemType::Gold) : 0});
    }
    void OpenGameFast() override { ++gameFastOffers; }
};

// An analytics event's own parameters, in order.
using Params = std::vector<std::pair<std::string, std::string>>;

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BattleSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(17);
        std::string error;
        ASSERT_TRUE(store.LoadChartFolder(engine::Paths::ContentDir() / "tables", error)) << error;
        for (const service::PlayerTableInfo& table :
             service::ServiceSeed::Load(engine::Paths::ContentDir() / "service").playerTables)
            ASSERT_TRUE(store.LoadTable(table.name, "")) << table.name;
        store.GetTable<MissionData>()->isSkipGuide = true;
        RegisterPlayerTableHandlers(store);
        BattleScene::RegisterTemplates();
        GameManager::RegisterTemplate();
        game = GameManager::Instance();
        engine::GameObject::DontDestroyOnLoad(TextManager::Instance()->gameObject());
    }
    void TearDown() override {
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }

    // A game table replaced by its shipped text with every `from` of each pair turned into its `to`.
    void PatchTable(const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string text = ReadText(engine::Paths::ContentDir() / "tables" / (name + ".json"));
        for (const auto& [from, to] : changes) {
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        }
        store.DeleteChart(name);
        ASSERT_TRUE(store.LoadChart(name, text));
    }
    void PatchTable(const std::string& name, const std::string& from, const std::string& to) {
        PatchTable(name, {{from, to}});
    }

    // Builds the Battle scene for the battle and runs until its set-up is done and the view is down (or the
    // set-up has failed).
    BattleManager* Enter(DungeonType type, int chapter, int stage, BattleType battleType = BattleType::Easy) {
        game->CurrentDungeonType = type;
        game->CurrentBattleType = battleType;
        game->CurrentChapter = chapter;
        game->CurrentStage = stage;
        BattleScene::Build();
        battle = BattleManager::Instance();
        screen = UIManager::Instance();
        battleRoot = engine::ObjectRef<engine::GameObject>(battle->gameObject());
        screenRoot = engine::ObjectRef<engine::GameObject>(screen->gameObject());
        // The set-up ends by lowering the view to the deploy position, which opens the round's offers.
        auto settled = [this] { return battle->isInitialized && !screen->isMovingView(); };
        for (int i = 0; i < 600 && !settled() && battle->setUpError.empty(); ++i)
            world.Step(engine::World::kFixedStep);
        return battle;
    }
    // Tears the scene down, so the next Enter builds a new one.
    void Leave() {
        // A scene switch may have taken them already.
        for (engine::ObjectRef<engine::GameObject>* root : {&battleRoot, &screenRoot}) {
            if (engine::GameObject* object = root->get())
                engine::GameObject::Destroy(object);
            *root = {};
        }
        world.FlushDestroyed();
        battle = nullptr;
        screen = nullptr;
    }

    // Every grade's bonus chance in the HeroRating table becomes `percent`.
    void SetRatingChance(int percent) {
        std::vector<std::pair<std::string, std::string>> changes;
        for (int shipped = 10; shipped <= 70; shipped += 10)
            changes.emplace_back("\"ratingup_inc\": {\"S\": \"" + std::to_string(shipped) + "\"}",
                                 "\"ratingup_inc\": {\"S\": \"x" + std::to_string(percent) + "\"}");
        // Marked first so that a value is not patched twice, then unmarked.
        changes.emplace_back("\"S\": \"x", "\"S\": \"");
        PatchTable("HeroRating", changes);
    }
    // A stage battle with the player's first spirit, its artifact buffs replaced by these.
    void EnterWithSpirit(const std::vector<std::pair<BuffType, float>>& buffs) {
        SpiritData* spirits = store.GetTable<SpiritData>();
        spirits->Charge(4001, 1);
        spirits->Equip(0, 4001);
        Enter(DungeonType::Stage, 1, 1);
        ASSERT_NE(battle->spirit, nullptr);
        battle->spirit->artifactBuffs.clear();
        for (const auto& [type, value] : buffs) {
            BuffInfo buff;
            buff.buff_type = type;
            buff.buff_val = value;
            battle->spirit->artifactBuffs.push_back(buff);
        }
    }
    // No heroes and no items on the deploy rows of either grid (the enemies stay).
    void ClearDeployRows() {
        for (PathGrid* grid : {&Field(), &Bench()}) {
            for (Node* cell : grid->nodeList()) {
                if (cell->gridY > grid->deployLineNum)
                    continue;
                cell->ClearBattleItem();
                if (cell->character() && cell->character()->side == Character::Side::PLAYER)
                    cell->ClearCharacter();
            }
        }
    }

    // Events go to the analytics file (the live profile sends them).
    void StartAnalytics() {
        game->serverType = GameManager::ServerType::Live;
        engine::GameObject::DontDestroyOnLoad(AnalyticsManager::Instance()->gameObject());
        Frames(1);
    }
    // The events of that name in the analytics file, each without the common player fields.
    std::vector<Params> Events(const std::string& name) {
        std::vector<Params> found;
        std::istringstream lines(ReadText(AnalyticsService::EventFile()));
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event["event"] != name)
                continue;
            Params params;
            const auto& list = event["params"];
            for (size_t i = AnalyticsManager::Instance()->CommonParams().size(); i < list.size(); ++i)
                params.emplace_back(list[i]["key"], list[i]["value"]);
            found.push_back(params);
        }
        return found;
    }

    void Frames(int n) { world.RunFrames(n); }
    // Runs frames for that many seconds of real time (game time follows the time scale).
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    PathGrid& Field() { return *battle->BattleGrid(); }
    PathGrid& Bench() { return *battle->DeployGrid(); }
    // A hero of the preset's kind on a field cell.
    Character* Hero(int x, int y, int id = 1001, int level = 1, int grade = 1) {
        auto record = std::make_shared<Character::Data>(id, level, grade);
        return battle->DeployCharacter(record, *Field().GetNode(x, y), false);
    }
    std::vector<Character*> Units(Character::Side side) {
        std::vector<Character*> units;
        for (Node* cell : Field().GetCharacterNodes(side)) {
            if (std::find(units.begin(), units.end(), cell->character()) == units.end())
                units.push_back(cell->character());
        }
        return units;
    }
    // Every unit of a side on the field dies (only while a fight runs).
    void KillAll(Character::Side side) {
        for (Character* unit : Units(side)) {
            if (unit->IsAlive() && unit->data() && unit->hp)
                unit->hp->Damage(1000000000);
        }
    }
    // Nobody on the field can die (or everyone can again): the fight lasts until something else ends it.
    void MakeEveryoneImmortal(bool immortal = true) {
        for (Character::Side side : {Character::Side::PLAYER, Character::Side::ENEMY}) {
            for (Character* unit : Units(side)) {
                if (unit->hp)
                    unit->hp->isInfinite = immortal;
            }
        }
    }
    CoinData& Coins() { return *store.GetTable<CoinData>(); }
    // The record as the resume file holds it, none without the file.
    std::optional<LastData> FileRecord() {
        std::optional<std::string> text = DataHandler::ReadData(LastData::fileName);
        return text ? LastData::Load(*text).record : std::nullopt;
    }

    core_test::PrivateDataFolder data;
    RecordingPopups popups;
    DataManager store;
    engine::World world;
    GameManager* game = nullptr;
    BattleManager* battle = nullptr;
    UIManager* screen = nullptr;
    engine::ObjectRef<engine::GameObject> battleRoot;
    engine::ObjectRef<engine::GameObject> screenRoot;
};

}  // namespace flow_test
