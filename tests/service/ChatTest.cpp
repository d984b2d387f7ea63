// The public chat: the listed channels, joining one (the joiner gets the recent lines and the members,
// the members hear of it), lines fanned out to the channel's members, the last 100 kept, the
// operator's notice, ban and closing, and the reports players file.
#include "SocialFixture.h"

#include "service/SqliteDatabase.h"

using nlohmann::json;
using service::Result;
using V = std::vector<std::string>;

namespace {

// A channel is identified by its inDate string. These two must match the seeded channels, which
// the list shows with kOne on port 50001; Join pairs kTwo with 50002.
const char* const kOne = "2024-01-01T00:00:00.001Z";
const char* const kTwo = "2024-01-01T00:00:00.002Z";

class Chat : public SocialFixture {
protected:
    // Port 0 picks the port that belongs to the channel. A successful Result means only that the
    // request was taken: whether the player got in arrives later as a chat event, so tests read
    // ChatHeard as well.
    Result Join(Player& p, const std::string& channel = kOne, std::uint16_t port = 0,
                const std::string& address = "local") {
        if (port == 0)
            port = channel == kOne ? 50001 : 50002;
        return p.client->JoinChannel(address, port, "", channel);
    }
    // Joins and reads the joiner's own events.
    void Seat(Player& p, const std::string& channel = kOne) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(Join(p, channel).success);
        ChatHeard(p);
    }
    // Reads the count from the public channel list, so the asking player need not sit in that
    // channel. It gives -1 when the channel isn't listed, which can't be mistaken for an empty
    // one.
    int Members(Player& asking, const std::string& channel) {
        Result list = asking.client->GetGroupChannelList("");
        for (const auto& row : list.FlatRows()) {
            if (row.value("inDate", "") == channel)
                return row.value("joinedUserCount", -1);
        }
        return -1;
    }
    // Counts rows in the database file itself, over all channels, because a joiner is handed only
    // the most recent lines and can't show how many are kept.
    std::int64_t StoredLines() {
        service::SqliteDatabase db(Database());
        auto query = db.Prepare("SELECT COUNT(*) FROM chat_log;");
        return query.Step() ? query.Int(0) : -1;
    }
};

TEST_F(Chat, TheStatusAndTheListedChannels) {
    Player& a = NewPlayer("A");
    Result status = Ask(a, [&](auto cb) { a.client->GetChatStatus(cb); });
    EXPECT_EQ(status.json["chatServerStatus"]["chatServer"], "y");
    Result list = a.client->GetGroupChannelList("");
    ASSERT_TRUE(list.success);
    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_EQ(list.Rows()[0], (json{{"serverAddress", "local"},
                                    {"alias", "one"},
                                    {"inDate", kOne},
                                    {"serverPort", 50001},
                                    {"joinedUserCount", 0}}));
    EXPECT_TRUE(a.client->GetGroupChannelList("guild").Rows().empty());
    EXPECT_TRUE(a.client->SetChatFilter(true));
    EXPECT_FALSE(a.client->IsChatConnected());
}

// Player C sits in the second channel as a control and must hear nothing. The joiner's events come
// in a fixed order: its own join, the recent lines, then the members with itself included.
TEST_F(Chat, AJoinTellsTheMembersAndHandsTheJoinerTheRecentLinesAndTheMembers) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    Seat(a);
    Seat(c, kTwo);
    ASSERT_TRUE(a.client->ChatToChannel("hello").success);
    // Reading the events also removes them. A hears its own line, so it is cleared here to leave
    // only B's join for the check below.
    ChatHeard(a);
    ASSERT_TRUE(Join(b).success);
    EXPECT_EQ(ChatHeard(b), (V{"join mine B", "recent A:hello", "users A B"}));
    EXPECT_EQ(ChatHeard(a), (V{"join B"}));
    EXPECT_TRUE(ChatHeard(c).empty());
    EXPECT_TRUE(b.client->IsChatConnected());
    EXPECT_EQ(Members(a, kOne), 2);
    EXPECT_EQ(Members(a, kTwo), 1);
}

// Address, port and channel must all fit the same listed channel. The first case uses the second
// channel's port with the first channel's name, the next a wrong address, the third a name that
// isn't listed. The call itself still succeeds, and the refusal comes as an event.
TEST_F(Chat, AJoinMustNameAListedChannel) {
    Player& a = NewPlayer("A");
    struct Case {
        const char* address;
        std::uint16_t port;
        const char* channel;
    };
    for (const Case& c : {Case{"local", 50002, kOne}, Case{"elsewhere", 50001, kOne},
                          Case{"local", 50001, "2024-01-01T00:00:00.003Z"}, Case{"", 50000, ""}}) {
        ASSERT_TRUE(a.client->JoinChannel(c.address, c.port, "", c.channel).success);
        EXPECT_EQ(ChatHeard(a), (V{"join error 4"})) << c.address << " " << c.port << " " << c.channel;
    }
    EXPECT_FALSE(a.client->IsChatConnected());
    EXPECT_EQ(a.client->ChatToChannel("hi").statusCode, "400");
}

// Joining a second channel moves the player. The old channel hears a leave and the new one a join,
// while the player gets only the events of the new channel. Afterwards lines go to the new channel
// alone and the old one counts one member, B.
TEST_F(Chat, APlayerSitsInOneChannelAtATime) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    Seat(a);
    Seat(b);
    Seat(c, kTwo);
    ChatHeard(a);
    ASSERT_TRUE(Join(a, kTwo).success);
    EXPECT_EQ(ChatHeard(a), (V{"join mine A", "recent", "users A C"}));  // no leave of its own: it moved
    EXPECT_EQ(ChatHeard(b), (V{"leave A"}));
    EXPECT_EQ(ChatHeard(c), (V{"join A"}));
    ASSERT_TRUE(a.client->ChatToChannel("here").success);
    EXPECT_TRUE(ChatHeard(b).empty());
    EXPECT_EQ(ChatHeard(c), (V{"message A: here"}));
    EXPECT_EQ(Members(a, kOne), 1);
}

TEST_F(Chat, LinesReachEveryMemberOfTheChannelOnly) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    Seat(a);
    Seat(b);
    Seat(c, kTwo);
    ChatHeard(a);
    ASSERT_TRUE(a.client->ChatToChannel("one").success);
    ASSERT_TRUE(b.client->ChatToChannel("two").success);
    EXPECT_EQ(ChatHeard(a), (V{"message A: one", "message B: two"}));
    EXPECT_EQ(ChatHeard(b), (V{"message A: one", "message B: two"}));
    EXPECT_TRUE(ChatHeard(c).empty());
}

// The limit is in bytes, not characters: 510 letters and one 2-byte character make 512 and pass. A
// lone lead byte and an encoded surrogate are not valid UTF-8 and are refused whatever their
// length.
TEST_F(Chat, ALineIsOneTo512BytesOfUtf8) {
    Player& a = NewPlayer("A");
    Seat(a);
    struct Case {
        std::string line;
        const char* status;
    };
    const Case cases[] = {
        {"", "400"},
        {std::string(512, 'x'), "200"},
        {std::string(513, 'x'), "400"},
        {std::string(510, 'x') + "\xc3\xa9", "200"},  // 512 bytes ending in a 2-byte character
        {"bad \xc3", "400"},
        {"bad \xed\xa0\x80", "400"},  // a surrogate
        {"\xf0\x9f\x98\x80", "200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(a.client->ChatToChannel(c.line).statusCode, c.status) << c.line.size() << " bytes";
    // Three lines were accepted, and the sender hears each of them. The refused ones must leave no
    // event.
    EXPECT_EQ(ChatHeard(a).size(), 3u);
}

TEST_F(Chat, TheLast20LinesAreHandedToAJoinerAndTheLast100Kept) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Seat(a);
    for (int i = 1; i <= 105; ++i)
        ASSERT_TRUE(a.client->ChatToChannel(std::to_string(i)).success);
    ASSERT_TRUE(Join(b).success);
    V heard = ChatHeard(b);
    ASSERT_EQ(heard.size(), 3u);
    std::string recent = "recent";
    // The last 20 of 105 lines are 86 to 105, since 105 - 20 + 1 = 86. They arrive as a single
    // event, oldest first, between the join and the member list.
    for (int i = 86; i <= 105; ++i)
        recent += " A:" + std::to_string(i);
    EXPECT_EQ(heard[1], recent);
    // All 105 lines went to one channel, so the total of 100 means five were dropped.
    EXPECT_EQ(StoredLines(), 100);
}

TEST_F(Chat, LeavingTellsTheOthersAndTheLeaverItself) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Seat(a);
    Seat(b);
    ChatHeard(a);
    EXPECT_TRUE(a.client->ResetChat());
    EXPECT_EQ(ChatHeard(a), (V{"leave mine A"}));
    EXPECT_EQ(ChatHeard(b), (V{"leave A"}));
    EXPECT_FALSE(a.client->IsChatConnected());
    EXPECT_TRUE(a.client->ResetChat());  // out already: nothing more
    EXPECT_TRUE(ChatHeard(a).empty());
}

// The clock is in milliseconds and moved by hand: six rounds of 5,000 make 30,000. A reads its
// chat in every round, while B only polls notifications, which does not count as being present in
// the chat.
TEST_F(Chat, AMemberThatStopsPollingLeavesAfterThirtySeconds) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Seat(a);
    Seat(b);
    ChatHeard(a);
    for (int i = 0; i < 6; ++i) {
        now_ += 5'000;
        ChatHeard(a);
        a.client->PollNotification();
        b.client->PollNotification();
    }
    // At exactly 30,000 ms B is still a member; the limit is passed only with the extra
    // millisecond below.
    EXPECT_EQ(Members(a, kOne), 2);
    now_ += 1;
    EXPECT_EQ(ChatHeard(a), (V{"leave B"}));
    // B learns of its removal on its next read, as a leave with an error code rather than the
    // plain leave that the others hear.
    EXPECT_EQ(ChatHeard(b), (V{"leave error 6"}));
    EXPECT_EQ(Members(a, kOne), 1);
}

TEST_F(Chat, TheOperatorsNoticeBanAndClosing) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    Seat(a);
    Seat(b, kTwo);
    Server()->Operator().PostChatNotice("Maintenance", "at noon");
    EXPECT_EQ(ChatHeard(a), (V{"notice Maintenance: at noon"}));
    EXPECT_EQ(ChatHeard(b), (V{"notice Maintenance: at noon"}));
    EXPECT_TRUE(ChatHeard(c).empty());  // not in the chat

    EXPECT_TRUE(Server()->Operator().SetChatBan("A", true));
    EXPECT_FALSE(Server()->Operator().SetChatBan("nobody", true));
    // C joins only now, so that someone is there to show that the banned line reaches nobody. The
    // read after it clears C's join from A's events.
    Seat(c);
    ChatHeard(a);
    // The call still succeeds for a banned player. The refusal comes as an event to the sender
    // alone.
    ASSERT_TRUE(a.client->ChatToChannel("spam").success);
    EXPECT_EQ(ChatHeard(a), (V{"message error 12"}));
    EXPECT_TRUE(ChatHeard(c).empty());
    EXPECT_TRUE(Server()->Operator().SetChatBan("A", false));
    ASSERT_TRUE(a.client->ChatToChannel("sorry").success);
    EXPECT_EQ(ChatHeard(c), (V{"message A: sorry"}));
    ChatHeard(a);

    // Closing puts out the members of both channels. A join while closed is taken and then refused
    // by an event, and after reopening a player has to join again.
    Server()->Operator().SetChatOpen(false);
    EXPECT_EQ(ChatHeard(a), (V{"leave error 5"}));
    EXPECT_EQ(ChatHeard(b), (V{"leave error 5"}));
    EXPECT_EQ(Ask(a, [&](auto cb) { a.client->GetChatStatus(cb); }).json["chatServerStatus"]["chatServer"],
              "n");
    ASSERT_TRUE(Join(a).success);
    EXPECT_EQ(ChatHeard(a), (V{"join error 5"}));
    Server()->Operator().SetChatOpen(true);
    ASSERT_TRUE(Join(a).success);
    EXPECT_EQ(ChatHeard(a).front(), "join mine A");
}

class Reports : public SocialFixture {
protected:
    Result Report(Player& p, const std::string& nickname, const std::string& reason, const std::string& log) {
        return Ask(p, [&](auto cb) { p.client->ReportUser(nickname, reason, log, cb); });
    }
};

// Five reports are filed and two refused, one for an unknown nickname and one for a reason of 101
// characters. Refused reports are not stored, so three remain, in the order they were filed.
TEST_F(Reports, AReportIsKeptWithItsReporterTheReportedAccountReasonAndLog) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    EXPECT_EQ(Report(a, "B", "abuse", "line 1\nline 2").statusCode, "204");
    EXPECT_EQ(Report(a, "A", "Error", "my own stack").statusCode, "204");  // one's own is allowed
    EXPECT_EQ(Report(a, "nobody", "abuse", "").statusCode, "404");
    EXPECT_EQ(Report(a, "B", std::string(101, 'r'), "").statusCode, "400");
    EXPECT_EQ(Report(a, "B", std::string(100, 'r'), "").statusCode, "204");
    auto reports = Server()->Operator().Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].reporter, a.inDate);
    EXPECT_EQ(reports[0].reportedInDate, b.inDate);
    EXPECT_EQ(reports[0].reportedNickname, "B");
    EXPECT_EQ(reports[0].reason, "abuse");
    EXPECT_EQ(reports[0].log, "line 1\nline 2");
    EXPECT_EQ(reports[1].reportedInDate, a.inDate);
    // No call of a player reads reports.
    EXPECT_EQ(a.client->Raw({"GetReports", {}}).statusCode, "501");
}

// The marker takes 6 bytes of the 16,384, leaving 16,378 for text. With 16,377 letters in front,
// the cut would fall after the first byte of the euro sign, so the whole character has to go. The
// result is 16,377 + 6 = 16,383 bytes, one below the limit.
TEST_F(Reports, ALongLogIsCutAt16KilobytesOnACharacterBoundaryWithAMarker) {
    Player& a = NewPlayer("A");
    const std::string marker = "\n[cut]";
    // A euro sign (3 bytes) across the cut, and more after it.
    std::string log =
        std::string(16 * 1024 - marker.size() - 1, 'x') + "\xe2\x82\xac" + std::string(500, 't');
    ASSERT_TRUE(Report(a, "A", "Error", log).success);
    ASSERT_TRUE(Report(a, "A", "Error", std::string(16 * 1024, 'y')).success);  // exactly 16 KB stays whole
    auto reports = Server()->Operator().Reports();
    ASSERT_EQ(reports.size(), 2u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 16 KB.
    EXPECT_TRUE(reports[0].log == std::string(16 * 1024 - marker.size() - 1, 'x') + marker);
    EXPECT_LE(reports[0].log.size(), 16u * 1024);
    EXPECT_TRUE(reports[1].log == std::string(16 * 1024, 'y'));
}

// The report must keep the nickname itself, because once both accounts are withdrawn there is no
// account left to look it up from.
TEST_F(Reports, ReportsOutliveTheWithdrawalOfEitherPlayer) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    ASSERT_TRUE(Report(a, "B", "abuse", "log").success);
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->WithdrawAccount(0, cb); }).success);
    ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->WithdrawAccount(0, cb); }).success);
    auto reports = Server()->Operator().Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportedNickname, "B");
}

}  // namespace
