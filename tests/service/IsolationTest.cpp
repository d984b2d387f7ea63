// One player never reaches another's social rows: the caller is always the session's account, whatever
// a forged request names.
#include "SocialFixture.h"

using nlohmann::json;
using service::Result;

namespace {

class Isolation : public SocialFixture {};

// A is given one row of each kind that could leak: B as a friend, a request received from D and a
// request sent to C. C's own data holds just the request from A, so an answer built from the
// forged id would differ from C's own.
TEST_F(Isolation, APlayerListsOnlyItsOwnRequestsAndFriendsWhateverItNames) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    BeFriends(a, b);
    Player& d = NewPlayer("D");
    ASSERT_TRUE(Ask(d, [&](auto cb) { d.client->RequestFriend(a.inDate, cb); }).success);
    ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->RequestFriend(c.inDate, cb); }).success);
    for (const char* op :
         {"GetFriendList", "GetReceivedRequestList", "GetSentRequestList", "GetReceivedMessageList"}) {
        // The same forged id is tried under three different keys, because a service that trusted
        // just one of them would pass the other two. Four operations with three keys make twelve
        // calls.
        for (const json& forged :
             {json{{"inDate", a.inDate}}, json{{"owner", a.inDate}}, json{{"gamerInDate", a.inDate}}}) {
            Result answer = c.client->Raw({op, forged});
            ASSERT_TRUE(answer.success) << op;
            for (const auto& row : answer.FlatRows())
                EXPECT_NE(row.value("inDate", ""), b.inDate) << op;  // nothing of A's
            // This is the one list where C has a row of its own. Had the call answered for A, the
            // name here would be D.
            if (std::string(op) == "GetReceivedRequestList") {
                EXPECT_EQ(Names(answer), (std::vector<std::string>{"A"}));  // C's own: A asked C
            } else {
                EXPECT_TRUE(answer.Rows().empty()) << op;
            }
        }
    }
}

TEST_F(Isolation, APlayerAnswersOnlyRequestsItReceived) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->RequestFriend(a.inDate, cb); }).success);
    // C names A as the receiver: the call still answers for C, who received nothing.
    EXPECT_EQ(c.client->Raw({"AcceptFriend", {{"inDate", b.inDate}, {"receiver", a.inDate}}}).statusCode,
              "404");
    EXPECT_EQ(c.client->Raw({"RejectFriend", {{"inDate", b.inDate}, {"receiver", a.inDate}}}).statusCode,
              "404");
    // The refusals must also have changed nothing: B's request still waits for A, and no
    // friendship was made.
    EXPECT_EQ(Received(a), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(Friends(b).empty());
}

TEST_F(Isolation, ForgedSendersAndReportersAreIgnored) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    BeFriends(a, b);
    const std::string channel = "2024-01-01T00:00:00.001Z";
    for (Player* p : {&a, &c})
        ASSERT_TRUE(p->client->JoinChannel("local", 50001, "", channel).success);
    // Emptying both chat queues after the joins leaves the coming chat line as the only thing the
    // next check can see.
    ChatHeard(a);
    ChatHeard(c);
    // A chat line is C's, whatever name or inDate the call carries.
    ASSERT_TRUE(c.client->Raw({"ChatToChannel", {{"message", "hi"}, {"nickname", "A"}, {"inDate", a.inDate}}})
                    .success);
    EXPECT_EQ(ChatHeard(a), (std::vector<std::string>{"message C: hi"}));
    // A report is filed by C.
    ASSERT_TRUE(
        c.client
            ->Raw({"ReportUser", {{"nickname", "B"}, {"reason", "r"}, {"log", ""}, {"reporter", a.inDate}}})
            .success);
    // The fatal check protects the call to back() below, which is undefined on an empty container.
    ASSERT_FALSE(Server()->Operator().Reports().empty());
    EXPECT_EQ(Server()->Operator().Reports().back().reporter, c.inDate);
    // Reading or taking A's gift, or asking after A's friend, answers for C: no gift of C's, no friend B.
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->SendMessage(a.inDate, "FriendPoint", cb); }).success);
    Result inbox = Ask(a, [&](auto cb) { a.client->GetReceivedMessageList(cb); });
    ASSERT_EQ(inbox.FlatRows().size(), 1u);
    // The gift's real id is used, so the 404s below come from C not being its receiver and not
    // from an unknown id.
    std::string gift = inbox.FlatRows()[0].value("inDate", "");
    for (const char* op : {"ReadReceivedMessage", "DeleteReceivedMessage"})
        EXPECT_EQ(c.client->Raw({op, {{"inDate", gift}, {"receiver", a.inDate}}}).statusCode, "404") << op;
    // The call itself succeeds, and the answer arrives as an event. B is A's friend but not C's,
    // so C gets offline and an empty nickname.
    EXPECT_EQ(c.client->Raw({"IsUserConnect", {{"inDate", b.inDate}, {"asker", a.inDate}}}).statusCode,
              "200");
    EXPECT_EQ(Heard(c), (std::vector<std::string>{"online false ''"}));
    inbox = Ask(a, [&](auto cb) { a.client->GetReceivedMessageList(cb); });
    ASSERT_EQ(inbox.FlatRows().size(), 1u);
    // The default is true, so a row without the field fails here just as a gift marked read by C
    // would.
    EXPECT_FALSE(inbox.FlatRows()[0].value("isRead", true));
    EXPECT_EQ(Heard(a), (std::vector<std::string>{"message received"}));
}

// Requests go straight to the server with no client in between, once with an empty token and once
// with one it never issued. The arguments are empty too, so the 401 has to come from the session
// check and not from a look at the arguments.
TEST_F(Isolation, EveryCallNeedsASession) {
    for (const char* op :
         {"GetFriendList", "RequestFriend", "SendMessage", "GetReceivedMessageList", "PollNotification",
          "PollChat", "ConnectNotification", "JoinChannel", "ReportUser", "GetRandomUsers"}) {
        EXPECT_EQ(Server()->Handle({op, {}}, "").statusCode, "401") << op;
        EXPECT_EQ(Server()->Handle({op, {}}, "made-up-token").statusCode, "401") << op;
    }
}

}  // namespace
