// The SQLite layer: every commit durable, statements kept per connection yet never holding a read open
// between uses, and ids handed out in memory that stay unique across transactions, rollbacks,
// connections and restarts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "service/InDateSource.h"
#include "service/SqliteDatabase.h"

namespace {

using service::InDateSource;
using service::SqliteDatabase;

class SqliteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kestrava-sqlite-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path File() const { return dir_ / "service.db"; }

    static std::int64_t Count(SqliteDatabase& db) {
        auto count = db.Prepare("SELECT COUNT(*) FROM items;");
        count.Step();
        return count.Int(0);
    }

    std::filesystem::path dir_;
};

TEST_F(SqliteDatabaseTest, EveryCommitIsSyncedToTheLog) {
    SqliteDatabase db(File());
    EXPECT_EQ(db.JournalMode(), "wal");
    auto mode = db.Prepare("PRAGMA synchronous;");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Int(0), 2);  // FULL
}

TEST_F(SqliteDatabaseTest, AKeptStatementNestedInItselfAndLeftMidReadStaysCorrect) {
    SqliteDatabase writer(File());
    writer.Execute("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT NOT NULL);");
    writer.WriteTransaction([&] {
        for (int i = 1; i <= 3; ++i)
            writer.Prepare("INSERT INTO items(id, name) VALUES(?1, ?2);")
                .Bind(1, i)
                .Bind(2, "n" + std::to_string(i))
                .Run();
    });
    SqliteDatabase reader(File());
    // The same text inside a loop over it: the inner use gets its own statement.
    int pairs = 0;
    auto outer = reader.Prepare("SELECT id FROM items ORDER BY id;");
    while (outer.Step()) {
        auto inner = reader.Prepare("SELECT id FROM items ORDER BY id;");
        while (inner.Step())
            ++pairs;
    }
    EXPECT_EQ(pairs, 9);
    {
        auto first = reader.Prepare("SELECT name FROM items ORDER BY id;");
        ASSERT_TRUE(first.Step());
        EXPECT_EQ(first.Text(0), "n1");
    }  // left at its first row: the handle going resets it, so no old snapshot stays open
    writer.WriteTransaction([&] { writer.Prepare("DELETE FROM items WHERE id = 1;").Run(); });
    auto again = reader.Prepare("SELECT name FROM items ORDER BY id;");
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Text(0), "n2");
    EXPECT_EQ(Count(reader), 2);
    // A kept statement is unbound between uses: a missing value is NULL, not the last one bound.
    EXPECT_THROW(writer.Prepare("INSERT INTO items(id, name) VALUES(?1, ?2);").Bind(1, 9).Run(),
                 service::SqliteError);
}

TEST_F(SqliteDatabaseTest, IdsStayUniqueAcrossTransactionsRollbacksConnectionsAndRestarts) {
    std::int64_t now = 1'700'000'000'000;  // a clock that stands still: every id comes from the count
    auto clock = [&] { return now; };
    std::set<std::string> ids;
    auto take = [&](SqliteDatabase& db, InDateSource& source, int count) {
        db.WriteTransaction([&] {
            for (int i = 0; i < count; ++i)
                EXPECT_TRUE(ids.insert(source.Next()).second);
        });
    };
    {
        SqliteDatabase first(File()), second(File());
        InDateSource a(first, clock), b(second, clock);
        take(first, a, 3);
        take(second, b, 2);  // another connection moved the stored value on
        take(first, a, 2);
        // An id of a transaction that rolled back was never written with anything: it may come again.
        EXPECT_THROW(first.WriteTransaction([&] {
            a.Next();
            throw std::runtime_error("refused");
        }),
                     std::runtime_error);
        take(second, b, 1);
        take(first, a, 1);
    }
    SqliteDatabase reopened(File());
    InDateSource restarted(reopened, clock);
    take(reopened, restarted, 2);
    EXPECT_EQ(ids.size(), 11u);
    // Written once per transaction, as the last value handed out.
    auto stored = reopened.Prepare("SELECT value FROM meta WHERE key = 'last_in_date_ms';");
    ASSERT_TRUE(stored.Step());
    EXPECT_EQ(std::stoll(stored.Text(0)), now + static_cast<std::int64_t>(ids.size()) - 1);
}

}  // namespace
