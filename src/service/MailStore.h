// Administrator mail: mails seeded from the content folder, open to every player between their
// reservation and expiration dates, each received at most once per player.
#pragma once

#include "service/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace service {

class MailStore {
public:
    explicit MailStore(SqliteDatabase& db);

    // Adds the mails of a seed list {"mails": [mail]} that are not stored yet (matched by "inDate");
    // a mail without an inDate is skipped with a warning. Runs inside the caller's write transaction.
    void Seed(const nlohmann::json& seed);

    // The mails the player can receive now, newest first.
    nlohmann::json Available(const std::string& gamerId, std::int64_t nowMs, int limit);
    // Marks one mail received and answers its items; nothing when it is not open to the player.
    std::optional<nlohmann::json> Receive(const std::string& mailInDate, const std::string& gamerId,
                                          std::int64_t nowMs, const std::string& now);

private:
    SqliteDatabase& db_;
};

}  // namespace service
