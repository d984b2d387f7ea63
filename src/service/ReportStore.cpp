// Report store.
#include "service/ReportStore.h"

namespace service {

// Stores player reports in one SQLite table and reads them back in filing order. The constructor
// must run first, as it makes the table if there is none; Add then appends rows and All reads the
// whole table into memory.
ReportStore::ReportStore(SqliteDatabase& db) : db_(db) {
    // No reference to the accounts: a report outlives the accounts it names.
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS reports(
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            reporter TEXT NOT NULL,
            reported_in_date TEXT NOT NULL,
            reported_nickname TEXT NOT NULL,
            reason TEXT NOT NULL,
            log TEXT NOT NULL,
            filed_at TEXT NOT NULL);)sql");
}

void ReportStore::Add(const StoredReport& report) {
    db_.Prepare(
           "INSERT INTO reports(reporter, reported_in_date, reported_nickname, reason, log, filed_at) "
           "VALUES(?1, ?2, ?3, ?4, ?5, ?6);")
        .Bind(1, report.reporter)
        .Bind(2, report.reportedInDate)
        .Bind(3, report.reportedNickname)
        .Bind(4, report.reason)
        .Bind(5, report.log)
        .Bind(6, report.filedAt)
        .Run();
}

// Sorts by id, which AUTOINCREMENT makes grow with each insert, so the order does not depend on
// the filed_at text.
std::vector<StoredReport> ReportStore::All() {
    auto query = db_.Prepare(
        "SELECT reporter, reported_in_date, reported_nickname, reason, log, filed_at FROM reports ORDER BY "
        "id;");
    std::vector<StoredReport> list;
    while (query.Step()) {
        // Fields are filled by position: the SELECT's column order must match the member order of
        // StoredReport. Text counts columns from 0, while Bind counts from 1.
        list.push_back(
            {query.Text(0), query.Text(1), query.Text(2), query.Text(3), query.Text(4), query.Text(5)});
    }
    return list;
}

}  // namespace service
