// SQLite connection, statements and transactions.
#include "service/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace service {
namespace {

// Runs SQL over one SQLite connection and turns SQLite errors into SqliteError. Prepare lends out
// a cached statement; the caller binds, steps and reads it, and the handle's destructor gives it
// back. WriteTransaction wraps such work between BEGIN and COMMIT, with hooks before the commit
// and after a rollback. The cache, the transaction flag and the commit counter belong to the
// connection, so statement handles must be gone before the database object is.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw SqliteError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        Fail(db_, "prepare");
    }
}

SqliteStatement::~SqliteStatement() {
    // The flag is cleared last, so the next borrower finds the statement reset and without old
    // values.
    if (inUse_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        *inUse_ = false;
    } else {
        sqlite3_finalize(stmt_);
    }
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before Step.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindOptional(int index, const std::optional<std::string>& text) {
    return text ? Bind(index, std::string_view(*text)) : BindNull(index);
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Errors throw, so false from Step means only that the rows have ended.
    Fail(db_, "step");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value. The count
    // keeps embedded zero bytes; SQL NULL reads as an empty string.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
    // The type is asked before Text, because a conversion leaves the column type undefined.
    if (IsNull(column))
        return std::nullopt;
    return Text(column);
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

namespace {

// The database holds password and secret hashes and every player's rows: it is readable by its owner
// only. SQLite gives its log and index files the database's permissions.
void KeepPrivate(const std::filesystem::path& file) {
    if (file.empty() || file == ":memory:")
        return;
    // Creating the file here gives it mode 0600 from the start, instead of the wider default
    // SQLite would use.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    // The mode given to open counts only for a new file, so existing files are narrowed here.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path part = file;
        part += suffix;
        ::chmod(part.c_str(), 0600);
    }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    KeepPrivate(file);
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite can return a handle even when opening fails. Its message is copied before the
        // handle is closed.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError("open " + file.string() + ": " + message);
    }
    // A statement waits up to 5 seconds for another connection's lock before it fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_commit_hook(
        db_,
        [](void* counter) {
            ++*static_cast<std::int64_t*>(counter);
            return 0;  // let the commit go on
        },
        &commits_);
    // The destructor doesn't run when a constructor throws, so the connection is closed here.
    try {
        Execute("PRAGMA journal_mode=WAL;");
        // FULL syncs the log at every commit: a committed transaction survives a power loss too (NORMAL
        // would only keep it across a crash of the process).
        Execute("PRAGMA synchronous=FULL;");
        Execute("PRAGMA foreign_keys=ON;");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    for (auto& [sql, kept] : kept_)
        sqlite3_finalize(kept->statement);
    sqlite3_close(db_);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    auto found = kept_.find(sql);
    if (found == kept_.end()) {
        SqliteStatement fresh(db_, sql);
        auto kept = std::make_unique<Kept>();
        // Ownership moves to the cache, leaving fresh with a null statement, which is harmless to
        // finalise.
        kept->statement = std::exchange(fresh.stmt_, nullptr);
        found = kept_.emplace(std::string(sql), std::move(kept)).first;
    }
    Kept& kept = *found->second;
    // Sharing a statement with an outer loop would reset that loop's position.
    if (kept.inUse)
        return SqliteStatement(db_, sql);
    kept.inUse = true;
    // The flag's address outlives a rehash of the map, because each Kept sits in its own
    // allocation.
    return SqliteStatement(db_, kept.statement, &kept.inUse);
}

void SqliteDatabase::RunKept(std::string_view sql) {
    Prepare(sql).Run();
}

void SqliteDatabase::AddBeforeCommit(std::function<void()> work) {
    beforeCommit_.push_back(std::move(work));
}

void SqliteDatabase::AddAfterRollback(std::function<void()> work) {
    afterRollback_.push_back(std::move(work));
}

void SqliteDatabase::Execute(std::string_view sql) {
    std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqliteError("execute: " + message);
    }
}

void SqliteDatabase::WriteTransaction(const std::function<void()>& work) {
    // There is no savepoint, so an inner failure must be allowed to throw through to the outer
    // call to be undone.
    if (inTransaction_) {
        work();  // already inside one: the outer transaction decides
        return;
    }
    // Stands outside the try: if BEGIN fails, there is nothing to roll back.
    RunKept("BEGIN IMMEDIATE;");
    inTransaction_ = true;
    try {
        work();
        // The flag is still set, so hooks that write join this transaction, and a hook that throws
        // rolls it back.
        for (const auto& last : beforeCommit_)
            last();
        RunKept("COMMIT;");
        inTransaction_ = false;
    } catch (...) {
        inTransaction_ = false;
        // Called directly and unchecked, so a failing ROLLBACK can't replace the exception being
        // rethrown.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        for (const auto& forget : afterRollback_)
            forget();
        throw;
    }
}

std::int64_t SqliteDatabase::Changes() const {
    return sqlite3_changes64(db_);
}

std::string SqliteDatabase::JournalMode() {
    auto statement = Prepare("PRAGMA journal_mode;");
    return statement.Step() ? statement.Text(0) : std::string();
}

bool SqliteDatabase::HasColumn(std::string_view table, std::string_view column) {
    auto info = Prepare("SELECT name FROM pragma_table_info(?1);");
    info.Bind(1, table);
    while (info.Step()) {
        if (info.Text(0) == column)
            return true;
    }
    return false;
}

}  // namespace service
