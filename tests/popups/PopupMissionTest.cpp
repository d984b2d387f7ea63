// The missions popup: the row order, claims alone, by video and all at once, repeat missions, stale rows,
// the category prefix, the reset countdown and goals of 0.
#include "popups/PopupMission.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/ExtensionMethods.h"
#include "base/Util.h"
#include "data/player/NewbieData.h"
#include "data/tables/Mission.h"
#include "data/tables/NewbieMission.h"
#include "popups/MissionClaim.h"
#include "popups/MissionListItem.h"
#include "popups/PopupsWorldTest.h"

namespace {

// Sets mission counts in the player's table, opens a tab and claims rows by tap, by video and all
// at once, then checks balances, receive flags and logged events. The popup draws rows as copies
// of the table's state, so a count has to be set before opening or be followed by a refresh. A
// claim may therefore start from an outdated row, and several tests keep such a copy to prove that
// the table decides. Tab 0 lists every category, 1 daily, 2 weekly and 3 repeat missions.
class PopupMissionTest : public popups_test::PopupsWorldTest {
protected:
    MissionData& Missions() { return *store.GetTable<MissionData>(); }
    // The id must exist in the chart, since the search result is used without a check. The
    // reference points into the chart itself.
    MissionInfo& Row(int id) {
        auto& rows = store.GetChart<Mission>()->rows;
        return *std::find_if(rows.begin(), rows.end(),
                             [id](const MissionInfo& row) { return row.mission_id == id; });
    }
    void SetCount(int id, int count) {
        auto& ids = Missions().Ids;
        // Ids and Counts run in parallel: the position of the id in one is the position of its
        // count in the other. The id must be present.
        Missions().Counts[std::find(ids.begin(), ids.end(), id) - ids.begin()] = count;
    }
    PopupMission* OpenOn(int tab) {
        return Open<PopupMission>([tab](PopupMission* popup) { popup->GoTab(tab); });
    }
    std::vector<int> ShownIds(PopupMission* popup) {
        std::vector<int> ids;
        for (const auto& row : popup->missionList->GetDatas())
            ids.push_back(row->id);
        return ids;
    }
    // Gives null when the current tab doesn't show the mission. Tests call it again after a
    // refresh, because the row may be another object by then.
    MissionListItem* ShownRow(PopupMission* popup, int id) {
        for (auto* item : popup->missionList->GetList()) {
            if (item->data->id == id)
                return static_cast<MissionListItem*>(item);
        }
        return nullptr;
    }
    void CloseRewards() {
        while (PopupReward* reward = RewardPopup()) {
            reward->Close();
            // Lets the closed popup go before the next lookup, so the loop ends.
            world.RunFrames(2);
        }
    }
};

TEST_F(PopupMissionTest, RowsSortUnclaimedFirstThenByUncappedProgressCategorySortIndexAndId) {
    auto mission = [](int id, MissionCategory category, int goal, int sortIndex) {
        MissionInfo info;
        info.mission_id = id;
        info.category = category;
        info.mission_value = goal;
        info.sort_index = sortIndex;
        return info;
    };
    const MissionInfo daily = mission(5, MissionCategory::Daily, 10, 2);
    const MissionInfo dailyFirst = mission(9, MissionCategory::Daily, 10, 1);
    const MissionInfo weekly = mission(1, MissionCategory::Weekly, 10, 0);
    const MissionInfo weeklyLater = mission(7, MissionCategory::Weekly, 10, 0);
    const MissionInfo zero = mission(2, MissionCategory::Repeat, 0, 0);
    // The row keeps a pointer to `info`, so the missions are named constants that outlive the
    // rows; a temporary would leave it dangling.
    auto row = [](const MissionInfo& info, int count, bool receive) {
        MissionListData data;
        data.info = &info;
        data.id = info.mission_id;
        data.count = count;
        data.receive = receive;
        return data;
    };
    struct Case {
        const char* what;
        std::vector<MissionListData> rows;
        std::vector<int> order;
    };
    // Each case lists its rows in the reverse of the expected order, so a sort that does nothing
    // fails them all. Each also sets the later keys against the result. In the first, 30/10 = 3.0
    // beats 10/10 = 1.0 although daily comes before weekly; in the fourth, sort index 1 beats 2
    // although id 5 is lower than 9.
    for (const Case& c : {
             Case{"30/10 before 10/10", {row(daily, 10, false), row(weekly, 30, false)}, {1, 5}},
             Case{"claimed last", {row(weekly, 30, true), row(daily, 1, false)}, {5, 1}},
             Case{"equal ratio: category", {row(weekly, 5, false), row(daily, 5, false)}, {5, 1}},
             Case{"then sort index", {row(daily, 5, false), row(dailyFirst, 5, false)}, {9, 5}},
             Case{"then id", {row(weeklyLater, 5, false), row(weekly, 5, false)}, {1, 7}},
             Case{"a goal of 0 ranks as no progress", {row(zero, 7, false), row(daily, 1, false)}, {5, 2}},
         }) {
        // Sort works in place and the case is const, hence the copy.
        std::vector<MissionListData> rows = c.rows;
        PopupMission::Sort(rows);
        std::vector<int> order;
        for (const auto& r : rows)
            order.push_back(r.id);
        EXPECT_EQ(order, c.order) << c.what;
    }
    // With a goal of 0 there is nothing to divide by: the bar stays empty and the row can't be
    // claimed, even with a count of 7.
    EXPECT_EQ(MissionClaim::Fill(row(zero, 7, false)), 0.0f);
    EXPECT_FALSE(MissionClaim::IsClaimable(row(zero, 7, false)));
}

TEST_F(PopupMissionTest, ARepeatClaimPaysWholeGoalsAndKeepsTheRestAndASecondTapCreditsNothing) {
    // 25 holds two whole goals of 10, so the claim pays 2 x 10 = 20 gems and leaves 25 - 20 = 5.
    SetCount(9202, 25);  // goal 10, 10 gems a goal
    PopupMission* popup = OpenOn(3);
    ASSERT_NE(popup, nullptr);
    const int gems = Balance(ItemType::Gem);
    MissionListItem* item = ShownRow(popup, 9202);
    ASSERT_NE(item, nullptr);
    // Keeps the row as drawn, still with a count of 25, for the second claim below.
    const MissionListData stale = *item->data;
    ASSERT_TRUE(Click(item->gameObject(), "MissionReceive"));
    world.RunFrames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems + 20);
    EXPECT_EQ(Missions().GetCount(9202), 5);
    ASSERT_NE(RewardPopup(), nullptr);
    EXPECT_EQ(RewardPopup()->rewardList->GetDatas().front()->amount, 20);
    const auto events = Events("log_mission");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Value(events[0], "type"), "Repeat");
    EXPECT_EQ(Value(events[0], "idx"), "9202");
    CloseRewards();

    // The copy still says 25 of 10, but the table holds 5. The claim must go by the table, or it
    // would pay another 20 gems.
    EXPECT_FALSE(MissionClaim::Claim(stale));  // the row still on screen before the refresh
    EXPECT_EQ(Balance(ItemType::Gem), gems + 20);
    // 5 of 10 is unfinished, so the row offers the move button again.
    EXPECT_EQ(ShownRow(popup, 9202)->moveButton->activeSelf(), true);
}

TEST_F(PopupMissionTest, ReceiveAllTakesTheShownFinishedRowsWithOneMergedPopupAndOneEvent) {
    SetCount(9001, 1);   // 10 gems
    SetCount(9004, 1);   // 20 gems, asks for a video
    SetCount(9101, 20);  // 50 gems
    SetCount(9202, 10);  // 10 gems
    PopupMission* popup = OpenOn(0);
    ASSERT_TRUE(popup->receiveAllButton->enable());
    const int gems = Balance(ItemType::Gem);
    ASSERT_TRUE(Click(popup->gameObject(), PopupMission::kReceiveAllButton));
    world.RunFrames(3);
    // 10 + 50 + 10 = 70. The 20 gems of 9004 are missing because that row asks for a video.
    EXPECT_EQ(Balance(ItemType::Gem), gems + 70);  // the video row stays
    EXPECT_FALSE(Missions().IsReceive(9004));
    EXPECT_TRUE(Missions().IsReceive(9001) && Missions().IsReceive(9101));
    // Counts the reward popups among all open ones: three missions were claimed, yet only one may
    // show. Its single line holds the gems of all three.
    EXPECT_EQ(std::count_if(popups->currentPopups.begin(), popups->currentPopups.end(),
                            [](const auto& p) { return dynamic_cast<PopupReward*>(p.get()); }),
              1);
    ASSERT_EQ(RewardPopup()->rewardList->GetDatas().size(), 1u);
    const auto events = Events("log_mission");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Value(events[0], "type"), "Daily, Weekly, Repeat");  // in list order
    EXPECT_EQ(Value(events[0], "idx"), "9001, 9101, 9202");
    CloseRewards();

    // Only the video row is left: the button stays enabled, and a tap does nothing.
    EXPECT_TRUE(popup->receiveAllButton->enable());
    popup->ClickReceiveAll();
    world.RunFrames(3);
    EXPECT_EQ(RewardPopup(), nullptr);
    EXPECT_EQ(Events("log_mission").size(), 1u);

    // An ads-free player takes it too.
    store.GetTable<ShopData>()->isAdsFree = true;
    // The flag was set without redrawing the popup, so it has to be read when the button is
    // clicked and not when the rows were drawn.
    popup->ClickReceiveAll();
    world.RunFrames(3);
    EXPECT_TRUE(Missions().IsReceive(9004));
}

TEST_F(PopupMissionTest, AVideoClaimAddsTheSkipFlagAndARefusedOrLateVideoCreditsNothing) {
    SetCount(9004, 1);
    PopupMission* popup = OpenOn(1);
    const int gems = Balance(ItemType::Gem);
    ASSERT_TRUE(Click(ShownRow(popup, 9004)->gameObject(), "MissionAdvertise"));
    ASSERT_TRUE(popups->messageBox().isShown());  // the test advert asks
    // "No" stands for a video that wasn't watched. The mission stays unclaimed, so the same row
    // can be tapped again below.
    popups->messageBox().ClickNo();
    world.RunFrames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems);
    EXPECT_FALSE(Missions().IsReceive(9004));

    ASSERT_TRUE(Click(ShownRow(popup, 9004)->gameObject(), "MissionAdvertise"));
    popups->messageBox().ClickYes();
    world.RunFrames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems + 20);
    const auto events = Events("log_mission");
    ASSERT_EQ(events.size(), 1u);
    // An event is a list of key and value pairs in order, and the skip flag must be the last of
    // them.
    EXPECT_EQ(events[0].back(), (std::pair<std::string, std::string>{"skip_flag", "2"}));
    CloseRewards();

    // A video answered after the row was taken by another claim.
    SetCount(9004, 1);
    Missions()
        .Receives[std::find(Missions().Ids.begin(), Missions().Ids.end(), 9004) - Missions().Ids.begin()] =
        false;
    // The table was reset behind the popup's back. Without this redraw the row would still be
    // shown as claimed, with no video button to tap.
    popup->UpdatePopup();
    ASSERT_TRUE(Click(ShownRow(popup, 9004)->gameObject(), "MissionAdvertise"));
    // Marks the mission as received while the question is still open, and pays nothing itself. The
    // "yes" that follows finds the row taken and must neither credit nor log.
    Missions().Receive(9004);
    popups->messageBox().ClickYes();
    world.RunFrames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems + 20);
    EXPECT_EQ(Events("log_mission").size(), 1u);
}

TEST_F(PopupMissionTest, OnlyTheTabOfEveryMissionPrefixesTheCategory) {
    const MissionInfo& row = Row(9101);
    MissionListData data;
    data.info = &row;
    data.id = row.mission_id;
    // None stands for the tab with every category. There a weekly row needs its "[...]" prefix,
    // which its own tab would only repeat.
    data.currentPopupCategory = MissionCategory::None;
    EXPECT_EQ(MissionListItem::DescOf(data),
              "[" + TextManager::Get("Mission/category/Weekly") + "] " + TextManager::Get(row.mission_desc));
    data.currentPopupCategory = MissionCategory::Weekly;
    EXPECT_EQ(MissionListItem::DescOf(data), TextManager::Get(row.mission_desc));
}

TEST_F(PopupMissionTest, TheResetCountdownRunsOnTheDailyAndWeeklyTabsAndRefreshesPastZero) {
    // One second before midnight from Sunday to Monday the day and the week end together, so both
    // tabs read 00:00:01.
    now = engine::DateTime(2027, 1, 3, 23, 59, 59);  // a Sunday
    PopupMission* popup = OpenOn(2);
    EXPECT_TRUE(popup->remainTimeObj->activeSelf());
    EXPECT_EQ(popup->remainTimeText->text(), "00:00:01");
    popup->GoTab(1);
    EXPECT_EQ(popup->remainTimeText->text(), "00:00:01");
    // Nothing redraws the popup here, so the row can only turn claimable through the countdown's
    // own refresh.
    SetCount(9001, 1);  // the next refresh shows the row claimable
    now = engine::DateTime(2027, 1, 4, 0, 0, 1);
    // The countdown runs on frames, about 60 to a second, while `now` moves only when the test
    // sets it. 130 frames are a little over two seconds: one to reach 0 and one to refresh.
    world.RunFrames(130);  // 0 shown a second, then the refresh from the next day
    // At one second past midnight, 86400 - 1 = 86399 seconds of the new day are left.
    EXPECT_EQ(popup->remainTimeText->text(), Util::GetTimeDaySecString(86399));
    EXPECT_TRUE(ShownRow(popup, 9001)->receiveButton->activeSelf());
    // Repeat missions have no reset, so leaving for their tab must stop the countdown as well as
    // hide it.
    popup->GoTab(3);
    EXPECT_FALSE(popup->remainTimeObj->activeSelf());
    EXPECT_FALSE(popup->countdown.IsRunning());
}

TEST_F(PopupMissionTest, ScreenShowsEveryStateOfARow) {
    SetCount(9001, 1);
    SetCount(9004, 1);
    SetCount(9002, 2);
    // Received before the popup opens, so the pictures show 9001 as claimed beside 9004, which is
    // finished and waits for its video.
    Missions().Receive(9001);
    SetCount(9201, 250);
    PopupMission* popup = OpenOn(0);
    ASSERT_NE(popup, nullptr);
    Screenshot("popup_mission");
    popup->GoTab(1);
    // Gives the new tab's rows time to be drawn before the picture is taken.
    world.RunFrames(2);
    Screenshot("popup_mission_daily");
}

}  // namespace

namespace {

TEST_F(PopupMissionTest, ANewbieRowHasNoPrefixAndItsClaimGoesToTheNewbieEventOnce) {
    NewbieData& newbie = *store.GetTable<NewbieData>();
    std::vector<MissionListData> rows = newbie.GetMissionDatas(1);
    ASSERT_FALSE(rows.empty());
    MissionListData row = rows.front();
    ASSERT_NE(row.newbieInfo, nullptr);
    // The description has the goal filled into its placeholder and no category in front.
    EXPECT_EQ(MissionListItem::DescOf(row),
              ExtensionMethods::FormatPlaces(TextManager::Get(row.newbieInfo->newbiemission_desc),
                                             {std::to_string(row.newbieInfo->newbiemission_value)}));
    EXPECT_FALSE(MissionClaim::Claim(row));  // below its goal
    const auto slot = static_cast<size_t>(
        std::find(newbie.missionIds.begin(), newbie.missionIds.end(), row.id) - newbie.missionIds.begin());
    // An id that isn't found gives a slot equal to the size of missionIds, which this check stops
    // before it is used as an index.
    ASSERT_LT(slot, newbie.missionCounts.size());
    // Only the table is raised to the goal; `row` keeps its old count. The same copy is refused,
    // paid and refused again, so it is the table's count and flag that decide.
    newbie.missionCounts[slot] = row.newbieInfo->newbiemission_value;
    const std::vector<CostItem::Data> rewards = row.newbieInfo->GetRewardDatas();
    ASSERT_FALSE(rewards.empty());
    const int before = store.GetTable<CoinData>()->GetValue(rewards.front().itemType);
    EXPECT_TRUE(MissionClaim::Claim(row));
    EXPECT_TRUE(newbie.missionReceives[slot]);
    EXPECT_EQ(store.GetTable<CoinData>()->GetValue(rewards.front().itemType),
              before + rewards.front().amount);
    const auto events = Events("log_mission_newbie");
    ASSERT_EQ(events.size(), 1u);
    // Newbie missions log their date as the type, where the other missions log their category.
    EXPECT_EQ(Value(events[0], "type"), std::to_string(row.newbieInfo->date));
    EXPECT_FALSE(MissionClaim::Claim(row));  // claimed already
    EXPECT_EQ(Events("log_mission_newbie").size(), 1u);
}

}  // namespace
