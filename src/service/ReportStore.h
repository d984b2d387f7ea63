// Reports players file about other players (or themselves): kept for the operator, never readable by
// a player.
#pragma once

#include "service/SqliteDatabase.h"

#include <string>
#include <vector>

namespace service {

struct StoredReport {
    std::string reporter;          // the reporter's inDate
    std::string reportedInDate;    // the reported account's inDate
    std::string reportedNickname;  // its nickname when reported
    std::string reason;
    std::string log;
    std::string filedAt;
};

class ReportStore {
public:
    explicit ReportStore(SqliteDatabase& db);

    // Runs inside the caller's write transaction.
    void Add(const StoredReport& report);
    // Every report, oldest first (for the operator).
    std::vector<StoredReport> All();

private:
    SqliteDatabase& db_;
};

}  // namespace service
