// A game killed at any moment of a save loses no change whose save had returned. A child process starts
// the game on the embedded service, changes the player's gold and nickname and is killed (SIGKILL) at one
// moment of the save; a restart on the same data folder then holds every change, one row per table, and
// an empty journal, unless another device of the account wrote the row meanwhile: that row wins.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "backend/BackendManager.h"
#include "backend/SaveJournal.h"
#include "backend/SendQueueManager.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/PlayerData.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "service/LocalService.h"
#include "service/SqliteDatabase.h"

namespace {

using service::Result;
using STATE = BackendManager::STATE;

constexpr const char* kAccount = "kill-test";
constexpr int kGoldGift = 100;
constexpr int kLaterGift = 50;
constexpr int kOtherDevicesGold = 999;

enum class Moment {
    BetweenChangeAndWrite,  // the change is journaled, no write has started
    InsideTheTransaction,   // the service is writing the rows (its transaction is rolled back)
    AfterTheCommit,         // the service has written them; the answer was never handled
    ChangeDuringTheWrite,   // as after the commit, with a second change made while the write was out
};

// One run of the game on the data folder: the start-up to the loaded player data, then what the test does.
class GameRun {
public:
    explicit GameRun(std::function<void(std::size_t)> transactionHook = {}) {
        GameManager::RegisterTemplate();
        GameManager::Instance()->testId = kAccount;
        service::LocalServiceOptions options;
        options.serverOptions.transactionHook = std::move(transactionHook);
        backend = BackendManager::Instance();
        backend->SetClient(std::make_unique<service::LocalService>(options));
        SendQueueManager::Instance();
        store.SetSaveQueue(backend);
    }
    ~GameRun() { store.SetSaveQueue(nullptr); }

    // False when the start-up did not complete within its budget.
    bool StartUp() {
        backend->Initialize();
        for (int i = 0; i < 2000 && backend->state != STATE::COMPLETE; ++i) {
            // The first start asks before downloading the game tables.
            if (PopupManager::HasInstance() && PopupManager::Instance()->messageBox().isShown())
                PopupManager::Instance()->messageBox().Close();
            world.RunFrames(1);
        }
        return backend->state == STATE::COMPLETE;
    }

    engine::World world;
    DataManager store;
    BackendManager* backend = nullptr;
};

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("kestrava-kill-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Paths::SetDataDir(root);
        engine::Settings::Reload();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Plays in a child process until the moment, where the child is killed; the parent waits (bounded).
    void PlayAndKill(Moment moment, bool writtenBefore) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            ChildMain(moment, writtenBefore);  // never returns
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        pid_t done = 0;
        while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the child did not reach its moment in time";
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    // Exits (never with SIGKILL) when the game did not get where the moment is.
    [[noreturn]] static void ChildMain(Moment moment, bool writtenBefore) {
        bool armed = false;
        GameRun run([&](std::size_t) {
            if (armed && moment == Moment::InsideTheTransaction)
                raise(SIGKILL);
        });
        if (!run.StartUp())
            _exit(3);
        CoinData* coins = run.store.GetTable<CoinData>();
        PlayerData* player = run.store.GetTable<PlayerData>();
        if (!coins || !player)
            _exit(4);
        if (writtenBefore) {
            coins->SaveData(false, true);
            player->SaveData(false, true);
            run.backend->TransactionTable(false);
            if (!run.backend->transactionList.empty())
                _exit(5);
        }
        coins->Charge(ItemType::Gold, kGoldGift, true);
        player->UpdateNickname("Survivor");
        switch (moment) {
            case Moment::BetweenChangeAndWrite:
                break;
            case Moment::InsideTheTransaction:
                armed = true;
                run.backend->TransactionTable(true);
                _exit(6);  // not reached: the service's hook kills the process
            case Moment::AfterTheCommit:
                run.backend->TransactionTable(true);
                break;
            case Moment::ChangeDuringTheWrite:
                run.backend->TransactionTable(true);
                coins->Charge(ItemType::Gold, kLaterGift, true);
                break;
        }
        raise(SIGKILL);
        _exit(7);
    }

    // Another device of the account sets the gold of the stored row.
    void AnotherDeviceWritesGold(int gold) {
        service::LocalServiceOptions options;
        options.clientStateFile = root / "other-device.json";
        options.chartCacheDir = root / "other-device-cache";
        service::LocalService device(options);
        ASSERT_TRUE(device.Initialize(device.DefaultSettings()).success);
        device.Queue().Start();
        ASSERT_TRUE(device.CustomLogin(kAccount, kAccount).success);
        Result rows;
        device.GetMyRows("CoinData", 10, [&](const Result& r) { rows = r; });
        device.Queue().Poll();
        ASSERT_EQ(rows.Rows().size(), 1u);
        const std::string rowInDate = rows.Rows()[0]["inDate"]["S"];
        ASSERT_TRUE(device
                        .TransactionWrite(
                            {service::TransactionEntry::Update("CoinData", rowInDate, device.OwnerInDate(),
                                                               {{"Gold", {{"N", std::to_string(gold)}}}})},
                            "other-device-write")
                        .success);
    }

    // Rows per player table in the service's database.
    std::map<std::string, int> RowCounts() {
        service::SqliteDatabase db(root / "service.db");
        auto query = db.Prepare("SELECT table_name, COUNT(*) FROM player_rows GROUP BY table_name;");
        std::map<std::string, int> counts;
        while (query.Step())
            counts[query.Text(0)] = static_cast<int>(query.Int(1));
        return counts;
    }

    std::filesystem::path root;
};

TEST_F(SaveKillTest, AKilledGameLosesNoChangeWhoseSaveHadReturned) {
    struct Case {
        const char* name;
        Moment moment;
        bool writtenBefore;
        int gold;  // gained since the start
    };
    const Case cases[] = {
        {"between a change and its write", Moment::BetweenChangeAndWrite, false, kGoldGift},
        {"inside the service's transaction", Moment::InsideTheTransaction, false, kGoldGift},
        {"after the commit, before the answer", Moment::AfterTheCommit, false, kGoldGift},
        {"a change made while the write was out", Moment::ChangeDuringTheWrite, false,
         kGoldGift + kLaterGift},
        {"rows written before, killed inside the next write", Moment::InsideTheTransaction, true, kGoldGift},
        {"rows written before, killed after the next commit", Moment::ChangeDuringTheWrite, true,
         kGoldGift + kLaterGift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlayAndKill(c.moment, c.writtenBefore);
        if (HasFatalFailure())
            return;
        GameRun restart;
        ASSERT_TRUE(restart.StartUp());
        EXPECT_EQ(restart.backend->Journal()->Count(), 0);
        for (const auto& [table, rows] : RowCounts())
            EXPECT_EQ(rows, 1) << table;
        CoinData* coins = restart.store.GetTable<CoinData>();
        PlayerData* player = restart.store.GetTable<PlayerData>();
        ASSERT_NE(coins, nullptr);
        ASSERT_NE(player, nullptr);
        CoinData fresh;
        fresh.AttachStore(&restart.store);
        fresh.Create("CoinData");
        EXPECT_EQ(coins->GetValueDefine(ItemType::Gold), fresh.GetValueDefine(ItemType::Gold) + c.gold);
        EXPECT_EQ(player->nickName, "Survivor");
    }
}

TEST_F(SaveKillTest, ARowAnotherDeviceWroteMeanwhileWins) {
    PlayAndKill(Moment::BetweenChangeAndWrite, true);
    ASSERT_FALSE(HasFatalFailure());
    AnotherDeviceWritesGold(kOtherDevicesGold);
    ASSERT_FALSE(HasFatalFailure());
    GameRun restart;
    ASSERT_TRUE(restart.StartUp());
    EXPECT_EQ(restart.backend->Journal()->Count(), 0);
    EXPECT_EQ(restart.store.GetTable<CoinData>()->GetValueDefine(ItemType::Gold), kOtherDevicesGold);
    // The nickname's row was not written elsewhere: its change is kept.
    EXPECT_EQ(restart.store.GetTable<PlayerData>()->nickName, "Survivor");
    for (const auto& [table, rows] : RowCounts())
        EXPECT_EQ(rows, 1) << table;
}

}  // namespace
