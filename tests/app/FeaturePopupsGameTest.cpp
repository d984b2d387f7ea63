// The feature popups in the running game on the embedded service, from the lobby's buttons: the seeded
// server mails and a local mail received singly and all at once, attendance and a mission claimed, a
// cleared stage swept and the dungeons' levels stepped and entered, and everything as it was left after a
// restart.
#include <gtest/gtest.h>

#include "RunningGame.h"

#include "backend/BackendManager.h"
#include "core/PopupReward.h"
#include "data/player/AttendanceData.h"
#include "data/player/CoinData.h"
#include "data/player/MailData.h"
#include "data/player/MissionData.h"
#include "data/player/StageData.h"
#include "popups/MailListItem.h"
#include "popups/PopupAttendance.h"
#include "popups/PopupMailbox.h"
#include "popups/PopupMission.h"
#include "popups/PopupStageSelect.h"

namespace {

// The tests open each popup from the lobby's own buttons, tap inside it and compare balances and
// player tables with values read just before the tap. StartPlaying brings the game to a lobby with
// the tutorial skipped and no popup open; the mail and attendance tests call it a second time
// after Stop to check what was stored. CloseRewards clears the reward popups between steps,
// because Shown looks only at the current popup. The stage and dungeon test ends at the battle
// selection left in GameManager.
constexpr const char* kWebTime = "Fri, 15 May 2026 12:00:00 GMT";

class FeaturePopupsGameTest : public app_test::RunningGame {
protected:
    // Start has to come first, because the tables and the popup manager belong to the running
    // game. The date is the same on every call, so a restart stays on the same day and a claimed
    // attendance must still count as received.
    void StartPlaying() {
        Start(kWebTime);
        Store().GetTable<MissionData>()->SkipGuide();
        PopupManager::Instance()->CloseAll();
        kit->Frames(30);  // the lobby's first slide
    }
    // Taps an entry of the battle page's side menu, opening the menu first when it is closed.
    bool FromMenu(const char* name) {
        // An entry that is already there is clicked without touching MenuButton. When the menu
        // button itself cannot be clicked, the result is false and the entry is not tried.
        if (!kit->FindByName(name) && !kit->Click("MenuButton"))
            return false;
        return kit->Click(name);
    }
    int Balance(ItemType type) { return Store().GetTable<CoinData>()->GetValue(type); }
    template <typename T>
    T* Shown() {
        // Null unless a T is the current popup, so the tests use it both to wait for a popup and
        // to check that one has closed.
        return PopupManager::Instance()->GetCurrentPopup<T>();
    }
    void CloseRewards() {
        // Several rewards may follow one another, so the loop goes on until none is current. The
        // two frames let a closed popup go before the next one is asked for.
        while (PopupReward* reward = Shown<PopupReward>()) {
            reward->Close();
            kit->Frames(2);
        }
    }
    // Clicks the first active element of that name under the popup, then one more frame.
    bool ClickIn(engine::Component* popup, const std::string& name) {
        // The search stays under the given component, which may also be a single list row, so a
        // button of the same name in another row is not tapped.
        if (!kit->ClickUnder(*popup->gameObject(), name))
            return false;
        kit->Frames(1);
        return true;
    }
};

TEST_F(FeaturePopupsGameTest, ServerMailsComeFirstAndEveryMailIsReceivedOnceAcrossARestart) {
    StartPlaying();
    // The two local mails differ in currency: the 7 gems are for the single receive and the 70
    // gold for receiving all, so each step shows in its own balance.
    Store().GetTable<MailData>()->AddData("Mail/Club/Title", {CostItem::Data(ItemType::Gem, 7)}, "");
    Store().GetTable<MailData>()->AddData("Mail/Club/Title", {CostItem::Data(ItemType::Gold, 70)}, "");
    ASSERT_TRUE(FromMenu("MenuMail"));
    ASSERT_TRUE(RunUntil([&] {
        PopupMailbox* box = Shown<PopupMailbox>();
        // Two rows are the local mails added above, so a third means the server's mails have
        // arrived.
        return box && box->mailList->GetDatas().size() > 2;
    }));
    PopupMailbox* mailbox = Shown<PopupMailbox>();
    kit->Frames(30);
    Shot("feature-mailbox");
    const auto rows = mailbox->mailList->GetDatas();
    EXPECT_FALSE(rows.front()->IsLocal());
    EXPECT_TRUE(rows[rows.size() - 1]->IsLocal() && rows[rows.size() - 2]->IsLocal());
    // This count is also the index of the first local row: with 5 rows it is 3, and rows 3 and 4
    // are local. The item list is read with the same index as the data list.
    const size_t serverMails = rows.size() - 2;

    const int gems = Balance(ItemType::Gem);
    auto* local = static_cast<MailListItem*>(mailbox->mailList->GetList()[serverMails]);
    ASSERT_TRUE(ClickIn(local, "MailReceive"));
    kit->Frames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems + 7);
    CloseRewards();

    const int gold = Balance(ItemType::Gold);
    ASSERT_TRUE(ClickIn(mailbox, PopupMailbox::kReceiveAllButton));
    ASSERT_TRUE(RunUntil([&] { return Shown<PopupReward>() != nullptr; }));
    // The empty-mailbox notice shows that receiving has finished, so the balances are read only
    // after it.
    ASSERT_TRUE(RunUntil([&] { return mailbox->noMailObj->activeInHierarchy(); }));
    EXPECT_GT(Balance(ItemType::Gold), gold + 70);  // the local 70 and the server's gold
    EXPECT_TRUE(Store().GetTable<MailData>()->datas.empty());
    const int keptGold = Balance(ItemType::Gold);
    const int keptGems = Balance(ItemType::Gem);
    CloseRewards();
    Stop();

    StartPlaying();
    ASSERT_TRUE(FromMenu("MenuMail"));
    // The wait gives server mails time to be listed again, so the empty notice after it covers
    // both the server's mails and the local ones.
    kit->Frames(60);
    mailbox = Shown<PopupMailbox>();
    ASSERT_NE(mailbox, nullptr);
    EXPECT_TRUE(mailbox->noMailObj->activeInHierarchy());
    EXPECT_EQ(Balance(ItemType::Gold), keptGold);
    EXPECT_EQ(Balance(ItemType::Gem), keptGems);
}

TEST_F(FeaturePopupsGameTest, AttendanceAndTheMissionItCountsAreClaimedAndStayClaimed) {
    StartPlaying();
    AttendanceData& attendance = *Store().GetTable<AttendanceData>();
    ASSERT_FALSE(attendance.received);
    ASSERT_TRUE(FromMenu("MenuAttendance"));
    kit->Frames(40);
    PopupAttendance* calendar = Shown<PopupAttendance>();
    ASSERT_NE(calendar, nullptr);
    Shot("feature-attendance");
    const int today = attendance.date;
    // Today's cell is found by its date, not its position, and clicked at its centre. If no cell
    // matched, nothing would be tapped and the received check would fail.
    for (auto* day : calendar->attendanceList->GetList()) {
        if (day->data->date == today) {
            kit->ClickAt(kit->CenterOf(*day->gameObject()));
            break;
        }
    }
    kit->Frames(30);
    EXPECT_TRUE(attendance.received);
    // Claiming the day also closes the calendar without a separate tap.
    EXPECT_EQ(Shown<PopupAttendance>(), nullptr);
    CloseRewards();

    ASSERT_TRUE(FromMenu("MenuMission"));
    kit->Frames(40);
    PopupMission* missions = Shown<PopupMission>();
    ASSERT_NE(missions, nullptr);
    Shot("feature-missions");
    MissionListItem* login = nullptr;
    // The row is looked up by mission id, and the check after the loop stops the test if the list
    // does not show it.
    for (auto* row : missions->missionList->GetList()) {
        if (row->data->id == 9001)
            login = static_cast<MissionListItem*>(row);
    }
    ASSERT_NE(login, nullptr);
    const int gems = Balance(ItemType::Gem);
    ASSERT_TRUE(ClickIn(login, "MissionReceive"));
    kit->Frames(3);
    // Exactly 10 gems are added, and the same total is expected after the restart, so the reward
    // is neither lost nor given twice.
    EXPECT_EQ(Balance(ItemType::Gem), gems + 10);
    CloseRewards();
    Stop();

    StartPlaying();
    EXPECT_TRUE(Store().GetTable<AttendanceData>()->received);
    EXPECT_TRUE(Store().GetTable<MissionData>()->IsReceive(9001));
    EXPECT_EQ(Balance(ItemType::Gem), gems + 10);
}

TEST_F(FeaturePopupsGameTest, AClearedStageSweepsAndEachDungeonsLevelsStepAndTheLastOneEnters) {
    StartPlaying();
    StageData& stages = *Store().GetTable<StageData>();
    // With stage 1-1 cleared, the popup opens on the next stage, 1-2. The test therefore has to
    // pick entry 0, stage 1, before it can sweep.
    stages.ClearStage(BattleType::Easy, 1, 1, 3);
    // Level 1 of each dungeon is cleared so that the right arrow can step on to level 2.
    for (DungeonType type : {DungeonType::Gold, DungeonType::EXP_Hero, DungeonType::Artifact})
        stages.ClearDungeon(type, 1, 1.0f, 3);
    ASSERT_TRUE(kit->Click("BattleButton"));
    ASSERT_TRUE(RunUntil([&] { return Shown<PopupStageSelect>() != nullptr; }));
    kit->Frames(40);
    PopupStageSelect* select = Shown<PopupStageSelect>();
    EXPECT_EQ(std::make_pair(select->currentChapter, select->currentStage), std::make_pair(1, 2));
    ASSERT_TRUE(ClickIn(select, "StageSelectListItem_0"));
    EXPECT_EQ(select->currentStage, 1);
    Shot("feature-stage-select");
    const int tickets = Balance(ItemType::Ticket_Stage);
    ASSERT_TRUE(ClickIn(select, PopupStageSelect::kSweepButton));
    ASSERT_TRUE(RunUntil([&] { return Shown<PopupReward>() != nullptr; }));
    EXPECT_EQ(Balance(ItemType::Ticket_Stage), tickets - 1);
    // A sweep costs one ticket and pays a reward but leaves the clear record at stage 1.
    EXPECT_EQ(stages.GetClearStage(BattleType::Easy, 1), 1);
    CloseRewards();
    // Closed before the dungeon page is used, or the wait in the loop could find this popup
    // instead of the dungeon's.
    select->Close();
    kit->Frames(30);

    ASSERT_TRUE(kit->Click("BottomDungeon"));
    kit->Frames(40);
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(kit->Click("DungeonListItem_" + std::to_string(row)));
        ASSERT_TRUE(RunUntil([&] { return Shown<PopupStageSelect>() != nullptr; }));
        kit->Frames(40);
        select = Shown<PopupStageSelect>();
        EXPECT_EQ(select->dungeonStageText->text(), "Lv.1");
        ASSERT_TRUE(ClickIn(select, PopupStageSelect::kDungeonRight));
        EXPECT_EQ(select->dungeonStageText->text(), "Lv.2");
        // The last row stays open on level 2, which is the level entered below; the rows before it
        // step back to level 1 and close.
        if (row == 2)
            break;
        ASSERT_TRUE(ClickIn(select, PopupStageSelect::kDungeonLeft));
        EXPECT_EQ(select->dungeonStageText->text(), "Lv.1");
        select->Close();
        kit->Frames(30);
    }
    Shot("feature-dungeon-select");
    const int artifactTickets = Balance(ItemType::Ticket_Artifact);
    ASSERT_TRUE(ClickIn(select, PopupStageSelect::kEnterButton));
    EXPECT_EQ(Balance(ItemType::Ticket_Artifact), artifactTickets - 1);
    // The dungeon and its level are compared as a pair: the third row is the artifact dungeon, and
    // 2 is the level stepped to. The target scene is then enough to show the battle was requested,
    // without waiting for it to load.
    EXPECT_EQ(
        std::make_pair(GameManager::Instance()->CurrentDungeonType, GameManager::Instance()->CurrentStage),
        std::make_pair(DungeonType::Artifact, 2));
    EXPECT_EQ(CustomSceneManager::Instance()->TargetScene(), CustomSceneManager::Scene::Battle);
}

}  // namespace
