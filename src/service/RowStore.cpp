// Row store.
#include "service/RowStore.h"

#include "engine/JsonFile.h"

namespace service {
namespace {

using nlohmann::json;

// Keeps player rows as JSON documents in SQLite, with the inDate, owner, update time and write id
// in columns of their own. Insert and Update write both parts, and reads go through this function,
// which lays the columns over the parsed document as {"S": text} cells. The columns therefore win
// over cells of the same name in the document.
json WithServiceColumns(const std::string& doc, const std::string& inDate, const std::string& updatedAt,
                        const std::string& owner, const std::string& writeId) {
    // A stored document nested too deep (written before the service refused such rows) reads as empty.
    json row = engine::JsonFile::Parse(doc).value_or(json::object());
    // A document can be valid JSON and still be an array or a number; setting a named cell on that
    // would throw.
    if (!row.is_object())
        row = json::object();
    row["inDate"] = {{"S", inDate}};
    row["updatedAt"] = {{"S", updatedAt}};
    row["owner_inDate"] = {{"S", owner}};
    row["writeId"] = {{"S", writeId}};
    return row;
}

bool IsServiceColumn(const std::string& name) {
    return name == "inDate" || name == "updatedAt" || name == "owner_inDate";
}

// Erasing a name that is absent does nothing, but erasing from a value that is not an object
// throws, so Insert needs an object.
json WithoutServiceColumns(json row) {
    row.erase("inDate");
    row.erase("updatedAt");
    row.erase("owner_inDate");
    row.erase("writeId");
    return row;
}

}  // namespace

// An existing table is left as it is by CREATE TABLE IF NOT EXISTS, so the write_id column is
// checked for separately. The default '' is required there, since SQLite refuses to add a NOT NULL
// column without one. The first index serves the lookups by owner and table, the second lets the
// account cascade find its rows without a full scan.
RowStore::RowStore(SqliteDatabase& db) : db_(db) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS player_rows(
            in_date TEXT PRIMARY KEY,
            table_name TEXT NOT NULL,
            owner_in_date TEXT NOT NULL,
            gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
            updated_at TEXT NOT NULL,
            doc TEXT NOT NULL,
            write_id TEXT NOT NULL DEFAULT '');
        CREATE INDEX IF NOT EXISTS player_rows_owner ON player_rows(owner_in_date, table_name);
        CREATE INDEX IF NOT EXISTS player_rows_gamer ON player_rows(gamer_id);)sql");
    // Databases made before rows carried write ids gain the column; their rows answer "".
    if (!db_.HasColumn("player_rows", "write_id"))
        db_.Execute("ALTER TABLE player_rows ADD COLUMN write_id TEXT NOT NULL DEFAULT '';");
}

// The inDate alone is the primary key, so it must be unique across all tables and owners; a
// duplicate breaks the constraint and does not replace the row.
void RowStore::Insert(const std::string& table, const std::string& rowInDate, const std::string& ownerInDate,
                      const std::string& gamerId, json typedRow, const std::string& updatedAt,
                      const std::string& writeId) {
    db_.Prepare(
           "INSERT INTO player_rows(in_date, table_name, owner_in_date, gamer_id, updated_at, doc, write_id) "
           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7);")
        .Bind(1, rowInDate)
        .Bind(2, table)
        .Bind(3, ownerInDate)
        .Bind(4, gamerId)
        .Bind(5, updatedAt)
        .Bind(6, WithoutServiceColumns(std::move(typedRow)).dump())
        .Bind(7, writeId)
        .Run();
}

// Reads the document, changes it in memory and writes it back whole, so without the caller's write
// transaction another write in between could be lost. Cells are replaced, not merged inside: {"a":
// {"S": "1"}, "b": {"S": "2"}} updated with {"b": {"S": "3"}} keeps a and holds "3" in b. No
// column can be removed this way.
bool RowStore::Update(const std::string& table, const std::string& rowInDate, const std::string& ownerInDate,
                      json typedColumns, const std::string& updatedAt, const std::string& writeId) {
    auto read = db_.Prepare(
        "SELECT doc FROM player_rows WHERE in_date = ?1 AND table_name = ?2 AND owner_in_date = ?3;");
    read.Bind(1, rowInDate).Bind(2, table).Bind(3, ownerInDate);
    // This is where table and owner are checked; nothing is written when they do not match.
    if (!read.Step())
        return false;
    json doc = engine::JsonFile::Parse(read.Text(0)).value_or(json::object());
    if (!doc.is_object())
        doc = json::object();
    // The stored document never holds the service's own columns, and none is taken from the caller.
    for (auto it = typedColumns.begin(); it != typedColumns.end(); ++it) {
        if (!IsServiceColumn(it.key()))
            doc[it.key()] = std::move(it.value());
    }
    // The inDate is enough here, because it is unique and the read above has matched the owner.
    // With no columns given, the update time and write id still change.
    db_.Prepare("UPDATE player_rows SET doc = ?2, updated_at = ?3, write_id = ?4 WHERE in_date = ?1;")
        .Bind(1, rowInDate)
        .Bind(2, doc.dump())
        .Bind(3, updatedAt)
        .Bind(4, writeId)
        .Run();
    return true;
}

bool RowStore::Delete(const std::string& table, const std::string& rowInDate,
                      const std::string& ownerInDate) {
    db_.Prepare("DELETE FROM player_rows WHERE in_date = ?1 AND table_name = ?2 AND owner_in_date = ?3;")
        .Bind(1, rowInDate)
        .Bind(2, table)
        .Bind(3, ownerInDate)
        .Run();
    // Counts the rows of the DELETE just run: 0 when the inDate, table or owner does not match.
    return db_.Changes() > 0;
}

// Newest means the greatest inDate compared as text, whatever was updated since. In SQLite a limit
// of 0 gives no rows and a negative one lifts the limit.
json RowStore::List(const std::string& table, const std::string& ownerInDate, int limit) {
    auto query = db_.Prepare(
        "SELECT in_date, updated_at, doc, write_id FROM player_rows WHERE table_name = ?1 AND owner_in_date "
        "= ?2 "
        "ORDER BY in_date DESC LIMIT ?3;");
    query.Bind(1, table).Bind(2, ownerInDate).Bind(3, limit);
    json rows = json::array();
    while (query.Step()) {
        // The document is the third selected column but the first argument. The owner is not
        // selected, as the WHERE clause has already fixed it.
        rows.push_back(
            WithServiceColumns(query.Text(2), query.Text(0), query.Text(1), ownerInDate, query.Text(3)));
    }
    return rows;
}

// Unlike List, this sorts by update time, also compared as text: an older row updated last comes
// first. Equal times fall back to the greater inDate, so the choice is stable.
std::optional<json> RowStore::Latest(const std::string& table, const std::string& ownerInDate) {
    auto query = db_.Prepare(
        "SELECT in_date, updated_at, doc, write_id FROM player_rows WHERE table_name = ?1 AND owner_in_date "
        "= ?2 "
        "ORDER BY updated_at DESC, in_date DESC LIMIT 1;");
    query.Bind(1, table).Bind(2, ownerInDate);
    if (!query.Step())
        return std::nullopt;
    return WithServiceColumns(query.Text(2), query.Text(0), query.Text(1), ownerInDate, query.Text(3));
}

}  // namespace service
