// The server list and its configuration file, and the default nickname of a new player.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/BackendCustom.h"
#include "backend/BackendManager.h"
#include "core/CoreWorldTest.h"
#include "core/GameManager.h"
#include "data/DataManager.h"
#include "data/player/PlayerData.h"

namespace {

using Server = BackendCustom::Server;
using ServerInfo = BackendCustom::ServerInfo;

// The platform is left at its default, which ToString prints as None.
ServerInfo Info(int server, const std::string& name = "") {
    ServerInfo info;
    info.server = server;
    info.serverName = name;
    return info;
}

// The lists are written straight into the BackendManager singleton, so lookups here don't depend
// on a configuration file. SetUp leaves the server profile alone, which is why a test that depends
// on it sets serverType itself before asking.
class ServerListTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        backend = BackendManager::Instance();
        // KOR and EN hold several servers, JP has a group with none, and PT has no group at all,
        // so both kinds of missing server can be reached.
        backend->serverInfo = {Server{Locale::KOR, {Info(1), Info(2), Info(3, "Korea 3")}},
                               Server{Locale::EN, {Info(10), Info(11, "Global 11")}}, Server{Locale::JP, {}}};
        // 91 and 92 occur in no group, so getting one of them back shows that the profile decided
        // and not the locale.
        backend->devServerInfo = Info(91, "Dev");
        backend->testServerInfo = Info(92, "Test");
        manager = GameManager::Instance();
    }
    BackendManager* backend = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(ServerListTest, ANewPlayerGetsTheLastServerOfItsLocalesGroupOrTheProfilesServer) {
    struct Case {
        GameManager::ServerType profile;
        Locale locale;
        int server;
    };
    // KOR lists 1, 2, 3 and EN lists 10, 11, so the last entries are 3 and 11. PT falls back to
    // the first group, KOR, and gets 3. The Dev and Test profiles ignore the locale.
    const Case cases[] = {
        {GameManager::ServerType::Live, Locale::KOR, 3}, {GameManager::ServerType::Live, Locale::EN, 11},
        {GameManager::ServerType::Live, Locale::PT, 3},  // no group: the first one
        {GameManager::ServerType::Live, Locale::JP, 0},  // a group without servers
        {GameManager::ServerType::Dev, Locale::EN, 91},  {GameManager::ServerType::Test, Locale::KOR, 92},
    };
    for (const Case& c : cases) {
        // The profile is not an argument of GetInitServer, so it has to be set before the call.
        manager->serverType = c.profile;
        EXPECT_EQ(backend->GetInitServer(c.locale), c.server)
            << EnumNames::ToString(c.profile) << " " << EnumNames::ToString(c.locale);
    }
}

TEST_F(ServerListTest, TheCurrentServerIsSearchedInEveryGroup) {
    DataManager store;
    // The player's stored server is a number written as text. Server 11 sits in the second group,
    // so a search that stopped after the first would miss it.
    store.LoadTable("PlayerData", R"({"server": {"N": "11"}})");
    manager->serverType = GameManager::ServerType::Live;
    ASSERT_TRUE(backend->CurrentServerInfo().has_value());
    EXPECT_EQ(backend->CurrentServerInfo()->serverName, "Global 11");
    EXPECT_EQ(backend->CurrentServerInfo()->ToString(), "idx : 11 | name : Global 11 | platform : None");
    // A number that is in no group gives an empty optional, not a default ServerInfo.
    EXPECT_FALSE(backend->GetServerInfo(12).has_value());
    manager->serverType = GameManager::ServerType::Test;
    // The player still has 11 stored, but the Test profile answers with its own server.
    EXPECT_EQ(backend->CurrentServerInfo()->server, 92);
}

TEST_F(ServerListTest, TheConfigurationFileGivesTheListsAndABrokenOneGivesEmptyOnes) {
    const auto file = data.root / "backend.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << R"({"whiteIds": ["gm-1"], "reloadChartNames": ["String"],
        "serverInfo": [{"locale": "EN", "infos": [{"server": 7, "serverName": "Seven", "platform": 2}]},
                       {"locale": "Mars", "infos": [{"server": 8}]}],
        "devServerInfo": {"server": 91}, "testServerInfo": {"server": 92}})";
    BackendCustom::Config config = BackendCustom::Config::Load(file);
    EXPECT_EQ(config.whiteIds, std::vector<std::string>{"gm-1"});
    EXPECT_EQ(config.reloadChartNames, std::vector<std::string>{"String"});
    // Mars is no Locale name, so that group is dropped and one of the two remains. The check must
    // stop the test, since the next line indexes the list.
    ASSERT_EQ(config.serverInfo.size(), 1u);
    EXPECT_EQ(config.serverInfo[0].infos[0].ToString(), "idx : 7 | name : Seven | platform : MobileB");
    EXPECT_EQ(config.devServerInfo.server, 91);

    // The first text is not JSON at all; the second parses, but holds a string and a number where
    // lists belong.
    for (const char* broken : {"{not json", R"({"whiteIds": "gm-1", "serverInfo": 3})"}) {
        std::ofstream(file, std::ios::trunc) << broken;
        // The result replaces the configuration loaded before, so empty lists here can't be left
        // over from a value that never had any.
        config = BackendCustom::Config::Load(file);
        EXPECT_TRUE(config.whiteIds.empty()) << broken;
        EXPECT_TRUE(config.serverInfo.empty()) << broken;
        EXPECT_EQ(config.devServerInfo.server, 0) << broken;
    }
    // A missing file is handled like a broken one: Load returns normally with empty lists.
    EXPECT_TRUE(BackendCustom::Config::Load(data.root / "missing.json").whiteIds.empty());
}

TEST_F(ServerListTest, TheGamesOwnConfigurationOffersEveryLanguageAServer) {
    // This loads the real default file, so changing the servers in it means changing the numbers
    // and the name expected below.
    const BackendCustom::Config config = BackendCustom::Config::Load(BackendCustom::Config::DefaultFile());
    for (Locale locale : {Locale::EN, Locale::KOR, Locale::JP, Locale::TW, Locale::PT}) {
        auto group = std::find_if(config.serverInfo.begin(), config.serverInfo.end(),
                                  [locale](const Server& server) { return server.locale == locale; });
        // The iterator is dereferenced below, so a locale without a group has to end the test
        // here.
        ASSERT_NE(group, config.serverInfo.end()) << EnumNames::ToString(locale);
        ASSERT_EQ(group->infos.size(), 1u);
        EXPECT_EQ(group->infos[0].server, 1);
        EXPECT_EQ(group->infos[0].serverName, "Kestrava");
    }
    EXPECT_EQ(config.devServerInfo.server, 91);
    EXPECT_EQ(config.testServerInfo.server, 92);
}

// The text after the last dash is cut to six characters and put behind User: a-b-c123456789 leaves
// c123456789, then c12345. An id without a dash counts as one part, a shorter part is used whole,
// and an empty part leaves just User.
TEST(FreeNick, IsUserAndTheFirstSixCharactersOfTheLastPartOfTheGamerId) {
    struct Case {
        const char* gamerId;
        const char* nick;
    };
    for (const Case& c : {Case{"a-b-c123456789", "Userc12345"}, Case{"0f1e2d3c", "User0f1e2d"},
                          Case{"ab-cde", "Usercde"}, Case{"ab-", "User"}, Case{"", "User"}}) {
        EXPECT_EQ(BackendManager::FreeNickOf(c.gamerId), c.nick) << c.gamerId;
    }
}

}  // namespace
