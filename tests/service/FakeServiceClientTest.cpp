#include "service/FakeServiceClient.h"

#include <gtest/gtest.h>

using nlohmann::json;
using service::FakeServiceClient;
using service::Result;

TEST(FakeServiceClient, AnswersComeFromPushedThenHandlerThenStandingScripts) {
    FakeServiceClient fake;
    EXPECT_EQ(fake.TokenLogin().errorCode, service::error::kNotScripted);
    fake.SetAnswer("TokenLogin", Result::Ok());
    // A pushed answer is used up by one call, so the next TokenLogin gets the 401 and the one
    // after it falls back to the standing Ok.
    fake.PushAnswer("TokenLogin", Result::Fail("401", "BadUnauthorizedException", "bad serverStatus"));
    EXPECT_EQ(fake.TokenLogin().statusCode, "401");
    EXPECT_TRUE(fake.TokenLogin().success);
    fake.SetHandler("CheckNicknameDuplication", [](const json& args) {
        return args["nickname"] == "taken" ? Result::Fail("409", "DuplicatedParameterException", "taken")
                                           : Result::Ok();
    });
    EXPECT_FALSE(fake.CheckNicknameDuplication("taken").success);
    EXPECT_TRUE(fake.CheckNicknameDuplication("free").success);
    // The first, unscripted call counts too.
    EXPECT_EQ(fake.CallCount("TokenLogin"), 3);
    EXPECT_EQ(fake.LastArgs("CheckNicknameDuplication")["nickname"], "free");
    EXPECT_TRUE(fake.LastArgs("Logout").is_null());
}

TEST(FakeServiceClient, QueuedAnswersArriveAtThePollOrWhenTheTestReleasesThem) {
    FakeServiceClient fake;
    fake.Queue().Start();
    fake.SetAnswer("GetMyRows", Result::Ok(json{{"rows", json::array()}}));
    std::vector<std::string> order;
    fake.GetMyRows("PlayerData", 10, [&](const Result&) { order.push_back("PlayerData"); });
    // The callback must not run inside the call itself, even though its answer is already known.
    EXPECT_TRUE(order.empty());
    fake.Queue().Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"PlayerData"}));

    order.clear();
    fake.SetHoldQueued(true);
    fake.GetMyRows("CoinData", 10, [&](const Result&) { order.push_back("CoinData"); });
    fake.GetMyRows("HeroData", 10, [&](const Result&) { order.push_back("HeroData"); });
    fake.TransactionWriteAsync({service::TransactionEntry::Insert("PlayerData", {{"level", 1}})},
                               [&](const Result& r) { order.push_back("write " + r.errorCode); });
    // Held calls are listed oldest first, and the asynchronous write appears under the name
    // TransactionWrite.
    EXPECT_EQ(fake.HeldOperations(),
              (std::vector<std::string>{"GetMyRows", "GetMyRows", "TransactionWrite"}));
    // ReleaseLast delivers the write, which has no script and so carries NotScripted. Release
    // counts from zero among those still held, so index 1 of CoinData and HeroData is HeroData.
    // CoinData is left for ReleaseAll.
    EXPECT_TRUE(fake.ReleaseLast());
    EXPECT_TRUE(fake.Release(1));
    fake.ReleaseAll();
    EXPECT_EQ(order, (std::vector<std::string>{"write NotScripted", "HeroData", "CoinData"}));
    // With nothing held, a release reports false.
    EXPECT_FALSE(fake.ReleaseNext());
    EXPECT_EQ(fake.LastArgs("TransactionWrite")["entries"][0]["table"], "PlayerData");
}

TEST(FakeServiceClient, EventsReachTheHandlersTheGameRegistered) {
    FakeServiceClient fake;
    std::string connected;
    fake.Notification().onFriendConnected = [&](const std::string& inDate, const std::string&) {
        connected = inDate;
    };
    fake.Notification().onFriendConnected("2024-01-01T00:00:00.000Z", "Ann");
    EXPECT_EQ(connected, "2024-01-01T00:00:00.000Z");
    fake.SetAnswer("JoinMatchMakingServer", Result::Fail("", "", "refused"));
    EXPECT_TRUE(fake.JoinMatchMakingServer().IsError());
    fake.SetAnswer("JoinMatchMakingServer", Result::Ok());
    EXPECT_FALSE(fake.JoinMatchMakingServer().IsError());
}
