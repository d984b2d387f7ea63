// Playing a whole battle without a player.
#include "app/StagePlay.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/CoreScenes.h"
#include "app/GameLinks.h"
#include "base/EnumNames.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/DeployPolicy.h"
#include "battle/flow/PopupBattleResult.h"
#include "battle/flow/PopupDeal.h"
#include "battle/flow/PopupMerchant.h"
#include "battle/flow/PopupSmelt.h"
#include "battle/flow/StageRounds.h"
#include "battle/flow/UIManager.h"
#include "core/CustomSceneManager.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "service/ServiceSeed.h"

namespace app {

namespace {

// Frames a set-up may take before the battle counts as not built.
constexpr int kSetUpFrames = 60 * 30;
// Frames the result's exit may take to reach the lobby.
constexpr int kExitFrames = 60 * 10;

std::string RewardText(const CostItem::Data& reward) {
    return fmt::format("{} x{}", reward.GetLog(), reward.amount);
}

bool LoadPlayer(DataManager& store, const StagePlay::Options& options, std::string& error) {
    nlohmann::json rows = nlohmann::json::object();
    if (options.playerFile) {
        std::ifstream in(*options.playerFile);
        if (!in) {
            error = options.playerFile->string() + " cannot be read";
            return false;
        }
        // With exceptions turned off, malformed text comes back as a discarded value, so a syntax
        // error and a valid non-object such as [1] end in the same message.
        rows = nlohmann::json::parse(in, nullptr, false);
        if (rows.is_discarded() || !rows.is_object()) {
            error = options.playerFile->string() + " is not a JSON object of player tables";
            return false;
        }
    }
    const std::vector<std::string> names = StagePlay::PlayerTableNames();
    // All names are checked before the first table is loaded, so a misspelt name stops the run
    // with the store still untouched instead of being passed over.
    for (const auto& [name, row] : rows.items()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            error = "the player file names no player table \"" + name + "\"";
            return false;
        }
    }
    for (const std::string& name : names) {
        auto row = rows.find(name);
        // A row may be given as a string holding the stored text or as plain JSON, which is dumped
        // back to text: "{\"x\":1}" and {"x":1} both hand over {"x":1}. A table the file leaves
        // out gets empty text and so starts new.
        std::string text = row == rows.end()  ? std::string()
                           : row->is_string() ? row->get<std::string>()
                                              : row->dump();
        TableError tableError;
        // Tables the file does not name are loaded too. The first one refused ends the loading,
        // and its name goes into the error.
        if (!store.LoadTable(name, std::move(text), 0, &tableError)) {
            error = "player table " + name + ": " + tableError.ToString();
            return false;
        }
    }
    // Set after the tables are loaded, so it overrides whatever a given mission row held.
    if (MissionData* missions = store.GetTable<MissionData>())
        missions->isSkipGuide = true;
    return true;
}

// Answers the topmost open offer as a plain player does: the smelt's first item, no deal, the merchant
// closed, the reward popup closed. True when there was one to answer.
bool AnswerOffer() {
    // A call answers one popup at most. Run steps a frame after each answer, so stacked offers are
    // worked off from the top down over several frames.
    Popup* top = PopupManager::Instance()->GetCurrentPopup();
    if (!top)
        return false;
    if (auto* smelt = dynamic_cast<PopupSmelt*>(top)) {
        // The choice below between smelting and closing looks at currentRewardData and not at this
        // list, so a selection that did not take also ends in Close.
        if (!smelt->rewards.empty())
            smelt->SelectReward(smelt->rewards.front());
        // With nothing to choose the smelt is closed.
        if (smelt->currentRewardData)
            smelt->ClickSmelt();
        else
            smelt->Close();
    } else if (auto* deal = dynamic_cast<PopupDeal*>(top)) {
        deal->ClickNo();
    } else if (auto* merchant = dynamic_cast<PopupMerchant*>(top)) {
        merchant->Close();
    } else if (auto* reward = dynamic_cast<PopupReward*>(top)) {
        reward->Close();
    } else {
        // Any other popup is left alone and counts as nothing answered. Run then goes on stepping
        // frames, and OffersSettled holds back the deploy phase for as long as the popup is there.
        return false;
    }
    return true;
}

// Offers are shown and answered before the player deploys: the view is down, nothing is opening.
bool OffersSettled() {
    const PopupManager* popups = PopupManager::Instance();
    // Without a UIManager there is no view to wait for, so it counts as down; otherwise
    // verticalPos must have reached 1.
    const bool viewDown = !UIManager::HasInstance() || UIManager::Instance()->verticalPos >= 1.0f;
    return viewDown && popups->currentOpeningPopups.empty() && !popups->HasPopup();
}

// Run calls this before it loads the Battle scene, so the chosen type, difficulty, chapter and
// stage already stand in GameManager when the scene starts.
void StartManagers(const StagePlay::Options& options) {
    GameManager::RegisterTemplate();
    GameManager* game = GameManager::Instance();
    game->dateTime = engine::DateTime::Now();
    game->CurrentDungeonType = options.type;
    game->CurrentBattleType = options.difficulty;
    game->CurrentChapter = options.chapter;
    game->CurrentStage = options.stage;
    // The scene load that follows would otherwise destroy the text manager's object with the old
    // scene.
    if (TextManager* text = TextManager::Instance())
        engine::GameObject::DontDestroyOnLoad(text->gameObject());
    PopupManager::Instance();
    CustomSceneManager::Instance();
}

// The result popup's exit, once it is shown, ends the battle in the lobby.
template <typename Frame>
bool LeaveThroughTheResult(Frame& frame) {
    PopupManager* popups = PopupManager::Instance();
    CustomSceneManager* scenes = CustomSceneManager::Instance();
    // The popup may take some frames to appear and the scene some more to change, so the exit is
    // tried on each frame until the lobby is current, for at most 600 frames.
    for (int i = 0; i < kExitFrames && scenes->currentScene != CustomSceneManager::Scene::Main; ++i) {
        if (auto* result = popups->GetCurrentPopup<PopupBattleResult>())
            result->ClickExit();
        // Run passes its plain frame function here, not step, so the way out is neither counted in
        // the report nor shown to the frame hook.
        frame();
    }
    return scenes->currentScene == CustomSceneManager::Scene::Main;
}

}  // namespace

std::vector<std::string> StagePlay::PlayerTableNames() {
    std::vector<std::string> names;
    // The loop binds directly to a data member, so a seed returned by value lives until the loop
    // ends. Reaching the list through a function call on that temporary could leave the loop with
    // a dangling reference.
    for (const service::PlayerTableInfo& table :
         service::ServiceSeed::Load(engine::Paths::ContentDir() / "service").playerTables)
        names.push_back(table.name);
    return names;
}

std::optional<StagePlay::Report> StagePlay::Run(const Options& options, std::string& error,
                                                engine::Platform* window, const FrameHook& onFrame) {
    // Refused before anything is built, so a type without rounds costs no world and no table
    // loading.
    if (!StageRounds::IsBattleType(options.type)) {
        error = "the battle type " + EnumNames::ToString(options.type) + " has no rounds";
        return std::nullopt;
    }
    // Seeded before the game and the world are made, so random draws during loading and set-up
    // follow the seed as well as those in the fights.
    engine::Random::Seed(options.seed);
    // The composed game outlives the world, as it does in the game.
    auto game = std::make_unique<GameLinks>();
    std::optional<Report> result;
    {
        engine::World world;
        if (window) {
            window->Attach(world);
            world.SetRenderHook([&] { window->Present(world); });
        }
        GameLinks::RegisterContent();
        // The chart tables go into the store first, then the player's tables, and the managers
        // start after both, all ahead of the scene load. A failure at any stage returns none with
        // its reason.
        if (!game->Store().LoadChartFolder(engine::Paths::ContentDir() / "tables", error))
            return std::nullopt;
        if (!LoadPlayer(game->Store(), options, error))
            return std::nullopt;
        StartManagers(options);
        if (!engine::SceneManager::LoadSceneNow(CoreScenes::kBattle)) {
            error = "the Battle scene cannot be loaded";
            return std::nullopt;
        }
        BattleManager* battle = BattleManager::Instance();
        // Filled as the battle goes and moved into result only at the very end, so a failure on
        // the way returns none and not a half-filled report.
        Report report;
        report.battle = options;
        // Frames and seconds count from here, after the tables and the scene are loaded, so
        // loading adds nothing to them while the battle's own set-up does.
        const int startFrame = engine::Time::frameCount();
        const double startTime = engine::Time::timeAsDouble();
        // Advances the world by one fixed step. A window only adds waiting and event polling
        // before it; the step has the same length either way, so the pacing does not change how
        // much game time passes.
        auto frame = [&] {
            if (window) {
                window->WaitForNextFrame(60);
                window->PollEvents(world);
            }
            world.Step(engine::World::kFixedStep);
        };
        // A frame that counts: the totals are brought up to date before the hook runs, so the hook
        // sees figures that include the frame just played.
        auto step = [&] {
            frame();
            report.frames = engine::Time::frameCount() - startFrame;
            report.seconds = engine::Time::timeAsDouble() - startTime;
            if (onFrame)
                onFrame(report);
        };
        // Set-up runs over several frames and ends when the battle is initialized, reports an
        // error, or has used 1800 frames (60 * 30).
        for (int i = 0; i < kSetUpFrames && !battle->isInitialized && battle->setUpError.empty(); ++i)
            step();
        if (!battle->isInitialized) {
            error = battle->setUpError.empty() ? "the battle's set-up did not finish" : battle->setUpError;
            return std::nullopt;
        }
        // The loop keeps its own fighting flag, set after a deploy and cleared when the battle
        // leaves its fight. It tells a fight that has just ended from a battle that is still
        // between fights.
        double fightStart = 0;
        bool fighting = false;
        while (!engine::Application::isQuitRequested()) {
            // Looked at before anything else, so once a result is shown no further offer is
            // answered and no further deploy is made.
            if (battle->shownResult) {
                report.end = battle->shownResult->isWin ? "clear" : "defeat";
                report.rewards = battle->shownResult->rewards;
                break;
            }
            // Offers are answered only between fights. Each answer takes a frame and starts the
            // pass again, so the deploy below waits until none is left.
            if (!fighting && AnswerOffer()) {
                step();
                continue;
            }
            // Clearing the flag first makes each fight add one round. Any lastResult other than
            // Win is written as "loss", and lives and silver are read as they stand at this
            // moment.
            if (fighting && !battle->isBattle()) {
                fighting = false;
                report.rounds.push_back(
                    {battle->currentRound,
                     battle->lastResult == BattleManager::FightResult::Win ? "win" : "loss",
                     battle->currentLife(), battle->hasSilver.Value()});
            }
            // Measured in game seconds from the deploy, not in real time, so a slow machine does
            // not shorten a fight. It comes after the check for a finished fight, so one that ends
            // on its last allowed frame still counts as a round.
            if (fighting && engine::Time::timeAsDouble() - fightStart > options.fightLimit) {
                report.end = "undecided";
                break;
            }
            if (!fighting && battle->IsDeployPhase() && OffersSettled()) {
                if (!DeployPolicy::PlayDeployPhase(*battle)) {
                    // Nobody left to send and nothing to summon with: the battle cannot go on.
                    report.end = "undecided";
                    break;
                }
                // Set without asking isBattle(), so the battle must be in its fight one frame
                // later. If it were not, the next pass would record a round at once with the
                // lastResult of the fight before.
                fighting = true;
                fightStart = engine::Time::timeAsDouble();
            }
            step();
        }
        // An undecided battle has shown no result popup to leave through, so it is reported
        // straight away.
        if (report.end != "undecided" && !LeaveThroughTheResult(frame)) {
            error = "the result's exit did not return to the lobby";
            return std::nullopt;
        }
        if (window)
            world.SetRenderHook(nullptr);
        result = std::move(report);
    }
    return result;
}

std::string StagePlay::Report::ToText() const {
    std::string text =
        fmt::format("battle: {} {} chapter {} stage {}\nseed: {}\n", EnumNames::ToString(battle.type),
                    EnumNames::ToString(battle.difficulty), battle.chapter, battle.stage, battle.seed);
    for (const Round& round : rounds)
        text += fmt::format("round {}: {}, lives {}, silver {}\n", round.round, round.result, round.lives,
                            round.silver);
    text += "end: " + end + "\nrewards:";
    if (rewards.empty())
        text += " none";
    // The first reward follows the label after a blank and later ones after a comma, as in
    // "rewards: A x5, B x1"; an empty list reads "rewards: none".
    for (size_t i = 0; i < rewards.size(); ++i)
        text += (i == 0 ? " " : ", ") + RewardText(rewards[i]);
    text += fmt::format("\nframes: {}\nseconds: {:.2f}\n", frames, seconds);
    return text;
}

std::string StagePlay::Report::ToJson() const {
    // The ordered variant keeps keys in the order they are added, where plain nlohmann::json would
    // sort them by name, so the printed fields stay in reading order.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Round& round : rounds)
        list.push_back({{"round", round.round},
                        {"result", round.result},
                        {"lives", round.lives},
                        {"silver", round.silver}});
    nlohmann::ordered_json paid = nlohmann::ordered_json::array();
    for (const CostItem::Data& reward : rewards)
        paid.push_back({{"category", EnumNames::ToString(reward.category)},
                        {"itemType", EnumNames::ToString(reward.itemType)},
                        {"typeId", reward.typeId},
                        {"amount", reward.amount}});
    // Seconds are rounded to two decimals to agree with the text form: 12.3456 becomes 1234.56,
    // then 1235, then 12.35.
    const nlohmann::ordered_json report{{"type", EnumNames::ToString(battle.type)},
                                        {"difficulty", EnumNames::ToString(battle.difficulty)},
                                        {"chapter", battle.chapter},
                                        {"stage", battle.stage},
                                        {"seed", battle.seed},
                                        {"rounds", std::move(list)},
                                        {"end", end},
                                        {"rewards", std::move(paid)},
                                        {"frames", frames},
                                        {"seconds", std::round(seconds * 100.0) / 100.0}};
    return report.dump();
}

}  // namespace app
