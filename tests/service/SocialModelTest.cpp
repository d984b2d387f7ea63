// Long runs of seeded random social calls among four players, each checked against a plain model of
// what the service must keep: friendships both ways, pending requests, who is on the notification
// channel, every gift's row in its receiver's inbox and the pair guard. Every call's status and every
// event each player hears must be the model's, and so must every list, whoever asks and whatever it
// names: a player that names another's request or message gets "404" and changes nothing.
#include "SocialFixture.h"

#include <map>
#include <random>
#include <set>
#include <sstream>

using service::Result;

namespace {

constexpr int kPlayers = 4;
constexpr int kMaxGiftsPerPair = 2;

struct Gift {
    std::string inDate;
    int sender = 0;
    int receiver = 0;
    bool read = false;
    bool deleted = false;
};

// What the service must hold after each call, and what each call must answer.
class SocialModel {
public:
    using Events = std::vector<std::string>;

    std::string Name(int who) const { return std::string(1, static_cast<char>('A' + who)); }
    bool AreFriends(int x, int y) const { return friends_.count(Pair(x, y)) > 0; }
    bool HasRequest(int from, int to) const { return requests_.count({from, to}) > 0; }
    bool Online(int who) const { return online_[who]; }
    const std::vector<Gift>& Gifts() const { return gifts_; }

    std::string Request(int x, int y) {
        if (x == y)
            return "400";
        if (AreFriends(x, y) || HasRequest(x, y) || HasRequest(y, x))
            return "409";
        requests_.insert({x, y});
        Tell(y, "request received");
        return "204";
    }
    std::string Revoke(int x, int y) { return requests_.erase({x, y}) ? "204" : "404"; }
    std::string Accept(int x, int requester) {
        if (!requests_.erase({requester, x}))
            return "404";
        friends_.insert(Pair(x, requester));
        Tell(requester, "request accepted");
        return "204";
    }
    std::string Reject(int x, int requester) { return requests_.erase({requester, x}) ? "204" : "404"; }
    std::string Break(int x, int y) { return friends_.erase(Pair(x, y)) ? "204" : "404"; }
    // The service names the gift; the model learns its inDate from the receiver's inbox afterwards.
    std::string Send(int x, int y, bool friendPoint) {
        if (!friendPoint)
            return "400";
        if (!AreFriends(x, y))
            return "403";
        if (sentPerPair_[{x, y}] >= kMaxGiftsPerPair)
            return "429";
        ++sentPerPair_[{x, y}];
        gifts_.push_back({"", x, y});
        Tell(y, "message received");
        return "204";
    }
    std::string Read(int x, size_t gift) {
        if (gift >= gifts_.size() || gifts_[gift].receiver != x || gifts_[gift].deleted)
            return "404";
        gifts_[gift].read = true;
        return "204";
    }
    std::string Delete(int x, size_t gift) {
        if (gift >= gifts_.size() || gifts_[gift].receiver != x || gifts_[gift].deleted)
            return "404";
        gifts_[gift].deleted = true;
        return "204";
    }
    void Connect(int x) {
        heard_[x].push_back("authorize true");
        if (!online_[x])
            TellFriends(x, "connected " + Name(x));
        online_[x] = true;
    }
    void Disconnect(int x) {
        if (!online_[x])
            return;
        online_[x] = false;
        heard_[x].push_back("disconnect disconnected");
        TellFriends(x, "disconnected " + Name(x));
    }
    // Whether the call is taken (the asker is on the channel); its answer arrives as an event.
    bool IsUserConnect(int x, int y) {
        if (!online_[x])
            return false;
        bool isFriend = AreFriends(x, y);
        std::string on = isFriend && online_[y] ? "true" : "false";
        heard_[x].push_back("online " + on + " '" + (isFriend ? Name(y) : "") + "'");
        return true;
    }

    Events TakeHeard(int who) {
        Events events;
        events.swap(heard_[who]);
        return events;
    }
    void NameGift(size_t gift, std::string inDate) { gifts_[gift].inDate = std::move(inDate); }

    std::vector<std::string> FriendsOf(int who) const {
        return NamesOf([&](int other) { return AreFriends(who, other); });
    }
    std::vector<std::string> RequestsTo(int who) const {
        return NamesOf([&](int other) { return HasRequest(other, who); });
    }
    std::vector<std::string> RequestsFrom(int who) const {
        return NamesOf([&](int other) { return HasRequest(who, other); });
    }

private:
    // The players for whom holds(player) is true, in name order.
    std::vector<std::string> NamesOf(const std::function<bool(int)>& holds) const {
        std::vector<std::string> names;
        for (int other = 0; other < kPlayers; ++other) {
            if (holds(other))
                names.push_back(Name(other));
        }
        return names;
    }
    static std::pair<int, int> Pair(int x, int y) { return {std::min(x, y), std::max(x, y)}; }
    // An event reaches a recipient only while it is on the channel.
    void Tell(int who, const std::string& event) {
        if (online_[who])
            heard_[who].push_back(event);
    }
    void TellFriends(int who, const std::string& event) {
        for (int other = 0; other < kPlayers; ++other) {
            if (other != who && AreFriends(who, other))
                Tell(other, event);
        }
    }

    std::set<std::pair<int, int>> friends_;   // unordered pairs, smaller first
    std::set<std::pair<int, int>> requests_;  // (sender, receiver)
    std::map<std::pair<int, int>, int> sentPerPair_;
    std::vector<Gift> gifts_;
    bool online_[kPlayers] = {true, true, true, true};
    Events heard_[kPlayers];
};

class SocialModelRun : public SocialFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        for (int who = 0; who < kPlayers; ++who)
            players_.push_back(&NewPlayer(model_.Name(who)));
    }

    Player& P(int who) { return *players_[who]; }

    Result Call(int actor, const std::function<void(service::LocalService&, service::Callback)>& call) {
        Player& p = P(actor);
        return Ask(p, [&](service::Callback cb) { call(*p.client, cb); });
    }

    // One random call: what it was, checked for its status against the model.
    std::string Step(std::mt19937& random) {
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        int x = pick(kPlayers);
        int y = pick(kPlayers);
        const std::string& other = P(y).inDate;
        std::ostringstream what;
        what << model_.Name(x) << ' ';
        switch (pick(11)) {
            case 0:
                what << "requests " << model_.Name(y);
                Expect(Call(x, [&](auto& c, auto cb) { c.RequestFriend(other, cb); }), model_.Request(x, y));
                break;
            case 1:
                what << "revokes its request to " << model_.Name(y);
                Expect(Call(x, [&](auto& c, auto cb) { c.RevokeSentRequest(other, cb); }),
                       model_.Revoke(x, y));
                break;
            case 2:
            case 3:
                what << "accepts " << model_.Name(y);
                Expect(Call(x, [&](auto& c, auto cb) { c.AcceptFriend(other, cb); }), model_.Accept(x, y));
                break;
            case 4:
                what << "rejects " << model_.Name(y);
                Expect(Call(x, [&](auto& c, auto cb) { c.RejectFriend(other, cb); }), model_.Reject(x, y));
                break;
            case 5:
                what << "breaks with " << model_.Name(y);
                Expect(Call(x, [&](auto& c, auto cb) { c.BreakFriend(other, cb); }), model_.Break(x, y));
                break;
            case 6: {
                bool friendPoint = pick(8) != 0;
                std::string content = friendPoint ? "FriendPoint" : "Gold";
                what << "sends " << content << " to " << model_.Name(y);
                Expect(Call(x, [&](auto& c, auto cb) { c.SendMessage(other, content, cb); }),
                       model_.Send(x, y, friendPoint));
                break;
            }
            case 7:
            case 8: {
                // Any gift ever sent, whoever received it, taken or not; or one that never was.
                size_t gift = PickGift(random);
                std::string id =
                    gift < model_.Gifts().size() ? model_.Gifts()[gift].inDate : "2001-01-01T00:00:00.000Z";
                bool remove = pick(2) == 0;
                what << (remove ? "deletes" : "reads") << " gift " << gift;
                if (remove) {
                    Expect(Call(x, [&](auto& c, auto cb) { c.DeleteReceivedMessage(id, cb); }),
                           model_.Delete(x, gift));
                } else {
                    Expect(Call(x, [&](auto& c, auto cb) { c.ReadReceivedMessage(id, cb); }),
                           model_.Read(x, gift));
                }
                break;
            }
            case 9:
                if (pick(2) == 0) {
                    what << "connects";
                    EXPECT_TRUE(P(x).client->ConnectNotification().success);
                    model_.Connect(x);
                } else {
                    what << "disconnects";
                    EXPECT_TRUE(P(x).client->DisconnectNotification().success);
                    model_.Disconnect(x);
                }
                break;
            default:
                what << "asks whether " << model_.Name(y) << " is online";
                EXPECT_EQ(P(x).client->IsUserConnect(other).success, model_.IsUserConnect(x, y));
                break;
        }
        return what.str();
    }

    size_t PickGift(std::mt19937& random) {
        size_t known = model_.Gifts().size();
        return static_cast<size_t>(random() % (known + 1));  // known: one that never was
    }

    void Expect(const Result& answer, const std::string& status) {
        EXPECT_EQ(answer.statusCode, status) << answer.Describe();
        EXPECT_EQ(answer.success, status[0] == '2');
    }

    // Every player hears exactly the model's events, in order.
    void CheckHeard() {
        for (int who = 0; who < kPlayers; ++who)
            EXPECT_EQ(Heard(P(who)), model_.TakeHeard(who)) << model_.Name(who) << " heard";
    }

    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every player's three lists and inbox are the model's; new gifts learn their inDates here.
    void CheckLists() {
        for (int who = 0; who < kPlayers; ++who) {
            Player& p = P(who);
            EXPECT_EQ(Sorted(Friends(p)), model_.FriendsOf(who)) << model_.Name(who) << "'s friends";
            EXPECT_EQ(Sorted(Received(p)), model_.RequestsTo(who)) << model_.Name(who) << "'s received";
            EXPECT_EQ(Sorted(Sent(p)), model_.RequestsFrom(who)) << model_.Name(who) << "'s sent";
            CheckInbox(who);
        }
    }

    // Newest first: the model's gifts to the player, not deleted, in reverse order of sending.
    void CheckInbox(int who) {
        Result inbox = Ask(P(who), [&](auto cb) { P(who).client->GetReceivedMessageList(cb); });
        ASSERT_TRUE(inbox.success);
        std::vector<nlohmann::json> rows = FlatRows(inbox);
        size_t row = 0;
        const auto& gifts = model_.Gifts();
        for (size_t i = gifts.size(); i-- > 0;) {
            const Gift& gift = gifts[i];
            if (gift.receiver != who || gift.deleted)
                continue;
            ASSERT_LT(row, rows.size()) << model_.Name(who) << " misses gift " << i;
            const nlohmann::json& listed = rows[row++];
            if (gift.inDate.empty())
                model_.NameGift(i, listed.value("inDate", ""));
            EXPECT_EQ(listed.value("inDate", ""), model_.Gifts()[i].inDate) << "gift " << i;
            EXPECT_EQ(listed.value("sender", ""), P(gift.sender).inDate) << "gift " << i;
            EXPECT_EQ(listed.value("receiver", ""), P(who).inDate) << "gift " << i;
            EXPECT_EQ(listed.value("isRead", !gift.read), gift.read) << "gift " << i;
        }
        EXPECT_EQ(row, rows.size()) << model_.Name(who) << " lists gifts the model does not hold";
    }

    SocialModel model_;
    std::vector<Player*> players_;
};

TEST_P(SocialModelRun, EveryAnswerEventAndListIsTheModels) {
    std::mt19937 random(GetParam());
    std::vector<std::string> trail;
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
        now_ += 1'000;  // each player polls every step, so nobody goes quiet
        trail.push_back(std::to_string(step) + ": " + Step(random));
        CheckHeard();
        // A sent gift is named before anyone may name it in turn.
        if (step % 10 == 9 || trail.back().find("sends FriendPoint") != std::string::npos)
            CheckLists();
    }
    CheckLists();
    if (HasFailure()) {
        std::string recent;
        for (size_t i = trail.size() > 12 ? trail.size() - 12 : 0; i < trail.size(); ++i)
            recent += trail[i] + "\n";
        ADD_FAILURE() << "seed " << GetParam() << ", the last calls:\n" << recent;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SocialModelRun, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
