// Several players on one machine: clients over one server in one process, servers over one database
// file, and processes sharing one service folder. Everything they must see alike lives in the file.
#include "SocialFixture.h"

#include "engine/Paths.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

using service::Result;
using V = std::vector<std::string>;

namespace {

// A one-way signal between the test and a forked child.
class Signal {
public:
    // The pipe is made before the fork, so parent and child both inherit its two ends and either
    // may be the sender.
    Signal() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Signal() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    void Send() { EXPECT_EQ(::write(fds_[1], "x", 1), 1); }
    // False when the other side ended without sending.
    bool Wait() {
        char c = 0;
        // Blocks until a byte comes. One byte is taken per call, so one Send lets one Wait
        // through, even if the Send came first.
        return ::read(fds_[0], &c, 1) == 1;
    }
    void CloseSending() {
        ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

class SharedService : public SocialFixture {
protected:
    // Runs body in a child process, which ends with its answer as exit status.
    static pid_t Fork(const std::function<int()>& body) {
        pid_t child = ::fork();
        // The child leaves through _exit, so it never returns into the test runner it inherited
        // and runs none of the parent's exit handlers. Only the low eight bits of the answer reach
        // the parent.
        if (child == 0)
            ::_exit(body());
        return child;
    }
    // Waits for the child to end and folds both ways of ending into one number: a normal exit
    // gives its own code, a death by signal gives 128 plus the signal. SIGKILL is 9, so a killed
    // child gives 137.
    static int ExitStatus(pid_t child) {
        int status = 0;
        if (::waitpid(child, &status, 0) != child)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(SharedService, TwoPlayersInOneProcessBefriendGiftChatAndSeeEachOtherLeave) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    auto drawn = Ask(a, [&](auto cb) {
        a.client->GetRandomUsers(service::RandomType::User, "users-table", 9223372036854775807LL, 10, 10, cb);
    });
    // Two players exist and one row comes back: the draw leaves out the player who asks.
    ASSERT_EQ(drawn.FlatRows().size(), 1u);
    EXPECT_EQ(drawn.FlatRows()[0]["gamerInDate"], b.inDate);
    Result found = Ask(a, [&](auto cb) { a.client->GetUserInfoByNickname("B", cb); });
    ASSERT_EQ(found.json["row"]["inDate"], b.inDate);
    ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->RequestFriend(b.inDate, cb); }).success);
    // Heard polls and then empties the player's list, so each expected list holds just what came
    // since the previous call. Moving or dropping one of these reads shifts events into the next
    // comparison.
    EXPECT_EQ(Heard(b), (V{"request received"}));
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->AcceptFriend(a.inDate, cb); }).success);
    EXPECT_EQ(Heard(a), (V{"request accepted"}));
    // The result here only tells that the question was accepted. The answer itself comes as a
    // notification event, read by the next Heard.
    ASSERT_TRUE(a.client->IsUserConnect(b.inDate).success);
    EXPECT_EQ(Heard(a), (V{"online true 'B'"}));

    ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->SendMessage(b.inDate, "FriendPoint", cb); }).success);
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->SendMessage(a.inDate, "FriendPoint", cb); }).success);
    EXPECT_EQ(Heard(a), (V{"message received"}));
    EXPECT_EQ(Heard(b), (V{"message received"}));

    for (Player* p : {&a, &b})
        ASSERT_TRUE(p->client->JoinChannel("local", 50001, "", "2024-01-01T00:00:00.001Z").success);
    // Throws away the lines that joining caused, so the later comparison for B sees the chat
    // message alone.
    ChatHeard(a);
    ChatHeard(b);
    ASSERT_TRUE(a.client->ChatToChannel("hi B").success);
    EXPECT_EQ(ChatHeard(b), (V{"message A: hi B"}));

    ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->ReportUser("B", "abuse", "log", cb); }).success);
    EXPECT_EQ(Server()->Operator().Reports().size(), 1u);

    // Pass moves the clock in six steps of 5,000 ms and one of 1 ms. A polls at each step and
    // stays connected, while B's silence grows to 30,001 ms, just over the limit.
    Pass(30'001, {&a});  // B stops polling
    EXPECT_EQ(Heard(a), (V{"disconnected B"}));
}

TEST_F(SharedService, ServersOverOneFileIssueUniqueInDatesAndSeeEachOthersEvents) {
    auto first = std::make_shared<service::LocalServer>(ServerOptions());
    auto second = std::make_shared<service::LocalServer>(ServerOptions());
    auto client = [&](const std::shared_ptr<service::LocalServer>& server, const std::string& name) {
        service::LocalServiceOptions options;
        options.server = server;
        // The pointer is used long after this lambda returns, so the client behind it has to be
        // owned elsewhere and stay at its address.
        TestClient* made = &DeviceOn(name, options);
        EXPECT_TRUE(made->CustomSignUp(name, name).success);
        EXPECT_TRUE(made->CreateNickname(name).success);
        return made;
    };
    // Same clock value on both: the inDates still differ.
    std::set<std::string> inDates;
    std::vector<TestClient*> clients;
    for (int i = 0; i < 6; ++i) {
        // Even numbers go to the first server and odd ones to the second. An inDate issued twice
        // would leave the set with fewer than six entries.
        clients.push_back(client(i % 2 ? second : first, "p" + std::to_string(i)));
        inDates.insert(clients.back()->OwnerInDate());
    }
    EXPECT_EQ(inDates.size(), 6u);

    auto& a = *clients[0];  // on the first server
    auto& b = *clients[1];  // on the second
    ASSERT_TRUE(b.ConnectNotification().success);
    int requests = 0;
    b.Notification().onReceivedFriendRequest = [&] { ++requests; };
    // The request goes in through the first server and B polls the second, so the event can reach
    // B only by way of the shared file.
    Await(a, [&](auto cb) { a.RequestFriend(b.OwnerInDate(), cb); });
    b.PollNotification();
    EXPECT_EQ(requests, 1);

    // The operator's change through one is the other's state too.
    int statusHeard = -1;
    b.Notification().onServerStatusChanged = [&](int s) { statusHeard = s; };
    first->SetServerStatus(3);
    b.PollNotification();
    EXPECT_EQ(statusHeard, 3);
    EXPECT_EQ(Await(b, [&](auto cb) { b.GetServerStatus(cb); }).json["serverStatus"], 3);
    first->SetTempNotice(R"({"isUse": false, "contents": ""})");
    std::string notice;
    b.GetTempNotice([&](const std::string& text) { notice = text; });
    // The notice is handed over by the client's queue, so it has to be polled before the text is
    // compared.
    b.Queue().Poll();
    EXPECT_EQ(notice, R"({"isUse": false, "contents": ""})");
}

TEST_F(SharedService, AKilledProcessesPlayerGoesOfflineForTheOthersWithinThirtySeconds) {
    std::string bInDate;
    {
        Player& a = NewPlayer("A", false);
        Player& b = NewPlayer("B", false);
        BeFriends(a, b);
        bInDate = b.inDate;
    }
    // The clients are closed before the fork because an SQLite connection must not be carried into
    // a child process. Each side opens its own afterwards through Rejoin.
    TearDownClientsForFork();
    Signal go, ready;
    pid_t child = Fork([&] {
        // The child holds back until A is connected and has read its own authorize event, so B's
        // arrival is a separate event for A.
        if (!go.Wait())
            return 2;
        Player& b = Rejoin("B");
        if (!b.client->ConnectNotification().success)
            return 3;
        // Sent after the connection succeeded, so A's next poll is sure to find B online.
        ready.Send();
        for (;;)
            ::pause();  // until killed
    });
    ASSERT_GT(child, 0);
    Player& a = Rejoin("A");
    ASSERT_TRUE(a.client->ConnectNotification().success);
    EXPECT_EQ(Heard(a), (V{"authorize true"}));
    go.Send();
    ASSERT_TRUE(ready.Wait());
    EXPECT_EQ(Heard(a), (V{"connected B"}));
    // SIGKILL leaves the child no chance to sign off, so the service can learn of its end only
    // from its silence.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    EXPECT_EQ(ExitStatus(child), 128 + SIGKILL);

    // Exactly 30,000 ms of silence still counts as connected, and the one millisecond added below
    // crosses the limit.
    Pass(30'000, {&a});
    EXPECT_TRUE(Heard(a).empty());
    now_ += 1;
    EXPECT_EQ(Heard(a), (V{"disconnected B"}));
    ASSERT_TRUE(a.client->IsUserConnect(bInDate).success);
    EXPECT_EQ(Heard(a), (V{"online false 'B'"}));
}

TEST_F(SharedService, ProcessesGivenOneServiceFolderShareOneService) {
    const auto serviceDir = Root() / "shared";
    engine::Paths::SetServiceDir(serviceDir);
    struct Unset {
        // The folder setting is static and would outlast this test. The destructor resets it even
        // when a failed ASSERT returns early.
        ~Unset() { engine::Paths::SetServiceDir(std::nullopt); }
    } unset;
    // A client on its own data folder over a server of its own process, on the shared folder.
    auto onSharedFolder = [&](const std::string& device) -> TestClient& {
        service::LocalServiceOptions options;
        options.serverOptions = ServerOptions();
        options.serverOptions.databaseFile.clear();  // from the service folder
        options.serverOptions.configFile.clear();
        return DeviceOn(device, options);
    };
    std::string aInDate;
    {
        TestClient& a = onSharedFolder("a");
        ASSERT_TRUE(a.CustomSignUp("A", "A").success);
        ASSERT_TRUE(a.CreateNickname("A").success);
        ASSERT_TRUE(a.ConnectNotification().success);
        aInDate = a.OwnerInDate();
    }
    TearDownClientsForFork();
    pid_t child = Fork([&] {
        TestClient& b = onSharedFolder("b");  // its own data folder: its own player
        if (!b.IsInitialized())               // with the keys of the shared service.json
            return 2;
        // Each failing step has its own exit code, so the status compared by the parent tells how
        // far the child got.
        if (!b.CustomSignUp("B", "B").success || !b.CreateNickname("B").success)
            return 3;
        return Await(b, [&](auto cb) { b.RequestFriend(aInDate, cb); }).success ? 0 : 4;
    });
    ASSERT_GT(child, 0);
    EXPECT_EQ(ExitStatus(child), 0);

    TestClient& a = onSharedFolder("a");
    ASSERT_TRUE(a.TokenLogin().success);
    EXPECT_EQ(a.OwnerInDate(), aInDate);
    int requests = 0;
    a.Notification().onReceivedFriendRequest = [&] { ++requests; };
    // No new ConnectNotification is made after the token sign-in: the poll picks up the event
    // filed under the connection of A's earlier client.
    a.PollNotification();
    EXPECT_EQ(requests, 1);  // filed by the other process while A was connected
    Result received = Await(a, [&](auto cb) { a.GetReceivedRequestList(cb); });
    ASSERT_EQ(received.FlatRows().size(), 1u);
    EXPECT_EQ(received.FlatRows()[0]["nickname"], "B");
    EXPECT_TRUE(std::filesystem::exists(serviceDir / "service.db"));
    EXPECT_TRUE(std::filesystem::exists(serviceDir / "service.json"));
    // The fixture's usual database was never created, which proves that the cleared paths really
    // led to the service folder.
    EXPECT_FALSE(std::filesystem::exists(Database()));
}

}  // namespace
