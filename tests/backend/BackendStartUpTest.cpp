// The start-up from the title to loaded player data, on a scripted service: the steps in order, the
// sign-in fall-backs, the server and version checks, the game tables from the cache or downloaded, the
// newest row of every player table, and the boxes a failed step shows.
#include "backend/BackendManager.h"

#include <gtest/gtest.h>

#include "BackendFixture.h"

#include "backend/BackendNotificationManager.h"
#include "backend/SendQueueManager.h"
#include "core/AttributionService.h"

#include "core/CoreWorldTest.h"
#include "core/GameClockUtc.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/CoreTables.h"
#include "data/DataManager.h"
#include "data/player/PlayerData.h"
#include "engine/Application.h"
#include "engine/Settings.h"
#include "service/FakeServiceClient.h"

namespace {

using service::Result;
using STATE = BackendManager::STATE;
using backend_test::BackendFixture;

// Wraps each text as the service's typed string cell: the pair "chartName", "Const" becomes
// {"chartName": {"S": "Const"}}. File ids and times are passed as text too.
nlohmann::json Typed(const std::vector<std::pair<std::string, std::string>>& cells) {
    nlohmann::json row = nlohmann::json::object();
    for (const auto& [column, text] : cells)
        row[column] = {{"S", text}};
    return row;
}

// The text of a game table with a single row of one cell, as the cache and the download deliver
// it: column "c" with "x" gives {"rows":[{"c":{"S":"x"}}]}.
std::string TableText(const std::string& column, const std::string& text) {
    return nlohmann::json{{"rows", {Typed({{column, text}})}}}.dump();
}

// Gives the start-up more to do than the healthy service does, so that each step leaves a result a
// test can recognise. Single tests then replace one answer: PushAnswer for a failure that happens
// once, SetAnswer for one that stays.
class BackendStartUpTest : public backend_test::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        ScriptStartUp();
    }
    // The converter is static and would outlast the test, so it is emptied here.
    void TearDown() override { GameClockUtc::SetConverter({}); }

    // On top of the healthy service: the account's creation time with an offset, three game tables (one
    // in the cache, one to download, one never uploaded), two player tables, the newest of three rows.
    void ScriptStartUp() {
        // 19:00 at +09:00 is 10:00 UTC, so a creation time taken over without its offset would be
        // nine hours off in the first test.
        fake->SetAnswer("GetUserInfo", Result::Ok({{"row",
                                                    {{"gamerId", "a-b-c123456789"},
                                                     {"federationId", nullptr},
                                                     {"subscriptionType", "customSignUp"},
                                                     {"inDate", "2026-12-01T19:00:00.000+09:00"}}}}));
        // The file id decides what happens to a table: 11 is found in the cache, 12 has to be
        // downloaded, and 0 stands for a table with no uploaded file, which is not fetched at all.
        fake->SetAnswer("GetChartList",
                        Result::Ok({{"rows",
                                     {Typed({{"chartName", "Const"}, {"selectedChartFileId", "11"}}),
                                      Typed({{"chartName", "Stage"}, {"selectedChartFileId", "12"}}),
                                      Typed({{"chartName", "Empty"}, {"selectedChartFileId", "0"}})}}}));
        // A successful answer without text means that the file is not in the cache.
        fake->SetHandler("GetLocalChart", [](const nlohmann::json& args) {
            return args["fileId"] == "11" ? Result::OkText(TableText("const_type", "cached")) : Result::Ok();
        });
        fake->SetAnswer("DownloadChartToCache", Result::OkText(TableText("stage_id", "downloaded")));
        // The fixture's GetTableList handler reads this member when it is called, so assigning it
        // is enough.
        playerTables = {"PlayerData", "CoinData"};
        // CoinData has no row yet. For PlayerData the newest row stands in the middle, so taking
        // the first or the last one would fail, and each nickname repeats its row id to show which
        // row was loaded.
        fake->SetHandler("GetMyRows", [](const nlohmann::json& args) {
            if (args["table"] == "CoinData")
                return Result::Ok({{"rows", nlohmann::json::array()}});
            nlohmann::json rows = nlohmann::json::array();
            for (const auto& [inDate, updated] : {std::pair{"row-old", "2026-12-01T10:00:00.000Z"},
                                                  std::pair{"row-new", "2026-12-03T10:00:00.000Z"},
                                                  std::pair{"row-mid", "2026-12-02T10:00:00.000Z"}}) {
                rows.push_back(Typed({{"inDate", inDate}, {"updatedAt", updated}, {"nickName", inDate}}));
            }
            return Result::Ok({{"rows", rows}});
        });
        fake->SetAnswer("GetTempNotice", Result::OkText(R"({"isUse": true, "contents": "04:00|06:00"})"));
        fake->SetAnswer("DeleteGuestInfo", Result::Ok());
    }
    void Unreachable(bool off) {
        world.application().SetInternetReachability(
            off ? engine::NetworkReachability::NotReachable
                : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    std::string RetryLabel() { return TextManager::Get("Popup/SystemMsg/Network_Error/Btn/Retry"); }
    // The button text tells the kinds of box apart: some failures offer Retry, others only a plain
    // confirmation.
    std::string ConfirmLabel() { return Box().confirmText ? Box().confirmText->text() : std::string(); }
};

// Initialize is not called here: the backend starts by itself once the title sets isConnectReady.
// The test then follows one start-up through the download question to the work done at COMPLETE.
TEST_F(BackendStartUpTest, TheStartUpWaitsForTheTitleThenRunsEveryStepToComplete) {
    GameManager* manager = GameManager::Instance();
    TextManager::Instance();
    Frames(3);
    EXPECT_EQ(backend->state, STATE::NONE);
    manager->isConnectReady = true;
    Frames(1);
    // Several steps can finish within one frame, so only the lowest state reached is checked.
    EXPECT_GE(backend->state, STATE::SERVER_STATE);
    EXPECT_EQ(backend->gamerId, "a-b-c123456789");
    EXPECT_EQ(backend->inDate, "2026-12-01 10:00:00");  // the account's creation time in UTC
    EXPECT_FALSE(backend->IsAuthenticated);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Settings::GetInt("IS_SIGN_OUT", -1), 0);

    // One of the two uploaded tables is not cached: the player is asked before the download.
    for (int i = 0; i < 100 && !Box().isShown(); ++i)
        Frames(1);
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().title(), TextManager::Get("MainTitle/AdditionDownload/Name"));
    EXPECT_EQ(fake->CallCount("DownloadChartToCache"), 0);
    Box().Close();
    ASSERT_TRUE(RunUntil(STATE::COMPLETE));

    EXPECT_EQ(fake->CallCount("DownloadChartToCache"), 1);
    // The list gives the id as the text "12", while the download request carries it as a number.
    EXPECT_EQ(fake->LastArgs("DownloadChartToCache")["fileId"], 12);
    // Only Stage needs saving: Const came from the cache and Empty has no file.
    ASSERT_EQ(backend->needSavelist.size(), 1u);
    EXPECT_EQ(backend->needSavelist[0].name, "Stage");
    EXPECT_TRUE(backend->IsLoadComplete());
    // The newest of three rows is loaded and recorded, the two others are deleted.
    EXPECT_EQ(backend->tableIndates["PlayerData"], "row-new");
    // A table without a row is still recorded, with an empty row id.
    EXPECT_EQ(backend->tableIndates["CoinData"], "");
    EXPECT_EQ(fake->CallCount("DeleteMyRow"), 2);
    PlayerData* player = store.GetTable<PlayerData>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->nickName, "row-new");
    // At COMPLETE: the mail list is asked for, the realtime channel opened once, the ids handed over.
    EXPECT_EQ(fake->CallCount("GetAdminPostList"), 1);
    ASSERT_TRUE(BackendNotificationManager::HasInstance());
    EXPECT_TRUE(BackendNotificationManager::Instance()->isInit);
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 1);
    EXPECT_EQ(fake->CallCount("GetFriendList"), 1);
    EXPECT_TRUE(backend->isInitRealtime);
    EXPECT_EQ(AttributionService::CustomerUserId(), "a-b-c123456789");
}

// A refused token falls back to the guest account; the stored guest identity is given up only when the
// service does not know it, and then once for a fresh one.
TEST_F(BackendStartUpTest, AFailedGuestSignInGivesUpTheStoredIdentityOnlyWhenItIsUnknown) {
    struct Case {
        const char* name;
        Result guest;
        int deletes;
        bool box;       // the network box, which signs in as a guest again when closed
        STATE reached;  // right after the attempt
    };
    // The status alone does not decide: two cases are 401, but only the unknown identity is
    // deleted, while the maintenance answer goes on to the server check and keeps it. Deleting it
    // on a network error would cost a guest the way back to the account.
    const Case cases[] = {
        {"identity unknown", Result::Fail("401", "identity unknown", "unknown or withdrawn"), 1, false,
         STATE::SERVER_STATE},
        {"network error", Result::Fail("500", "ServerErrorException", "down"), 0, true, STATE::LOGIN},
        {"refused parameters", Result::Fail("400", "BadParameterException", "bad guest identity"), 0, true,
         STATE::LOGIN},
        {"maintenance", Result::Fail("401", "BadUnauthorizedException", "bad serverStatus: 2"), 0, false,
         STATE::SERVER_STATE},
    };
    // The refused token stays in place for all cases, so each of them reaches the guest sign-in.
    fake->SetAnswer("TokenLogin", Result::Fail("401", "BadUnauthorizedException", "bad refreshToken"));
    for (const Case& c : cases) {
        fake->ClearCalls();
        // A box left from the case before would make the isShown check below meaningless.
        Box().gameObject()->SetActive(false);
        // The pushed answer serves the first guest sign-in only and the standing one those after
        // it. For the unknown identity the retry therefore succeeds within the same Initialize.
        fake->PushAnswer("GuestLogin", c.guest);
        fake->SetAnswer("GuestLogin", Result::Ok());
        backend->Initialize();
        EXPECT_EQ(fake->CallCount("DeleteGuestInfo"), c.deletes) << c.name;
        EXPECT_EQ(Box().isShown(), c.box) << c.name;
        EXPECT_EQ(backend->state, c.reached) << c.name;
        if (c.box) {
            EXPECT_EQ(fake->CallCount("GuestLogin"), 1) << c.name;
            // Closing the network box tries the guest sign-in again with the stored identity, so
            // the second call is made without a deletion.
            Box().Close();
            EXPECT_EQ(fake->CallCount("GuestLogin"), 2) << c.name;
            EXPECT_EQ(fake->CallCount("DeleteGuestInfo"), 0) << c.name;
            EXPECT_TRUE(backend->isLogin) << c.name;
        }
        EXPECT_GE(backend->state, STATE::SERVER_STATE) << c.name;
        Frames(1);
        // Put back by hand so that the next case starts from the beginning.
        backend->state = STATE::NONE;
    }
}

// Being offline says nothing about the token, so the start-up must not fall back to a guest as it
// does for a refused one. The failure is pushed once; after the box closes, the second TokenLogin
// gets the healthy answer.
TEST_F(BackendStartUpTest, ATokenRefusedWhileOfflineShowsTheBoxAndMakesNoGuest) {
    fake->PushAnswer("TokenLogin", Result::Fail("500", "ServerErrorException", "no route"));
    Unreachable(true);
    backend->Initialize();
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(fake->CallCount("GuestLogin"), 0);
    EXPECT_EQ(backend->state, STATE::LOGIN);
    Unreachable(false);
    Box().Close();
    EXPECT_EQ(fake->CallCount("TokenLogin"), 2);
    EXPECT_EQ(fake->CallCount("GuestLogin"), 0);
    EXPECT_GE(backend->state, STATE::SERVER_STATE);
}

// Without a table nothing runs without, the start-up stops after the game tables with a box naming it and
// reads none of the player's rows; its retry asks for the list again and downloads that table even when a
// copy is cached.
TEST_F(BackendStartUpTest, AMissingCoreTableStopsTheStartUpWithABoxNamingIt) {
    TextManager::Instance();
    EnsureCoreTables();
    store.DeleteChart("Hero");
    // Steps the frames itself because RunUntil calls EnsureCoreTables, which would put the deleted
    // table back before the start-up could miss it.
    auto nextBox = [this] {
        for (int i = 0; i < 100 && !Box().isShown(); ++i)
            Frames(1);
        return Box().isShown();
    };
    backend->Initialize();
    ASSERT_TRUE(nextBox());  // the download question for the uncached table
    Box().Close();
    ASSERT_TRUE(nextBox());
    EXPECT_NE(Box().message().find("(Hero)"), std::string::npos) << Box().message();
    EXPECT_EQ(ConfirmLabel(), RetryLabel());
    // Thirty further frames show that the start-up really stands still behind the box: no player
    // row is read and the list is not asked for again.
    Frames(30);
    EXPECT_EQ(fake->CallCount("GetMyRows"), 0);
    EXPECT_EQ(fake->CallCount("GetChartList"), 1);

    // The list now offers Hero under file 31 and leaves Stage out, so Hero is the only table the
    // second download question can be about.
    fake->SetAnswer("GetChartList",
                    Result::Ok({{"rows",
                                 {Typed({{"chartName", "Const"}, {"selectedChartFileId", "11"}}),
                                  Typed({{"chartName", "Hero"}, {"selectedChartFileId", "31"}})}}}));
    // Hero is in the cache this time, but with a row that is not the shipped table. A retry that
    // took the cached copy would not ask for the download expected below.
    fake->SetHandler("GetLocalChart", [](const nlohmann::json& args) {
        return Result::OkText(args["fileId"] == "11" ? TableText("const_type", "cached")
                                                     : TableText("hero_id", "stale copy"));
    });
    // Only file 31 is answered, so a download of anything else fails.
    fake->SetHandler("DownloadChartToCache", [](const nlohmann::json& args) {
        return args["fileId"] == 31 ? Result::OkText(ShippedChartText("Hero"))
                                    : Result::Fail("404", "x", "y");
    });
    Box().Close();
    ASSERT_TRUE(nextBox());  // the download question, now for the table to fetch again
    Box().Close();
    ASSERT_TRUE(RunUntil(STATE::COMPLETE));
    EXPECT_EQ(fake->LastArgs("DownloadChartToCache")["fileId"], 31);
    EXPECT_FALSE(CoreTables::FirstProblem(store).has_value());
}

// Without the server file there are no credentials to start the client with: the start-up stops with a
// box that quits, rather than trying the service and reporting a network fault.
TEST_F(BackendStartUpTest, AMissingServerConfigurationStopsTheStartUpWithABoxThatQuits) {
    // Set before Initialize, which has to stop in INIT without a single call to the service.
    GameManager::Instance()->configurationMissing = true;
    backend->Initialize();
    Frames(5);
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("MainTitle/Message/ServerConfig_Missing"));
    // Trying again cannot bring the file back, so the box must not offer Retry; closing it
    // requests the quit instead.
    EXPECT_NE(ConfirmLabel(), RetryLabel());
    EXPECT_EQ(fake->CallCount("Initialize"), 0);
    EXPECT_EQ(backend->state, STATE::INIT);
    Box().Close();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_EQ(fake->CallCount("Initialize"), 0);
}

// Closing the box looks at the network first. While it is still gone the box returns and
// Initialize stays at one call; once it is back, the second call is made and the start-up goes on.
TEST_F(BackendStartUpTest, AClientThatCannotStartOfflineAsksToRetryUntilTheNetworkIsBack) {
    fake->SetAnswer("Initialize", Result::Fail("500", "ServerErrorException", "no route"));
    Unreachable(true);
    backend->Initialize();
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(ConfirmLabel(), RetryLabel());
    Box().Close();
    // Still no network: the box again, no new attempt.
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(fake->CallCount("Initialize"), 1);
    fake->SetAnswer("Initialize", Result::Ok());
    Unreachable(false);
    Box().Close();
    EXPECT_EQ(fake->CallCount("Initialize"), 2);
    EXPECT_GE(backend->state, STATE::SERVER_STATE);
    // CheckNetwork answers at once with a network, else shows the same box.
    EXPECT_TRUE(backend->CheckNetwork());
    Unreachable(true);
    EXPECT_FALSE(backend->CheckNetwork());
    EXPECT_TRUE(Box().isShown());
    EXPECT_EQ(ConfirmLabel(), RetryLabel());
}

// The stored withdrawal time is what offers the account back, so a later step that cleared it
// would take that offer away. Each state is set by hand and NextStep is run from it.
TEST_F(BackendStartUpTest, OnlyTheSignInStepForgetsAStoredWithdrawal) {
    // (INIT's step signs in, which runs the LOGIN step too.)
    for (STATE step : {STATE::LOGIN_COMPLETE, STATE::SERVER_STATE, STATE::CHART, STATE::DATA}) {
        engine::Settings::SetString("DRAW_ACCOUNT_TIME", "2026-12-19 12:00:00");
        backend->state = step;
        fake->SetHoldQueued(true);  // the next step's queued calls wait
        backend->NextStep();
        EXPECT_TRUE(engine::Settings::HasKey("DRAW_ACCOUNT_TIME")) << EnumNames::ToString(step);
        // The held calls are discarded so that no answer from this step arrives during the next
        // one.
        fake->DropHeld();
        Box().gameObject()->SetActive(false);
    }
    backend->state = STATE::LOGIN;
    backend->NextStep();
    EXPECT_FALSE(engine::Settings::HasKey("DRAW_ACCOUNT_TIME"));
}

// Sixty frames with a single call show that the failed check is not repeated on every frame; only
// closing the box asks again.
TEST_F(BackendStartUpTest, AFailedServerStatusShowsOneBoxAndAsksAgainWhenItCloses) {
    fake->SetAnswer("GetServerStatus", Result::Fail("500", "ServerErrorException", "down"));
    backend->Initialize();
    Frames(60);
    EXPECT_EQ(fake->CallCount("GetServerStatus"), 1);
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("Popup/SystemMsg/Network_Error/Desc"));
    fake->SetAnswer("GetServerStatus", Result::Ok({{"serverStatus", 0}}));
    Box().Close();
    EXPECT_EQ(fake->CallCount("GetServerStatus"), 2);
    Frames(2);
    EXPECT_GE(backend->state, STATE::CHART);
}

TEST_F(BackendStartUpTest, AServerVersionThatIsNoNumberIsAFailedAnswer) {
    // The same major version as the app's, then a part that is no number ("1.a" against "1.x.y").
    const std::string app = engine::Application::version();
    // The text before the first dot is kept, so an app at "1.2.3" gets "1.a". The equal first part
    // makes the comparison go on to the part that cannot be read.
    fake->SetAnswer("GetLatestVersion", Result::Ok({{"version", app.substr(0, app.find('.')) + ".a"}}));
    backend->Initialize();
    Frames(2);
    ASSERT_TRUE(Box().isShown());
    // The text is that of a failed answer and not of an update, and the start-up stays in its
    // state.
    EXPECT_EQ(Box().message(), TextManager::Get("Popup/SystemMsg/Network_Error/Desc"));
    EXPECT_EQ(backend->state, STATE::SERVER_STATE);
}

// The offer lasts seven days to the second. At 12:00:00 on the 20th, a withdrawal at 12:00:00 on
// the 13th has no time left and signs in directly, while one made a second later has 1 second left
// and is asked about first.
TEST_F(BackendStartUpTest, AWithdrawnAccountIsOfferedBackWithinItsGraceWeek) {
    GameManager* manager = GameManager::Instance();
    manager->dateTime = engine::DateTime(2026, 12, 20, 12, 0, 0);
    struct Case {
        const char* drawn;
        bool asks;
    };
    for (const Case& c : {Case{"2026-12-13 12:00:00", false}, Case{"2026-12-13 12:00:01", true}}) {
        engine::Settings::SetString("DRAW_ACCOUNT_TIME", c.drawn);
        fake->ClearCalls();
        backend->Initialize();
        EXPECT_EQ(Box().isShown(), c.asks) << c.drawn;
        if (c.asks) {
            EXPECT_EQ(backend->state, STATE::LOGIN);
            // No sign-in is made before the player has answered; the Yes below then lets it run.
            EXPECT_EQ(fake->CallCount("TokenLogin"), 0);
            EXPECT_EQ(BackendManager::DrawAccountRemainSeconds(manager->dateTime), 1);
            Box().ClickYes();
        }
        // Signed in: the withdrawal is forgotten.
        EXPECT_EQ(fake->CallCount("TokenLogin"), 1) << c.drawn;
        EXPECT_FALSE(engine::Settings::HasKey("DRAW_ACCOUNT_TIME")) << c.drawn;
        EXPECT_GE(backend->state, STATE::SERVER_STATE);
    }
}

// A refusal leaves the stored time alone, and the frames that follow must not sign in behind the
// player's back.
TEST_F(BackendStartUpTest, RefusingToRestoreAWithdrawnAccountKeepsTheTitleWaiting) {
    GameManager::Instance()->dateTime = engine::DateTime(2026, 12, 20, 12, 0, 0);
    engine::Settings::SetString("DRAW_ACCOUNT_TIME", "2026-12-19 12:00:00");
    backend->Initialize();
    ASSERT_TRUE(Box().isShown());
    Box().ClickNo();
    Frames(3);
    EXPECT_EQ(backend->state, STATE::LOGIN);
    EXPECT_EQ(fake->CallCount("TokenLogin"), 0);
    EXPECT_TRUE(engine::Settings::HasKey("DRAW_ACCOUNT_TIME"));
}

TEST_F(BackendStartUpTest, ATestIdSignsInWithItAsIdAndPassword) {
    GameManager::Instance()->testId = "tester01";
    // A taken id is the normal case for a test account used before, so the failed sign-up must not
    // stop the login that follows it.
    fake->SetAnswer("CustomSignUp", Result::Fail("409", "DuplicatedParameterException", "taken"));
    fake->SetAnswer("CustomLogin", Result::Ok());
    backend->Initialize();
    EXPECT_EQ(fake->LastArgs("CustomLogin")["id"], "tester01");
    EXPECT_EQ(fake->LastArgs("CustomLogin")["password"], "tester01");
    EXPECT_EQ(fake->CallCount("TokenLogin"), 0);
    EXPECT_TRUE(backend->isLogin);
}

// The refused token names the server status, so it is taken as maintenance and not as a bad token:
// no guest is made, and the server check then shows the box.
TEST_F(BackendStartUpTest, AServiceUnderMaintenanceShowsItsWindowAndGoesNoFurther) {
    fake->SetAnswer("TokenLogin", Result::Fail("401", "BadUnauthorizedException", "bad serverStatus: 2"));
    fake->SetAnswer("GetServerStatus", Result::Ok({{"serverStatus", 2}}));
    backend->Initialize();
    EXPECT_EQ(fake->CallCount("GuestLogin"), 0);
    Frames(3);
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().title(), TextManager::Get("Popup/SystemMsg/Server_Maintenance/Title"));
    // rfind from position 0 tests for a prefix. The text after the line break is left out of the
    // comparison, because the times shown there are worked out separately.
    EXPECT_EQ(Box().message().rfind(TextManager::Get("Popup/SystemMsg/Server_Maintenance/Desc") + "\n", 0),
              0u);
    EXPECT_EQ(backend->state, STATE::SERVER_STATE);
}

TEST_F(BackendStartUpTest, AnOlderAppIsToldToUpdateAndAFailedVersionQueryAsksAgain) {
    // Any app version below 99.0.0 counts as older, so this does not depend on the real one.
    fake->SetAnswer("GetLatestVersion", Result::Ok({{"version", "99.0.0"}}));
    backend->Initialize();
    Frames(2);
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("MainTitle/AppUpgate/Desc/Recommended_Update"));
    EXPECT_EQ(backend->state, STATE::SERVER_STATE);

    Box().gameObject()->SetActive(false);
    fake->SetAnswer("GetLatestVersion", Result::Fail("500", "ServerErrorException", "down"));
    // Runs the server step again directly, now with a version query that fails.
    backend->CheckStep(STATE::SERVER_STATE);
    Frames(2);
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("Popup/SystemMsg/Network_Error/Desc"));
    // The count is taken before the box closes: the retry starts over with the server status and
    // does not repeat the version query alone.
    const int asked = fake->CallCount("GetServerStatus");
    fake->SetAnswer("GetLatestVersion", Result::Ok({{"version", engine::Application::version()}}));
    Box().Close();
    Frames(2);
    EXPECT_EQ(fake->CallCount("GetServerStatus"), asked + 1);
    EXPECT_GE(backend->state, STATE::CHART);
}

// Each of the three requests fails once and succeeds when repeated, so every box that closes
// brings the start-up to the next failure.
TEST_F(BackendStartUpTest, AFailedListOrRowIsAskedAgainWhenItsBoxCloses) {
    fake->PushAnswer("GetChartList", Result::Fail("500", "ServerErrorException", "down"));
    fake->PushAnswer("GetMyRows", Result::Fail("500", "ServerErrorException", "down"));
    // With all game tables in the cache no download question appears between the boxes expected
    // here.
    fake->SetHandler("GetLocalChart",
                     [](const nlohmann::json&) { return Result::OkText(TableText("c", "x")); });
    fake->PushAnswer("GetTableList", Result::Fail("500", "ServerErrorException", "down"));
    backend->Initialize();
    Frames(3);
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(fake->CallCount("GetChartList"), 1);
    // The box for the game-table list has the plain button, unlike the two for the player's tables
    // further down.
    EXPECT_NE(ConfirmLabel(), RetryLabel());
    Box().Close();
    Frames(3);
    EXPECT_EQ(fake->CallCount("GetChartList"), 2);
    // The player-table list and the player rows: boxes with the Retry button.
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(ConfirmLabel(), RetryLabel());
    Box().Close();
    ASSERT_TRUE(RunUntil(STATE::DATA));
    Frames(2);
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(ConfirmLabel(), RetryLabel());
    Box().Close();
    ASSERT_TRUE(RunUntil(STATE::COMPLETE));
    // The failed read is repeated and the reading then goes on to the last table; both end up
    // recorded.
    EXPECT_EQ(fake->LastArgs("GetMyRows")["table"], "CoinData");
    EXPECT_EQ(backend->tableIndates.size(), 2u);
}

// COMPLETE is the end of the chain, and IsLoadComplete is true there but not in DATA, where rows
// may still be on their way.
TEST_F(BackendStartUpTest, OnceTheDataIsLoadedNoStepRunsAgain) {
    backend->state = STATE::COMPLETE;
    backend->NextStep();
    EXPECT_EQ(backend->state, STATE::COMPLETE);
    EXPECT_TRUE(backend->IsLoadComplete());
    backend->state = STATE::DATA;
    EXPECT_FALSE(backend->IsLoadComplete());
}

TEST(BackendMaintenanceWindow, TheNoticesUtcPlusNineTimesAreShownOnTheGameClock) {
    // A game clock on UTC.
    GameClockUtc::SetConverter([](const engine::DateTime& time) { return time; });
    const engine::DateTime clock(2026, 12, 27, 10, 30, 0);
    struct Case {
        const char* notice;
        const char* window;
    };
    // 04:00 and 06:30 become 19:00 and 21:30 of the day before. A window across midnight, 23:50 to
    // 00:10, becomes 14:50 to 15:10. isUse does not matter for the text, and equal, single,
    // unreadable or absent times give an empty one.
    const Case cases[] = {
        {R"({"isUse": true, "contents": "04:00|06:30"})", "19:00~21:30"},
        {R"({"isUse": false, "contents": "23:50|00:10"})", "14:50~15:10"},
        {R"({"contents": "04:00|04:00"})", ""},
        {R"({"contents": "04:00"})", ""},
        {R"({"contents": "soon|later"})", ""},
        {R"({"isUse": true})", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackendManager::MaintenanceWindow(c.notice, clock), c.window) << c.notice;
    // A plain TEST has no fixture to empty the static converter, so it is done here.
    GameClockUtc::SetConverter({});
}

// The winner at index 1 is only 9:00:00 against 8:59:59 on the same day, so the time of day has to
// count.
TEST(BackendRows, TheNewestRowHasTheGreatestUpdateTime) {
    nlohmann::json rows = nlohmann::json::array();
    // The unreadable time stands after the newest row and must not displace it.
    for (const char* updated :
         {"2026-12-02T10:00:00.000Z", "2026-12-03T09:00:00.000Z", "not a time", "2026-12-03T08:59:59.000Z"})
        rows.push_back(Typed({{"updatedAt", updated}}));
    EXPECT_EQ(BackendManager::NewestRow(rows), 1u);
    // A single row with no update time at all is still chosen, at index 0.
    EXPECT_EQ(BackendManager::NewestRow(nlohmann::json::array({Typed({})})), 0u);
}

}  // namespace
