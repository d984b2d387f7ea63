// The result popup and the fast-speed popup in a battle: the retry block by defeats and tickets, its
// countdown, the exit's consolation rewards and events, the retry for a ticket or a video with the first
// answer winning, the resume file, and the fast speeds bought with a video.
#include <gtest/gtest.h>

#include "BattlePopupsFixture.h"
#include "base/ExtensionMethods.h"
#include "battle/flow/PopupBattleResult.h"
#include "battle/flow/PopupGameFast.h"
#include "core/ButtonUtil.h"
#include "core/CostList.h"
#include "core/FakeCoreLinks.h"
#include "data/player/RouletteData.h"
#include "engine/Settings.h"

namespace {

using flow_test::Params;
using Side = Character::Side;

// Opens the result popup, either directly with chosen values or by losing a real fight, and checks
// its retry block, countdown, exit and retry, and then the popup that sells fast speeds for a
// video. Result goes through the same opener the battle uses, while LoseTheLastLife also brings
// the battle into the state a retry has to undo. Rewards, tickets and the resume file are shared
// state, so tests set them just before the step they examine. Videos are answered through the test
// dialog, which may stay open while game time runs.
class BattleResultPopupTest : public flow_test::BattlePopupsFixture {
protected:
    void SetUp() override {
        BattlePopupsFixture::SetUp();
        gold = {CostItem::Data(9, 40)};
    }
    void SetTickets(ItemType type, int count) {
        // Spending the whole balance first makes the final count exact, whatever the player held
        // before.
        Coins().Use(type, Coins().GetValue(type));
        Coins().Charge(type, count, true);
    }
    PopupBattleResult* Result(bool isWin, int life, const std::vector<CostItem::Data>& rewards, int defeats) {
        opener.OpenResult(isWin, life, rewards, defeats);
        return Shown<PopupBattleResult>();
    }
    // The last life lost in a real fight: the battle hands its defeat to the popup.
    PopupBattleResult* LoseTheLastLife() {
        battle->SetCurrentLife(1);
        // The cell may already hold a hero, so one is placed only when it is empty.
        if (!Field().GetNode(1, 1)->character())
            Hero(1, 1);
        // EXPECT is used because ASSERT needs a function that returns nothing, and this one
        // returns the popup.
        EXPECT_TRUE(battle->StartBattle());
        KillAll(Side::PLAYER);
        // Runs past the end of the fight, until the battle has opened its result.
        RunSeconds(3.1f);
        return Shown<PopupBattleResult>();
    }
    static bool Shows(const engine::ObjectRef<ButtonUtil>& button) {
        return button->gameObject()->activeSelf();
    }
    // Stores the battle's present state as the resume file, so that a test can tell whether a
    // later step removes it.
    void WriteResumeFile() { DataHandler::SaveData(battle->MakeLastData().ToJson(), LastData::fileName); }
    // 40 gold: the Item row of item 9 (read once the tables are loaded).
    std::vector<CostItem::Data> gold;
};

TEST_F(BattleResultPopupTest, TheRetryBlockFollowsTheDefeatsAndATicketOfTheBattlesKind) {
    struct Case {
        DungeonType type;
        int defeats;
        int stageTickets;
        int goldTickets;
        bool block;
        bool video;
        bool ticketEnabled;
    };
    // After the first defeat the block shows with the video, and a missing ticket only disables
    // its button. After the second there is no video, so the block needs a ticket. After the third
    // it stays hidden even with one. Only tickets of the battle's own kind count: 5 stage tickets
    // do not help in the Gold dungeon, nor 5 gold tickets in a stage.
    const Case cases[] = {
        {DungeonType::Stage, 1, 1, 0, true, true, true},
        {DungeonType::Stage, 1, 0, 0, true, true, false},
        {DungeonType::Stage, 2, 1, 0, true, false, true},
        {DungeonType::Stage, 2, 0, 5, false, false, false},
        {DungeonType::Stage, 3, 1, 0, false, false, false},
        {DungeonType::Gold, 1, 5, 0, true, true, false},
        {DungeonType::Gold, 2, 5, 1, true, false, true},
        {DungeonType::Gold, 2, 5, 0, false, false, false},
    };
    for (const Case& c : cases) {
        Enter(c.type, c.type == DungeonType::Stage ? 1 : 0, 1);
        // Both kinds are set in each case, so no ticket is left over from the case before.
        SetTickets(ItemType::Ticket_Stage, c.stageTickets);
        SetTickets(ItemType::Ticket_Gold, c.goldTickets);
        PopupBattleResult* popup = Result(false, 0, {}, c.defeats);
        ASSERT_NE(popup, nullptr);
        const std::string label = EnumNames::ToString(c.type) + " defeat " + std::to_string(c.defeats);
        EXPECT_EQ(popup->retryObj->activeSelf(), c.block) << label;
        if (c.block) {
            EXPECT_TRUE(Shows(popup->loseRetryButton)) << label;
            EXPECT_EQ(Shows(popup->loseRetryButtonAD), c.video) << label;
            EXPECT_EQ(popup->loseRetryButton->enable(), c.ticketEnabled) << label;
            ASSERT_NE(popup->ticketImage->sprite(), nullptr) << label;
            // The icon has to be that of the ticket which this kind of battle takes.
            EXPECT_EQ(popup->ticketImage->sprite()->name, PopupBattleResult::Ticket().GetIconPath(false))
                << label;
        }
        EXPECT_TRUE(popup->lose->activeSelf()) << label;
        EXPECT_FALSE(popup->win->activeSelf()) << label;
        EXPECT_FALSE(popup->rewardList->gameObject()->activeSelf()) << label;
        popup->Close();
        // The battle is left so that the next case enters its own kind afresh.
        Leave();
    }
}

TEST_F(BattleResultPopupTest, TheCountdownShowsTenToZeroInGameTimeThenHidesTheBlockAndStopsWithThePopup) {
    Enter(DungeonType::Stage, 1, 1);
    PopupBattleResult* popup = Result(false, 0, {}, 1);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> shown{popup->retryCountText->text()};
    // The text at the opening and ten steps of a second give eleven entries, from 10 down to 0.
    for (int second = 1; second <= 10; ++second) {
        RunSeconds(1.0f);
        shown.push_back(popup->retryCountText->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    // The zero is shown for a full second too, so the block lasts eleven seconds in all.
    EXPECT_TRUE(popup->retryObj->activeSelf());
    RunSeconds(1.0f);
    EXPECT_FALSE(popup->retryObj->activeSelf());
    EXPECT_EQ(popup->retryCountText->text(), "");

    // Game time: the countdown stands still while time does.
    popup = Result(false, 0, {}, 1);
    battle->Pause(true);
    // Three seconds pass while the battle is paused, and the text has to stay at 10.
    RunSeconds(3.0f);
    EXPECT_EQ(popup->retryCountText->text(), "10");
    battle->Pause(false);

    // A popup hidden halfway stops its countdown: shown again, it counts its own eleven seconds.
    RunSeconds(6.0f);
    popup->Close();
    popup = Result(false, 0, {}, 1);
    // The first countdown had five of its eleven seconds left when its popup closed. Had it gone
    // on, it would have hidden the block by now; the new one stands at 10 - 8 = 2.
    RunSeconds(8.0f);
    EXPECT_TRUE(popup->retryObj->activeSelf());
    EXPECT_EQ(popup->retryCountText->text(), "2");
}

TEST_F(BattleResultPopupTest,
       ExitPaysAStageDefeatsConsolationOnceEvenAfterTheCountdownAndForgetsTheResumeFile) {
    Enter(DungeonType::Stage, 1, 1);
    const int before = Coins().GetValue(ItemType::Gold);
    PopupBattleResult* popup = Result(false, 0, gold, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->rewardList->gameObject()->activeSelf());
    // Longer than the countdown's eleven seconds, so the exit is tried after the retry offer has
    // gone.
    RunSeconds(12.0f);
    EXPECT_FALSE(popup->retryObj->activeSelf());
    // Written only after the popup opened, so that its absence below is the work of the exit.
    WriteResumeFile();
    popup->ClickExit();
    // The second call finds the popup already answered. Paying again would show as 80 gold instead
    // of 40.
    popup->ClickExit();
    EXPECT_EQ(Coins().GetValue(ItemType::Gold), before + 40);
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // A clear's rewards are paid by the battle: its exit credits nothing.
    popup = Result(true, 2, gold, 0);
    popup->ClickExit();
    EXPECT_EQ(Coins().GetValue(ItemType::Gold), before + 40);
    // A defeat without rewards neither.
    popup = Result(false, 0, {}, 1);
    popup->ClickExit();
    EXPECT_EQ(Coins().GetValue(ItemType::Gold), before + 40);
}

TEST_F(BattleResultPopupTest, ADungeonDefeatsExitCreditsItsRewardsAndLogsTheResultTwo) {
    Enter(DungeonType::Artifact, 0, 1);
    StartAnalytics();
    // The event's bf_ticket comes from this value and its af_ticket from the balance set next, so
    // the two differ to be told apart.
    game->lastTicket = 4;
    SetTickets(ItemType::Ticket_Artifact, 3);
    // Read before the exit: the event has to give the balance before, the 40 paid and the sum of
    // both.
    const int before = Coins().GetValue(ItemType::Gold);
    Result(false, 0, gold, 1)->ClickExit();
    EXPECT_EQ(Coins().GetValue(ItemType::Gold), before + 40);
    const std::string stage = std::to_string(battle->CurrentStageInfoIdx());
    EXPECT_EQ(Events("log_dg_result"), (std::vector<Params>{{{"type", "2"},
                                                             {"stage", stage},
                                                             {"result", "2"},
                                                             {"speed", "1"},
                                                             {"bf_ticket", "4"},
                                                             {"af_ticket", "3"},
                                                             {"reward_type", "Currency_9"},
                                                             {"before_quan", std::to_string(before)},
                                                             {"reward_quan", "40"},
                                                             {"after_quan", std::to_string(before + 40)}}}));
}

TEST_F(BattleResultPopupTest, AWinAndTheTallyForgetTheResumeFileShowWhatTheyAreHandedAndOutlastTheBackKey) {
    Enter(DungeonType::Stage, 1, 1);
    WriteResumeFile();
    PopupBattleResult* popup = Result(true, 2, gold, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    EXPECT_TRUE(popup->win->activeSelf());
    EXPECT_FALSE(popup->retryObj->activeSelf());
    EXPECT_EQ(popup->flagText->text(), "life : 2");
    ASSERT_EQ(popup->rewardList->GetDatas().size(), 1u);
    EXPECT_EQ(*popup->rewardList->GetDatas()[0], gold[0]);
    // The back key leaves it: only its own buttons leave the ended battle.
    EXPECT_TRUE(PopupManager::Instance()->ClosePopup());
    // ClosePopup reported the key as handled, yet the popup is still the open one.
    EXPECT_EQ(Shown<PopupBattleResult>(), popup);
    popup->Close();

    // The win has removed the file, so it is written again for the tally to remove.
    WriteResumeFile();
    opener.OpenExpResult(4, 1, gold);
    popup = Shown<PopupBattleResult>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    EXPECT_FALSE(popup->win->activeSelf());
    // The tally is neither a win nor a defeat, so it hides both parts and shows its own.
    EXPECT_FALSE(popup->lose->activeSelf());
    EXPECT_TRUE(popup->expObj->activeSelf());
    EXPECT_EQ(popup->expResultText->text(),
              ExtensionMethods::FormatPlaces(TextManager::Get("DungeonBreak/Result/Round"), {"4", "1"}));
}

TEST_F(BattleResultPopupTest, ATicketRetryPaysOneTicketOnceAndPlaysTheSameRoundWithALife) {
    Enter(DungeonType::Stage, 1, 1);
    SetTickets(ItemType::Ticket_Stage, 0);
    PopupBattleResult* popup = LoseTheLastLife();
    ASSERT_NE(popup, nullptr);
    // Without a ticket the button still answers the tap, but only with a toast: the popup stays
    // and no life is given.
    ASSERT_TRUE(kit.Click("RetryButton"));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{TextManager::Get("Common/Notify/Lack/Ticket")}));
    EXPECT_EQ(Shown<PopupBattleResult>(), popup);
    EXPECT_EQ(battle->currentLife(), 0);

    // Two tickets, so that paying twice would show as 0 left instead of 1.
    SetTickets(ItemType::Ticket_Stage, 2);
    WriteResumeFile();
    popup->ClickRetry();
    // The first call has already left the popup, so this one must neither pay nor add a life.
    popup->ClickRetry();
    EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), 1);
    EXPECT_EQ(battle->currentLife(), 1);
    EXPECT_EQ(battle->currentRound, 1);
    // The battle must forget the defeat it has shown, or it would still count as ended.
    EXPECT_FALSE(battle->shownResult.has_value());
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    EXPECT_EQ(Shown<PopupBattleResult>(), nullptr);
    // The defeat's result step ends with the view down: the round is played again.
    RunSeconds(1.0f);
    EXPECT_TRUE(battle->IsDeployPhase());
}

TEST_F(BattleResultPopupTest, AWatchedVideoRetriesAfterTheOfferRanOutButNotForAPopupAnsweredMeanwhile) {
    Enter(DungeonType::Stage, 1, 1);
    PopupBattleResult* popup = LoseTheLastLife();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupBattleResult::RetryPlacement(), "Stage_1_1_1");
    ASSERT_TRUE(kit.Click("RetryAdButton"));
    // The video dialog stays open while the countdown runs out, so the answer comes after the
    // block is hidden.
    RunSeconds(12.0f);
    EXPECT_FALSE(popup->retryObj->activeSelf());
    AnswerVideo(true);
    // A watched video is honoured all the same: the life is given and the popup closes.
    EXPECT_EQ(battle->currentLife(), 1);
    EXPECT_EQ(Shown<PopupBattleResult>(), nullptr);

    // A declined video leaves the offer open; a video answered after the popup was left retries nothing.
    battle->SetCurrentLife(0);
    popup = Result(false, 0, {}, 1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(kit.Click("RetryAdButton"));
    AnswerVideo(false);
    EXPECT_EQ(Shown<PopupBattleResult>(), popup);
    ASSERT_TRUE(kit.Click("RetryAdButton"));
    // The exit answers the popup while the video is still open. The first answer wins, so watching
    // the video to its end changes nothing.
    popup->ClickExit();
    AnswerVideo(true);
    EXPECT_EQ(battle->currentLife(), 0);
}

TEST_F(BattleResultPopupTest, AWatchedVideoMakesTheSpeedsFastAndStepsTheSpeedWhileCancellingChangesNothing) {
    Enter(DungeonType::Stage, 1, 1);
    // The speed is expected to step from index 0 to 1, which needs at least two scales.
    ASSERT_GE(battle->sceneValues.gameTimeScales.size(), 2u);
    RouletteData* roulette = store.GetTable<RouletteData>();
    // Either button closes the popup, but only the second asks for a video, whose dialog is still
    // open after the loop.
    for (const char* answer : {"CancelButton", "AdvertiseButton"}) {
        screen->ClickFast();
        ASSERT_NE(Shown<PopupGameFast>(), nullptr) << answer;
        ASSERT_TRUE(kit.Click(answer));
        EXPECT_EQ(Shown<PopupGameFast>(), nullptr) << answer;
    }
    // The video asked for: declined, nothing changes.
    AnswerVideo(false);
    // No remaining time means that the fast speeds are still locked.
    EXPECT_LE(roulette->GetGameFastRemainTime(), 0);
    EXPECT_EQ(battle->currentTimeScaleIdx(), 0);

    screen->ClickFast();
    ASSERT_NE(Shown<PopupGameFast>(), nullptr);
    ASSERT_TRUE(kit.Click("AdvertiseButton"));
    AnswerVideo(true);
    EXPECT_GT(roulette->GetGameFastRemainTime(), 0);
    // The video both starts the fast time and moves the battle to the next speed at once, without
    // another tap.
    EXPECT_EQ(battle->currentTimeScaleIdx(), 1);
    EXPECT_FALSE(screen->remainGameTimeFastText.empty());
    EXPECT_EQ(screen->timeScaleText,
              "x" + ExtensionMethods::ToFloatText(battle->sceneValues.gameTimeScales[1]));
}

TEST_F(BattleResultPopupTest, TheResultAdvancesTheFirstDungeonMissionAtItsFourteenthStep) {
    Enter(DungeonType::Stage, 1, 1);
    core_test::FakeCoreLinks links;
    links.hasGuide = true;
    links.guideMission = MissionType::Dungeon_Clear_1;
    // Step 13 shows that the mission alone is not enough; only at step 14 does the result advance
    // it, and just once.
    for (const int step : {13, 14}) {
        links.guideStep = step;
        links.guideNextSteps = 0;
        Result(true, 3, {}, 0)->Close();
        EXPECT_EQ(links.guideNextSteps, step == 14 ? 1 : 0) << step;
    }
}

}  // namespace
