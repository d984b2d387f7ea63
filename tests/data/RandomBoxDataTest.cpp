// Random-box slots: arrival with a full house, remaining times, the tutorial box, the order of an
// opening, the weighted roll, refused slots and the stored row.
#include <gtest/gtest.h>

#include "data/EventTableFakes.h"
#include "data/player/CoinData.h"
#include "data/player/RandomBoxData.h"

namespace {

// Drives the box table through a fixture with three boxes and their contents, plus a coin table so
// that credited gold can be read back. Charge puts boxes into free slots, OpenBox starts a wait or
// opens the box outright, and RewardBox pays out and empties the slot. The tests read the slot
// arrays directly and compare them with what the fakes for feedback, events and saves recorded.
// Time stands still at the fixture's clock until a test changes now.
class RandomBoxDataTest : public EventTableFixture {
protected:
    void SetUp() override {
        EventTableFixture::SetUp();
        CurrencyItems();
        Chart("Randombox", {{{"randombox_id", "1"}, {"unlock_time", "3600"}},
                            {{"randombox_id", "2"}, {"unlock_time", "0"}},
                            {{"randombox_id", "3"}, {"unlock_time", "60"}}});
        // Box 1 has a single content row, so its roll is certain: 10 of item 1001. Box 2 splits
        // 0.7 to 0.3 between 1002 and 1001. Box 3 has no row here, so a test may charge it but
        // cannot get a reward from it.
        Chart("RandomboxContain",
              {Content(1, 1001, 10, 1.0f), Content(2, 1002, 5, 0.7f), Content(2, 1001, 7, 0.3f)});
        Table<CoinData>();
    }
    // The smallest and largest counts are the same number, so the amount does not vary and a test
    // can expect an exact balance.
    static Cells Content(int box, int item, int count, float rate) {
        return {{"randombox_id", std::to_string(box)},      {"item_category", "Currency"},
                {"item_ids", std::to_string(item)},         {"item_counts_min", std::to_string(count)},
                {"item_counts_max", std::to_string(count)}, {"randomboxcontain_rate", std::to_string(rate)}};
    }
    RandomBoxData& Boxes(const std::string& raw = "") { return Table<RandomBoxData>(raw); }
    int Gold() { return store.GetTable<CoinData>()->GetValue(ItemType::Gold); }
};

TEST_F(RandomBoxDataTest, ChargeFillsFreeSlotsAndDropsTheRestWithOneToast) {
    RandomBoxData& boxes = Boxes();
    boxes.Charge(1, 2);
    EXPECT_EQ(boxes.GetEmptySlot(), 2);
    // The first Charge has already saved, so the later saves are counted from here.
    const int calls = saves.saveCalls;
    // Three boxes arrive for one free slot: the slots go from 1, 1, 0 to 1, 1, 3 and two boxes are
    // lost. The player gets one toast for the whole call, not one for each lost box.
    boxes.Charge(3, 3);
    EXPECT_EQ(boxes.boxIds, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(boxes.getDates[2], "2026-12-16 10:00:00");
    EXPECT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.GetEmptySlot(), -1);
    boxes.Charge(1, 1);  // nothing fits: still saved, one more toast
    EXPECT_EQ(saves.saveCalls, calls + 2);
    EXPECT_EQ(feedback.toasts.size(), 2u);
}

TEST_F(RandomBoxDataTest, RemainTimeCases) {
    RandomBoxData& boxes = Boxes();
    boxes.Charge(1, 1);
    boxes.Charge(2, 1);
    // A result of 0 covers an empty slot, a finished wait and an index out of range alike, so a
    // caller that needs to know whether a box is there must look at the box id too. A wait that
    // has not begun is told apart by -1.
    EXPECT_EQ(boxes.GetRemainTime(2), 0);   // empty
    EXPECT_EQ(boxes.GetRemainTime(1), 0);   // no waiting time
    EXPECT_EQ(boxes.GetRemainTime(0), -1);  // not started
    EXPECT_EQ(boxes.GetRemainTime(7), 0);   // no such slot
    boxes.OpenBox(0);
    EXPECT_EQ(boxes.openDates[0], "2026-12-16 10:00:00");
    EXPECT_EQ(boxes.finishDates[0], "2026-12-16 11:00:00");
    // Box 1 waits 3600 seconds from 10:00:00, so one second is left at 10:59:59. Two hours later
    // the result is still 0 and does not turn negative.
    now = engine::DateTime(2026, 12, 16, 10, 59, 59);
    EXPECT_EQ(boxes.GetRemainTime(0), 1);
    now = now.AddHours(2);
    EXPECT_EQ(boxes.GetRemainTime(0), 0);
}

TEST_F(RandomBoxDataTest, TutorialBoxFinishesAsItStarts) {
    RandomBoxData& boxes = Boxes();
    boxes.Charge(1, 1);
    events.tutorial = MissionType::Box_Open;
    boxes.OpenBox(0);
    // Box 1 normally waits an hour. While the tutorial stands at Box_Open its finish date equals
    // its start date, so the box can be rewarded without moving the clock.
    EXPECT_EQ(boxes.finishDates[0], boxes.openDates[0]);
    EXPECT_EQ(boxes.GetRemainTime(0), 0);
    boxes.RewardBox(0);
    EXPECT_EQ(events.steps, (std::vector<int>{2, 3}));
}

// Records the slot's box id and the gold balance at the moment the popup opens.
class SlotWatchingFeedback : public RecordingFeedback {
public:
    RandomBoxData* boxes = nullptr;
    DataManager* store = nullptr;
    std::vector<int> slotAtPopup;
    std::vector<int> goldAtReport;
    // The base call keeps the normal recording, so boxShows can still be checked. The watcher
    // looks at slot 0 alone, so the box under test has to lie there, and the boxes pointer must be
    // set before anything opens.
    void OpenBoxReward(int boxId, const std::vector<CostItem::Data>& rewards) override {
        RecordingFeedback::OpenBoxReward(boxId, rewards);
        slotAtPopup.push_back(boxes->boxIds[0]);
    }
    // Reading the balance inside the callback is what reveals the order; after RewardBox returns,
    // the gold is credited whichever step came first.
    void UpdateMission(MissionType type, int id, int val) override {
        RecordingFeedback::UpdateMission(type, id, val);
        goldAtReport.push_back(store->GetTable<CoinData>()->GetValue(ItemType::Gold));
    }
};

TEST_F(RandomBoxDataTest, RewardBoxShowsEmptiesReportsCreditsLogsAndSaves) {
    SlotWatchingFeedback watching;
    store.SetFeedback(&watching);
    RandomBoxData& boxes = Boxes();
    // The pointer can be set only once the table is loaded, and must be set before RewardBox,
    // which reaches the callback that uses it.
    watching.boxes = &boxes;
    watching.store = &store;
    boxes.Charge(1, 1);
    boxes.RewardBox(0);

    EXPECT_EQ(watching.slotAtPopup, (std::vector<int>{1}));  // popup before the slot empties
    ASSERT_EQ(watching.boxShows.size(), 1u);
    EXPECT_EQ(watching.boxShows[0].number, 1);
    EXPECT_EQ(watching.missions, (std::vector<RecordingFeedback::Mission>{{4, 1, 1}}));
    EXPECT_EQ(watching.goldAtReport, (std::vector<int>{0}));  // reported before the credit
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(boxes.boxIds[0], 0);
    EXPECT_TRUE(boxes.getDates[0].empty());
    ASSERT_EQ(events.events.size(), 1u);
    const auto& event = events.events[0];
    EXPECT_EQ(event.name, "log_reward_box");
    std::vector<std::string> keys;
    // The keys are gathered into a list so that their order is checked as well as their names. The
    // checks below rely on it by reading values by position: box 1 in slot 0 gives idx 1 and place
    // 0, and gold goes from 0 to 10.
    for (const auto& [key, value] : event.params)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"idx", "place", "reward_type", "before_quan", "reward_quan",
                                              "after_quan"}));
    EXPECT_EQ(event.params[0].second, "1");
    EXPECT_EQ(event.params[1].second, "0");
    EXPECT_EQ(event.params[3].second, "0");
    EXPECT_EQ(event.params[5].second, "10");
    EXPECT_EQ(Writes("RandomBoxData"), 1);  // forced
    EXPECT_TRUE(events.steps.empty());      // no tutorial running
}

TEST_F(RandomBoxDataTest, OpenBoxWithoutWaitingOpensAtOnce) {
    RandomBoxData& boxes = Boxes();
    boxes.Charge(2, 1);
    // Box 2 has an unlock time of 0, so OpenBox goes straight on to the reward and the slot is
    // empty when it returns.
    boxes.OpenBox(0);
    EXPECT_EQ(boxes.boxIds[0], 0);
    EXPECT_EQ(feedback.boxShows.size(), 1u);
}

TEST_F(RandomBoxDataTest, WeightsPickContentsInProportion) {
    RandomBoxData& boxes = Boxes();
    int gems = 0;
    const int rolls = 1000;
    // RewardBox empties slot 0 again in each round, so the next Charge always lands there and the
    // slots never fill up.
    for (int i = 0; i < rolls; ++i) {
        boxes.Charge(2, 1);
        boxes.RewardBox(0);
        gems += feedback.boxShows.back().rewards.at(0).itemType == ItemType::Gem ? 1 : 0;
    }
    // At a weight of 0.7 the mean is 700 of 1000. The standard deviation is about 14.5, so a
    // margin of 60 is roughly four of them and a chance failure is very rare.
    EXPECT_NEAR(gems, 700, 60);
}

TEST_F(RandomBoxDataTest, EmptySlotsAndBoxesWithoutContentsAreLeftAlone) {
    RandomBoxData& boxes = Boxes();
    // An empty slot and a negative index both end the call before a popup or a save.
    boxes.RewardBox(0);
    boxes.OpenBox(1);
    boxes.RewardBox(-1);
    EXPECT_TRUE(feedback.boxShows.empty());
    EXPECT_EQ(saves.saveCalls, 0);

    // The id is written straight into the slot, past Charge. With nothing to roll, RewardBox must
    // stop before it empties the slot, or the player would lose the box for no reward.
    boxes.boxIds[0] = 99;  // a box the content table does not know
    boxes.RewardBox(0);
    EXPECT_EQ(boxes.boxIds[0], 99);
    EXPECT_TRUE(feedback.boxShows.empty());
    EXPECT_TRUE(feedback.missions.empty());
}

TEST_F(RandomBoxDataTest, StoredRowReadsBackAndShortArraysArePadded) {
    RandomBoxData& boxes = Boxes();
    boxes.Charge(1, 1);
    boxes.OpenBox(0);
    const std::string row = Stored(boxes);
    RandomBoxData& again = Boxes(row);
    EXPECT_EQ(again.boxIds, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(again.finishDates[0], "2026-12-16 11:00:00");
    EXPECT_EQ(again.GetDatas().size(), 3u);

    // The row holds one box id and no date lists. Loading fills each list up to three entries, and
    // the blank dates make the box count as not started, hence -1.
    RandomBoxData& shortRow = Boxes(R"({"boxIds": {"L": [{"N": "3"}]}})");
    EXPECT_EQ(shortRow.boxIds, (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(shortRow.finishDates.size(), 3u);
    EXPECT_EQ(shortRow.GetRemainTime(0), -1);
}

}  // namespace
