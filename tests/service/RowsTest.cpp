/*
 * Checks how player rows are written, read back and kept apart between players. Most tests write
 * through TransactionWrite, take the row ids from putItem in the answer, and use them for later
 * updates, deletes and comparisons; reads are queued and need a poll, which Await does. Where a
 * client's view is not enough, a test opens the database file itself. Tests that rebuild a table
 * or fork close all clients and the server first, then sign in again by token from the same device
 * folder.
 */
#include "ServiceFixture.h"

#include "service/SqliteDatabase.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;
using service::LocalService;
using service::Result;
using service::TransactionEntry;

class PlayerRows : public ServiceFixture {
protected:
    // If the callback does not run during the poll, Await returns its "NoAnswer" failure, so a
    // lost answer cannot pass for an empty table.
    Result MyRows(LocalService& client, const std::string& table, int limit = 10) {
        return Await(client, [&](auto cb) { client.GetMyRows(table, limit, cb); });
    }

    // Returns the id of the new row, which later updates and deletes must name. A refused write is
    // reported here.
    std::string InsertPlayerData(LocalService& client, json row) {
        Result put = client.TransactionWrite({TransactionEntry::Insert("PlayerData", std::move(row))});
        EXPECT_TRUE(put.success) << put.Describe();
        return put.json["putItem"][0].value("inDate", "");
    }

    // Counts over a connection of its own, so it sees committed rows of every player and table and
    // needs no signed-in client.
    std::int64_t StoredRowCount() {
        service::SqliteDatabase db(Database());
        auto count = db.Prepare("SELECT COUNT(*) FROM player_rows;");
        count.Step();
        return count.Int(0);
    }
};

TEST_F(PlayerRows, InsertThenUpdateMergesColumnsAndAnswersTheRowIds) {
    auto& device = SignedIn("a", "dev1");
    Result put =
        device.TransactionWrite({TransactionEntry::Insert("PlayerData", {{"level", 1}, {"nickName", "Ann"}}),
                                 TransactionEntry::Insert("CoinData", {{"Gold", 10}, {"Gem", 5}})});
    ASSERT_TRUE(put.success) << put.Describe();
    // putItem follows the order of the entries, so index 1 is the CoinData row.
    ASSERT_EQ(put.json["putItem"].size(), 2u);
    EXPECT_EQ(put.json["putItem"][1]["table"], "CoinData");
    std::string coinRow = put.json["putItem"][1]["inDate"];

    // Moves the clock so that updatedAt can be told from the insert time.
    now_ += 1000;
    Result update = device.TransactionWrite(
        {TransactionEntry::Update("CoinData", coinRow, device.OwnerInDate(), {{"Gold", 25}})});
    ASSERT_TRUE(update.success) << update.Describe();
    EXPECT_EQ(update.json["putItem"][0]["inDate"], coinRow);

    json rows = MyRows(device, "CoinData").Rows();
    ASSERT_EQ(rows.size(), 1u);
    // Stored values come back wrapped by type, with numbers as text under "N" and texts under "S".
    EXPECT_EQ(rows[0]["Gold"], json({{"N", "25"}}));
    EXPECT_EQ(rows[0]["Gem"], json({{"N", "5"}}));  // a column not written stays
    EXPECT_EQ(rows[0]["inDate"]["S"], coinRow);
    EXPECT_EQ(rows[0]["owner_inDate"]["S"], device.OwnerInDate());
    // Both are ISO times in the same fixed format, so comparing them as text compares the times.
    EXPECT_GT(rows[0]["updatedAt"]["S"].get<std::string>(), coinRow);
}

TEST_F(PlayerRows, EveryRowAnswersTheIdOfTheWriteThatLastTouchedIt) {
    auto& device = SignedIn("a", "dev1");
    // One id marks every row of the transaction. The later write-2 touches only the CoinData row,
    // so the PlayerData row must still answer write-1.
    Result put = device.TransactionWrite({TransactionEntry::Insert("PlayerData", {{"level", 1}}),
                                          TransactionEntry::Insert("CoinData", {{"Gold", 1}})},
                                         "write-1");
    ASSERT_TRUE(put.success) << put.Describe();
    const std::string coinRow = put.json["putItem"][1]["inDate"];
    ASSERT_TRUE(device
                    .TransactionWrite(
                        {TransactionEntry::Update("CoinData", coinRow, device.OwnerInDate(), {{"Gold", 2}})},
                        "write-2")
                    .success);
    EXPECT_EQ(MyRows(device, "PlayerData").Rows()[0]["writeId"], json({{"S", "write-1"}}));
    EXPECT_EQ(MyRows(device, "CoinData").Rows()[0]["writeId"], json({{"S", "write-2"}}));
    // A write without an id leaves none; an id too long is refused whole.
    ASSERT_TRUE(device
                    .TransactionWrite(
                        {TransactionEntry::Update("CoinData", coinRow, device.OwnerInDate(), {{"Gold", 3}})})
                    .success);
    // The id is replaced by an empty one, not left at write-2: it names the last write, not the
    // last write that had an id.
    EXPECT_EQ(MyRows(device, "CoinData").Rows()[0]["writeId"], json({{"S", ""}}));
    EXPECT_EQ(
        device.TransactionWrite({TransactionEntry::Insert("HeroData", {{"Ids", {1}}})}, std::string(65, 'w'))
            .statusCode,
        "400");
    // Nothing else in this test writes to HeroData, so an empty table shows that the refused
    // insert left no row.
    EXPECT_TRUE(MyRows(device, "HeroData").Rows().empty());
}

TEST_F(PlayerRows, ADatabaseFromBeforeWriteIdsKeepsItsRowsAndAnswersNone) {
    std::string owner;
    {
        // The block ends the use of this reference before the clients are destroyed; it would
        // dangle after the teardown below.
        auto& device = SignedIn("a", "dev1");
        owner = device.OwnerInDate();
        InsertPlayerData(device, {{"level", 4}});
    }
    // No connection may be open while the table is replaced. The next Device call then builds a
    // new server, which has to open the old form of the table.
    TearDownClientsForFork();
    {
        // The rows table as it was made before: the same columns without the write id.
        service::SqliteDatabase db(Database());
        // SQLite's CREATE TABLE AS copies columns and values but no primary key or other
        // constraints, so the server must also cope with a table lacking those.
        db.Execute(R"sql(
            CREATE TABLE old_rows AS SELECT in_date, table_name, owner_in_date, gamer_id, updated_at, doc
                FROM player_rows;
            DROP TABLE player_rows;
            ALTER TABLE old_rows RENAME TO player_rows;)sql");
    }
    auto& device = Device("a");
    // The earlier sign-in lives on in the folder of device "a", so a new client there gets the
    // same player without a password.
    ASSERT_TRUE(device.TokenLogin().success);
    json rows = MyRows(device, "PlayerData").Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["level"], json({{"N", "4"}}));
    EXPECT_EQ(rows[0]["writeId"], json({{"S", ""}}));
}

// A row nested too deep or too large is refused with a clear error, and nothing of its transaction
// is written; a row just within the size is written.
TEST_F(PlayerRows, ARowTooDeepOrTooLargeIsRefusedAndNothingOfItsTransactionIsWritten) {
    auto& device = SignedIn("a", "dev1");
    json deep = json::array();
    json* inner = &deep;
    // emplace_back returns the element it added, so inner moves one level down each time. The
    // outer array and 100 more give 101 levels, well over the limit of 64. No array gets a second
    // element, so the pointer is not invalidated by growth.
    for (int i = 0; i < 100; ++i)
        inner = &inner->emplace_back(json::array());
    // 1100 * 1024 is 1,126,400 bytes, over the 1,048,576 of 1 MiB. The accepted row further down
    // has 1,000,000, which leaves room for the rest of its document.
    const std::pair<json, const char*> cases[] = {
        {{{"deep", deep}}, "deeper than 64"},
        {{{"big", std::string(1100 * 1024, 'x')}}, "more than 1 MiB"},
    };
    for (const auto& [row, reason] : cases) {
        // The valid PlayerData row goes first, so a stored count of 0 shows that it was held back
        // along with the bad one.
        Result put = device.TransactionWrite({TransactionEntry::Insert("PlayerData", {{"level", 1}}),
                                              TransactionEntry::Insert("CoinData", row)});
        EXPECT_FALSE(put.success) << reason;
        EXPECT_EQ(put.statusCode, service::status::kBadRequest) << reason;
        EXPECT_NE(put.message.find(reason), std::string::npos) << put.message;
        EXPECT_EQ(StoredRowCount(), 0) << reason;
    }
    EXPECT_TRUE(device
                    .TransactionWrite(
                        {TransactionEntry::Insert("CoinData", {{"big", std::string(1000 * 1000, 'x')}})})
                    .success);
    EXPECT_EQ(StoredRowCount(), 1);
}

// The database holds every row and the secret hashes: its folder and files are its owner's alone.
TEST_F(PlayerRows, TheDatabaseFolderAndFilesAreReadableByTheirOwnerOnly) {
    auto& device = SignedIn("a", "dev1");
    // A committed write makes sure the -wal file exists. The client has to stay open during the
    // checks, since SQLite normally removes that file when the last connection closes.
    ASSERT_TRUE(device.TransactionWrite({TransactionEntry::Insert("PlayerData", {{"level", 1}})}).success);
    std::filesystem::path wal = Database();
    // += appends to the file name and gives service.db-wal; the / operator would look for a file
    // inside a folder called service.db.
    wal += "-wal";
    for (const auto& path : {Database().parent_path(), Database(), wal}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
        // 0077 selects the group and other bits: mode 0600 leaves 0, while 0644 would leave 0044
        // and fail.
        EXPECT_EQ(info.st_mode & 0077, 0u) << path << " mode " << std::oct << (info.st_mode & 0777);
    }
}

TEST_F(PlayerRows, RowIdsAreUniqueIsoTextsEvenWithinOneMillisecond) {
    auto& device = SignedIn("a", "dev1");
    // The test's clock stands still during the transaction, so all eight rows are made at the same
    // millisecond and distinct ids cannot come from the time alone.
    std::vector<TransactionEntry> entries(8, TransactionEntry::Insert("HeroData", {{"Ids", {1, 2}}}));
    Result put = device.TransactionWrite(entries);
    ASSERT_TRUE(put.success);
    std::set<std::string> ids;
    for (const auto& item : put.json["putItem"])
        ids.insert(item["inDate"].get<std::string>());
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_TRUE(service::IsoTime::Parse(*ids.begin()).has_value());
    EXPECT_EQ(ids.begin()->back(), 'Z');
    EXPECT_EQ(MyRows(device, "HeroData", 10).Rows().size(), 8u);
    // Eight rows are stored, so a limit of 5 really cuts the answer.
    EXPECT_EQ(MyRows(device, "HeroData", 5).Rows().size(), 5u);
}

TEST_F(PlayerRows, AFailingEntryLeavesTheWholeTransactionUnwritten) {
    auto& device = SignedIn("a", "dev1");
    std::string row = InsertPlayerData(device, {{"level", 1}});
    // In the first two cases a valid entry comes before the failing one, so writing entry by entry
    // would leave a CoinData row or level 9 behind. The other two break the size rule: eleven
    // entries are too many and an empty list is refused as well.
    const std::vector<std::vector<TransactionEntry>> refused = {
        {TransactionEntry::Insert("CoinData", {{"Gold", 1}}),
         TransactionEntry::Insert("NoSuchTable", {{"x", 1}})},
        {TransactionEntry::Update("PlayerData", row, device.OwnerInDate(), {{"level", 9}}),
         TransactionEntry::Update("PlayerData", "2000-01-01T00:00:00.000Z", device.OwnerInDate(),
                                  {{"level", 9}})},
        std::vector<TransactionEntry>(11, TransactionEntry::Insert("CoinData", {{"Gold", 1}})),
        {},
    };
    for (const auto& entries : refused)
        EXPECT_FALSE(device.TransactionWrite(entries).success);
    EXPECT_TRUE(MyRows(device, "CoinData").Rows().empty());
    EXPECT_EQ(MyRows(device, "PlayerData").Rows()[0]["level"], json({{"N", "1"}}));
}

TEST_F(PlayerRows, APlayerReadsAndWritesOnlyItsOwnRows) {
    auto& ann = SignedIn("a", "ann");
    auto& bob = SignedIn("b", "bob");
    std::string annRow =
        InsertPlayerData(ann, {{"level", 7}, {"nickName", "Ann"}, {"exp", 99}, {"timezone", "Asia"}});

    // Naming Ann as the owner is refused with 403 because the owner given is not the caller.
    Result forged = bob.TransactionWrite(
        {TransactionEntry::Update("PlayerData", annRow, ann.OwnerInDate(), {{"level", 1}})});
    EXPECT_EQ(forged.statusCode, "403");
    // With Bob as the owner the caller check passes, but the row is looked up among his own rows
    // and not found. The 404 is what a missing row gives too, so it does not tell him that the id
    // exists.
    Result asOwn = bob.TransactionWrite(
        {TransactionEntry::Update("PlayerData", annRow, bob.OwnerInDate(), {{"level", 1}})});
    EXPECT_EQ(asOwn.statusCode, "404");
    EXPECT_EQ(
        Await(bob, [&](auto cb) { bob.DeleteMyRow("PlayerData", annRow, ann.OwnerInDate(), cb); }).statusCode,
        "403");
    EXPECT_EQ(
        Await(bob, [&](auto cb) { bob.DeleteMyRow("PlayerData", annRow, bob.OwnerInDate(), cb); }).statusCode,
        "404");
    EXPECT_TRUE(MyRows(bob, "PlayerData").Rows().empty());
    EXPECT_EQ(MyRows(ann, "PlayerData").Rows()[0]["level"], json({{"N", "7"}}));

    // Others see the public columns of a player's account row, nothing more.
    json seen = Await(bob, [&](auto cb) { bob.GetPublicPlayerData(ann.OwnerInDate(), cb); }).Rows();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["nickName"], json({{"S", "Ann"}}));
    EXPECT_EQ(seen[0]["level"], json({{"N", "7"}}));
    // exp and timezone are stored in Ann's row but are not among the publicColumns of the seeded
    // player_tables.json, so they are left out.
    EXPECT_FALSE(seen[0].contains("exp"));
    EXPECT_FALSE(seen[0].contains("timezone"));
}

TEST_F(PlayerRows, DeletingOwnRowsWorksOnce) {
    auto& device = SignedIn("a", "dev1");
    std::string row = InsertPlayerData(device, {{"level", 1}});
    // Sends exactly the same request each time, so the second answer differs only because the row
    // is gone.
    auto remove = [&] {
        return Await(device,
                     [&](auto cb) { device.DeleteMyRow("PlayerData", row, device.OwnerInDate(), cb); });
    };
    EXPECT_TRUE(remove().success);
    EXPECT_EQ(remove().statusCode, "404");
    EXPECT_TRUE(MyRows(device, "PlayerData").Rows().empty());
}

TEST_F(PlayerRows, CallsWithoutAValidSessionAreRefused) {
    // Device initialises the client but does not sign it in.
    auto& device = Device("a");
    EXPECT_EQ(device.TransactionWrite({TransactionEntry::Insert("PlayerData", {{"level", 1}})}).statusCode,
              "401");
    EXPECT_EQ(MyRows(device, "PlayerData").statusCode, "401");
    // Goes straight to the server with a made-up token, so the refusal cannot come from the client
    // noticing that it has no session.
    EXPECT_EQ(Server()->Handle({"GetMyRows", {{"table", "PlayerData"}}}, "forged-token").statusCode, "401");
}

TEST_F(PlayerRows, SqlMetacharactersInNamesAreOnlyData) {
    auto& device = SignedIn("a", "dev1");
    InsertPlayerData(device, {{"level", 1}});
    // Pasted into SQL text, this name would close the quoted string and drop the table. Bound as a
    // value, it is just the name of a table that does not exist.
    const std::string table = "PlayerData'; DROP TABLE player_rows;--";
    EXPECT_EQ(MyRows(device, table).statusCode, "404");
    EXPECT_EQ(device.TransactionWrite({TransactionEntry::Insert(table, {{"x", 1}})}).statusCode, "404");
    const std::string name = "x' OR '1'='1";
    EXPECT_TRUE(device.CheckNicknameDuplication(name).success);
    ASSERT_TRUE(device.CreateNickname(name).success);
    EXPECT_EQ(device.CheckNicknameDuplication(name).statusCode, "409");
    EXPECT_TRUE(device.CheckNicknameDuplication("x").success);  // the quote did not widen the match
    Result found = Await(device, [&](auto cb) { device.GetUserInfoByNickname(name, cb); });
    EXPECT_EQ(found.json["row"]["nickname"], name);
    // The count also shows that player_rows still exists and that the refused insert added
    // nothing.
    EXPECT_EQ(StoredRowCount(), 1);
}

TEST_F(PlayerRows, QueuedWritesAreMadeWhenQueuedAndAnsweredInOrder) {
    auto& device = SignedIn("a", "dev1");
    std::vector<std::string> order;
    // The write happens inside this call; only its answer waits for a poll.
    device.TransactionWriteAsync({TransactionEntry::Insert("PlayerData", {{"level", 1}})},
                                 [&](const Result& r) { order.push_back("write " + r.statusCode); });
    device.GetMyRows("PlayerData", 10,
                     [&](const Result& r) { order.push_back("rows " + std::to_string(r.Rows().size())); });
    EXPECT_TRUE(order.empty());
    // Stop drops both waiting callbacks, though not the stored row.
    device.Queue().Stop();  // a quit before the next frame loses no write already queued
    EXPECT_EQ(StoredRowCount(), 1);
    device.Queue().Start();
    device.TransactionWriteAsync({TransactionEntry::Insert("CoinData", {{"Gold", 1}})},
                                 [&](const Result& r) { order.push_back("write " + r.statusCode); });
    device.GetMyRows("CoinData", 10,
                     [&](const Result& r) { order.push_back("rows " + std::to_string(r.Rows().size())); });
    device.Queue().Poll();
    // Only the second pair arrives; four entries would mean that Stop had kept the first two
    // answers. The read finds one row because the write queued before it was already made.
    EXPECT_EQ(order, (std::vector<std::string>{"write 200", "rows 1"}));
}

// The child writes a transaction of 8 tables and is killed after the fourth row; the parent then
// finds either all of the transaction or none of it.
TEST_F(PlayerRows, AProcessKilledInsideATransactionLeavesAllOrNothing) {
    std::string owner;
    {
        auto& device = SignedIn("a", "dev1");
        owner = device.OwnerInDate();
    }
    // SQLite connections must not be carried across a fork, so all are closed here and each
    // process opens its own.
    TearDownClientsForFork();
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The hook raises SIGKILL once four of the eight rows are written, before the transaction
        // is committed.
        LocalService device(KilledAtWrite(4));
        device.Initialize(device.DefaultSettings());
        // Not checked here, but a failed login would let the child reach _exit(0), and the
        // parent's WIFSIGNALED check would catch that.
        device.TokenLogin();
        std::vector<TransactionEntry> entries(8, TransactionEntry::Insert("HeroData", {{"Ids", {1, 2, 3}}}));
        device.TransactionWrite(entries);
        // _exit ends the child without running the test framework's remaining code a second time.
        _exit(0);  // not reached: the hook kills the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Four rows had been written but not committed, so opening the database again must show none
    // of them.
    EXPECT_EQ(StoredRowCount(), 0);

    auto& device = Device("a");
    ASSERT_TRUE(device.TokenLogin().success);
    EXPECT_EQ(device.OwnerInDate(), owner);
    std::vector<TransactionEntry> entries(8, TransactionEntry::Insert("HeroData", {{"Ids", {1}}}));
    EXPECT_TRUE(device.TransactionWrite(entries).success);  // the database is sound afterwards
    // Exactly 8: rows left over from the killed transaction would raise the count, to 12 if all
    // four had survived.
    EXPECT_EQ(StoredRowCount(), 8);
}
