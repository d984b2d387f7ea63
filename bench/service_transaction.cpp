// Embedded service: one transactional write of 8 player tables, beside the same statements run on SQLite
// itself with the same settings (write-ahead log, synchronous FULL: one synced commit each) in the same
// run, the baseline the service should stay within twice of; and the download of every content game
// table into the local cache.
#include "RawSqlite.h"
#include "ServiceBench.h"
#include "service/TypedValue.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using service::Result;
using service::TransactionEntry;

// Both benchmarks pair these names by index with eight rows, and the literal 8 in their loops and
// item counts must match the length.
const char* const kTables[] = {"PlayerData",   "CoinData",  "HeroData",    "SpiritData",
                               "ArtifactData", "StageData", "MissionData", "ShopData"};

// A private data folder on the real content, with one signed-in development account.
class ServiceWorld : public ServiceBench {
public:
    ServiceWorld() : ServiceBench("transaction") {
        Client().CustomSignUp("bench", "bench-password");
        Client().CustomLogin("bench", "bench-password");
    }
};

// A row about the size of a player's table: a few scalars and lists of 60 numbers.
json TypicalRow(int seed) {
    json ids = json::array(), levels = json::array(), counts = json::array();
    // Levels stay within 0 to 29 and counts within 0 to 96, so the row's size hardly changes with
    // the seed. For seed 3 and i = 40, the level is 43 % 30 = 13 and the count is 120 % 97 = 23.
    // Seed 0 makes every count 0.
    for (int i = 0; i < 60; ++i) {
        ids.push_back(1000 + i);
        levels.push_back((seed + i) % 30);
        counts.push_back(seed * i % 97);
    }
    return {{"Ids", ids},
            {"Levels", levels},
            {"Counts", counts},
            {"lastDate", "2024-05-01 10:00:00"},
            {"isNew", seed % 2 == 0},
            {"total", seed}};
}

void BM_TransactionWriteOfEightTables(benchmark::State& state) {
    ServiceWorld world;
    auto& client = world.Client();
    // The rows are inserted once, outside the measure, so that the loop times updates of existing
    // rows only.
    std::vector<TransactionEntry> inserts;
    for (const char* table : kTables)
        inserts.push_back(TransactionEntry::Insert(table, TypicalRow(0)));
    Result first = client.TransactionWrite(inserts);
    // Without the inserted rows there are no ids to update, so the benchmark ends before its loop.
    if (!first.success) {
        state.SkipWithError(first.Describe().c_str());
        return;
    }
    // rowIds[i] is later used with kTables[i], which relies on putItem listing the rows in the
    // order of the inserts.
    std::vector<std::string> rowIds;
    for (const auto& item : first.json["putItem"])
        rowIds.push_back(item["inDate"]);
    int seed = 1;
    for (auto _ : state) {
        // Building the eight documents is inside the timed loop, so their cost counts towards the
        // service's figure. The baseline below binds one document made beforehand.
        std::vector<TransactionEntry> updates;
        for (size_t i = 0; i < rowIds.size(); ++i) {
            updates.push_back(
                TransactionEntry::Update(kTables[i], rowIds[i], client.OwnerInDate(), TypicalRow(seed)));
        }
        Result written = client.TransactionWrite(updates);
        if (!written.success)
            state.SkipWithError(written.Describe().c_str());
        // A new seed changes every document, so no write repeats the content of the one before. It
        // starts at 1 because the inserts used 0.
        ++seed;
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_TransactionWriteOfEightTables)->Unit(benchmark::kMicrosecond);

// Baseline: the statements of that transaction on a plain connection with the service's settings,
// prepared once: per table the stored document read and the new one written, the last id stored once,
// in one immediate transaction.
void BM_TransactionWriteOfEightTablesRawSqlite(benchmark::State& state) {
    RawSqlite db("raw", "FULL");
    db.Exec("PRAGMA foreign_keys=ON;");
    db.Exec("CREATE TABLE accounts(gamer_id TEXT PRIMARY KEY);");
    db.Exec("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
    db.Exec(
        "CREATE TABLE player_rows(in_date TEXT PRIMARY KEY, table_name TEXT NOT NULL, owner_in_date TEXT NOT "
        "NULL,"
        " gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE, updated_at TEXT NOT NULL,"
        " doc TEXT NOT NULL);");
    // The timed update changes only doc and updated_at, which neither index covers, so the indexes
    // need no rewriting on each pass.
    db.Exec("CREATE INDEX player_rows_owner ON player_rows(owner_in_date, table_name);");
    db.Exec("CREATE INDEX player_rows_gamer ON player_rows(gamer_id);");
    // The player rows refer to this account, so with foreign keys on it must exist before they are
    // inserted.
    db.Exec("INSERT INTO accounts VALUES('g');");
    const std::string doc = service::TypedValue::ToTypedRow(TypicalRow(0)).dump();
    for (int i = 0; i < 8; ++i) {
        // The document is pasted between single quotes unescaped, which works because TypicalRow's
        // names and values contain no single quote.
        const std::string sql = "INSERT INTO player_rows VALUES('row" + std::to_string(i) + "', '" +
                                kTables[i] + "', 'owner', 'g', 'now', '" + doc + "');";
        db.Exec(sql.c_str());
    }
    // IMMEDIATE takes the write lock at BEGIN instead of at the first UPDATE, after a read.
    sqlite3_stmt* begin = db.Prepare("BEGIN IMMEDIATE;");
    sqlite3_stmt* commit = db.Prepare("COMMIT;");
    sqlite3_stmt* read = db.Prepare(
        "SELECT doc FROM player_rows WHERE in_date = ?1 AND table_name = ?2 AND owner_in_date = ?3;");
    // The parameters are numbered, so 1 is the row's key here as in the read, although it comes
    // last in the text.
    sqlite3_stmt* write = db.Prepare("UPDATE player_rows SET doc = ?2, updated_at = ?3 WHERE in_date = ?1;");
    // The first pass inserts the key unless it exists; later passes hit the conflict and overwrite
    // its value, so meta keeps a single row.
    sqlite3_stmt* last = db.Prepare(
        "INSERT INTO meta(key, value) VALUES('last_in_date_ms', ?1) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value;");
    const std::string rows[] = {"row0", "row1", "row2", "row3", "row4", "row5", "row6", "row7"};
    std::int64_t stamp = 0;
    for (auto _ : state) {
        RawSqlite::Run(begin);
        for (int i = 0; i < 8; ++i) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds because
            // rows, kTables and doc outlive the loop. SQLite refuses to bind to a statement that
            // is still mid-run, so this loop depends on Run leaving each one reset.
            sqlite3_bind_text(read, 1, rows[i].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(read, 2, kTables[i], -1, SQLITE_STATIC);
            sqlite3_bind_text(read, 3, "owner", -1, SQLITE_STATIC);
            RawSqlite::Run(read);
            sqlite3_bind_text(write, 1, rows[i].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(write, 2, doc.data(), static_cast<int>(doc.size()), SQLITE_STATIC);
            sqlite3_bind_text(write, 3, "2024-05-01T10:00:00.000Z", -1, SQLITE_STATIC);
            RawSqlite::Run(write);
        }
        const std::string value = std::to_string(++stamp);
        // This string dies at the end of the pass while the statement keeps its binding, so SQLite
        // is told to take its own copy.
        sqlite3_bind_text(last, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        RawSqlite::Run(last);
        RawSqlite::Run(commit);
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_TransactionWriteOfEightTablesRawSqlite)->Unit(benchmark::kMicrosecond);

void BM_DownloadEveryContentTable(benchmark::State& state) {
    ServiceWorld world;
    auto& client = world.Client();
    std::int64_t tables = 0, bytes = 0;
    for (auto _ : state) {
        Result list = world.Await([&](auto cb) { client.GetChartList(cb); });
        // Reset on each pass, so both totals describe one full download and not the sum over all
        // passes.
        tables = 0;
        bytes = 0;
        for (const auto& row : list.FlatRows()) {
            // Rows whose file id is not an integer have nothing to download; they are left out of
            // both totals, and the get below is not reached with another type.
            if (!row["selectedChartFileId"].is_number_integer())
                continue;
            Result table = world.Await([&](auto cb) {
                client.DownloadChartToCache(row["selectedChartFileId"].get<std::int64_t>(), cb);
            });
            if (!table.success)
                state.SkipWithError(table.Describe().c_str());
            ++tables;
            bytes += static_cast<std::int64_t>(table.returnValue.size());
        }
    }
    state.counters["tables"] = static_cast<double>(tables);
    // Multiplies the last pass's bytes by the number of passes, which assumes that each pass
    // downloads the same amount.
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_DownloadEveryContentTable)->Unit(benchmark::kMillisecond);

}  // namespace
