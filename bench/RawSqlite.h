// A plain SQLite connection for the benchmarks' baselines: a file of its own in a folder removed
// afterwards, write-ahead log with the synchronous setting the measured database uses, statements
// prepared once and run to their end.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class RawSqlite {
public:
    // synchronous: "FULL" or "NORMAL".
    RawSqlite(const std::string& name, const char* synchronous)
        : root_(std::filesystem::temp_directory_path() /
                ("kestrava_bench_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        sqlite3_open((root_ / "raw.db").c_str(), &db_);
        Exec("PRAGMA journal_mode=WAL;");
        Exec(("PRAGMA synchronous=" + std::string(synchronous) + ";").c_str());
    }
    ~RawSqlite() {
        for (sqlite3_stmt* statement : statements_)
            sqlite3_finalize(statement);
        sqlite3_close(db_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // Finalised with the connection.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        statements_.push_back(statement);
        return statement;
    }
    // Steps the statement to its end and resets it; the first column of its last row (0 without one).
    static std::int64_t Run(sqlite3_stmt* statement) {
        std::int64_t value = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_reset(statement);
        return value;
    }

private:
    std::filesystem::path root_;
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};
