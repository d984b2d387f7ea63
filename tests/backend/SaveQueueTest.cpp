// The save queue on a scripted service: batches of at most 8 tables, forced saves, the tables that wait
// for a write in flight and go a second after it, inserts and updates, failed and unanswered writes, the
// session check, the synchronous flush, the load that a write never cuts short, and the return to the
// title that keeps one account's tables out of the next one's rows.
#include <gtest/gtest.h>

#include <functional>

#include "BackendFixture.h"
#include "backend/SaveJournal.h"
#include "core/TextManager.h"
#include "data/player/PlayerData.h"
#include "engine/Time.h"

namespace {

using namespace backend_test;

class SaveQueueTest : public BackendFixture {
public:
    // What the cases' scripts use.
    using BackendFixture::Save;
    using core_test::CoreWorldTest::Frames;
    void SaveRange(int first, int last, bool force = false) {
        for (int n = first; n <= last; ++n)
            Save(n, force && n == last);
    }

protected:
    void SetUp() override {
        BackendFixture::SetUp();
        StartUp();
    }
    // Frames until the condition holds (a budget well above the 1 s follow-up and the 5 s watch).
    bool RunFramesUntil(const std::function<bool()>& condition, int frames = 600) {
        for (int i = 0; i < frames && !condition(); ++i)
            Frames(1);
        return condition();
    }
    void Settle() { Frames(200); }
};

TEST_F(SaveQueueTest, TablesAreWrittenInBatchesOfAtMostEight) {
    struct Case {
        const char* name;
        std::function<void(SaveQueueTest&)> script;
        std::vector<std::size_t> writes;
    };
    const Case cases[] = {
        {"seven unforced saves write nothing", [](SaveQueueTest& t) { t.SaveRange(0, 6); }, {}},
        {"the eighth writes all eight", [](SaveQueueTest& t) { t.SaveRange(0, 7); }, {8}},
        {"a forced save writes the three pending with it",
         [](SaveQueueTest& t) { t.SaveRange(0, 3, true); },
         {4}},
        {"ten saves during a write go as 8 + 2",
         [](SaveQueueTest& t) {
             t.Save(15, true);
             t.SaveRange(0, 9);
         },
         {1, 8, 2}},
        {"saves in the second after a success never make a batch above 8",
         [](SaveQueueTest& t) {
             t.Save(15, true);
             t.Save(14);   // waits for the write in flight
             t.Frames(1);  // the write succeeds: the waiting table goes a second later
             t.SaveRange(0, 9);
         },
         {1, 8, 3}},
    };
    for (const Case& c : cases) {
        c.script(*this);
        Settle();
        EXPECT_EQ(WriteSizes(), c.writes) << c.name;
        // Whatever was left pending goes with the next forced save.
        Save(15, true);
        Settle();
        EXPECT_TRUE(backend->transactionList.empty()) << c.name;
        EXPECT_TRUE(backend->transactionWaitList.empty()) << c.name;
        fake->ClearCalls();
    }
}

TEST_F(SaveQueueTest, ASaveDuringAWriteGoesOneRealSecondAfterItsSuccessEvenAtTimeScaleZero) {
    engine::Time::SetTimeScale(0.0f);
    Save(0, true);
    Save(1);
    Frames(1);  // the first write is answered
    ASSERT_EQ(WriteSizes(), std::vector<std::size_t>{1});
    int frames = 0;
    while (WriteSizes().size() < 2 && frames < 200) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(WrittenTables().size(), 2u);
    EXPECT_EQ(WrittenTables()[1], std::vector<std::string>{"T01"});
    // One second of 60 frames, give or take the frame the wait starts in.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
}

TEST_F(SaveQueueTest, ATableSavedTwiceIsOneEntryReadWhenTheBatchIsWritten) {
    Table(0).value = 1;
    Save(0);
    Table(0).value = 2;
    Save(0);
    Table(0).value = 3;  // changed after its last save, before the write
    Save(1, true);
    ASSERT_EQ(WrittenTables(), (std::vector<std::vector<std::string>>{{"T00", "T01"}}));
    EXPECT_EQ(fake->LastArgs("TransactionWrite")["entries"][0]["row"]["value"]["N"], "3");
}

TEST_F(SaveQueueTest, ATableWithoutARowIsInsertedAndItsNewRowIdMakesTheNextSaveAnUpdate) {
    backend->tableIndates["T01"] = "r1";
    backend->tableIndates.erase("T02");  // never read: no row id at all
    Save(0);
    Save(1);
    Save(2, true);
    const nlohmann::json entries = fake->LastArgs("TransactionWrite")["entries"];
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]["kind"], "insert");  // "" row id
    EXPECT_EQ(entries[1]["kind"], "update");
    EXPECT_EQ(entries[1]["rowInDate"], "r1");
    EXPECT_EQ(entries[1]["ownerInDate"], "owner-A");
    EXPECT_EQ(entries[2]["kind"], "insert");  // absent row id
    Frames(1);
    EXPECT_EQ(backend->tableIndates["T00"], "row-T00");
    Save(0, true);
    EXPECT_EQ(fake->LastArgs("TransactionWrite")["entries"][0]["kind"], "update");
    EXPECT_EQ(fake->LastArgs("TransactionWrite")["entries"][0]["rowInDate"], "row-T00");
}

TEST_F(SaveQueueTest, AFailedWriteShowsTheBoxThatQuitsAndItsTablesStayJournaled) {
    struct Case {
        Result answer;
        const char* desc;
    };
    const Case cases[] = {
        {Result::Fail("401", "BadUnauthorizedException", "bad refreshToken"),
         "Popup/SystemMsg/Concurrent_Connection/Desc"},
        {Result::Fail("401", "BadUnauthorizedException", "bad accessToken"),
         "Popup/SystemMsg/Network_Error/Desc"},
        {Result::Fail("401", "ForbiddenException", "bad refreshToken"), "Popup/SystemMsg/Network_Error/Desc"},
        {Result::Fail("500", "ServerErrorException", "down"), "Popup/SystemMsg/Network_Error/Desc"},
    };
    for (const Case& c : cases) {
        world.application().ClearQuitRequest();
        fake->PushAnswer("TransactionWrite", c.answer);
        Table(3).value = 42;
        Save(3, true);
        Frames(1);
        ASSERT_TRUE(Box().isShown()) << c.desc;
        EXPECT_EQ(Box().title(), TextManager::Get("Popup/SystemMsg/Network_Error/Title"));
        EXPECT_EQ(Box().message(), TextManager::Get(c.desc));
        EXPECT_FALSE(backend->isUpdatingTable);
        EXPECT_EQ(backend->transactionList, std::vector<std::string>{"T03"}) << "the batch stays pending";
        const auto entry = backend->Journal()->Find("owner-A", "T03");
        ASSERT_TRUE(entry.has_value()) << c.desc;
        EXPECT_EQ(entry->row["value"]["N"], "42");
        EXPECT_EQ(entry->sent, "") << "a failed write is not waited for";
        Box().Close();
        EXPECT_TRUE(engine::Application::isQuitRequested()) << c.desc;
        backend->transactionList.clear();
    }
}

TEST_F(SaveQueueTest, AWriteUnansweredForFiveSecondsShowsTheBoxAndIsWrittenAtOnce) {
    fake->SetHoldQueued(true);
    Save(4, true);
    ASSERT_TRUE(backend->isUpdatingTable);
    // The watch does not count while the application is paused.
    fake->Queue().Pause();
    Frames(400);
    EXPECT_FALSE(Box().isShown());
    fake->Queue().Resume();
    Frames(290);
    EXPECT_FALSE(Box().isShown());
    ASSERT_TRUE(RunFramesUntil([&] { return Box().isShown(); }, 20));
    EXPECT_EQ(Box().message(), TextManager::Get("Popup/SystemMsg/Network_Error/Desc"));
    EXPECT_EQ(fake->CallCount("TransactionWrite"), 2);  // the batch again, at once
    EXPECT_FALSE(backend->isUpdatingTable);
    EXPECT_TRUE(backend->transactionList.empty());
    EXPECT_FALSE(backend->Journal()->Find("owner-A", "T04").has_value());
    // The late answer of the first write changes nothing.
    fake->ReleaseAll();
    EXPECT_TRUE(backend->transactionList.empty());
    EXPECT_FALSE(backend->isUpdatingTable);
}

TEST_F(SaveQueueTest, TheSessionCheckDecidesWhetherAWriteStarts) {
    struct Case {
        Result alive;
        Result refresh;
        bool writes;
        const char* desc;
    };
    const Case cases[] = {
        {Result::Ok(), Result::Fail("500", "", ""), true, nullptr},
        {Result::Fail("401", "BadUnauthorizedException", "bad accessToken"), Result::Ok(), true, nullptr},
        {Result::Fail("401", "BadUnauthorizedException", "bad accessToken"),
         Result::Fail("401", "BadUnauthorizedException", "bad refreshToken"), false,
         "Popup/SystemMsg/AnotherDeviceLogin/Desc"},
        {Result::Fail("401", "BadUnauthorizedException", "bad accessToken"),
         Result::Fail("500", "ServerErrorException", "down"), false, "Popup/SystemMsg/Session_Time_Out/Desc"},
    };
    for (const Case& c : cases) {
        Box().gameObject()->SetActive(false);
        world.application().ClearQuitRequest();
        fake->SetAnswer("IsAccessTokenAlive", c.alive);
        fake->SetAnswer("RefreshToken", c.refresh);
        fake->ClearCalls();
        EXPECT_EQ(backend->CheckAccessToken(), c.writes);
        Save(5, true);
        EXPECT_EQ(fake->CallCount("TransactionWrite"), c.writes ? 1 : 0);
        EXPECT_EQ(Box().isShown(), c.desc != nullptr);
        if (c.desc) {
            EXPECT_EQ(Box().message(), TextManager::Get(c.desc));
            Box().Close();
            EXPECT_TRUE(engine::Application::isQuitRequested());
        }
        Frames(1);
        backend->transactionList.clear();
    }
}

TEST_F(SaveQueueTest, ASynchronousFlushWaitsForTheWriteInFlightThenWritesEverythingInChunksOfEight) {
    Save(15, true);
    SaveRange(0, 9);  // waiting for the write in flight
    backend->TransactionTable(false);
    EXPECT_EQ(WriteSizes(), (std::vector<std::size_t>{1, 8, 2}));
    EXPECT_FALSE(backend->isUpdatingTable);
    EXPECT_TRUE(backend->transactionList.empty());
    EXPECT_TRUE(backend->transactionWaitList.empty());
    EXPECT_EQ(backend->Journal()->Count(), 0);
    // The answer of the first write was taken in: its row id is known.
    EXPECT_EQ(backend->tableIndates["T15"], "row-T15");
}

TEST_F(SaveQueueTest, TheQuitsFlushShowsNothingWhenTheWriteFails) {
    fake->PushAnswer("TransactionWrite", Result::Fail("500", "ServerErrorException", "down"));
    Save(6);
    backend->FlushOnQuit();
    EXPECT_EQ(fake->CallCount("TransactionWrite"), 1);
    EXPECT_FALSE(Box().isShown());
    EXPECT_TRUE(backend->Journal()->Find("owner-A", "T06").has_value());
}

// The return to the title writes the pending tables while the session is still theirs; afterwards a late
// answer of that session reaches only its own journal, and nothing of it lands in the next account's rows.
TEST_F(SaveQueueTest, AfterTheReturnToTheTitleNothingOfOneAccountReachesTheNext) {
    backend->flushAnswerWaitSeconds = 0.05f;
    fake->SetHoldQueued(true);
    Table(0).value = 10;
    Save(0, true);  // in flight, its answer held
    Table(1).value = 11;
    Save(1);  // waiting
    Table(2).value = 12;
    Save(2);
    backend->GoTitle();
    // Written under A, at once, before the queue was emptied.
    ASSERT_EQ(fake->CallCount("TransactionWrite"), 2);
    EXPECT_EQ(WrittenTables()[1], (std::vector<std::string>{"T00", "T01", "T02"}));
    EXPECT_EQ(fake->LastArgs("TransactionWrite")["entries"][2]["row"]["value"]["N"], "12");
    EXPECT_EQ(backend->state, STATE::NONE);
    EXPECT_TRUE(backend->transactionList.empty());
    EXPECT_TRUE(backend->tableIndates.empty());

    // B signs in; its rows are read.
    fake->SetHoldQueued(false);
    fake->SetOwnerInDate("owner-B");
    serviceRows = {{"T00", nlohmann::json::array({ServiceRow("b-row-0", 100)})}};
    StartUp();
    EXPECT_EQ(Table(0).value, 100);
    const std::string bRow = backend->tableIndates["T00"];
    ASSERT_EQ(bRow, "b-row-0");

    // A's first write answers late, successfully, with a row id of A's.
    ASSERT_EQ(fake->HeldCount(), 1u);
    fake->ReleaseAll();
    EXPECT_EQ(backend->tableIndates["T00"], bRow);
    EXPECT_FALSE(backend->isUpdatingTable);
    EXPECT_FALSE(Box().isShown());
    EXPECT_EQ(fake->CallCount("TransactionWrite"), 0);
    // B's own save is an update of B's row, with B's values.
    Save(0, true);
    const nlohmann::json entry = fake->LastArgs("TransactionWrite")["entries"][0];
    EXPECT_EQ(entry["rowInDate"], "b-row-0");
    EXPECT_EQ(entry["ownerInDate"], "owner-B");
    EXPECT_EQ(entry["row"]["value"]["N"], "100");
    EXPECT_TRUE(backend->Journal()->Entries("owner-A").empty());
}

TEST_F(SaveQueueTest, TablesPendingWhenTheSessionIsAlreadyAnotherAreKeptForTheirAccountAlone) {
    Table(7).value = 70;
    Save(7);
    fake->SetOwnerInDate("owner-B");  // a federated sign-in switched the account
    Save(7, true);
    EXPECT_EQ(fake->CallCount("TransactionWrite"), 0);
    backend->GoTitle();
    EXPECT_EQ(fake->CallCount("TransactionWrite"), 0);
    const auto entry = backend->Journal()->Find("owner-A", "T07");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->row["value"]["N"], "70");
    EXPECT_TRUE(backend->Journal()->Entries("owner-B").empty());
}

// A write that completes while later player tables are still being read never opens the lobby early.
class SaveDuringLoadTest : public BackendFixture {};

TEST_F(SaveDuringLoadTest, TheLoadCompletesOnlyAfterTheLastTablesAnswer) {
    playerTables.clear();
    for (int i = 0; i < kNumberedTables; ++i)
        playerTables.push_back(i == 7 ? "PlayerData" : kNumberedNames[i]);
    serviceRows = {{"PlayerData", nlohmann::json::array({ServiceRow("player-row", 0)})}};
    fake->SetHoldQueued(true);
    backend->Initialize();
    bool forced = false;
    int released = 0;
    while (backend->state != STATE::COMPLETE && released < 200) {
        if (!forced && backend->myDataCurrentCount == 8) {
            // PlayerData was loaded (and saved by the store): a forced save writes it while 8 tables wait.
            PlayerData* player = store.GetTable<PlayerData>();
            ASSERT_NE(player, nullptr);
            player->SaveData(true, true);
            ASSERT_EQ(fake->HeldOperations().back(), "TransactionWrite");
            ASSERT_TRUE(fake->ReleaseLast());
            forced = true;
            EXPECT_EQ(backend->state, STATE::DATA);
            continue;
        }
        ASSERT_TRUE(fake->ReleaseNext()) << "nothing to answer at " << EnumNames::ToString(backend->state);
        ++released;
        Frames(1);
        if (backend->state == STATE::COMPLETE) {
            EXPECT_EQ(backend->myDataCurrentCount, kNumberedTables);
        }
    }
    EXPECT_TRUE(forced);
    EXPECT_EQ(backend->state, STATE::COMPLETE);
    EXPECT_EQ(backend->tableIndates.size(), static_cast<std::size_t>(kNumberedTables));
}

}  // namespace
