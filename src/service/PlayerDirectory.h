// How players find each other: by nickname and by random search, both leaving out accounts in their
// withdrawal grace (hidden here by the withdrawal, shown again when it is cancelled).
#pragma once

#include "service/AccountSet.h"
#include "service/SqliteDatabase.h"

#include <random>
#include <string>
#include <vector>

namespace service {

class PlayerDirectory {
public:
    static constexpr int kRecentPool = 100;

    explicit PlayerDirectory(SqliteDatabase& db);

    bool IsHidden(const std::string& inDate) { return hidden_.Contains(inDate); }
    // Writes below run inside the caller's write transaction.
    void SetHidden(const std::string& inDate, bool hidden) { hidden_.Set(inDate, hidden); }
    void DeleteAccount(const std::string& inDate) { hidden_.Remove(inDate); }

    // Up to count players drawn at random from the 100 most recently signed in that have a nickname
    // and are not the caller, hidden, the caller's friends or in a pending request with the caller.
    std::vector<std::string> DrawRandom(const std::string& caller, int count);

private:
    SqliteDatabase& db_;
    AccountSet hidden_;
    std::mt19937_64 random_;
};

}  // namespace service
