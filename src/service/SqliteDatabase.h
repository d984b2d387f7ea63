// A small SQLite layer: one connection, prepared statements with bound values only, and write
// transactions that commit whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace service {

// Any failure of the database; the message never carries bound values.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDatabase {
public:
    // Opens (creating when absent) the database file in write-ahead-log mode.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL text (schema, pragmas); never for text that holds outside values.
    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
    // Runs the work inside one write transaction (taken at once, so writers never interleave): it
    // commits when the work returns and rolls back when it throws, then rethrows.
    void WriteTransaction(const std::function<void()>& work);
    bool InTransaction() const { return inTransaction_; }
    std::int64_t Changes() const;
    std::string JournalMode();

private:
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace service
