// Sign-in sessions: an access token and a refresh token per sign-in, kept only as hashes. A newer
// sign-in of the same account deletes the older sessions; only the hash of each one's access token
// stays, until that token would have expired, so the device that held it hears "bad refreshToken"
// (signed in elsewhere) rather than an unknown token.
#pragma once

#include "service/SqliteDatabase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace service {

struct SessionTokens {
    std::string accessToken;
    std::string refreshToken;
};

class SessionStore {
public:
    enum class State { Valid, Unknown, Expired, Superseded };

    struct Lookup {
        State state = State::Unknown;
        std::string gamerId;
    };

    SessionStore(SqliteDatabase& db, std::int64_t accessLifetimeMs, std::int64_t refreshLifetimeMs);

    // Writes below run inside the caller's write transaction.
    // A new session for the account; every older session of it is deleted as superseded.
    SessionTokens Open(const std::string& gamerId, std::int64_t nowMs);
    // A new access token for a valid refresh token (the refresh token stays).
    std::optional<std::string> Refresh(const std::string& refreshToken, std::int64_t nowMs, Lookup& lookup);
    void Close(const std::string& accessToken);
    // Ends every session of the account.
    void CloseAll(const std::string& gamerId);

    // A superseded session's access token answers Superseded until it would have expired; its
    // refresh token is unknown at once.
    Lookup ByAccess(const std::string& accessToken, std::int64_t nowMs);
    Lookup ByRefresh(const std::string& refreshToken, std::int64_t nowMs);

private:
    // Databases made while superseded sessions were kept as marked rows lose those rows.
    void DropMarkedSessions();
    void Supersede(const std::string& gamerId, std::int64_t nowMs);
    Lookup Read(const char* sql, const std::string& tokenHash, std::int64_t nowMs);
    bool WasSuperseded(const std::string& accessHash, std::int64_t nowMs);

    SqliteDatabase& db_;
    std::int64_t accessLifetimeMs_;
    std::int64_t refreshLifetimeMs_;
};

}  // namespace service
