// The stage and dungeon selection: where each view opens and how the carousel moves it, the entry's
// questions and order, the sweep's conditions, rewards and reports, the ticket countdowns, the line-up's
// remembered preset, and stages and dungeons without table rows.
#include "popups/PopupStageSelect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomSceneManager.h"
#include "core/FakeCoreLinks.h"
#include "data/DataFakes.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/RandomBoxData.h"
#include "data/player/StageData.h"
#include "data/tables/Battle.h"
#include "data/tables/DungeonRuin.h"
#include "engine/SceneManager.h"
#include "popups/PopupsWorldTest.h"

namespace {

// Drives the stage and dungeon selection popup on a fresh data store. A test writes progress,
// presets or box slots into the player tables, opens the popup in its chapter or dungeon view,
// clicks buttons by name, and then reads widgets, ticket balances, toasts and the target scene.
// The base fixture owns the store, the world and the pinned clock. This one adds empty scenes,
// fake core links that count outgoing calls, and a save queue that records table names. Opening
// and closing take frames, so RunFrames stands between a close and the next opening when a test
// reuses the popup.
class PopupStageSelectTest : public popups_test::PopupsWorldTest {
protected:
    void SetUp() override {
        PopupsWorldTest::SetUp();
        // Indexes 0 to 2 get empty callbacks, so an entry can name its target scene without any
        // scene content being built.
        for (int index : {0, 1, 2})
            engine::SceneManager::Register(index, "Scene" + std::to_string(index), [] {});
        CustomSceneManager::Instance();
        store.SetSaveQueue(&saves);
    }
    void TearDown() override {
        // saves belongs to this class and is destroyed before the base's store, so the store has
        // to drop its pointer here first.
        store.SetSaveQueue(nullptr);
        PopupsWorldTest::TearDown();
    }

    StageData& Stages() { return *store.GetTable<StageData>(); }
    CoinData& Coins() { return *store.GetTable<CoinData>(); }
    // The chapter is set inside the open callback. Open then runs 40 frames, so the popup comes
    // back with its opening animation done and past the half second in which it ignores the
    // carousel.
    PopupStageSelect* OpenChapter(int chapter) {
        return Open<PopupStageSelect>([chapter](PopupStageSelect* popup) { popup->SetChapter(chapter); });
    }
    PopupStageSelect* OpenDungeon(DungeonType type) {
        return Open<PopupStageSelect>([type](PopupStageSelect* popup) { popup->SetDungeon(type); });
    }
    // Chapter 1 cleared up to `stage`, the last one with `life` lives left.
    void ClearChapter1(int stage, int life) {
        // All stages from 1 up get the same life value, not just the last. With stage 0 the loop
        // does not run and the player stays without progress.
        for (int s = 1; s <= stage; ++s)
            Stages().ClearStage(BattleType::Easy, 1, s, life);
    }
    // Every slot of the current preset holds a hero.
    void FillPreset() {
        // Only zeros are replaced, so chosen heroes stay, and hero 1 may end up in several slots.
        // Entry tests call this because an empty slot raises its own question before anything else
        // is asked or paid.
        HeroData& heroes = *store.GetTable<HeroData>();
        for (int& id : heroes.Preset[static_cast<size_t>(heroes.PresetNumberLast)])
            if (id == 0)
                id = 1;
    }
    int MissionCount(int missionId) { return store.GetTable<MissionData>()->GetCount(missionId); }
    PopupMessage& Box() { return popups->messageBox(); }
    std::vector<std::string> Toasts() { return popups->currentSimpleMessages(); }
    // Stays at Title until an entry goes through, so tests read it to prove that a battle was or
    // was not started.
    CustomSceneManager::Scene Target() { return CustomSceneManager::Instance()->TargetScene(); }
    static bool Shown(const engine::ObjectRef<engine::GameObject>& object) { return object->activeSelf(); }

    core_test::FakeCoreLinks coreLinks;
    RecordingSaveQueue saves{store};
};

TEST_F(PopupStageSelectTest, TheStageViewOpensAfterTheLastClearedStageCappedAtTheChaptersLast) {
    struct Case {
        int cleared;
        int shown;
    };
    // Nothing cleared opens stage 1 and four cleared opens stage 5. Ten cleared stays on 10,
    // because the chapter ends there and stage 11 does not exist.
    for (const Case& c : {Case{0, 1}, Case{4, 5}, Case{10, 10}}) {
        // The store outlives the loop's rounds, so the progress of the previous case is wiped
        // before the next one is written.
        Stages().InitializeData();
        ClearChapter1(c.cleared, 3);
        PopupStageSelect* popup = OpenChapter(1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->currentStage, c.shown) << c.cleared;
        EXPECT_EQ(popup->chapterNameText->text(),
                  TextManager::Get("Battle/Chapter/1") + " 1-" + std::to_string(c.shown));
        // List items count from 0 and stages from 1, so stage 5 is item 4.
        EXPECT_TRUE(popup->stageList->GetItem(c.shown - 1)->focusObj->activeSelf());
        EXPECT_FALSE(Shown(popup->leftChapterButton));
        EXPECT_TRUE(Shown(popup->rightChapterButton));
        popup->Close();
        // Gives the closing popup time to go before the next case opens a new one.
        world.RunFrames(30);
    }
    // Chapter 2 opens only once chapter 1 is cleared: its carousel page shows the lock.
    PopupStageSelect* popup = OpenChapter(1);
    // The loop's last case left chapter 1 cleared to stage 10, which is why neither page is locked
    // at this point.
    EXPECT_FALSE(popup->chapterList->GetDatas()[0]->isLock);
    EXPECT_FALSE(popup->chapterList->GetDatas()[1]->isLock);
    Screenshot("popup_stage_select_stage");
}

TEST_F(PopupStageSelectTest, TheDungeonViewOpensOnTheHighestClearedLevel) {
    struct Case {
        DungeonType type;
        int cleared;
        int shown;
        bool left, right;
    };
    // Unlike the stage view, this one opens on the highest cleared level itself and not on the one
    // after it: 5 cleared shows 5. Without a clear it shows 1. The left arrow is off at level 1
    // and the right arrow at level 10.
    for (const Case& c :
         {Case{DungeonType::Gold, 0, 1, false, true}, Case{DungeonType::Gold, 5, 5, true, true},
          Case{DungeonType::Artifact, 10, 10, true, false}}) {
        Stages().InitializeData();
        // Level 0 stands for no clear at all, so nothing is written for it.
        if (c.cleared > 0)
            Stages().ClearDungeon(c.type, c.cleared, 1.0f, 3);
        PopupStageSelect* popup = OpenDungeon(c.type);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->currentStage, c.shown);
        EXPECT_EQ(popup->dungeonStageText->text(), "Lv." + std::to_string(c.shown));
        EXPECT_EQ(Shown(popup->dungeonStageLeft), c.left);
        EXPECT_EQ(Shown(popup->dungeonStageRight), c.right);
        EXPECT_FALSE(Shown(popup->stageObj));
        // Only the middle case has both arrows. From the cleared level 5 the right arrow leads to
        // 6, so the level after the highest clear can be reached.
        if (c.cleared == 5) {
            Screenshot("popup_stage_select_dungeon");
            ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kDungeonRight));
            EXPECT_EQ(popup->dungeonStageText->text(), "Lv.6");
        }
        popup->Close();
        world.RunFrames(30);
    }
}

TEST_F(PopupStageSelectTest, TheCarouselIsFollowedAfterHalfASecondAndPicksTheLastPlayedOrClearedStage) {
    ClearChapter1(10, 3);
    for (int s = 1; s <= 3; ++s)
        Stages().ClearStage(BattleType::Easy, 2, s, 3);
    // Opened without the fixture's helper, whose 40 frames would already use up the half second
    // this test has to look into.
    popups->Open<PopupStageSelect>([](PopupStageSelect* popup) { popup->SetChapter(1); });
    world.RunFrames(5);
    PopupStageSelect* popup = popups->GetCurrentPopup<PopupStageSelect>();
    ASSERT_NE(popup, nullptr);
    // Before the half second the carousel's own moves change nothing.
    popup->chapterScroll->GoToPage(1, false);
    EXPECT_EQ(popup->currentChapter, 1);
    // These frames take the popup past the half second. The scroll is then back on page 0, chapter
    // 1's page, although the test had moved it to page 1.
    world.RunFrames(40);
    EXPECT_EQ(popup->chapterScroll->currentPage(), 0);

    // Chapter 2 is not the last played: its cleared count.
    Stages().lastChapterEasy = 1;
    // Pages count from 0, so page 1 is chapter 2. The last played chapter is 1, so the stage comes
    // from chapter 2's cleared count, which is 3.
    popup->chapterScroll->GoToPage(1, false);
    EXPECT_EQ(std::make_pair(popup->currentChapter, popup->currentStage), std::make_pair(2, 3));
    EXPECT_TRUE(Shown(popup->leftChapterButton));
    // The last played chapter: its last played stage.
    Stages().lastStageEasy = 7;
    // Going back to chapter 1, the last played one, picks its last played stage 7 although ten
    // stages are cleared there.
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kChapterLeft));
    world.RunFrames(30);
    EXPECT_EQ(std::make_pair(popup->currentChapter, popup->currentStage), std::make_pair(1, 7));
    // A chapter without a cleared stage: 1.
    Stages().clearChapterStageEasy[2] = 0;
    // The cleared counts are indexed by chapter number. A count of 0 is raised to 1, as there is
    // no stage 0 to select.
    popup->chapterScroll->GoToPage(1, false);
    EXPECT_EQ(std::make_pair(popup->currentChapter, popup->currentStage), std::make_pair(2, 1));
}

TEST_F(PopupStageSelectTest, TheStageScrollPositionCoversOneStageChapters) {
    // The position is the stage's share of the way from first to last, (stage - 1) / (count - 1):
    // stage 4 of 10 gives 3/9 and stage 10 gives 9/9. A count of 1 would divide by zero, so counts
    // of 1 and 0 give 0.
    EXPECT_EQ(PopupStageSelect::StageScrollPosition(1, 1), 0.0f);
    EXPECT_EQ(PopupStageSelect::StageScrollPosition(1, 0), 0.0f);
    EXPECT_EQ(PopupStageSelect::StageScrollPosition(1, 10), 0.0f);
    EXPECT_FLOAT_EQ(PopupStageSelect::StageScrollPosition(4, 10), 1.0f / 3.0f);
    EXPECT_EQ(PopupStageSelect::StageScrollPosition(10, 10), 1.0f);
}

TEST_F(PopupStageSelectTest, AnEmptyPresetSlotIsAskedFirstAndYesLandsOnTheHeroPage) {
    HeroData& heroes = *store.GetTable<HeroData>();
    // One empty slot out of the preset is enough to raise the question.
    heroes.Preset[0][2] = 0;
    PopupStageSelect* popup = OpenChapter(1);
    const int tickets = Balance(ItemType::Ticket_Stage);
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kEnterButton));
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("Popup/StageSelect/Message/EmptyHeroSlot"));
    // No only closes the question: the selection stays open and no hero page is requested.
    Box().ClickNo();
    world.RunFrames(30);
    EXPECT_EQ(popups->GetCurrentPopup<PopupStageSelect>(), popup);
    EXPECT_TRUE(coreLinks.heroPages.empty());
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kEnterButton));
    // Yes closes the selection and asks for hero page 0. No ticket is paid and the target scene
    // stays Title, so the answer leads to the line-up and not into the battle.
    Box().ClickYes();
    world.RunFrames(30);
    EXPECT_EQ(popups->GetCurrentPopup<PopupStageSelect>(), nullptr);
    EXPECT_EQ(coreLinks.heroPages, std::vector<int>{0});
    EXPECT_EQ(Balance(ItemType::Ticket_Stage), tickets);
    EXPECT_EQ(Target(), CustomSceneManager::Scene::Title);
}

TEST_F(PopupStageSelectTest, WithEveryBoxSlotFullTheEntryAsksAndOnlyNoEntersForOneTicket) {
    // With the line-up full, the hero question is out of the way and the box question is the first
    // one to appear.
    FillPreset();
    // A nonzero id in all three slots makes the boxes full.
    store.GetTable<RandomBoxData>()->boxIds = {7002, 7002, 7002};
    PopupStageSelect* popup = OpenChapter(1);
    const int tickets = Balance(ItemType::Ticket_Stage);
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kEnterButton));
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("Warning/BoxFull/AskContinueBattle"));
    // Both buttons carry their own texts here because their roles are turned round: No goes on
    // into the battle and Yes stays out of it.
    EXPECT_EQ(Box().noText->text(), TextManager::Get("Stage/Randomboxfull/Btn/Cancle"));
    EXPECT_EQ(Box().yesText->text(), TextManager::Get("Stage/Randomboxfull/Btn/Confirm"));
    EXPECT_EQ(Box().confirmText->text(), "");
    // Yes pays nothing and starts nothing, so the same popup can be used for the second attempt
    // below.
    Box().ClickYes();
    EXPECT_EQ(Balance(ItemType::Ticket_Stage), tickets);
    EXPECT_EQ(Target(), CustomSceneManager::Scene::Title);

    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kEnterButton));
    Box().ClickNo();
    EXPECT_EQ(Balance(ItemType::Ticket_Stage), tickets - 1);
    // lastTicket holds the balance from before the payment, so it is one higher than the balance
    // that is left.
    EXPECT_EQ(game->lastTicket, tickets);
    EXPECT_EQ(std::make_tuple(game->CurrentDungeonType, game->CurrentChapter, game->CurrentStage),
              std::make_tuple(DungeonType::Stage, 1, 1));
    EXPECT_EQ(coreLinks.fingerHides, 1);
    EXPECT_EQ(Target(), CustomSceneManager::Scene::Battle);
}

TEST_F(PopupStageSelectTest, ALockedChapterShowsItsLockAndItsEntryKeepsTheTicket) {
    FillPreset();
    // Nothing is cleared in chapter 1, so chapter 2 can be opened for viewing but is locked.
    PopupStageSelect* popup = OpenChapter(2);
    EXPECT_TRUE(popup->chapterList->GetDatas()[1]->isLock);
    EXPECT_FALSE(popup->enterButton->enable());
    EXPECT_FALSE(popup->swipeButton->enable());
    Screenshot("popup_stage_select_locked");
    const int tickets = Balance(ItemType::Ticket_Stage);
    // The button reports itself as not enabled but still takes the click, and the handler answers
    // with a toast before any ticket is touched.
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kEnterButton));
    EXPECT_EQ(Toasts(), std::vector<std::string>{TextManager::Get("Stage/Notify/Cannot/Move")});
    EXPECT_EQ(Balance(ItemType::Ticket_Stage), tickets);
    // A stage that cannot be chosen yet says so and stays off.
    popup->ClickStage(std::make_shared<StageSelectListData>(StageSelectListData{5, false, false, false}));
    EXPECT_EQ(Toasts().back(), TextManager::Get("Stage/Notify/Cannot/Move"));
    EXPECT_EQ(popup->currentStage, 1);
}

TEST_F(PopupStageSelectTest, ADungeonEntryPaysItsOwnTicketAndRemembersTheLevelInABatchedSave) {
    FillPreset();
    Stages().ClearDungeon(DungeonType::Gold, 2, 1.0f, 3);
    // Forgets what the setup queued, so a StageData entry found at the end comes from the entry
    // itself.
    saves.pending.clear();
    PopupStageSelect* popup = OpenDungeon(DungeonType::Gold);
    // The view opens on the cleared level 2 and the arrow moves it to 3, the level that the entry
    // then remembers.
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kDungeonRight));
    const int gold = Balance(ItemType::Ticket_Gold);
    const int stage = Balance(ItemType::Ticket_Stage);
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kEnterButton));
    EXPECT_EQ(Balance(ItemType::Ticket_Gold), gold - 1);
    EXPECT_EQ(Balance(ItemType::Ticket_Stage), stage);
    EXPECT_EQ(Stages().lastGoldStage, 3);
    // As with stages, lastTicket is the balance before payment, here that of the gold dungeon's
    // own ticket.
    EXPECT_EQ(std::make_tuple(game->CurrentDungeonType, game->CurrentStage, game->lastTicket),
              std::make_tuple(DungeonType::Gold, 3, gold));
    EXPECT_NE(std::find(saves.pending.begin(), saves.pending.end(), "StageData"), saves.pending.end());
}

TEST_F(PopupStageSelectTest, TheSweepHoldsItsConditionsPaysTheLastRoundAndReportsWithoutAClear) {
    struct Case {
        DungeonType type;
        int lifeOrRounds;  // the stage's lives left; the EXP_Hero level's cleared rounds
        float remainHp;    // Gold
        bool allowed;
        const char* refusal;
        int missionId;
    };
    // The cases come in pairs on either side of a limit. A stage needs 3 lives left, so 2 is
    // refused. Gold needs a remainHp of 1.0, so 0.99 is refused. EXP_Hero needs 2 cleared rounds,
    // so 1 is refused. Stage sweeps count for mission 9002 and the dungeon sweeps for 9006.
    const Case cases[] = {
        {DungeonType::Stage, 2, 0.0f, false, "Popup/StageSelect/Message/NoSweepCondition", 9002},
        {DungeonType::Stage, 3, 0.0f, true, "", 9002},
        {DungeonType::Gold, 3, 0.99f, false, "DungeonGold/DoNotSweep/Notify", 9006},
        {DungeonType::Gold, 3, 1.0f, true, "", 9006},
        {DungeonType::EXP_Hero, 1, 0.0f, false, "DungeonBreak/DoNotSweep/Notify", 9006},
        {DungeonType::EXP_Hero, 2, 0.0f, true, "", 9006},
    };
    for (const Case& c : cases) {
        // Without this reset, a clear from an allowed case could satisfy the condition of a later
        // refused one.
        Stages().InitializeData();
        if (c.type == DungeonType::Stage)
            ClearChapter1(1, c.lifeOrRounds);
        else if (c.type == DungeonType::Gold)
            Stages().ClearDungeon(c.type, 1, c.remainHp, 3);
        else
            Stages().clearExpHeroRound[1] = c.lifeOrRounds;
        PopupStageSelect* popup = c.type == DungeonType::Stage ? OpenChapter(1) : OpenDungeon(c.type);
        // With stage 1 cleared the stage view opens on stage 2, so the selection is put back on
        // the stage whose clear is being tested. Setting the field alone draws nothing, hence the
        // UpdatePopup call.
        popup->currentStage = 1;
        popup->UpdatePopup();
        const ItemType ticket = c.type == DungeonType::Stage  ? ItemType::Ticket_Stage
                                : c.type == DungeonType::Gold ? ItemType::Ticket_Gold
                                                              : ItemType::Ticket_EXP_Hero;
        const int tickets = Balance(ticket);
        const int missions = MissionCount(c.missionId);
        const int gold = Balance(ItemType::Gold);
        // A copy, not a reference: it is compared with the table after the sweep to show that
        // sweeping does not count as a clear.
        const std::vector<int> cleared = Stages().clearChapterStageEasy;
        ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kSweepButton));
        world.RunFrames(40);
        if (!c.allowed) {
            EXPECT_EQ(Toasts().back(), TextManager::Get(c.refusal));
            // A refusal costs nothing: the ticket stays and no reward popup appears.
            EXPECT_EQ(Balance(ticket), tickets);
            EXPECT_EQ(RewardPopup(), nullptr);
        } else {
            EXPECT_EQ(Balance(ticket), tickets - 1);
            ASSERT_NE(RewardPopup(), nullptr);
            EXPECT_EQ(RewardPopup()->title->text(), TextManager::Get("Common/Reward"));
            EXPECT_EQ(MissionCount(c.missionId), missions + 1);
            EXPECT_EQ(Stages().clearChapterStageEasy, cleared);
            if (c.type != DungeonType::EXP_Hero) {
                EXPECT_GT(Balance(ItemType::Gold), gold);
            }
            if (c.type == DungeonType::Gold)
                Screenshot("popup_stage_select_sweep_reward");
            // The reward popup goes first, then the selection beneath it, so that the next case
            // starts with neither open.
            RewardPopup()->Close();
        }
        popup->Close();
        world.RunFrames(40);
    }
}

TEST_F(PopupStageSelectTest, ASweepWithFullSlotsAsksAndNoStillPaysWhileTheBoxIsRefused) {
    ClearChapter1(5, 3);
    store.GetTable<RandomBoxData>()->boxIds = {7002, 7002, 7002};
    PopupStageSelect* popup = OpenChapter(1);
    // Five cleared stages open the view on stage 6, so it is moved back to 5, which has been
    // cleared and can be swept.
    popup->currentStage = 5;  // its last round may give a box
    popup->UpdatePopup();
    const int tickets = Balance(ItemType::Ticket_Stage);
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kSweepButton));
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("Warning/BoxFull/AskContinueBattle"));
    // No means going on despite the full slots: the ticket is paid and the rewards are shown. Only
    // the box is turned away, with a toast, and the three stored ids stay as they were.
    Box().ClickNo();
    world.RunFrames(40);
    EXPECT_EQ(Balance(ItemType::Ticket_Stage), tickets - 1);
    EXPECT_NE(RewardPopup(), nullptr);
    // Toasts() returns a new vector at each call, so begin and end have to come from one kept
    // copy.
    const auto toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), TextManager::Get("Randombox/Message/NoEmptySlot")),
              toasts.end());
    EXPECT_EQ(store.GetTable<RandomBoxData>()->boxIds, (std::vector<int>{7002, 7002, 7002}));
    RewardPopup()->Close();
    world.RunFrames(30);
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kSweepButton));
    // Yes closes the selection without sweeping. The balance is still one below the start, which
    // is the first sweep's ticket.
    Box().ClickYes();
    world.RunFrames(30);
    EXPECT_EQ(popups->GetCurrentPopup<PopupStageSelect>(), nullptr);
    EXPECT_EQ(Balance(ItemType::Ticket_Stage), tickets - 1);
}

TEST_F(PopupStageSelectTest, AnArtifactSweepWhoseEveryChanceFailsOpensAnEmptyRewardPopup) {
    // Rates of 0 in all rows take chance out of the draw, so the sweep yields nothing on every
    // run.
    for (DungeonRuinInfo& row : store.GetChart<DungeonRuin>()->rows)
        std::fill(row.reward_item_rates.begin(), row.reward_item_rates.end(), 0.0f);
    // A remainHp of 0.0 is enough here: the artifact sweep goes through without the full value
    // that gold asks for.
    Stages().ClearDungeon(DungeonType::Artifact, 1, 0.0f, 3);
    PopupStageSelect* popup = OpenDungeon(DungeonType::Artifact);
    EXPECT_FALSE(popup->dungeonRewardList->GetDatas().empty());  // the view lists every possible item
    ASSERT_TRUE(Click(popup->gameObject(), PopupStageSelect::kSweepButton));
    world.RunFrames(40);
    // An empty result still opens the reward popup, just with an empty list.
    ASSERT_NE(RewardPopup(), nullptr);
    EXPECT_TRUE(RewardPopup()->rewardList->GetDatas().empty());
}

TEST_F(PopupStageSelectTest, TheCountdownsShowTheirTimesAndRedrawOnceTheyPassZero) {
    PopupStageSelect* popup = OpenChapter(1);
    EXPECT_FALSE(Shown(popup->ticketRemainTimeobj));  // a full balance

    // Minutes are not capped.
    Coins().SetValue(ItemType::Ticket_Stage, 5);
    // A recharge takes 600 seconds from chargeTime. A start 6600 seconds ahead therefore leaves
    // 7200 seconds, shown as 120 minutes and not as two hours.
    Coins().chargeTime[ItemType::Ticket_Stage] = now.AddSeconds(7200 - 600);
    popup->UpdatePopup();
    EXPECT_TRUE(Shown(popup->ticketRemainTimeobj));
    EXPECT_EQ(popup->ticketRemainTimeText->text(), "120:00");

    // One second left: 00:01, then 00:00, then one redraw that finds the next recharge.
    Coins().chargeTime[ItemType::Ticket_Stage] = now.AddSeconds(1 - 600);
    // The charge began 599 seconds ago, which leaves one second of the 600.
    popup->UpdatePopup();
    EXPECT_EQ(popup->ticketRemainTimeText->text(), "00:01");
    // Just over a second of frames. The pinned clock does not move meanwhile, so the countdown
    // runs on frame time between two redraws.
    world.RunFrames(61);
    EXPECT_EQ(popup->ticketRemainTimeText->text(), "00:00");
    // The clock moves past the end and a new charge starts at that moment, so the redraw finds the
    // full 600 seconds and shows 10:00.
    now = now.AddSeconds(2);
    Coins().chargeTime[ItemType::Ticket_Stage] = now;
    world.RunFrames(61);
    EXPECT_EQ(popup->ticketRemainTimeText->text(), "10:00");
    popup->Close();
    world.RunFrames(30);

    // The dungeons' tickets renew at midnight: ten o'clock reads 14 hours.
    now = engine::DateTime(2026, 12, 28, 10, 0, 0);
    popup = OpenDungeon(DungeonType::EXP_Hero);
    EXPECT_TRUE(Shown(popup->ticketRemainTimeobj));
    EXPECT_EQ(popup->ticketRemainTimeText->text(), "14:00:00");
}

TEST_F(PopupStageSelectTest, APresetTabIsRememberedPerStageInABatchedSave) {
    HeroData& heroes = *store.GetTable<HeroData>();
    ASSERT_GE(heroes.GetPresetCount(), 2);
    // An empty second preset makes the switch visible: after the tab click all hero slots shown
    // have id 0.
    heroes.Preset[1] = {0, 0, 0, 0, 0, 0};
    ClearChapter1(1, 3);
    Stages().lastStageEasy = 1;
    PopupStageSelect* popup = OpenChapter(1);
    // One cleared stage would open the view on stage 2, so stage 1 is chosen explicitly before its
    // preset is changed.
    popup->ClickStage(popup->stageList->GetDatas()[0]);
    EXPECT_EQ(heroes.PresetNumberLast, 0);
    // Drops what the setup and the opening queued, because the check below compares the whole
    // pending list and not just one entry.
    saves.pending.clear();
    saves.writes.clear();
    ASSERT_TRUE(Click(popup->gameObject(), "HeroPresetTabListItem_1"));
    EXPECT_EQ(heroes.PresetNumberLast, 1);
    EXPECT_EQ(Stages().GetPreset(DungeonType::Stage, BattleType::Easy, 1, 1), 1);
    // An exact match: the tab click queues StageData once and no other table, not even the hero
    // table whose PresetNumberLast it changed.
    EXPECT_EQ(saves.pending, std::vector<std::string>{"StageData"});
    EXPECT_TRUE(saves.writes.empty());  // batched, not forced
    const auto slots = popup->heroPresetList->GetDatas();
    EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot->id == 0; }));
    // Stage 2 keeps its own preset; stage 1 brings its choice back.
    popup->ClickStage(popup->stageList->GetDatas()[1]);
    // Nothing was stored for stage 2, so it falls back to preset 0 and does not inherit the tab
    // chosen on stage 1.
    EXPECT_EQ(heroes.PresetNumberLast, 0);
    popup->ClickStage(popup->stageList->GetDatas()[0]);
    EXPECT_EQ(heroes.PresetNumberLast, 1);
}

TEST_F(PopupStageSelectTest, StagesAndDungeonsWithoutRowsShowEmptyListsAndTheNoBoxMarker) {
    auto& battles = store.GetChart<Battle>()->rows;
    // Only the row of stage 1-2 goes. With stage 1 cleared, that is the very stage the view opens
    // on.
    std::erase_if(battles, [](const BattleInfo& row) { return row.chapter == 1 && row.stage == 2; });
    ClearChapter1(1, 3);
    PopupStageSelect* popup = OpenChapter(1);
    ASSERT_EQ(popup->currentStage, 2);
    EXPECT_TRUE(popup->roundRewardList->GetDatas().empty());
    // The marker takes the place of the box list: one is shown and the other is off.
    EXPECT_TRUE(Shown(popup->noRewardRandombox));
    EXPECT_FALSE(popup->randomboxRewardList->gameObject()->activeSelf());
    popup->Close();
    world.RunFrames(30);

    store.GetChart<DungeonRuin>()->rows.clear();
    popup = OpenDungeon(DungeonType::Artifact);
    EXPECT_EQ(popup->dungeonStageText->text(), "Lv.1");
    EXPECT_TRUE(popup->dungeonRewardList->GetDatas().empty());
    // Without rows there is no level to move to, so both arrows are off while the text stays at
    // level 1.
    EXPECT_FALSE(Shown(popup->dungeonStageLeft) || Shown(popup->dungeonStageRight));
}

TEST_F(PopupStageSelectTest, TheDungeonTutorialStepAdvancesWhenTheDungeonOpens) {
    coreLinks.hasGuide = true;
    coreLinks.guideMission = MissionType::Dungeon_Clear;
    coreLinks.guideStep = 1;
    // The guide is at step 1 of the dungeon mission, so opening the view moves it on by one. At
    // step 2 the same opening leaves the counter at 1, so later visits do not skip steps.
    OpenDungeon(DungeonType::Gold);
    EXPECT_EQ(coreLinks.guideNextSteps, 1);
    coreLinks.guideStep = 2;
    OpenDungeon(DungeonType::Gold);
    EXPECT_EQ(coreLinks.guideNextSteps, 1);
}

}  // namespace
