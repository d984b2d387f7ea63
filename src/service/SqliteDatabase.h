// A small SQLite layer: one connection, prepared statements with bound values only (each SQL text is
// prepared once per connection and kept), and write transactions that commit whole or not at all, each
// one durable commit (synchronous FULL: a committed transaction survives a power loss).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace service {

// Any failure of the database; the message never carries bound values.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A statement in use. One the connection keeps is reset and unbound when this handle goes, so no read
// stays open between uses; any other is finalised.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Values bind to the placeholders in order, starting at 1.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    SqliteStatement& BindNull(int index);
    SqliteStatement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    SqliteStatement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    // A missing text binds SQL NULL.
    SqliteStatement& BindOptional(int index, const std::optional<std::string>& text);

    // Advances to the next row: true while a row is there.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    friend class SqliteDatabase;
    // A kept statement lent out; `inUse` is cleared when the handle goes.
    SqliteStatement(sqlite3* db, sqlite3_stmt* kept, bool* inUse) : db_(db), stmt_(kept), inUse_(inUse) {}

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool* inUse_ = nullptr;  // set for a kept statement
};

class SqliteDatabase {
public:
    // Opens (creating when absent) the database file in write-ahead-log mode, synchronous FULL.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL text (schema, pragmas); never for text that holds outside values.
    void Execute(std::string_view sql);
    // The statement of this SQL text, prepared on its first use and kept by the connection (a text
    // already in use, by a loop around the call, is prepared afresh for this use).
    SqliteStatement Prepare(std::string_view sql);
    // Runs the work inside one write transaction (taken at once, so writers never interleave): it
    // commits when the work returns and rolls back when it throws, then rethrows.
    void WriteTransaction(const std::function<void()>& work);
    // Work that every write transaction runs last, just before its commit (a value kept in memory
    // during the transaction and written once); it is not run for a transaction that rolls back.
    void AddBeforeCommit(std::function<void()> work);
    // Called when a write transaction rolls back (a value kept in memory forgets what was not written).
    void AddAfterRollback(std::function<void()> work);
    bool InTransaction() const { return inTransaction_; }
    std::int64_t Changes() const;
    std::string JournalMode();
    // Whether the table has the column (a database made by an older build may lack it).
    bool HasColumn(std::string_view table, std::string_view column);
    // Transactions committed on this connection so far (explicit ones and single statements).
    std::int64_t Commits() const { return commits_; }

private:
    struct Kept {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    // Runs one kept statement that returns no rows.
    void RunKept(std::string_view sql);

    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::unique_ptr<Kept>, TextHash, std::equal_to<>> kept_;
    std::vector<std::function<void()>> beforeCommit_;
    std::vector<std::function<void()>> afterRollback_;
    std::int64_t commits_ = 0;
};

}  // namespace service
