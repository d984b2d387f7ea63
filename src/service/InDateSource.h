// Unique, ever-increasing ISO UTC time texts with milliseconds: the ids ("inDate") of accounts, rows
// and mail, and the "updatedAt" of rows. The last one handed out is kept in memory and written to the
// database once, as the last write of the transaction that handed it out, so ids stay unique across
// restarts and across connections to the same file.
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
    // The last value stored (read once per transaction: another connection may have moved it on).
    std::int64_t Stored();
    void WriteLast();

    SqliteDatabase& db_;
    Clock clock_;
    std::int64_t last_ = 0;  // the last value handed out or read
    bool readThisTransaction_ = false;
    bool unwritten_ = false;  // handed out in this transaction and not yet stored
};

}  // namespace service
