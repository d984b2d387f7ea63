/*
 * Checks the mail an operator sends to players: what is listed, and what receiving one mail or all
 * of them does to the list. Each test signs in on a device and works on mails that the fixture's
 * content supplies, two of them open at the start and one reserved for later. A received mail
 * leaves that player's list only, so tests read the list again to see the effect. The last test
 * moves the shared clock forward to open the reserved mail.
 */
#include "ServiceFixture.h"

using nlohmann::json;
using service::LocalService;
using service::Result;

class AdminMail : public ServiceFixture {
protected:
    // Asks for up to ten mails and keeps the order of the answer, so callers can check sorting as
    // well as content. A failed listing is recorded but does not end the test.
    std::vector<std::string> Titles(LocalService& client) {
        Result list = Await(client, [&](auto cb) { client.GetAdminPostList(10, cb); });
        EXPECT_TRUE(list.success) << list.Describe();
        std::vector<std::string> titles;
        for (const auto& mail : list.json["postList"])
            titles.push_back(mail["title"]);
        return titles;
    }
};

TEST_F(AdminMail, OpenMailIsListedNewestFirstWithItsFields) {
    auto& device = SignedIn("a", "dev1");
    EXPECT_EQ(Titles(device),
              (std::vector<std::string>{"second", "first"}));  // not expired, not reserved later
    Result list = Await(device, [&](auto cb) { device.GetAdminPostList(10, cb); });
    // Index 1 is the mail titled "first", since the newer "second" comes before it.
    const json& mail = list.json["postList"][1];
    for (const char* member : {"content", "expirationDate", "reservationDate", "nickname", "inDate", "title",
                               "author", "sentDate", "items"}) {
        EXPECT_TRUE(mail.contains(member)) << member;
    }
    EXPECT_EQ(mail["items"][0]["itemCount"], 100);
    EXPECT_EQ(Await(device, [&](auto cb) { device.GetAdminPostList(1, cb); }).json["postList"].size(), 1u);
}

TEST_F(AdminMail, AMailIsReceivedOncePerPlayer) {
    auto& ann = SignedIn("a", "ann");
    auto receive = [&](LocalService& client) {
        return Await(client, [&](auto cb) { client.ReceiveAdminPost("2023-11-01T00:00:00.000Z", cb); });
    };
    Result first = receive(ann);
    ASSERT_TRUE(first.success) << first.Describe();
    // For one mail, postItems holds the item entries directly. Receiving all nests one list per
    // mail, hence the double index [0][0] in the next test.
    EXPECT_EQ(first.json["postItems"][0]["item"]["item_id"], 6);
    Result again = receive(ann);
    EXPECT_FALSE(again.success);
    EXPECT_FALSE(again.message.empty());
    EXPECT_EQ(Titles(ann), (std::vector<std::string>{"second"}));

    auto& bob = SignedIn("b", "bob");
    EXPECT_TRUE(receive(bob).success);  // each player has his own copy
    EXPECT_EQ(Await(bob, [&](auto cb) { bob.ReceiveAdminPost("2023-11-03T00:00:00.000Z", cb); }).statusCode,
              "404");
}

TEST_F(AdminMail, ReceiveAllTakesEveryOpenMailOnce) {
    auto& device = SignedIn("a", "dev1");
    Result all = Await(device, [&](auto cb) { device.ReceiveAdminPostAll(cb); });
    ASSERT_TRUE(all.success);
    ASSERT_EQ(all.json["postItems"].size(), 2u);
    EXPECT_EQ(all.json["postItems"][0][0]["itemCount"], 500);
    Result none = Await(device, [&](auto cb) { device.ReceiveAdminPostAll(cb); });
    // Nothing left to receive is a success with an empty list, whereas receiving a single mail a
    // second time is a failure.
    EXPECT_TRUE(none.success);
    EXPECT_TRUE(none.json["postItems"].empty());
    now_ = *service::IsoTime::Parse("2099-06-01T00:00:00Z");     // the reserved mail opens
    ASSERT_TRUE(device.CustomLogin("dev1", "dev1-pw").success);  // long after the session ended
    // The earlier receive-all did not use up the reserved mail, which was not open at that time.
    EXPECT_EQ(Titles(device), (std::vector<std::string>{"later"}));
}
