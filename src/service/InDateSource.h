// Unique, ever-increasing ISO UTC time texts with milliseconds: the ids ("inDate") of accounts, rows
// and mail, and the "updatedAt" of rows. The last one handed out is kept in the database, so ids stay
// unique across restarts and across connections to the same file.
#pragma once

#include "service/SqliteDatabase.h"

#include <cstdint>
#include <functional>
#include <string>

namespace service {

using Clock = std::function<std::int64_t()>;  // milliseconds since 1970, UTC

class InDateSource {
public:
    InDateSource(SqliteDatabase& db, Clock clock);
    // Must run inside a write transaction.
    std::string Next();
    std::int64_t NowMs() const { return clock_(); }

private:
    SqliteDatabase& db_;
    Clock clock_;
};

}  // namespace service
