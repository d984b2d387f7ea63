// The battle in the composed game, driven as a player would: the lobby's battle button enters chapter 1
// stage 1 for a ticket; three rounds played to a clear pay the rewards, record the clear and send the
// loop's events; a defeat reaches its result; giving up returns the ticket and the lobby; a game killed
// in round 2's fight offers that battle again and restores its deploy phase; play-stage plays the same
// battle for the same seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/BattleGameFixture.h"
#include "app/CoreScenes.h"
#include "app/PlayStageCommand.h"
#include "app/StagePlay.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/UIManager.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/StageData.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "lobby/MainManager.h"
#include "popups/PopupStageSelect.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace {

using Side = Character::Side;

using BattleGameTest = app_test::BattleGameFixture;

// Plays battles from the lobby of a new player and compares the battle, the player's coins, the
// saved battle record and the event file with what the play should have left. Some tests first
// raise the heroes, remove the offers or lower the life to steer the outcome, then let the game
// run by Frames and RunUntil. The saved record ties several tests together: it must be gone after
// a clear or a give-up, and it is what a killed game is restored from. The play-stage test works
// without the fixture and calls the command directly.
TEST_F(BattleGameTest, TheLobbysBattleButtonEntersChapterOneStageOneForATicket) {
    const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
    Shot("lobby-battle-button");
    ASSERT_TRUE(EnterFromTheLobby());
    EXPECT_EQ(CustomSceneManager::Instance()->currentScene, CustomSceneManager::Scene::Battle);
    EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets - 1);
    EXPECT_EQ(GameManager::Instance()->lastTicket, tickets);
    BattleManager* battle = Battle();
    EXPECT_EQ(std::make_tuple(battle->currentDungeonType, battle->currentChapter, battle->currentStage,
                              battle->currentRound),
              std::make_tuple(DungeonType::Stage, 1, 1, 1));
    EXPECT_TRUE(kit.IsTextOnScreen(UIManager::Instance()->roundInfoText));
    EXPECT_FALSE(PopupManager::Instance()->isBlocked());
    ASSERT_TRUE(kit.Click("summonButton"));
    EXPECT_EQ(battle->BattleGrid()->DeployCount(), 1);
    Shot("battle-deploy");
}

TEST_F(BattleGameTest, ThreeRoundsPlayedToAClearPayTheRewardsAndRecordTheClear) {
    // The fights below are played out by the game itself, so the heroes are raised to level 40
    // first to win them.
    StrongHeroes();
    const int gold = Coins().GetValue(ItemType::Gold);
    const int heroExp = Coins().GetValue(ItemType::EXP_Hero);
    ASSERT_TRUE(EnterFromTheLobby());
    bool shot = false;
    // Twelve passes are more than the three rounds need. They bound the loop, and a battle with no
    // result by then fails the ASSERT after it.
    for (int round = 0; round < 12 && !Battle()->shownResult; ++round) {
        ASSERT_TRUE(PlayDeployPhase());
        if (!shot) {
            Frames(150);
            Shot("battle-fight");
            shot = true;
        }
        // A fight leads either to the result or to the next deploy phase, so both end the wait.
        // After the last round no deploy phase follows, and waiting for that alone would use up
        // all the frames.
        ASSERT_TRUE(RunUntil([&] { return Battle()->shownResult || DeployReady(); }));
    }
    ASSERT_TRUE(Battle()->shownResult);
    EXPECT_TRUE(Battle()->shownResult->isWin);
    EXPECT_EQ(Battle()->currentRound, 3);
    EXPECT_EQ(Store().GetTable<StageData>()->GetClearStage(BattleType::Easy, 1), 1);
    EXPECT_EQ(Coins().GetValue(ItemType::Gold), gold + 250);
    EXPECT_EQ(Coins().GetValue(ItemType::EXP_Hero), heroExp + 35);
    // A record left behind would make the next lobby offer to continue a battle that is over.
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    EXPECT_EQ(EventCount("log_round_clear"), 3u);
    EXPECT_EQ(EventCount("log_stage_clear"), 1u);
    EXPECT_GE(EventCount("log_round_setting"), 3u);
}

TEST_F(BattleGameTest, ADefeatReachesItsResultAndTheBattleStaysEnded) {
    ASSERT_TRUE(EnterFromTheLobby());
    // With a single life left, one lost fight ends the battle.
    Battle()->SetCurrentLife(1);
    ASSERT_TRUE(PlayDeployPhase());
    // The fight is already running, so felling the player's units decides it at once. A cell may
    // lack a character, or the character its hp, hence both checks.
    for (Node* cell : Battle()->BattleGrid()->GetCharacterNodes(Side::PLAYER)) {
        if (cell->character() && cell->character()->hp)
            cell->character()->hp->Damage(1000000000);
    }
    ASSERT_TRUE(RunUntil([&] { return Battle()->shownResult.has_value(); }, 60 * 10));
    EXPECT_FALSE(Battle()->shownResult->isWin);
    EXPECT_EQ(Battle()->shownResult->retryCount, 1);
    EXPECT_TRUE(Battle()->shownResult->rewards.empty());
    // The result is already shown; these extra frames would let a wrongly started deploy phase
    // appear before the next check.
    Frames(120);
    EXPECT_FALSE(Battle()->IsDeployPhase());
    EXPECT_EQ(EventCount("log_stage_defeat"), 1u);
}

TEST_F(BattleGameTest, GivingUpReturnsTheTicketAndTheLobby) {
    const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
    ASSERT_TRUE(EnterFromTheLobby());
    ASSERT_TRUE(PlayDeployPhase());
    ASSERT_TRUE(kit.Click("pauseButton"));
    ASSERT_TRUE(kit.Click("giveUpButton"));
    ASSERT_TRUE(PopupManager::Instance()->messageBox().isShown());
    EXPECT_EQ(PopupManager::Instance()->messageBox().message(), TextManager::Get("Message/AskGiveUpBattle"));
    ASSERT_TRUE(kit.Click("Yes"));
    // The switch to the lobby takes some frames after the click, so the scene is awaited, for 300
    // frames at most.
    ASSERT_TRUE(RunUntil(
        [] { return CustomSceneManager::Instance()->currentScene == CustomSceneManager::Scene::Main; }, 300));
    EXPECT_TRUE(MainManager::HasInstance());
    // Entering took one ticket, so a count equal to the one read in the lobby means it was paid
    // back.
    EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets);
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    // The time scale is global to the engine, so the pause must not outlast the battle.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BattleGameTest, AGameKilledInRoundTwosFightOffersItAgainAndRestoresItsDeployPhase) {
    StrongHeroes();
    // The child is a copy of this process, with the heroes already raised in both. From here on
    // they share no memory: the parent follows the child's battle only through the record file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, so the copied test runner never reports or cleans up a second
    // time. Codes 3, 4 and 5 stand for a failed entry, a battle that ended too early and a deploy
    // phase that could not be played.
    if (child == 0) {
        // The game itself, up to round 2's fight, then it hangs until it is killed.
        if (!EnterFromTheLobby())
            _exit(3);
        // Keeps going through round 1 and through round 2's deploy phase: with currentRound at 2
        // and no fight yet, the second condition still holds.
        while (Battle()->currentRound < 2 || !Battle()->isBattle()) {
            if (Battle()->shownResult)
                _exit(4);
            if (DeployReady() && !PlayDeployPhase())
                _exit(5);
            Frames(1);
        }
        Frames(30);
        for (;;)
            pause();
    }
    // Round 2's fight has begun once its record is written.
    std::optional<LastData> record;
    // 120000 tries with a sleep of 2 ms between them wait at least 240 seconds before giving up.
    for (int i = 0; i < 120000 && !record; ++i) {
        int status = 0;
        // With WNOHANG waitpid returns 0 at once while the child runs. Its pid would mean that it
        // has ended, and status then carries the code it left with.
        ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the game ended by itself: " << status;
        if (std::optional<std::string> text = DataHandler::ReadData(LastData::fileName)) {
            // A text that yields no record, or one of another round, is passed over and the file
            // is read again on the next try.
            LastData::Loaded loaded = LastData::Load(*text);
            if (loaded.record && loaded.record->round == 2)
                record = loaded.record;
        }
        if (!record)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // SIGKILL cannot be caught, so the child gets no chance to save or tidy up; what the file
    // holds now is all the next start has.
    kill(child, SIGKILL);
    int status = 0;
    // Collects the child before the checks below, so that a failing one leaves no process behind.
    // WIFSIGNALED then tells the kill from an exit of its own.
    waitpid(child, &status, 0);
    ASSERT_TRUE(record) << "round 2's fight never began";
    ASSERT_TRUE(WIFSIGNALED(status));

    // The next start of the lobby offers the battle; yes restores round 2's deploy phase.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(CoreScenes::kMain));
    Frames(3);
    PopupMessage& box = PopupManager::Instance()->messageBox();
    ASSERT_TRUE(box.isShown());
    EXPECT_EQ(box.message(), TextManager::Get("Popup/AskContinueBattle"));
    ASSERT_TRUE(kit.Click("Yes"));
    ASSERT_TRUE(RunUntil([&] { return Battle() && Battle()->IsDeployPhase(); }));
    BattleManager* battle = Battle();
    // This process has stayed in the lobby so far, so the round, silver, life and units checked
    // here come from the child's record.
    EXPECT_TRUE(battle->isLoadBattle);
    EXPECT_EQ(battle->currentRound, 2);
    EXPECT_EQ(battle->hasSilver.Value(), record->silver);
    EXPECT_EQ(battle->currentLife(), record->life);
    EXPECT_EQ(battle->currentDeployCount(), record->deployCount);
    const DeployMap field = battle->BattleGrid()->GetDeployData();
    // The sizes are asserted first because the loop reads both lists at the same index. It also
    // requires the same order of units.
    ASSERT_EQ(field.size(), record->battle.size());
    for (size_t i = 0; i < field.size(); ++i) {
        EXPECT_EQ(field[i].first, record->battle[i].first);
        EXPECT_EQ(field[i].second.character->id, record->battle[i].second.character->id);
        EXPECT_EQ(field[i].second.character->grade, record->battle[i].second.character->grade);
    }
    EXPECT_EQ(battle->DeployGrid()->GetDeployData().size(), record->deploy.size());
    // Restoring uses the record up: the file is gone while the restored deploy phase is open.
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
}

TEST_F(BattleGameTest, BattleItemsLieOnTheBenchAsPicturesAndAHeroWearsOne) {
    // Offers could put items of their own on the bench, and the count of four below would no
    // longer hold.
    NoRoundOffers();
    StrongHeroes();
    ASSERT_TRUE(EnterFromTheLobby());
    BattleManager* battle = Battle();
    // Silver for exactly three summons.
    battle->hasSilver.SetValue(3 * battle->sceneValues.deployCost);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(kit.Click("summonButton"));
    battle->RewardBattleItem(CostItem::Data(ItemCategory::BattleEquipment, 3021, 1));
    battle->RewardBattleItem(CostItem::Data(ItemCategory::BattleEquipment, 3032, 1));
    battle->RewardBattleItem(CostItem::Data(ItemType::Hero_RatingUp_Under_4, 1));
    CostItem::Data startItem;
    startItem.category = ItemCategory::Currency;
    startItem.itemType = ItemType::Hero_RatingUp_Under_2;
    startItem.amount = 1;
    battle->DeployBattleItem(BattleItem::Data(startItem));
    // A hero on the field wears a sword.
    Node* heroCell = battle->BattleGrid()->GetNode(4, 1);
    ASSERT_NE(heroCell->character(), nullptr);
    // The call returns false although the hero takes the sword, as the next check shows, so false
    // does not mean a refusal here.
    EXPECT_FALSE(heroCell->SetBattleItem(BattleItem::Data(*Equipment::Data::Find(3023), false)));
    EXPECT_EQ(heroCell->character()->data()->equipments.size(), 1u);
    int lying = 0;
    // Each cell adds 1 when its item is there and visible, otherwise 0.
    for (Node* cell : battle->DeployGrid()->nodeList())
        lying += cell->battleItem != nullptr && cell->battleItem->gameObject()->activeInHierarchy();
    // Three rewarded items and the one deployed directly make four. The sword went straight to the
    // hero and is not among them.
    EXPECT_EQ(lying, 4);
    Frames(30);
    Shot("battle_bench_items");
}

TEST(PlayStageCommandTest, TheSameSeedPlaysTheSameBattle) {
    auto play = [](std::vector<std::string> args) {
        std::ostringstream out, err;
        // The program and command names go in front, as on a real command line, so the cases list
        // only the options.
        args.insert(args.begin(), {"kestrava", "play-stage"});
        const int status = PlayStageCommand::Run(args, out, err, nullptr);
        return std::make_tuple(status, out.str(), err.str());
    };
    const auto first = play({"--stage", "2", "--seed", "9"});
    const auto second = play({"--stage", "2", "--seed", "9"});
    ASSERT_EQ(std::get<0>(first), 0) << std::get<2>(first);
    // The whole output is compared, so a single differing line between the two runs fails the
    // test.
    EXPECT_EQ(std::get<1>(first), std::get<1>(second));
    EXPECT_NE(std::get<1>(first).find("end: "), std::string::npos);
    EXPECT_NE(std::get<1>(first).find("round 1: "), std::string::npos);

    const auto json = play({"--type", "Gold", "--stage", "1", "--seed", "4", "--json"});
    ASSERT_EQ(std::get<0>(json), 0) << std::get<2>(json);
    const nlohmann::json report = nlohmann::json::parse(std::get<1>(json));
    EXPECT_EQ(report["type"], "Gold");
    // Asked for without a chapter, the Gold dungeon reports chapter 0.
    EXPECT_EQ(report["chapter"], 0);
    EXPECT_FALSE(report["rounds"].empty());
    EXPECT_TRUE(report["end"] == "clear" || report["end"] == "defeat" || report["end"] == "undecided");

    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 answers arguments that are missing, unknown or not allowed; status 1 answers
    // well-formed ones that name a stage or player file that is not there. So stage 0 gives 2, but
    // stage 99 gives 1.
    for (const Case& c :
         {Case{{}, 2}, Case{{"--stage", "0"}, 2}, Case{{"--stage", "1", "--type", "None"}, 2},
          Case{{"--stage", "1", "--difficulty", "Medium"}, 2}, Case{{"--stage", "1", "--seed"}, 2},
          Case{{"--stage", "1", "--frobnicate"}, 2}, Case{{"--stage", "99"}, 1},
          Case{{"--stage", "1", "--player", "/no/such/player.json"}, 1}}) {
        const auto result = play(c.args);
        EXPECT_EQ(std::get<0>(result), c.status) << std::get<2>(result);
        // Each failure must also say something on the error stream, not just return its status.
        EXPECT_FALSE(std::get<2>(result).empty());
    }
}

}  // namespace
