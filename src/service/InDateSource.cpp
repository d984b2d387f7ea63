// inDate source.
#include "service/InDateSource.h"

#include "service/IsoTime.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace service {

// Issues time texts that double as unique ids, each at least one millisecond after the one before.
// Next raises the in-memory value once per transaction to the stored one, then advances it; the
// before-commit hook stores the final value once, however many were issued. The hooks capture this
// object, so it must stay alive while the database can still commit or roll back.
InDateSource::InDateSource(SqliteDatabase& db, Clock clock) : db_(db), clock_(std::move(clock)) {
    db_.Execute("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
    db_.AddBeforeCommit([this] { WriteLast(); });
    db_.AddAfterRollback([this] {
        readThisTransaction_ = false;
        unwritten_ = false;
    });
}

std::int64_t InDateSource::Stored() {
    auto read = db_.Prepare("SELECT value FROM meta WHERE key = 'last_in_date_ms';");
    return read.Step() ? std::stoll(read.Text(0)) : 0;
}

std::string InDateSource::Next() {
    // Read and stored under the write lock, so processes sharing the file never issue the same one.
    if (!db_.InTransaction())
        throw std::logic_error("an inDate is issued inside a write transaction only");
    if (!readThisTransaction_) {
        // Taking the larger value keeps ids rising when another connection has stored a later one,
        // and also after a rollback, which leaves last_ advanced and merely skips some values.
        last_ = std::max(last_, Stored());
        readThisTransaction_ = true;
    }
    // With the clock at 1000 and last_ at 1000 this gives 1001; a clock set back to 900 then gives
    // 1002.
    last_ = std::max(clock_(), last_ + 1);
    unwritten_ = true;
    return IsoTime::Format(last_);
}

void InDateSource::WriteLast() {
    readThisTransaction_ = false;
    // A transaction that issued nothing leaves the meta row untouched.
    if (!unwritten_)
        return;
    unwritten_ = false;
    db_.Prepare(
           "INSERT INTO meta(key, value) VALUES('last_in_date_ms', ?1) "
           "ON CONFLICT(key) DO UPDATE SET value = excluded.value;")
        .Bind(1, std::to_string(last_))
        .Run();
}

}  // namespace service
