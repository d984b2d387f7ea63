/*
 * Runs a client twice over one data folder and checks that the second run finds what the first
 * left behind. The fixture points the static engine paths into the test's own folder and puts them
 * back afterwards. The first client signs in as a guest, downloads every listed chart and inserts
 * a row; the second signs in by token and must get the same owner, row and charts.
 */
#include "ServiceFixture.h"

#include "engine/Paths.h"

using nlohmann::json;
using service::LocalService;
using service::Result;

// The road the game takes at start-up, on a client built with no options: everything it keeps lives
// in the data folder (the config folder inside it), the tables come from the content folder.
class StartUpRoad : public ServiceFixture {
protected:
    void SetUp() override {
        // The old paths are saved before they are replaced, because TearDown needs them to restore
        // the paths for later tests in the process.
        ServiceFixture::SetUp();
        savedData_ = engine::Paths::DataDir();
        savedConfig_ = engine::Paths::ConfigDir();
        savedContent_ = engine::Paths::ContentDir();
        engine::Paths::SetDataDir(Root() / "userdata");
        engine::Paths::SetConfigDir(Root() / "userdata" / "config");
        engine::Paths::SetContentDir(Content());
    }

    void TearDown() override {
        engine::Paths::SetDataDir(savedData_);
        engine::Paths::SetConfigDir(savedConfig_);
        engine::Paths::SetContentDir(savedContent_);
        ServiceFixture::TearDown();
    }

private:
    std::filesystem::path savedData_, savedConfig_, savedContent_;
};

TEST_F(StartUpRoad, SignInReadWriteAndDownloadWithNothingButTheDataFolder) {
    std::string owner;
    {
        // This block ends the first client's life before the folder is inspected and a second
        // client opens it.
        LocalService client;
        ASSERT_TRUE(client.Initialize(client.DefaultSettings()).success);
        client.Queue().Start();
        ASSERT_TRUE(client.GuestLogin().success);
        owner = client.OwnerInDate();
        EXPECT_TRUE(client.GetUserInfo().success);
        EXPECT_EQ(Await(client, [&](auto cb) { client.GetServerStatus(cb); }).json["serverStatus"], 0);
        EXPECT_EQ(client.GetLatestVersion().json["version"], "1.2.3");
        for (const auto& chart : Await(client, [&](auto cb) { client.GetChartList(cb); }).FlatRows()) {
            std::int64_t id = chart["selectedChartFileId"];
            EXPECT_TRUE(Await(client, [&](auto cb) { client.DownloadChartToCache(id, cb); }).success);
        }
        Result put =
            client.TransactionWrite({service::TransactionEntry::Insert("PlayerData", {{"level", 1}})});
        ASSERT_TRUE(put.success) << put.Describe();
    }
    EXPECT_TRUE(std::filesystem::exists(Root() / "userdata" / "service.db"));
    EXPECT_TRUE(std::filesystem::exists(Root() / "userdata" / "config" / "service.json"));
    // A default-built directory_iterator is the end mark, so this distance counts the folder's
    // entries.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Root() / "userdata" / "chart_cache"),
                            std::filesystem::directory_iterator()),
              2);

    LocalService again;  // the next run of the game
    ASSERT_TRUE(again.Initialize(again.DefaultSettings()).success);
    again.Queue().Start();
    ASSERT_TRUE(again.TokenLogin().success);
    EXPECT_EQ(again.OwnerInDate(), owner);
    // The limit of 10 leaves room for duplicates, so a size of 1 means the row was kept exactly
    // once.
    EXPECT_EQ(Await(again, [&](auto cb) { again.GetMyRows("PlayerData", 10, cb); }).Rows().size(), 1u);
    for (const auto& chart : Await(again, [&](auto cb) { again.GetChartList(cb); }).FlatRows()) {
        // Nothing is downloaded in this run, so the chart text must come from what the first run
        // kept.
        EXPECT_NE(again.GetLocalChart(std::to_string(chart["selectedChartFileId"].get<std::int64_t>())), "");
    }
}
