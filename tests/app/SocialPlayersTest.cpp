// Two players on one embedded service: found by recommendation and nickname, befriended through a
// request, gifting friend points both ways into the reward popup with balances kept across a restart,
// chatting, reporting, and seeing the other go offline once that player's process is killed. Once as two
// game processes with their own data folders and one service folder, once as the game and a second
// client over one server in one process.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "RunningGame.h"

#include "backend/BackendChatManager.h"
#include "backend/BackendFriendManager.h"
#include "backend/BackendManager.h"
#include "backend/BackendNotificationManager.h"
#include "core/PopupReward.h"
#include "data/player/CoinData.h"
#include "engine/Paths.h"
#include "service/LocalServer.h"
#include "service/LocalService.h"

namespace {

constexpr const char* kWebTime = "Fri, 15 May 2026 12:00:00 GMT";

// Added to the wall clock by this process's service (the test moves it past the presence time-out).
std::atomic<std::int64_t> clockOffsetMs{0};

std::int64_t ServiceNow() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(wall).count() + clockOffsetMs.load();
}

// One direction of the talk between the two game processes: a byte per step.
class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Pipe() {
        for (int fd : fds_) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    void Send(char step) { EXPECT_EQ(::write(fds_[1], &step, 1), 1); }
    // Waits for the next step; 'x' when the other side has ended.
    char Receive() {
        char step = 0;
        return ::read(fds_[0], &step, 1) == 1 ? step : 'x';
    }
    // The next step when one has arrived; '\0' when none yet, 'x' when the other side has ended.
    char TryReceive() {
        pollfd ready{fds_[0], POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0)
            return '\0';
        char step = 0;
        return ::read(fds_[0], &step, 1) == 1 ? step : 'x';
    }

private:
    int fds_[2] = {-1, -1};
};

class SocialPlayersTest : public app_test::RunningGame {
protected:
    SocialPlayersTest() { engine::Paths::SetServiceDir(data.root / "service"); }
    ~SocialPlayersTest() override {
        Stop();
        engine::Paths::SetServiceDir(std::nullopt);
        clockOffsetMs = 0;
    }

    // Starts the game on the device's own data folder, over the given server (else one of its own on
    // the service folder), and gives the player the nickname when it has none.
    void StartPlayer(const std::string& device, const std::string& nickname,
                     std::shared_ptr<service::LocalServer> server = nullptr) {
        engine::Paths::SetDataDir(data.root / ("device-" + device));
        engine::Paths::EnsureDir(data.root / ("device-" + device));
        StartTitle(kWebTime);
        service::LocalServiceOptions options;
        options.server = std::move(server);
        options.serverOptions.clock = ServiceNow;
        BackendManager::Instance()->SetClient(std::make_unique<service::LocalService>(options));
        ASSERT_TRUE(ToLobby());
        if (Backend().Client().Nickname().empty()) {
            ASSERT_TRUE(Backend().UpdateNickName(nickname).success);
        }
        // Chat has no screen to join it: the test joins as one would.
        BackendChatManager::Instance()->InitChat();
        auto& onMessage = Backend().Client().Chat().onMessage;
        onMessage = [this, shown = onMessage](const service::ErrorInfo& error,
                                              const service::ChatMessage& line) {
            if (!error.IsError())
                heard.push_back(line.message);
            if (shown)
                shown(error, line);
        };
        kit->Frames(5);
    }

    BackendManager& Backend() { return *BackendManager::Instance(); }
    BackendFriendManager& Friends() { return *BackendFriendManager::Instance(); }
    BackendNotificationManager& Notices() { return *BackendNotificationManager::Instance(); }
    int Points() { return Store().GetTable<CoinData>()->GetValue(ItemType::Mileage); }
    int Const(const char* key) { return static_cast<int>(Store().GetConstValue(key)); }
    static bool RewardShown() { return PopupManager::Instance()->GetCurrentPopup<PopupReward>() != nullptr; }
    bool Online(const std::string& inDate) {
        const auto online = Friends().GetOnlineFriends();
        return std::any_of(online.begin(), online.end(),
                           [&](const BackendFriendManager::Friend& f) { return f->inDate.S == inDate; });
    }
    bool Heard(const std::string& prefix) {
        return std::any_of(heard.begin(), heard.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    // Moves this process's service clock on in steps of 5 s, polling between them as a running game
    // does, until the condition holds (at most `ms`).
    bool PassServiceTime(std::int64_t ms, const std::function<bool()>& condition) {
        for (std::int64_t passed = 0; passed < ms && !condition(); passed += 5'000) {
            clockOffsetMs += std::min<std::int64_t>(5'000, ms - passed);
            kit->Frames(3);
        }
        return RunUntil(condition, 30);
    }
    // Runs frames until the other side sends its next step (or ends); 'x' when it ended, '\0' when none
    // arrived in time.
    char RunUntilStep(Pipe& from, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (char step = from.TryReceive())
                return step;
            kit->Frames(1);
            ::usleep(1000);
        }
        return '\0';
    }

    // A finds B by recommendation and by nickname and asks for the friendship; B's inDate.
    std::string FindAndRequest(const std::string& nickname) {
        std::vector<std::string> recommended;
        Friends().GetRandomFriendList([&](const BackendFriendManager::Friends* list) {
            for (const auto& f : list ? *list : BackendFriendManager::Friends())
                recommended.push_back(f->inDate.S);
        });
        BackendFriendManager::Friend found;
        Friends().GetUserInfoByNickname(nickname, [&](const BackendFriendManager::Friend& f) { found = f; });
        EXPECT_TRUE(RunUntil([&] { return found && !recommended.empty(); }));
        if (!found)
            return {};
        EXPECT_EQ(found->nickname.S, nickname);
        EXPECT_EQ(recommended, std::vector<std::string>{found->inDate.S});
        Friends().RequestFriend(found->inDate.S, "Recommend");
        EXPECT_TRUE(RunUntil([&] { return Friends().IsWaitingFriend(found->inDate.S); }));
        return found->inDate.S;
    }
    // Sends one gift: the sender's reward popup opens with its points, credited; the popup is closed.
    void GiveGift(const std::string& to, const std::string& shot) {
        const int before = Points();
        Friends().SendPointFriend(to);
        ExpectReward(before + Const("Friend/Receive_Value"), shot);
    }
    // Takes the one gift of the inbox: the reward popup opens with its points, credited.
    void TakeGift(const std::string& from, const std::string& shot) {
        std::vector<FriendMessageListData> inbox;
        bool fetched = false;
        Friends().GetFriendMessageList([&](const std::vector<FriendMessageListData>& rows) {
            inbox = rows;
            fetched = true;
        });
        ASSERT_TRUE(RunUntil([&] { return fetched; }));
        ASSERT_EQ(inbox.size(), 1u);
        EXPECT_EQ(inbox[0].sender.S, from);
        const int before = Points();
        Friends().DeleteFriendMessage(inbox[0].inDate.S);
        ExpectReward(before + Const("Friend/Gift_Value"), shot);
    }
    // The reward popup opens on the credited balance; its screenshot is taken and it is closed.
    void ExpectReward(int balance, const std::string& shot) {
        ASSERT_TRUE(RunUntil(RewardShown));
        kit->Frames(30);
        Shot(shot);
        EXPECT_EQ(Points(), balance);
        ASSERT_TRUE(kit->Click("Confirm"));
        kit->Frames(30);
    }

    std::vector<std::string> heard;  // chat lines of others, as they arrived
};

// The second player in a process of its own: the child runs B's side of the scenario, each step
// answered with its letter; a failed step ends the child with its number.
class SocialPlayersTwoProcesses : public SocialPlayersTest {
protected:
    // Kills the child when the test ends before it does.
    struct Child {
        pid_t pid = -1;
        ~Child() {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    };

    int RunB(Pipe& toA, Pipe& fromA) {
        if (fromA.Receive() != 's')  // A's start has set up the service folder
            return 9;
        StartPlayer("b", "Bravo");
        if (::testing::Test::HasFatalFailure())
            return 10;
        const std::string self = Backend().Client().OwnerInDate();
        toA.Send('r');
        toA.Send(static_cast<char>(self.size()));
        for (char c : self)
            toA.Send(c);

        // The request arrives as an event; B reads it in its received list and accepts.
        if (RunUntilStep(fromA) != 'q' || !RunUntil([&] { return Notices().IsFriendRequestReceived; }))
            return 11;
        std::string from;
        Friends().GetFriendReceiveRequestList([&](const BackendFriendManager::Friends& rows) {
            if (rows.size() == 1)
                from = rows[0]->inDate.S;
        });
        if (!RunUntil([&] { return !from.empty(); }))
            return 12;
        Friends().AcceptFriend(from);
        if (!RunUntil([&] { return Friends().IsFriend(from) && Online(from); }))
            return 13;
        toA.Send('a');

        // A's gift is taken; B's goes back.
        if (RunUntilStep(fromA) != 'g' || !RunUntil([&] { return Notices().IsFriendMessageReceived; }))
            return 14;
        TakeGift(from, "social-b-gift-taken");
        GiveGift(from, "social-b-gift-sent");
        if (::testing::Test::HasFailure())
            return 15;
        const int points = Points();
        toA.Send('g');

        // A's chat line arrives during B's poll; B answers.
        if (RunUntilStep(fromA) != 'c' || !RunUntil([&] { return Heard("hello from A"); }))
            return 16;
        BackendChatManager::Instance()->SendChat("hello from B");
        kit->Frames(2);
        toA.Send('c');

        // A restart keeps the balance; B is back online for A, then killed.
        Stop();
        StartPlayer("b", "Bravo");
        if (::testing::Test::HasFatalFailure() || Points() != points)
            return 17;
        kit->Frames(10);
        toA.Send('k');
        while (RunUntilStep(fromA) != 'x') {
        }
        return 18;  // A ended without killing B
    }
};

TEST_F(SocialPlayersTwoProcesses, TwoGameProcessesOnOneServiceFolderBefriendGiftChatReportAndSeeTheOtherGo) {
    Pipe toA, toB;
    Child b;
    b.pid = ::fork();
    ASSERT_GE(b.pid, 0);
    if (b.pid == 0)
        ::_exit(RunB(toA, toB));

    StartPlayer("a", "Alfa");
    toB.Send('s');
    ASSERT_EQ(RunUntilStep(toA), 'r') << "B did not start";  // B's inDate follows, its length first
    std::string bInDate(static_cast<std::size_t>(RunUntilStep(toA)), ' ');
    for (char& c : bInDate)
        c = RunUntilStep(toA);

    ASSERT_EQ(FindAndRequest("Bravo"), bInDate);
    toB.Send('q');
    ASSERT_EQ(RunUntilStep(toA), 'a');
    ASSERT_TRUE(RunUntil([&] { return Notices().IsFriendAccepted && Friends().IsFriend(bInDate); }));
    ASSERT_TRUE(RunUntil([&] { return Online(bInDate); }));

    GiveGift(bInDate, "social-a-gift-sent");
    toB.Send('g');
    ASSERT_EQ(RunUntilStep(toA), 'g');
    ASSERT_TRUE(RunUntil([&] { return Notices().IsFriendMessageReceived; }));
    TakeGift(bInDate, "social-a-gift-taken");
    const int points = Points();
    EXPECT_EQ(points, Const("Friend/Receive_Value") + Const("Friend/Gift_Value"));

    BackendChatManager::Instance()->SendChat("hello from A");
    toB.Send('c');
    ASSERT_EQ(RunUntilStep(toA), 'c');
    ASSERT_TRUE(RunUntil([&] { return Heard("hello from B|" + bInDate); }));

    Stop();
    StartPlayer("a", "Alfa");
    EXPECT_EQ(Points(), points);
    ASSERT_EQ(RunUntilStep(toA), 'k') << "B did not restart";
    ASSERT_TRUE(RunUntil([&] { return Friends().IsFriend(bInDate) && Online(bInDate); }));

    BackendChatManager::Instance()->Report("Bravo", "spam", "hello from B");
    kit->Frames(3);
    const auto reports =
        dynamic_cast<service::LocalService&>(Backend().Client()).Server().Operator().Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportedInDate, bInDate);
    EXPECT_EQ(reports[0].reason, "spam");

    ASSERT_EQ(::kill(b.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(b.pid, &status, 0), b.pid);
    b.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status)) << "B ended early at step " << WEXITSTATUS(status);
    kit->Frames(30);
    EXPECT_TRUE(Online(bInDate)) << "not yet: B was seen within 30 s";
    EXPECT_TRUE(PassServiceTime(31'000, [&] { return !Online(bInDate); }));
    EXPECT_TRUE(Notices().isConnect);
}

// The second player as a bare client over the game's own server in the same process; its "process
// kill" is the client vanishing without a goodbye.
class SocialPlayersOneProcess : public SocialPlayersTest {
protected:
    // A call of B's, answered at once.
    static service::Result Ask(service::LocalService& client,
                               const std::function<void(service::Callback)>& call) {
        service::Result answer = service::Result::Fail("", "NoAnswer", "no answer arrived");
        call([&](const service::Result& r) { answer = r; });
        client.Queue().Poll();
        return answer;
    }
};

TEST_F(SocialPlayersOneProcess, TheGameAndASecondClientOverOneServerBefriendGiftChatReportAndSeeTheOtherGo) {
    service::LocalServerOptions serverOptions;
    serverOptions.clock = ServiceNow;
    auto server = std::make_shared<service::LocalServer>(serverOptions);
    service::LocalServiceOptions bOptions;
    bOptions.server = server;
    bOptions.clientStateFile = data.root / "device-b" / "service_client.json";
    bOptions.chartCacheDir = data.root / "device-b" / "charts";
    auto b = std::make_unique<service::LocalService>(bOptions);
    ASSERT_TRUE(b->Initialize(b->DefaultSettings()).success);
    ASSERT_TRUE(b->GuestLogin().success);
    ASSERT_TRUE(b->CreateNickname("Bravo").success);
    ASSERT_TRUE(b->ConnectNotification().success);
    b->Queue().Start();
    const std::string bInDate = b->OwnerInDate();
    int requests = 0;
    int gifts = 0;
    std::vector<std::string> bHeard;
    b->Notification().onReceivedFriendRequest = [&] { ++requests; };
    b->Notification().onReceivedMessage = [&] { ++gifts; };
    b->Chat().onMessage = [&](const service::ErrorInfo&, const service::ChatMessage& line) {
        bHeard.push_back(line.message);
    };

    StartPlayer("a", "Alfa", server);
    const std::string aInDate = Backend().Client().OwnerInDate();
    ASSERT_EQ(FindAndRequest("Bravo"), bInDate);
    b->PollNotification();
    EXPECT_EQ(requests, 1);
    ASSERT_TRUE(Ask(*b, [&](auto cb) { b->AcceptFriend(aInDate, cb); }).success);
    ASSERT_TRUE(RunUntil([&] { return Notices().IsFriendAccepted && Friends().IsFriend(bInDate); }));
    ASSERT_TRUE(RunUntil([&] { return Online(bInDate); }));

    GiveGift(bInDate, "social-one-process-gift-sent");
    b->PollNotification();
    EXPECT_EQ(gifts, 1);
    const auto inbox = Ask(*b, [&](auto cb) { b->GetReceivedMessageList(cb); }).FlatRows();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0]["content"], "FriendPoint");
    EXPECT_EQ(inbox[0]["sender"], aInDate);
    ASSERT_TRUE(Ask(*b, [&](auto cb) { b->SendMessage(aInDate, "FriendPoint", cb); }).success);
    ASSERT_TRUE(RunUntil([&] { return Notices().IsFriendMessageReceived; }));
    TakeGift(bInDate, "social-one-process-gift-taken");
    const int points = Points();
    EXPECT_EQ(points, Const("Friend/Receive_Value") + Const("Friend/Gift_Value"));

    const auto channels = b->GetGroupChannelList("").Rows();
    ASSERT_FALSE(channels.empty());
    ASSERT_TRUE(b->JoinChannel(channels[0]["serverAddress"], channels[0]["serverPort"].get<std::uint16_t>(),
                               "", channels[0]["inDate"])
                    .success);
    ASSERT_TRUE(RunUntil([] { return BackendChatManager::Instance()->isConnect; }));
    kit->Frames(5);
    BackendChatManager::Instance()->SendChat("hello from A");
    b->PollChat();
    EXPECT_EQ(bHeard, std::vector<std::string>{"hello from A|" + aInDate});
    ASSERT_TRUE(b->ChatToChannel("hello from B|" + bInDate).success);
    ASSERT_TRUE(RunUntil([&] { return Heard("hello from B|" + bInDate); }));

    Stop();
    b->PollNotification();  // B is still seen while A restarts
    StartPlayer("a", "Alfa", server);
    EXPECT_EQ(Points(), points);
    ASSERT_TRUE(RunUntil([&] { return Friends().IsFriend(bInDate) && Online(bInDate); }));

    BackendChatManager::Instance()->Report("Bravo", "spam", "hello from B");
    kit->Frames(3);
    const auto reports = server->Operator().Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportedInDate, bInDate);
    EXPECT_EQ(reports[0].reporter, aInDate);

    b->PollNotification();
    b.reset();  // gone without disconnecting
    kit->Frames(30);
    EXPECT_TRUE(Online(bInDate)) << "not yet: B was seen within 30 s";
    EXPECT_TRUE(PassServiceTime(31'000, [&] { return !Online(bInDate); }));
    EXPECT_TRUE(Notices().isConnect);
}

}  // namespace
