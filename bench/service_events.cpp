// Embedded service, social side, on a database of 1,000 accounts: the per-frame poll of a connected
// client with no event and with 100 waiting, and the read of a friend list of 30 friends.
#include "engine/Paths.h"
#include "service/LocalService.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using service::LocalService;
using service::Result;

constexpr int kAccounts = 1000;
constexpr int kFriends = 30;

// A private service folder with 1,000 accounts with nicknames; the first, signed in and connected to
// the notification channel, has 30 friends.
class SocialWorld {
public:
    SocialWorld()
        : root_(std::filesystem::temp_directory_path() /
                ("kestrava_bench_social_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        service::LocalServiceOptions options;
        options.serverOptions.databaseFile = root_ / "service.db";
        options.serverOptions.configFile = root_ / "config" / "service.json";
        options.serverOptions.contentDir = engine::Paths::ContentDir();
        options.serverOptions.developmentMode = true;
        options.serverOptions.passwordIterations = 1;  // sign-ups are set-up here, not what is measured
        options.clientStateFile = root_ / "client.json";
        options.chartCacheDir = root_ / "chart_cache";
        client_ = std::make_unique<LocalService>(options);
        client_->Initialize(client_->DefaultSettings());
        client_->Queue().Start();
        SignUp("main");
        std::string main = client_->OwnerInDate();
        for (int i = 1; i < kAccounts; ++i) {
            SignUp("player" + std::to_string(i));
            if (i <= kFriends)
                Await([&](auto cb) { client_->RequestFriend(main, cb); });
        }
        client_->CustomLogin("main", "main");
        for (const auto& row : Await([&](auto cb) { client_->GetReceivedRequestList(cb); }).FlatRows())
            Await([&](auto cb) { client_->AcceptFriend(row.value("inDate", ""), cb); });
        client_->ConnectNotification();
        client_->PollNotification();
    }
    ~SocialWorld() {
        client_.reset();
        std::filesystem::remove_all(root_);
    }

    LocalService& Client() { return *client_; }
    service::LocalServer& Server() { return client_->Server(); }

    Result Await(const std::function<void(service::Callback)>& call) {
        Result answer;
        call([&](const Result& r) { answer = r; });
        client_->Queue().Poll();
        return answer;
    }

private:
    void SignUp(const std::string& id) {
        client_->CustomSignUp(id, id);
        client_->CreateNickname(id);
    }

    std::filesystem::path root_;
    std::unique_ptr<LocalService> client_;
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
