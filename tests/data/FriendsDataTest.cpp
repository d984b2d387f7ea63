// The friends day record: counters kept in memory only, gift receivers stored, and the day reset.
#include <gtest/gtest.h>

#include "data/EventTableFakes.h"
#include "data/player/FriendsData.h"

namespace {

using FriendsDataTest = EventTableFixture;

// Sending and counting are separate calls: Send notes the receiver, while the two Count calls
// raise the counters by the given number.
TEST_F(FriendsDataTest, CountersAreLostOnReloadWhileGiftsStay) {
    FriendsData& friends = Table<FriendsData>();
    friends.Send("row-1");
    friends.CountSendGift(1);
    friends.CountRequest(2);
    EXPECT_EQ(friends.GetSendGiftCount(), 1);
    EXPECT_EQ(friends.GetRequestCount(), 2);
    // Reading the stored row back gives 0 for both counters, although 1 and 2 were counted, while
    // the receiver is still known.
    FriendsData& again = Table<FriendsData>(Stored(friends));
    EXPECT_EQ(again.GetSendGiftCount(), 0);
    EXPECT_EQ(again.GetRequestCount(), 0);
    EXPECT_TRUE(again.IsSent("row-1"));
    EXPECT_FALSE(again.IsSent("row-2"));
}

TEST_F(FriendsDataTest, NewDayClearsTheRecord) {
    FriendsData& friends = Table<FriendsData>();
    friends.Send("row-1");
    friends.CountSendGift(3);
    now = now.AddDays(1);
    // No update call follows the clock change. The read itself must notice the new date, clear the
    // record and move lastDate on.
    EXPECT_FALSE(friends.IsSent("row-1"));
    EXPECT_EQ(friends.GetSendGiftCount(), 0);
    EXPECT_EQ(friends.lastDate, "2026-12-17");
    EXPECT_TRUE(Pending("FriendsData"));
}

}  // namespace
