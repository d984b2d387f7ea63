// Embedded service, social side, on a database of 1,000 accounts: the per-frame poll of a connected
// client with no event and with 100 waiting, and the read of a friend list of 30 friends.
#include "ServiceBench.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kAccounts = 1000;
constexpr int kFriends = 30;

// A private service folder with 1,000 accounts with nicknames; the first, signed in and connected to
// the notification channel, has 30 friends.
class SocialWorld : public ServiceBench {
public:
    SocialWorld() : ServiceBench("social", 1) {  // sign-ups are set-up here, not what is measured
        auto& client = Client();
        SignUp("main");
        std::string main = client.OwnerInDate();
        for (int i = 1; i < kAccounts; ++i) {
            SignUp("player" + std::to_string(i));
            if (i <= kFriends)
                Await([&](auto cb) { client.RequestFriend(main, cb); });
        }
        client.CustomLogin("main", "main");
        for (const auto& row : Await([&](auto cb) { client.GetReceivedRequestList(cb); }).FlatRows())
            Await([&](auto cb) { client.AcceptFriend(row.value("inDate", ""), cb); });
        client.ConnectNotification();
        client.PollNotification();
    }

    service::LocalServer& Server() { return Client().Server(); }

private:
    void SignUp(const std::string& id) {
        Client().CustomSignUp(id, id);
        Client().CreateNickname(id);
    }
};

SocialWorld& World() {
    static SocialWorld world;
    return world;
}

void BM_PollWithNoEvent(benchmark::State& state) {
    auto& client = World().Client();
    int events = 0;
    client.Notification().onServerStatusChanged = [&](int) { ++events; };
    for (auto _ : state)
        client.PollNotification();
    if (events != 0)
        state.SkipWithError("an event arrived");
}
BENCHMARK(BM_PollWithNoEvent)->Unit(benchmark::kMicrosecond);

void BM_PollWithAHundredWaiting(benchmark::State& state) {
    auto& client = World().Client();
    int events = 0;
    client.Notification().onServerStatusChanged = [&](int) { ++events; };
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i)
            World().Server().SetServerStatus(0);  // one event for each connected player
        events = 0;
        state.ResumeTiming();
        client.PollNotification();
    }
    if (events != 100)
        state.SkipWithError("the 100 events did not arrive");
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PollWithAHundredWaiting)->Unit(benchmark::kMicrosecond);

void BM_FriendListOfThirty(benchmark::State& state) {
    auto& world = World();
    size_t rows = 0;
    for (auto _ : state)
        rows = world.Await([&](auto cb) { world.Client().GetFriendList(cb); }).Rows().size();
    if (rows != kFriends)
        state.SkipWithError("the friend list is not 30 rows");
}
BENCHMARK(BM_FriendListOfThirty)->Unit(benchmark::kMicrosecond);

}  // namespace
