// Friend-point gifts: the daily limit of single gifts, the totals of the several-friend send and the
// bulk take with some failures, the constant truncated per gift, the order of reward popup and credit,
// and messages that are not gifts paying nothing.
#include <gtest/gtest.h>

#include "backend/FriendFixture.h"
#include "core/PopupReward.h"
#include "data/player/CoinData.h"
#include "data/player/FriendsData.h"

namespace backend_test {
namespace {

// Every column is wrapped as {"S": text}, so the id and the value both travel as strings, even
// where they hold numbers.
nlohmann::json ConstRow(int id, const char* type, const char* value) {
    return {{"const_id", {{"S", std::to_string(id)}}},
            {"const_type", {{"S", type}}},
            {"const_val", {{"S", value}}}};
}

// Each message gets its own sender, derived from its inDate. The content alone decides whether it
// counts as a gift, so tests pass another text to build a message that must pay nothing.
service::FriendMessageRow Gift(const std::string& inDate, const std::string& content = "FriendPoint") {
    service::FriendMessageRow row;
    row.receiver = "owner-A";
    row.sender = "sender-" + inDate;
    row.content = content;
    row.inDate = inDate;
    return row;
}

class FriendGiftTest : public FriendFixture {
protected:
    void SetUp() override {
        FriendFixture::SetUp();
        PopupReward::RegisterTemplate();
        store.DeleteChart("Const");  // the gift values of this test in place of the shipped ones
        // Receive_Value is what sending a gift pays, and Gift_Value is what taking one pays. 2.9
        // has a fraction so that truncation shows: one sent gift pays 2.
        ASSERT_TRUE(store.LoadChart("Const", nlohmann::json{{"rows",
                                                             {ConstRow(1, "Friend/Receive_Value", "2.9"),
                                                              ConstRow(2, "Friend/Gift_Value", "5")}}}
                                                 .dump()));
        store.LoadTable("CoinData", "");
        coins = store.GetTable<CoinData>();
        ASSERT_NE(coins, nullptr);
        // The base SetUp has already loaded FriendsData, so only CoinData needed loading here.
        today = store.GetTable<FriendsData>();
        // Records, at each credit, whether the reward popup was already asked for.
        coins->Subscribe(ItemType::Mileage, [this](ItemType, int value) {
            // The popup is checked inside the callback because, once the whole call is over, it
            // has been asked for in either order and the two could no longer be told apart.
            credits.push_back({value, RewardPopupAsked()});
        });
    }

    // Looks in two places, because a popup asked for just now may still be opening and not yet be
    // the current one.
    bool RewardPopupAsked() const {
        PopupManager* popups = PopupManager::Instance();
        return popups->GetCurrentPopup<PopupReward>() != nullptr ||
               popups->currentOpeningPopups.count("PopupReward") > 0;
    }
    int Points() const { return coins->GetValue(ItemType::Mileage); }

    // The inbox as the service lists it.
    void Inbox(const std::vector<service::FriendMessageRow>& rows) {
        // Starts as an explicit array so that an empty inbox would be sent as [] and not as null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& row : rows)
            list.push_back(SocialRows::Message(row));
        fake->PushAnswer("GetReceivedMessageList", Result::Ok(SocialRows::List(list)));
        // The rows go in through the manager's own fetch, so that later takes know each message's
        // content and currentFriendMessageCount is set.
        friends->GetFriendMessageList();
        Frames(1);
    }

    // One entry per credit, so the size of the list tells one summed payment from several small
    // ones.
    struct Credit {
        int balance;
        bool popupFirst;
    };
    CoinData* coins = nullptr;
    FriendsData* today = nullptr;
    std::vector<Credit> credits;
};

TEST_F(FriendGiftTest, TheThirtyFirstSingleGiftOfTheDayIsRefusedButTheSeveralFriendSendIsNot) {
    fake->SetAnswer("SendMessage", Result::Ok());
    // Uses up the whole daily allowance in one step, so the next single gift is the thirty-first.
    today->CountSendGift(30);
    friends->SendPointFriend("f1");
    EXPECT_EQ(fake->CallCount("SendMessage"), 0);
    EXPECT_TRUE(Toasted("Friend/Gift/Daily_Max_Count"));
    friends->SendPointAllFriends({"f1"});
    Frames(1);
    EXPECT_EQ(fake->CallCount("SendMessage"), 1);
    EXPECT_EQ(fake->LastArgs("SendMessage")["content"], "FriendPoint");
}

TEST_F(FriendGiftTest, ASingleGiftPaysTheTruncatedConstantWithThePopupFirstAndMarksTheFriend) {
    // The refused send comes first: it must leave both the balance and the daily count at zero.
    fake->PushAnswer("SendMessage", Result::Fail("403", "ForbiddenException", "not a friend"));
    friends->SendPointFriend("stranger");
    Frames(1);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(today->GetSendGiftCount(), 0);

    fake->PushAnswer("SendMessage", Result::Ok());
    friends->SendPointFriend("f1");
    Frames(1);
    EXPECT_EQ(Points(), 2);  // 2.9 pays 2
    EXPECT_EQ(today->GetSendGiftCount(), 1);
    EXPECT_TRUE(today->IsSent("f1"));
    // There is one entry in all, so the refused send did not even credit a zero.
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_TRUE(credits[0].popupFirst);
}

TEST_F(FriendGiftTest, SendingToFiveWithTwoFailuresPaysAndMarksOnlyTheThree) {
    // The answer depends on the receiver and not on a queue, so the result holds in whatever order
    // the five sends go out.
    fake->SetHandler("SendMessage", [](const nlohmann::json& args) {
        const std::string to = args["receiverInDate"];
        return to == "f2" || to == "f4" ? Result::Fail("429", "TooManyRequestsException", "limit")
                                        : Result::Ok();
    });
    friends->SendPointAllFriends({"f1", "f2", "f3", "f4", "f5"});
    Frames(1);
    // Each gift is truncated before the sum: 3 * 2 = 6, whereas truncating 3 * 2.9 = 8.7 would
    // give 8.
    EXPECT_EQ(Points(), 3 * 2);
    EXPECT_EQ(today->GetSendGiftCount(), 3);
    for (const char* who : {"f1", "f3", "f5"})
        EXPECT_TRUE(today->IsSent(who)) << who;
    for (const char* who : {"f2", "f4"})
        EXPECT_FALSE(today->IsSent(who)) << who;
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_TRUE(credits[0].popupFirst);
    // The loading display has to be gone even though some of the sends failed.
    EXPECT_FALSE(PopupManager::Instance()->isLoadingShown());
}

TEST_F(FriendGiftTest, TakingFourWithOneFailedReadPaysThreeAndLowersTheCountByThree) {
    Inbox({Gift("m1"), Gift("m2"), Gift("m3"), Gift("m4")});
    ASSERT_EQ(friends->currentFriendMessageCount, 4);
    fake->SetHandler("ReadReceivedMessage", [](const nlohmann::json& args) {
        return args["inDate"] == "m3" ? Result::Fail("404", "NotFoundException", "gone") : Result::Ok();
    });
    fake->SetAnswer("DeleteReceivedMessage", Result::Ok());
    friends->DeleteAllFriendMessageList({"m1", "m2", "m3", "m4"});
    Frames(3);
    // m1, m2 and m4 pay 5 each. m3 pays nothing and stays in the count, which goes from 4 to 1.
    EXPECT_EQ(Points(), 3 * 5);
    EXPECT_EQ(friends->currentFriendMessageCount, 1);
    // A message whose read failed is not deleted, hence three deletes for four messages.
    EXPECT_EQ(fake->CallCount("DeleteReceivedMessage"), 3);
    // The bulk take credits first, then opens the popup.
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_FALSE(credits[0].popupFirst);
    EXPECT_TRUE(RewardPopupAsked());
}

TEST_F(FriendGiftTest, ASingleTakeOpensThePopupThenCreditsAndAFailureShowsTheNetworkToast) {
    Inbox({Gift("m1"), Gift("m2")});
    fake->SetAnswer("ReadReceivedMessage", Result::Ok());
    // Reads succeed for both takes and only the first delete fails, which shows that a successful
    // read alone neither pays nor lowers the count.
    fake->PushAnswer("DeleteReceivedMessage", Result::Fail("500", "ServerErrorException", "down"));
    friends->DeleteFriendMessage("m1");
    Frames(2);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(friends->currentFriendMessageCount, 2);
    EXPECT_TRUE(Toasted("Popup/SystemMsg/Network_Error/Desc"));

    fake->PushAnswer("DeleteReceivedMessage", Result::Ok());
    friends->DeleteFriendMessage("m2");
    Frames(2);
    EXPECT_EQ(Points(), 5);
    // m1 is still counted after its failed delete, so taking m2 brings the count from 2 to 1.
    EXPECT_EQ(friends->currentFriendMessageCount, 1);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_TRUE(credits[0].popupFirst);
}

TEST_F(FriendGiftTest, AMessageThatIsNotAGiftIsRemovedAndPaysNothing) {
    // The third content differs from a gift's only in case, which is enough for it not to be one.
    Inbox({Gift("m1", "Hello"), Gift("m2"), Gift("m3", "friendpoint")});
    fake->SetAnswer("ReadReceivedMessage", Result::Ok());
    fake->SetAnswer("DeleteReceivedMessage", Result::Ok());
    friends->DeleteFriendMessage("m1");
    Frames(2);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(friends->currentFriendMessageCount, 2);
    friends->DeleteAllFriendMessageList({"m2", "m3"});
    Frames(2);
    // Only m2 pays here. m3 is removed without payment, so the count still falls to 0.
    EXPECT_EQ(Points(), 5);
    EXPECT_EQ(friends->currentFriendMessageCount, 0);
    // A message this device never listed is not paid either.
    friends->DeleteFriendMessage("unlisted");
    Frames(2);
    EXPECT_EQ(Points(), 5);
}

TEST_F(FriendGiftTest, AFailedInboxFetchKeepsTheCountAndToasts) {
    Inbox({Gift("m1")});
    fake->PushAnswer("GetReceivedMessageList", Result::Fail("500", "ServerErrorException", "down"));
    bool called = false;
    friends->GetFriendMessageList([&](const auto&) { called = true; });
    Frames(1);
    // On a failure the callback is not run at all, so a caller cannot mistake the failure for an
    // empty inbox.
    EXPECT_FALSE(called);
    EXPECT_EQ(friends->currentFriendMessageCount, 1);
    EXPECT_TRUE(Toasted("Popup/SystemMsg/Network_Error/Desc"));
}

}  // namespace
}  // namespace backend_test
