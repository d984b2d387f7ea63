// Accounts in their withdrawal grace: when the grace ends (the account is purged then, unless a
// sign-in cancels the withdrawal first). A row goes with its account.
#pragma once

#include "service/SqliteDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace service {

class WithdrawalStore {
public:
    static constexpr std::int64_t kGraceMs = 604800LL * 1000;

    explicit WithdrawalStore(SqliteDatabase& db);

    // Writes below run inside the caller's write transaction.
    void Mark(const std::string& gamerId, std::int64_t untilMs);
    // True when the account was in its grace.
    bool Clear(const std::string& gamerId);

    std::optional<std::int64_t> Until(const std::string& gamerId);
    // The accounts whose grace has ended by nowMs.
    std::vector<std::string> Ended(std::int64_t nowMs);

private:
    SqliteDatabase& db_;
};

}  // namespace service
