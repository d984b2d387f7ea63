// The attendance calendar's claim and its refusals, and the account level-up notice with the rewards that
// waited for the lobby.
#include "popups/PopupAttendance.h"

#include <gtest/gtest.h>

#include "data/player/AttendanceData.h"
#include "popups/PopupAccountLevelup.h"
#include "popups/PopupLinks.h"
#include "popups/PopupsWorldTest.h"

namespace {

// Drives the attendance calendar and the level-up notice and checks what they leave behind:
// balances, toasts, alert updates and logged events. The recorder stands in as the global
// PopupLinks for the length of a test, so the alerts a claim sends can be compared exactly. The
// fixture starts on day 3 with nothing received, and days are tapped at their place on the screen.
class RecordingLinks : public PopupLinks {
public:
    std::vector<std::pair<ContentsCategory, ContentsSubCategory>> alerts;
    void UpdateAlert(ContentsCategory category, ContentsSubCategory sub) override {
        alerts.emplace_back(category, sub);
    }
};

class PopupAttendanceTest : public popups_test::PopupsWorldTest {
protected:
    void SetUp() override {
        PopupsWorldTest::SetUp();
        PopupLinks::Set(&links);
        attendance = store.GetTable<AttendanceData>();
        attendance->date = 3;
        attendance->received = false;
    }
    void TearDown() override {
        // Unregistered before the base tears down, because `links` dies with the fixture and the
        // global pointer must not outlive it.
        PopupLinks::Set(nullptr);
        PopupsWorldTest::TearDown();
    }
    // Taps the calendar's day `date`.
    void TapDay(PopupAttendance* popup, int date) {
        for (auto* item : popup->attendanceList->GetList()) {
            if (item->data->date == date) {
                kit.ClickAt(kit.CenterOf(*item->gameObject()));
                world.RunFrames(2);
                return;
            }
        }
        // A missing day marks the test as failed but lets it run on, so later checks may fail too.
        ADD_FAILURE() << "no day " << date;
    }
    bool Toasted(const char* key) const {
        const auto shown = popups->currentSimpleMessages();
        return std::find(shown.begin(), shown.end(), TextManager::Get(key)) != shown.end();
    }

    RecordingLinks links;
    AttendanceData* attendance = nullptr;
};

TEST_F(PopupAttendanceTest, TodaysTapClaimsOnceAndClosesThenClaimedAndLaterDaysSaySo) {
    PopupAttendance* popup = Open<PopupAttendance>();
    ASSERT_NE(popup, nullptr);
    Screenshot("popup_attendance");
    const int gold = Balance(ItemType::Gold);
    TapDay(popup, 3);
    world.RunFrames(30);
    EXPECT_TRUE(attendance->received);
    EXPECT_EQ(Balance(ItemType::Gold), gold + 1500);
    EXPECT_EQ(popups->GetCurrentPopup<PopupAttendance>(), nullptr);
    ASSERT_NE(RewardPopup(), nullptr);
    // Compares the whole list, so a second alert would fail as much as a missing one.
    EXPECT_EQ(links.alerts, (std::vector<std::pair<ContentsCategory, ContentsSubCategory>>{
                                {ContentsCategory::Attendance, ContentsSubCategory::Main}}));
    EXPECT_EQ(Events("log_attend").size(), 1u);
    RewardPopup()->Close();
    world.RunFrames(2);

    popup = Open<PopupAttendance>();
    ASSERT_NE(popup, nullptr);
    struct Case {
        int date;
        const char* toast;
    };
    for (const Case& c :
         {Case{3, "Attendance/Message/AlreadyRewarded"}, Case{1, "Attendance/Message/AlreadyRewarded"},
          Case{4, "Attendance/Message/CheckLater"}}) {
        // Days 3 and 1 expect the same toast. Without clearing, day 3's message could still be
        // shown and let day 1 pass.
        popups->CompleteSimpleMessages();
        TapDay(popup, c.date);
        EXPECT_TRUE(Toasted(c.toast)) << c.date;
    }
    // The three refused taps must leave one payment and one event, and unlike a claim they keep
    // the calendar open.
    EXPECT_EQ(Balance(ItemType::Gold), gold + 1500);
    EXPECT_EQ(Events("log_attend").size(), 1u);
    EXPECT_NE(popups->GetCurrentPopup<PopupAttendance>(), nullptr);
}

TEST_F(PopupAttendanceTest, TheLevelUpShowsEveryWaitingRewardUnderTheLevelAndEmptiesTheList) {
    // Gems come twice, apart from each other: the notice has to show three rows in this order, not
    // a merged 70.
    game->waitRewards = {CostItem::Data(ItemType::Gem, 30), CostItem::Data(ItemType::Gold, 500),
                         CostItem::Data(ItemType::Gem, 40)};
    // Handed the waiting list itself, as the lobby's start does.
    PopupAccountLevelup* popup =
        Open<PopupAccountLevelup>([this](PopupAccountLevelup* p) { p->SetData(6, game->waitRewards); });
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(game->waitRewards.empty());
    EXPECT_EQ(popup->levelText->text(), "6 LEVEL UP");
    // The rows are read after the waiting list was emptied, so they must not depend on that list's
    // elements.
    const auto shown = popup->rewardList->GetDatas();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(*shown[2], CostItem::Data(ItemType::Gem, 40));
    Screenshot("popup_account_levelup");
}

}  // namespace
