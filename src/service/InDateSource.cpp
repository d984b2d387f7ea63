// inDate source.
#include "service/InDateSource.h"

#include "service/IsoTime.h"

#include <algorithm>
#include <string>

namespace service {

InDateSource::InDateSource(SqliteDatabase& db, Clock clock) : db_(db), clock_(std::move(clock)) {
    db_.Execute("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
}

std::string InDateSource::Next() {
    std::int64_t last = 0;
    {
        auto read = db_.Prepare("SELECT value FROM meta WHERE key = 'last_in_date_ms';");
        if (read.Step())
            last = std::stoll(read.Text(0));
    }
    std::int64_t next = std::max(clock_(), last + 1);
    db_.Prepare(
           "INSERT INTO meta(key, value) VALUES('last_in_date_ms', ?1) "
           "ON CONFLICT(key) DO UPDATE SET value = excluded.value;")
        .Bind(1, std::to_string(next))
        .Run();
    return IsoTime::Format(next);
}

}  // namespace service
