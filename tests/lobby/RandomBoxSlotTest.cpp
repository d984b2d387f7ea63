// A random-box slot of the battle page: its state by the slot and the box's waiting time, the countdown
// with the open-now price, and the ready look once the countdown reaches zero.
#include "lobby/RandomBoxListItem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>

#include "base/DateExtensions.h"
#include "base/Util.h"
#include "core/GameLookups.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/PlayerClock.h"
#include "support/WorldFixture.h"

namespace {

// Holds one slot item, the table behind it and a clock the tests move by hand, so no test waits
// for real time.
class RandomBoxSlotTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // Box 7001 has to wait 10800 seconds, three hours; box 7002 has no waiting time.
        const nlohmann::json rows = {{"rows",
                                      {{{"randombox_id", {{"S", "7001"}}},
                                        {"unlock_time", {{"S", "10800"}}},
                                        {"randombox_Icon", {{"S", "Box"}}}},
                                       {{"randombox_id", {{"S", "7002"}}},
                                        {"unlock_time", {{"S", "0"}}},
                                        {"randombox_Icon", {{"S", "Box"}}}}}}};
        ASSERT_TRUE(store.LoadChart("Randombox", rows.dump()));
        ASSERT_TRUE(store.LoadTable(RandomBoxData::kTableName, ""));
        slots = store.GetTable<RandomBoxData>();
        // The lambda reads now at each call, so assigning a new time to the member moves the clock
        // for the item as well.
        PlayerClock::SetSource([this] { return now; });
        engine::GameObject* canvas = ui_build::SceneCanvas("Canvas");
        engine::GameObject* object = ui_build::Box("Slot", canvas, {}, {200, 200});
        item = object->AddComponent<RandomBoxListItem>();
        item->stateText = ui_build::Label(ui_build::Box("State", object, {}, {100, 40}), "", 20);
        item->remainTimeText = ui_build::Label(ui_build::Box("Time", object, {}, {100, 40}), "", 20);
    }
    // The clock source holds a pointer to this fixture, so it must be dropped before the fixture
    // is destroyed; a later read of the clock would otherwise reach a dead object.
    void TearDown() override { PlayerClock::SetSource({}); }
    // Slot 0 with that box, started `left` seconds before it may open (none: not started).
    void Put(int boxId, std::optional<int> left) {
        slots->boxIds[0] = boxId;
        // The finish date is counted from the current test time. An empty date marks a box whose
        // waiting has not been started.
        slots->finishDates[0] = left ? DateExtensions::ToAll(now.AddSeconds(*left)) : "";
        // The item gets an object built from slot 0 as it is now, so a change to the slot must go
        // through Put again to be shown.
        item->SetData(std::make_shared<RandomBoxListData>(slots->GetDatas()[0]));
    }
    std::string TimeText() { return item->remainTimeText->text(); }

    DataManager store;
    RandomBoxData* slots = nullptr;
    RandomBoxListItem* item = nullptr;
    engine::DateTime now{2026, 5, 15, 12, 0, 0};
};

TEST_F(RandomBoxSlotTest, ASlotIsEmptyNotStartedOpeningOrReady) {
    using State = RandomBoxListItem::State;
    // A finish date equal to now already counts as Ready. Box 7002 is Ready without ever being
    // started, while 7001 without a date is not.
    const struct {
        const char* what;
        int boxId;
        std::optional<int> left;
        State state;
    } cases[] = {{"no box", 0, std::nullopt, State::Empty},
                 {"a waiting box not started", 7001, std::nullopt, State::NotStarted},
                 {"a waiting box started", 7001, 10800, State::Opening},
                 {"a waiting box whose time is up", 7001, 0, State::Ready},
                 {"a box without waiting time", 7002, std::nullopt, State::Ready}};
    for (const auto& c : cases) {
        Put(c.boxId, c.left);
        EXPECT_EQ(item->state(), c.state) << c.what;
    }
    // The loop ended on box 7002, so the waiting box is put back before its texts are read.
    Put(7001, std::nullopt);
    EXPECT_EQ(TimeText(), Util::GetTimeDaySecString(10800)) << "the whole waiting time";
    EXPECT_EQ(item->stateText->text(), TextManager::Get("Randombox/Btn/Unlock/Start"));
}

TEST_F(RandomBoxSlotTest, TheCountdownShowsMinutesAndThePriceAndTurnsReadyAtZero) {
    Put(7001, 10800);
    Frames(1);
    // Minutes don't roll over into hours: 10800 / 60 gives 180.
    EXPECT_EQ(TimeText(), "180:00");
    // The price is based on the time still left, here the whole wait.
    EXPECT_EQ(item->openCostData.amount, GameLookups::GetRandomBoxUnlockCost(10800));
    Put(7001, 2);
    Frames(1);
    EXPECT_EQ(TimeText(), "00:02");
    // Only the clock moves and Put is not called again, so the change to Ready has to come from
    // the item's own updates in the frames that follow.
    now = now.AddSeconds(2);
    Frames(150);
    EXPECT_EQ(item->state(), RandomBoxListItem::State::Ready);
    EXPECT_EQ(item->stateText->text(), TextManager::Get("Randombox/Btn/Open"));
}

}  // namespace
