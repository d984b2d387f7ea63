// The chat client on a scripted service: the channel it joins, the lines it sends, what the channel's
// events do to its state, notices and bans on screen, reports, game masters, rank colours and the
// block check that answers after its time.
#include "backend/BackendChatManager.h"

#include <gtest/gtest.h>

#include "BackendFixture.h"

#include "core/TextManager.h"
#include "service/RealtimeEvent.h"

namespace {

using nlohmann::json;
using service::ErrorInfo;
using service::RealtimeEvent;
using service::Result;

// Builds one row of the channel list. One string serves as alias and inDate and also ends the
// address, so a test can tell from the join arguments which row was picked: Channel("room", 189,
// 7100) must be joined at chat.room, port 7100.
json Channel(const std::string& inDate, int users, int port = 7000) {
    return {{"serverAddress", "chat." + inDate},
            {"alias", inDate},
            {"inDate", inDate},
            {"serverPort", port},
            {"joinedUserCount", users}};
}

class ChatClientTest : public backend_test::BackendFixture {
protected:
    // The base SetUp comes first because it provides the fake service that the lines after it
    // script. Together these standing answers describe a service on which a join succeeds, except
    // for the channel list, which each test supplies through Channels.
    void SetUp() override {
        BackendFixture::SetUp();
        chat = BackendChatManager::Instance();
        // With false here InitChat goes on to the status, the list and the join; with true it
        // takes the reset path instead.
        fake->SetAnswer("IsChatConnected", Result::Ok(false));
        fake->SetAnswer("GetChatStatus", Result::Ok({{"chatServerStatus", {{"chatServer", "y"}}}}));
        fake->SetAnswer("JoinChannel", Result::Ok());
        fake->SetAnswer("ChatToChannel", Result::Ok());
        fake->SetAnswer("ResetChat", Result::Ok());
    }
    void Channels(json rows) {
        fake->SetAnswer("GetGroupChannelList", Result::Ok({{"rows", std::move(rows)}}));
    }
    // InitChat only starts the attempt. The frame after it lets the scripted answers reach the
    // manager, so the state may be checked once this returns.
    void Connect() {
        chat->InitChat();
        Frames(1);
    }
    void Push(json event) {
        fake->PushChatEvent(std::move(event));
        Frames(1);
    }
    std::vector<std::string> Toasts() { return PopupManager::Instance()->currentSimpleMessages(); }

    BackendChatManager* chat = nullptr;
};

TEST_F(ChatClientTest, TheFirstChannelWithRoomIsJoined) {
    // The limit lies between 189 and 190 users: "full" (190) and "crowded" (250) are passed over
    // and "room" (189) is taken. The empty "later" shows that list order decides, not the lowest
    // user count.
    Channels(
        {Channel("full", 190), Channel("crowded", 250), Channel("room", 189, 7100), Channel("later", 0)});
    Connect();
    EXPECT_TRUE(chat->isConnect);
    EXPECT_TRUE(chat->failConnect);  // until the join event says the player is in
    EXPECT_EQ(chat->currentChannelIndate, "room");
    const json join = fake->LastArgs("JoinChannel");
    EXPECT_EQ(join["address"], "chat.room");
    EXPECT_EQ(join["port"], 7100);
    EXPECT_EQ(join["channelInDate"], "room");
    EXPECT_EQ(fake->LastArgs("GetGroupChannelList")["groupName"], "");
    // An empty error together with the own-player flag is what completes the join; the JoinChannel
    // call succeeding was not enough to clear failConnect.
    Push(RealtimeEvent::Join({}, true, "Me"));
    EXPECT_FALSE(chat->failConnect);
    EXPECT_FALSE(chat->isConnecting);
}

TEST_F(ChatClientTest, NoChannelWithRoomOrNoListIsAFailedJoin) {
    // Three ways to end up without a channel: every row full, no rows, and a failed query. Each
    // must also lower isConnecting, so that the attempt does not look as if it were still running.
    for (const Result& list :
         {Result::Ok({{"rows", json::array({Channel("full", 190)})}}), Result::Ok({{"rows", json::array()}}),
          Result::Fail("500", "ServerErrorException", "down")}) {
        // The recorded calls are dropped each round, so that the count of JoinChannel below
        // belongs to this list alone.
        fake->ClearCalls();
        fake->SetAnswer("GetGroupChannelList", list);
        Connect();
        EXPECT_TRUE(chat->failConnect) << list.Describe();
        EXPECT_FALSE(chat->isConnecting) << list.Describe();
        EXPECT_EQ(fake->CallCount("JoinChannel"), 0) << list.Describe();
    }
}

TEST_F(ChatClientTest, AClosedOrSilentChatServerIsNotJoined) {
    Channels({Channel("room", 1)});
    // The status is asked before the list, so an answer other than "y" stops the attempt before
    // any channel is looked up.
    fake->SetAnswer("GetChatStatus", Result::Ok({{"chatServerStatus", {{"chatServer", "n"}}}}));
    Connect();
    EXPECT_FALSE(chat->isConnect);
    EXPECT_EQ(fake->CallCount("GetGroupChannelList"), 0);
    // A status call that fails counts like a closed server: no list is fetched and the attempt
    // ends.
    fake->SetAnswer("GetChatStatus", Result::Fail("500", "ServerErrorException", "down"));
    Connect();
    EXPECT_FALSE(chat->isConnecting);
    EXPECT_EQ(fake->CallCount("GetGroupChannelList"), 0);
}

TEST_F(ChatClientTest, AConnectedChannelIsResetInsteadOfJoined) {
    // When the service already reports a connection, InitChat calls ResetChat and stops there
    // without asking for the status. failConnect is up afterwards, as no join has been confirmed.
    fake->SetAnswer("IsChatConnected", Result::Ok(true));
    Connect();
    EXPECT_EQ(fake->CallCount("ResetChat"), 1);
    EXPECT_EQ(fake->CallCount("GetChatStatus"), 0);
    EXPECT_TRUE(chat->failConnect);
}

TEST_F(ChatClientTest, TheChannelsEventsSetTheConnectionsState) {
    Channels({Channel("room", 1)});
    Connect();
    Push(RealtimeEvent::Join({}, false, "Other"));  // another player: only logged
    EXPECT_TRUE(chat->failConnect);
    Push(RealtimeEvent::Join({}, true, "Me"));
    EXPECT_FALSE(chat->failConnect);
    // The same event with an error raises failConnect again, even after a good join: the flag
    // follows the latest join event of the own player.
    Push(RealtimeEvent::Join(ErrorInfo::Failure("closed", service::kChatErrorClosed), true, "Me"));
    EXPECT_TRUE(chat->failConnect);
    // Leaving the own channel joins again; another player's leave does nothing.
    fake->ClearCalls();
    Push(RealtimeEvent::Leave({}, false, "Other"));
    EXPECT_EQ(fake->CallCount("GetChatStatus"), 0);
    // Push runs the frame that delivers the event; the extra frame gives the answers of the new
    // attempt time to arrive. One status call and one join show that a single leave starts a
    // single attempt.
    Push(RealtimeEvent::Leave({}, true, "Me"));
    Frames(1);
    EXPECT_EQ(fake->CallCount("GetChatStatus"), 1);
    EXPECT_EQ(fake->CallCount("JoinChannel"), 1);
}

TEST_F(ChatClientTest, ABanIsToastedAndOnlyNoticesThatAreNoUpdateAreShown) {
    Channels({Channel("room", 1)});
    Connect();
    // A ban arrives as an ordinary message event whose error carries the banned code. The toast
    // shows the error's own text, not the chat line.
    Push(RealtimeEvent::Message(
        ErrorInfo::Failure("chat is blocked for this player", service::kChatErrorBanned), {"Me", "hello"}));
    const auto toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "chat is blocked for this player"), toasts.end());
    // The suppressed title is tried before the shown one, because a message already on screen
    // would make the check for "nothing shown" meaningless.
    Push(RealtimeEvent::Notice("Update", "a new version"));
    EXPECT_FALSE(PopupManager::Instance()->isSystemMessageShown());
    Push(RealtimeEvent::Notice("Event", "double gold today"));
    EXPECT_TRUE(PopupManager::Instance()->isSystemMessageShown());
}

TEST_F(ChatClientTest, ALineHasNoBarsOfItsOwnAndEndsWithTheOwnerInDate) {
    struct Case {
        std::string line;
        const char* sent;  // nullptr: nothing sent
    };
    // Each bar turns into one space, so "a|b||c" becomes "a b  c" with two spaces before the c.
    // The bar before the inDate is then the only one in the line, which keeps the two parts
    // separable. A lone bar still counts as text and is sent as a space; the empty line is not
    // sent.
    const Case cases[] = {
        {"hi", "hi|owner-A"}, {"a|b||c", "a b  c|owner-A"}, {"|", " |owner-A"}, {"", nullptr}};
    for (const Case& c : cases) {
        fake->ClearCalls();
        // No frame is needed here, since the call is recorded as soon as SendChat makes it.
        chat->SendChat(c.line);
        if (!c.sent) {
            EXPECT_EQ(fake->CallCount("ChatToChannel"), 0);
            continue;
        }
        EXPECT_EQ(fake->LastArgs("ChatToChannel")["message"], c.sent) << c.line;
    }
}

TEST_F(ChatClientTest, AReportToastsItsOutcomeAndTheSelfReportNamesThePlayer) {
    // The success case has no body at all, only a status, so the outcome must be judged without
    // reading data from the answer.
    for (const auto& [answer, key] :
         {std::pair{Result::Ok(nullptr, "204"), "Popup/Notice/Chat/User_Info/Report/Success"},
          std::pair{Result::Fail("400", "BadParameterException", "no"),
                    "Popup/Notice/Chat/User_Info/Report/Fail"}}) {
        fake->SetAnswer("ReportUser", answer);
        chat->Report("Rude", "abuse", "the log");
        Frames(1);
        const auto toasts = Toasts();
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), TextManager::Get(key)), toasts.end()) << key;
        EXPECT_EQ(fake->LastArgs("ReportUser")["nickname"], "Rude");
    }
    fake->SetNickname("Myself");
    // ReportSelf takes no nickname and uses the one the service holds. The line break in the log
    // must arrive unchanged.
    chat->ReportSelf("Error", "it broke\nat frame 3");
    const json args = fake->LastArgs("ReportUser");
    EXPECT_EQ(args["nickname"], "Myself");
    EXPECT_EQ(args["reason"], "Error");
    EXPECT_EQ(args["log"], "it broke\nat frame 3");
}

TEST_F(ChatClientTest, TheBlockCheckAnswersFalseAfterASecondOfFrameTime) {
    std::vector<bool> answers;
    chat->CheckBlocked("Someone", [&answers](bool blocked) { answers.push_back(blocked); });
    // Nothing may be answered after 30 frames, and the answer must be there after 70. Comparing
    // with a one-element list also proves that the callback runs once and not on each later frame.
    Frames(30);
    EXPECT_TRUE(answers.empty());
    Frames(40);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ChatClientTest, GameMastersAndRankColoursComeFromTheConfiguration) {
    EXPECT_TRUE(chat->gmNicknames.empty());
    chat->gmNicknames = {"Keeper"};
    // Names are compared exactly, including case, so "keeper" is not taken for "Keeper".
    EXPECT_TRUE(chat->IsGM("Keeper"));
    EXPECT_FALSE(chat->IsGM("keeper"));
    // The bands are 1, 2 to 3 and 4 to 10. The ranks on both sides of each edge are listed, and 0
    // and 11 fall outside and get an empty colour.
    const std::pair<int, const char*> bands[] = {
        {0, ""}, {1, "#FFD700"}, {2, "#C0C0C0"}, {3, "#C0C0C0"}, {4, "#CD7F32"}, {10, "#CD7F32"}, {11, ""}};
    for (const auto& [rank, colour] : bands)
        EXPECT_EQ(chat->GetRankColor(rank), colour) << rank;
}

}  // namespace
