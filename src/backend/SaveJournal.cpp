// The save journal's entries in their database.
#include "backend/SaveJournal.h"

namespace {

// Keeps one journal row per owner and table and follows it from save to confirmed write. Record
// stores the newest row under a fresh change number, MarkSent notes which write carries it, and
// Answered removes it or keeps it for another write. Comparing change with sent_change tells
// whether the row was saved again while the write was under way. Read takes the columns by
// position, so this list and its indexes must keep the same order.
constexpr const char* kColumns = "owner, table_name, change, row, base, sent, sent_change, saved_at";

}  // namespace

SaveJournal::SaveJournal(const std::filesystem::path& file) : db_(file) {
    // A commit survives a killed process (the write-ahead log is in the file system's hands); a saved
    // change costs no disk sync, so every save can be journaled.
    db_.Execute("PRAGMA synchronous=NORMAL;");
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS journal(
            owner TEXT NOT NULL,
            table_name TEXT NOT NULL,
            change INTEGER NOT NULL,
            row TEXT NOT NULL,
            base TEXT NOT NULL DEFAULT '',
            sent TEXT NOT NULL DEFAULT '',
            sent_change INTEGER NOT NULL DEFAULT 0,
            saved_at INTEGER NOT NULL,
            PRIMARY KEY(owner, table_name));
        CREATE TABLE IF NOT EXISTS journal_meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);)sql");
}

std::int64_t SaveJournal::Record(const std::string& owner, const std::string& table,
                                 const nlohmann::ordered_json& row, const std::string& base,
                                 std::int64_t now) {
    std::int64_t change = 0;
    // The counter and the entry are written in one transaction, so a number is never stored
    // without its row.
    db_.WriteTransaction([&] {
        // The counter lives in its own table, so numbers go on growing after entries are deleted.
        // The first call inserts 1; later calls add 1.
        db_.Prepare(
               "INSERT INTO journal_meta(key, value) VALUES('last_change', 1) "
               "ON CONFLICT(key) DO UPDATE SET value = value + 1;")
            .Run();
        auto read = db_.Prepare("SELECT value FROM journal_meta WHERE key = 'last_change';");
        read.Step();
        change = read.Int(0);
        // On conflict, base, sent and sent_change are left out of the update. A save made during a
        // write therefore raises change above sent_change and the pending write's id stays in
        // place for Answered.
        db_.Prepare(
               "INSERT INTO journal(owner, table_name, change, row, base, saved_at) VALUES(?1, ?2, ?3, ?4, "
               "?5, ?6) "
               "ON CONFLICT(owner, table_name) DO UPDATE SET change = excluded.change, row = excluded.row, "
               "saved_at = excluded.saved_at;")
            .Bind(1, owner)
            .Bind(2, table)
            .Bind(3, change)
            .Bind(4, row.dump())
            .Bind(5, base)
            .Bind(6, now)
            .Run();
    });
    return change;
}

SaveJournal::Entry SaveJournal::Read(const service::SqliteStatement& row) const {
    Entry entry;
    entry.owner = row.Text(0);
    entry.table = row.Text(1);
    entry.change = row.Int(2);
    // Text that does not parse to an object is read as an empty object, so callers can count on
    // entry.row being one.
    entry.row = nlohmann::ordered_json::parse(row.Text(3), nullptr, false);
    if (!entry.row.is_object())
        entry.row = nlohmann::ordered_json::object();
    entry.base = row.Text(4);
    entry.sent = row.Text(5);
    entry.sentChange = row.Int(6);
    entry.savedAt = row.Int(7);
    return entry;
}

std::optional<SaveJournal::Entry> SaveJournal::Find(const std::string& owner, const std::string& table) {
    auto query = db_.Prepare(std::string("SELECT ") + kColumns +
                             " FROM journal WHERE owner = ?1 AND table_name = ?2;");
    query.Bind(1, owner).Bind(2, table);
    if (!query.Step())
        return std::nullopt;
    return Read(query);
}

std::vector<SaveJournal::Entry> SaveJournal::Entries(const std::string& owner) {
    // Ordering by change lists the entries from the oldest last save to the newest.
    auto query =
        db_.Prepare(std::string("SELECT ") + kColumns + " FROM journal WHERE owner = ?1 ORDER BY change;");
    query.Bind(1, owner);
    std::vector<Entry> entries;
    while (query.Step())
        entries.push_back(Read(query));
    return entries;
}

std::int64_t SaveJournal::Count() {
    auto query = db_.Prepare("SELECT COUNT(*) FROM journal;");
    query.Step();
    return query.Int(0);
}

void SaveJournal::MarkSent(const std::string& owner, const std::vector<std::string>& tables,
                           const std::string& writeId) {
    db_.WriteTransaction([&] {
        for (const auto& table : tables) {
            // Copies the current change into sent_change, so this must run before a later Record
            // if the copy sent is the older row. Marking again replaces the id, and an answer to
            // the earlier write then matches nothing. A table with no entry is passed over.
            db_.Prepare(
                   "UPDATE journal SET sent = ?3, sent_change = change WHERE owner = ?1 AND table_name = ?2;")
                .Bind(1, owner)
                .Bind(2, table)
                .Bind(3, writeId)
                .Run();
        }
    });
}

void SaveJournal::Answered(const std::string& owner, const std::string& writeId, bool success) {
    // Unsent entries have an empty sent, so an empty id would match them and overwrite their base.
    if (writeId.empty())
        return;
    db_.WriteTransaction([&] {
        if (success) {
            // The delete must come before the update, which clears the sent id both look for.
            // Change 5 sent and not saved again gives 5 <= 5 and is removed; saved again as 6, it
            // stays, and the update makes this write its base.
            db_.Prepare("DELETE FROM journal WHERE owner = ?1 AND sent = ?2 AND change <= sent_change;")
                .Bind(1, owner)
                .Bind(2, writeId)
                .Run();
            db_.Prepare(
                   "UPDATE journal SET base = ?2, sent = '', sent_change = 0 WHERE owner = ?1 AND sent = ?2;")
                .Bind(1, owner)
                .Bind(2, writeId)
                .Run();
        } else {
            // The row, change and base stay as they were, so the entry can be sent again.
            db_.Prepare("UPDATE journal SET sent = '', sent_change = 0 WHERE owner = ?1 AND sent = ?2;")
                .Bind(1, owner)
                .Bind(2, writeId)
                .Run();
        }
    });
}

void SaveJournal::Drop(const std::string& owner, const std::string& table) {
    db_.Prepare("DELETE FROM journal WHERE owner = ?1 AND table_name = ?2;")
        .Bind(1, owner)
        .Bind(2, table)
        .Run();
}

void SaveJournal::ExpireOthers(const std::string& owner, std::int64_t before) {
    db_.Prepare("DELETE FROM journal WHERE owner <> ?1 AND saved_at < ?2;")
        .Bind(1, owner)
        .Bind(2, before)
        .Run();
}
