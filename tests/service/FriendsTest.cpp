// Friend requests, their answers and the end of friendships over three players A, B and C: each case
// sets a situation up, makes one call and checks its status, what every player heard, and every
// player's three lists.
#include "SocialFixture.h"

#include "service/WithdrawalStore.h"

#include <set>

using nlohmann::json;
using service::Result;

namespace {

// Declared ahead because the two types need each other: a case's set-up takes the fixture, and the
// fixture takes the case as its test parameter.
class FriendCases;

// One row of the table. An empty set-up function means that the call is made on three players with
// no ties, and the two sizes at the end may be left out, which leaves them at -1 and unchecked.
struct FriendCase {
    const char* name;
    // What stands before the call.
    std::function<void(FriendCases&)> given;
    char actor;      // 'A', 'B' or 'C'
    const char* op;  // the ServiceClient method
    char target;     // 'A', 'B', 'C', or 'x' for an inDate no player has
    const char* status;
    // Exactly what each player hears because of the call, in order; events of the set-up are
    // dropped beforehand.
    std::vector<std::string> heardA, heardB, heardC;
    // What stands after it: friendships ("AB") and pending requests from the first to the second ("AB").
    std::vector<std::string> friendships, requests;
    // The full size of A's friend list and of B's received list afterwards (fillers counted).
    int friendsOfA = -1, receivedOfB = -1;
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const FriendCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds three standing players to the social fixture, plus the steps from which the table's set-ups
// are built. The steps are public because the lambdas in the table call them from outside the
// class.
class FriendCases : public SocialFixture, public ::testing::WithParamInterface<FriendCase> {
public:
    // Any letter other than A or B gives C, so the target 'x' has to be replaced before it gets
    // here.
    Player& P(char who) { return who == 'A' ? *a_ : who == 'B' ? *b_ : *c_; }

    // Makes the named call as the actor and returns its answer. Set-up steps and the call under
    // test both come through here. A name missing from the chain is recorded as a failure and
    // sends nothing, so a new operation in the table needs its own branch.
    Result Call(char actor, const std::string& op, const std::string& inDate) {
        Player& p = P(actor);
        auto& c = *p.client;
        return Ask(p, [&](service::Callback cb) {
            if (op == "RequestFriend")
                c.RequestFriend(inDate, cb);
            else if (op == "RevokeSentRequest")
                c.RevokeSentRequest(inDate, cb);
            else if (op == "AcceptFriend")
                c.AcceptFriend(inDate, cb);
            else if (op == "RejectFriend")
                c.RejectFriend(inDate, cb);
            else if (op == "BreakFriend")
                c.BreakFriend(inDate, cb);
            else
                ADD_FAILURE() << "no such operation " << op;
        });
    }

    // A failed ASSERT leaves only this helper; the failure is recorded and the caller goes on.
    void Request(char from, char to) {
        ASSERT_EQ(Call(from, "RequestFriend", P(to).inDate).statusCode, "204");
    }
    // Friendship takes a request from x and an acceptance by y, so both players hear something,
    // which the test discards before its own call.
    void MakeFriends(char x, char y) {
        Request(x, y);
        ASSERT_EQ(Call(y, "AcceptFriend", P(x).inDate).statusCode, "204");
    }
    // n other players befriend the player.
    void FillFriends(char who, int n) {
        // The counter is shared by both fill helpers, so names stay unique within a case. With 29
        // fillers the next acceptance still succeeds and makes 30; with 30 it is refused with 409,
        // whichever side has the full list.
        for (int i = 0; i < n; ++i) {
            Player& filler = NewPlayer("f" + std::to_string(fillers_++), false);
            BeFriends(filler, P(who));
        }
    }
    // n other players send the player a request.
    void FillRequests(char who, int n) {
        // These requests stay pending. 29 of them leave room for one more in the player's received
        // list, and 30 make the next request fail with 409.
        for (int i = 0; i < n; ++i) {
            Player& filler = NewPlayer("r" + std::to_string(fillers_++), false);
            ASSERT_TRUE(
                Ask(filler, [&](auto cb) { filler.client->RequestFriend(P(who).inDate, cb); }).success);
        }
    }
    // Only hides the account: new requests to it get 404, but its friendships stay listed.
    void Hide(char who) { Server()->Operator().SetWithdrawnHidden(P(who).inDate, true); }
    // Withdrawn and past the grace: gone.
    void Withdraw(char who) {
        // Withdraws through the player's own client and then moves the clock on by the whole grace
        // period, after which the player disappears from the others' lists too.
        Player& p = P(who);
        ASSERT_TRUE(Ask(p, [&](auto cb) { p.client->WithdrawAccount(0, cb); }).success);
        Later(service::WithdrawalStore::kGraceMs);
    }
    // Drops the fillers, whose names begin with f or r, and keeps the order of the rest, so the
    // lists of A, B and C can be compared in full even in cases with many other players.
    std::vector<std::string> AmongUs(const std::vector<std::string>& names) {
        std::vector<std::string> ours;
        for (const auto& name : names) {
            if (name == "A" || name == "B" || name == "C")
                ours.push_back(name);
        }
        return ours;
    }

protected:
    // GoogleTest builds a new fixture for each case, so every row starts with these three players
    // and no ties between them.
    void SetUp() override {
        SocialFixture::SetUp();
        a_ = &NewPlayer("A");
        b_ = &NewPlayer("B");
        c_ = &NewPlayer("C");
    }

    // Not owned here: they point at the players NewPlayer returned, and must stay valid while
    // fillers are added.
    Player* a_ = nullptr;
    Player* b_ = nullptr;
    Player* c_ = nullptr;
    int fillers_ = 0;
};

using V = std::vector<std::string>;
// These lists are defined above the table because it copies them, and objects in one source file
// are initialised in the order of their definitions.
const V kNone;
// The player who is asked hears of a request, and the one who asked hears of its acceptance. In
// the table, revoking, rejecting and breaking are silent for everyone.
const V kReceived{"request received"};
const V kAccepted{"request accepted"};

// clang-format off
const FriendCase kCases[] = {
    // name, given, actor, call, target, status, heard by A, B, C, friendships and requests afterwards
    // requests
    {"RequestToAnotherPlayer", nullptr,
     'A', "RequestFriend", 'B', "204", kNone, kReceived, kNone, {}, {"AB"}},
    {"RequestToOneself", nullptr, 'A', "RequestFriend", 'A', "400", kNone, kNone, kNone, {}, {}},
    {"RequestToNobody", nullptr, 'A', "RequestFriend", 'x', "404", kNone, kNone, kNone, {}, {}},
    {"RequestToAWithdrawnPlayer", [](FriendCases& w) { w.Hide('B'); },
     'A', "RequestFriend", 'B', "404", kNone, kNone, kNone, {}, {}},
    {"RequestToAGonePlayer", [](FriendCases& w) { w.Withdraw('B'); },
     'A', "RequestFriend", 'B', "404", kNone, kNone, kNone, {}, {}},
    {"RequestTwice", [](FriendCases& w) { w.Request('A', 'B'); },
     'A', "RequestFriend", 'B', "409", kNone, kNone, kNone, {}, {"AB"}},
    {"RequestWhileTheOtherAsked", [](FriendCases& w) { w.Request('B', 'A'); },
     'A', "RequestFriend", 'B', "409", kNone, kNone, kNone, {}, {"BA"}},
    {"RequestToAFriend", [](FriendCases& w) { w.MakeFriends('A', 'B'); },
     'A', "RequestFriend", 'B', "409", kNone, kNone, kNone, {"AB"}, {}},
    {"RequestToAFullInbox", [](FriendCases& w) { w.FillRequests('B', 30); },
     'A', "RequestFriend", 'B', "409", kNone, kNone, kNone, {}, {}, -1, 30},
    {"RequestToTheLastFreeInboxPlace", [](FriendCases& w) { w.FillRequests('B', 29); },
     'A', "RequestFriend", 'B', "204", kNone, kReceived, kNone, {}, {"AB"}, -1, 30},
    // revoking
    {"RevokeASentRequest", [](FriendCases& w) { w.Request('A', 'B'); },
     'A', "RevokeSentRequest", 'B', "204", kNone, kNone, kNone, {}, {}},
    {"RevokeWithoutARequest", nullptr, 'A', "RevokeSentRequest", 'B', "404", kNone, kNone, kNone, {}, {}},
    {"RevokeAnotherPlayersRequest", [](FriendCases& w) { w.Request('A', 'B'); },
     'C', "RevokeSentRequest", 'B', "404", kNone, kNone, kNone, {}, {"AB"}},
    {"RevokeAReceivedRequest", [](FriendCases& w) { w.Request('A', 'B'); },
     'B', "RevokeSentRequest", 'A', "404", kNone, kNone, kNone, {}, {"AB"}},
    // accepting
    {"AcceptARequest", [](FriendCases& w) { w.Request('A', 'B'); },
     'B', "AcceptFriend", 'A', "204", kAccepted, kNone, kNone, {"AB"}, {}},
    {"AcceptWithoutARequest", nullptr, 'B', "AcceptFriend", 'A', "404", kNone, kNone, kNone, {}, {}},
    {"AcceptOnesOwnRequest", [](FriendCases& w) { w.Request('A', 'B'); },
     'A', "AcceptFriend", 'B', "404", kNone, kNone, kNone, {}, {"AB"}},
    {"AcceptARequestToAnother", [](FriendCases& w) { w.Request('A', 'B'); },
     'C', "AcceptFriend", 'A', "404", kNone, kNone, kNone, {}, {"AB"}},
    {"AcceptWithAFullList", [](FriendCases& w) { w.Request('B', 'A'); w.FillFriends('A', 30); },
     'A', "AcceptFriend", 'B', "409", kNone, kNone, kNone, {}, {"BA"}, 30},
    {"AcceptFromAPlayerWithAFullList", [](FriendCases& w) { w.Request('A', 'B'); w.FillFriends('A', 30); },
     'B', "AcceptFriend", 'A', "409", kNone, kNone, kNone, {}, {"AB"}, 30},
    {"AcceptTheThirtiethFriend", [](FriendCases& w) { w.Request('B', 'A'); w.FillFriends('A', 29); },
     'A', "AcceptFriend", 'B', "204", kNone, kAccepted, kNone, {"AB"}, {}, 30},
    // rejecting
    {"RejectARequest", [](FriendCases& w) { w.Request('A', 'B'); },
     'B', "RejectFriend", 'A', "204", kNone, kNone, kNone, {}, {}},
    {"RejectWithoutARequest", nullptr, 'B', "RejectFriend", 'A', "404", kNone, kNone, kNone, {}, {}},
    {"RejectARequestToAnother", [](FriendCases& w) { w.Request('A', 'B'); },
     'C', "RejectFriend", 'A', "404", kNone, kNone, kNone, {}, {"AB"}},
    // ending a friendship
    {"BreakAFriendship", [](FriendCases& w) { w.MakeFriends('A', 'B'); },
     'A', "BreakFriend", 'B', "204", kNone, kNone, kNone, {}, {}},
    {"BreakFromTheOtherSide", [](FriendCases& w) { w.MakeFriends('A', 'B'); },
     'B', "BreakFriend", 'A', "204", kNone, kNone, kNone, {}, {}},
    {"BreakWithAStranger", [](FriendCases& w) { w.MakeFriends('A', 'B'); },
     'C', "BreakFriend", 'A', "404", kNone, kNone, kNone, {"AB"}, {}},
    {"BreakAPendingRequest", [](FriendCases& w) { w.Request('A', 'B'); },
     'A', "BreakFriend", 'B', "404", kNone, kNone, kNone, {}, {"AB"}},
    // a withdrawn B: hidden during the grace, gone after it
    {"AWithdrawnFriendStaysListedDuringTheGrace",
     [](FriendCases& w) { w.MakeFriends('A', 'B'); w.Hide('B'); },
     'C', "RequestFriend", 'B', "404", kNone, kNone, kNone, {"AB"}, {}},
    {"AGonePlayerLeavesEveryList",
     [](FriendCases& w) { w.MakeFriends('A', 'B'); w.Request('C', 'B'); w.Withdraw('B'); },
     'A', "BreakFriend", 'B', "404", kNone, kNone, kNone, {}, {}},
};
// clang-format on

TEST_P(FriendCases, StatusEventsAndLists) {
    const FriendCase& c = GetParam();
    // A case without a set-up holds an empty function, and calling that would throw.
    if (c.given)
        c.given(*this);
    // Reading what a player heard also empties it, so the later checks see only events of the call
    // under test.
    for (char who : {'A', 'B', 'C'})
        Heard(P(who));  // what the set-up caused is not this case's business
    // 'x' becomes a well-formed inDate that belongs to no player, so the 404 is about the missing
    // player and not about the form of the text.
    std::string target = c.target == 'x' ? "2001-01-01T00:00:00.000Z" : P(c.target).inDate;
    Result answer = Call(c.actor, c.op, target);
    EXPECT_EQ(answer.statusCode, c.status) << answer.Describe();

    // A withdrawn B is signed out: it hears nothing and lists nothing.
    EXPECT_EQ(Heard(P('A')), c.heardA);
    // All three are checked, the bystander included, so an event sent to the wrong player shows
    // up.
    EXPECT_EQ(Heard(P('B')), c.heardB);
    EXPECT_EQ(Heard(P('C')), c.heardC);

    std::set<std::string> friendships(c.friendships.begin(), c.friendships.end());
    std::set<std::string> requests(c.requests.begin(), c.requests.end());
    // Works out the three lists each player should see from the pairs in the case. With the
    // request "AB", B must have received one from A, A must have sent one to B, and C must have
    // neither.
    for (char who : {'A', 'B', 'C'}) {
        V friends, received, sent;
        for (char other : {'A', 'B', 'C'}) {
            std::string o(1, other);
            // A friendship counts from both sides, so "AB" puts each in the other's list. The
            // braces matter: they make a text of the two letters, while parentheses would take the
            // first as a repeat count.
            if (friendships.count(std::string{who, other}) || friendships.count(std::string{other, who}))
                friends.push_back(o);
            // Requests have a direction, so only the pair with the other player first counts as
            // received; the reverse pair counts as sent.
            if (requests.count(std::string{other, who}))
                received.push_back(o);
            if (requests.count(std::string{who, other}))
                sent.push_back(o);
        }
        // The server lists the newest first, while the expected lists are built in the order A, B,
        // C, so the order is evened out before comparing.
        auto sorted = [](V v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(sorted(AmongUs(Friends(P(who)))), friends) << who << "'s friends";
        EXPECT_EQ(sorted(AmongUs(Received(P(who)))), received) << who << "'s received requests";
        EXPECT_EQ(sorted(AmongUs(Sent(P(who)))), sent) << who << "'s sent requests";
    }
    // The full size, with the fillers that the comparisons above leave out. For the thirtieth
    // friend it is 29 fillers and B, which makes 30.
    if (c.friendsOfA >= 0) {
        EXPECT_EQ(Friends(P('A')).size(), static_cast<size_t>(c.friendsOfA));
    }
    if (c.receivedOfB >= 0) {
        EXPECT_EQ(Received(P('B')).size(), static_cast<size_t>(c.receivedOfB));
    }
}

// The case's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Friends, FriendCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts from the plain social fixture, so its tests make their own players and control the time
// of each sign-in.
class FriendRows : public SocialFixture {};

TEST_F(FriendRows, RowsNameTheOtherPlayerWithItsNicknameLastSignInAndTheTimeOfTheRequestOrFriendship) {
    Player& a = NewPlayer("A");
    // The pauses keep the times apart: A signs in at second 0, B at second 60, and the request is
    // made at second 120. A's last sign-in is therefore 120,000 ms before the request, and a row
    // that mixed up the two times would not match.
    now_ += 60'000;
    Player& b = NewPlayer("B");
    now_ += 60'000;
    std::string requestedAt = service::IsoTime::Format(now_);
    ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->RequestFriend(b.inDate, cb); }).success);
    Result received = Ask(b, [&](auto cb) { b.client->GetReceivedRequestList(cb); });
    ASSERT_EQ(received.Rows().size(), 1u);
    const json row = received.Rows()[0];
    // Compares the whole row, so an extra or missing field fails as well.
    EXPECT_EQ(row, (json{{"inDate", {{"S", a.inDate}}},
                         {"nickname", {{"S", "A"}}},
                         {"lastLogin", {{"S", service::IsoTime::Format(now_ - 120'000)}}},
                         {"createdAt", {{"S", requestedAt}}}}));
    EXPECT_EQ(Ask(a, [&](auto cb) { a.client->GetSentRequestList(cb); }).Rows()[0]["inDate"]["S"], b.inDate);

    // After another minute the friendship's createdAt must be the time of acceptance, not that of
    // the request.
    now_ += 60'000;
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->AcceptFriend(a.inDate, cb); }).success);
    Result friends = Ask(a, [&](auto cb) { a.client->GetFriendList(cb); });
    ASSERT_EQ(friends.Rows().size(), 1u);
    EXPECT_EQ(friends.Rows()[0]["inDate"]["S"], b.inDate);
    EXPECT_EQ(friends.Rows()[0]["createdAt"]["S"], service::IsoTime::Format(now_));
    // Accepting uses up the request, which leaves both the receiver's and the sender's list.
    EXPECT_TRUE(Received(b).empty());
    EXPECT_TRUE(Sent(a).empty());
}

TEST_F(FriendRows, AFriendWithoutANicknameIsListedWithAnEmptyOne) {
    Player& a = NewPlayer("A");
    // This client is signed in directly and gets no nickname, unlike the players made by
    // NewPlayer.
    auto& bare = SignedIn("bare", "bare");
    Await(bare, [&](auto cb) { bare.RequestFriend(a.inDate, cb); });
    // The list holds one empty name; an empty list would mean that the request was lost.
    EXPECT_EQ(Received(a), (std::vector<std::string>{""}));
}

TEST_F(FriendRows, ListsComeNewestFirst) {
    Player& a = NewPlayer("A");
    for (const char* name : {"B", "C", "D"}) {
        // A second between the requests gives each its own time, so D, the last to ask, must come
        // first.
        now_ += 1'000;
        Player& other = NewPlayer(name);
        ASSERT_TRUE(Ask(other, [&](auto cb) { other.client->RequestFriend(a.inDate, cb); }).success);
    }
    EXPECT_EQ(Received(a), (std::vector<std::string>{"D", "C", "B"}));
}

}  // namespace
