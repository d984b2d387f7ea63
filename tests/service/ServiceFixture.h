// A private world for service tests: its own data, config and content folders (two small game tables
// and the service seeds), a clock the test moves, and clients that act as separate devices.
#pragma once

#include "service/IsoTime.h"
#include "service/LocalService.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A client that can also send a request as it stands, with its own session: the calls a player could
// forge, which the typed methods never make.
class TestClient : public service::LocalService {
public:
    using LocalService::LocalService;
    service::Result Raw(const service::Request& request) { return Send(request); }
};

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("kestrava_service_") + info->test_suite_name() + "_" + info->name() +
                           "_" + std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests are named "Suite/Test/0"
        root_ = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Content() / "tables");
        std::filesystem::create_directories(Content() / "service");
        WriteFile(Content() / "tables" / "Hero.json",
                  R"({"rows":[{"hero_id":{"S":"1"},"res_name":{"S":"Levi"}}]})");
        WriteFile(Content() / "tables" / "Const.json", R"({"rows":[{"key":{"S":"a"},"value":{"S":"2.5"}}]})");
        WriteFile(Content() / "service" / "server_status.json", R"({"serverStatus": 0})");
        WriteFile(Content() / "service" / "version.json", R"({"version": "1.2.3", "type": 1})");
        WriteFile(Content() / "service" / "temp_notice.json",
                  R"({"isUse": true, "contents": "04:00|06:00"})");
        WriteFile(Content() / "service" / "player_tables.json", R"({
            "tables": [{"tableName": "PlayerData", "tableExplaination": "account"},
                       {"tableName": "CoinData", "tableExplaination": "coins"},
                       {"tableName": "HeroData", "tableExplaination": "heroes"}],
            "publicColumns": {"PlayerData": ["nickName", "level", "mainHeroName", "mainHeroSkinIdx", "server"]}})");
        WriteFile(Content() / "service" / "random_tables.json",
                  R"({"rows": [{"title": "users", "uuid": "users-table", "randomType": 1}]})");
        WriteFile(Content() / "service" / "chat_channels.json", R"({"chatServer": "y", "channels": [
            {"groupName": "", "alias": "one", "serverAddress": "local", "serverPort": 50001,
             "inDate": "2024-01-01T00:00:00.001Z"},
            {"groupName": "", "alias": "two", "serverAddress": "local", "serverPort": 50002,
             "inDate": "2024-01-01T00:00:00.002Z"}]})");
        WriteFile(Content() / "service" / "admin_mail.json", R"({"mails": [
            {"inDate": "2023-11-01T00:00:00.000Z", "title": "first", "expirationDate": "2099-01-01T00:00:00.000Z",
             "items": [{"item": {"item_id": 6}, "itemCount": 100, "chartName": "Item"}]},
            {"inDate": "2023-11-02T00:00:00.000Z", "title": "second",
             "items": [{"item": {"item_id": 9}, "itemCount": 500, "chartName": "Item"}]},
            {"inDate": "2023-11-03T00:00:00.000Z", "title": "expired", "expirationDate": "2023-11-04T00:00:00.000Z",
             "items": []},
            {"inDate": "2023-11-05T00:00:00.000Z", "title": "later", "reservationDate": "2099-01-01T00:00:00.000Z",
             "items": []}]})");
    }

    void TearDown() override {
        clients_.clear();
        server_.reset();
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path Root() const { return root_; }
    std::filesystem::path Content() const { return root_ / "content"; }
    std::filesystem::path Database() const { return root_ / "data" / "service.db"; }
    std::filesystem::path CacheDir(const std::string& device) const { return root_ / device / "chart_cache"; }
    std::filesystem::path StateFile(const std::string& device) const {
        return root_ / device / "client.json";
    }

    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    service::LocalServerOptions ServerOptions() {
        service::LocalServerOptions options;
        options.databaseFile = Database();
        options.contentDir = Content();
        options.configFile = root_ / "config" / "service.json";
        options.clock = [this] { return now_; };
        options.developmentMode = developmentMode_;
        options.passwordIterations = 50;  // the hash is checked against its vectors elsewhere
        return options;
    }

    std::shared_ptr<service::LocalServer> Server() {
        if (!server_)
            server_ = std::make_shared<service::LocalServer>(ServerOptions());
        return server_;
    }

    // A client on its own device folder, initialised with this install's credentials.
    TestClient& Device(const std::string& device = "a") {
        service::LocalServiceOptions options;
        options.server = Server();
        return DeviceOn(device, std::move(options));
    }

    // The same over another server (options.server), or over one of its own made from
    // options.serverOptions.
    TestClient& DeviceOn(const std::string& device, service::LocalServiceOptions options) {
        options.clientStateFile = StateFile(device);
        options.chartCacheDir = CacheDir(device);
        clients_.push_back(std::make_unique<TestClient>(options));
        auto& client = *clients_.back();
        EXPECT_TRUE(client.Initialize(client.DefaultSettings()).success);
        client.Queue().Start();
        return client;
    }

    // A client signed in with a custom id (development mode).
    TestClient& SignedIn(const std::string& device, const std::string& id) {
        auto& client = Device(device);
        client.CustomSignUp(id, id + "-pw");
        EXPECT_TRUE(client.CustomLogin(id, id + "-pw").success);
        return client;
    }

    // Polls the client's queue and answers the one result a queued call produced.
    static service::Result Await(service::LocalService& client,
                                 const std::function<void(service::Callback)>& call) {
        service::Result answer = service::Result::Fail("", "NoAnswer", "no answer arrived");
        call([&](const service::Result& r) { answer = r; });
        client.Queue().Poll();
        return answer;
    }

    // The options of device "a" over a server of its own that kills the process with SIGKILL once a
    // transaction has written `killAt` rows (0: never); for a forked child.
    service::LocalServiceOptions KilledAtWrite(int killAt) {
        auto options = ServerOptions();
        if (killAt > 0) {
            options.transactionHook = [killAt](size_t written) {
                if (static_cast<int>(written) == killAt)
                    raise(SIGKILL);
            };
        }
        service::LocalServiceOptions clientOptions;
        clientOptions.serverOptions = options;
        clientOptions.clientStateFile = StateFile("a");
        clientOptions.chartCacheDir = CacheDir("a");
        return clientOptions;
    }

    // Closes every client and the shared server (and so their database connections) before a fork.
    void TearDownClientsForFork() {
        clients_.clear();
        server_.reset();
    }

    std::int64_t now_ = 1'700'000'000'000;  // 2023-11-14
    bool developmentMode_ = true;

private:
    std::filesystem::path root_;
    std::shared_ptr<service::LocalServer> server_;
    std::vector<std::unique_ptr<TestClient>> clients_;
};
