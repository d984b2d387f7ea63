// Session store.
#include "service/SessionStore.h"

#include "service/Crypto.h"

namespace service {

SessionStore::SessionStore(SqliteDatabase& db, std::int64_t accessLifetimeMs, std::int64_t refreshLifetimeMs)
    : db_(db), accessLifetimeMs_(accessLifetimeMs), refreshLifetimeMs_(refreshLifetimeMs) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS sessions(
            access_hash TEXT PRIMARY KEY,
            refresh_hash TEXT NOT NULL UNIQUE,
            gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
            access_expires INTEGER NOT NULL,
            refresh_expires INTEGER NOT NULL,
            superseded INTEGER NOT NULL DEFAULT 0);
        CREATE INDEX IF NOT EXISTS sessions_gamer ON sessions(gamer_id);)sql");
}

SessionTokens SessionStore::Open(const std::string& gamerId, std::int64_t nowMs) {
    db_.Prepare("DELETE FROM sessions WHERE refresh_expires <= ?1;").Bind(1, nowMs).Run();
    db_.Prepare("UPDATE sessions SET superseded = 1 WHERE gamer_id = ?1;").Bind(1, gamerId).Run();
    SessionTokens tokens{Crypto::RandomToken(), Crypto::RandomToken()};
    db_.Prepare(
           "INSERT INTO sessions(access_hash, refresh_hash, gamer_id, access_expires, refresh_expires) "
           "VALUES(?1, ?2, ?3, ?4, ?5);")
        .Bind(1, Crypto::HashHex(tokens.accessToken))
        .Bind(2, Crypto::HashHex(tokens.refreshToken))
        .Bind(3, gamerId)
        .Bind(4, nowMs + accessLifetimeMs_)
        .Bind(5, nowMs + refreshLifetimeMs_)
        .Run();
    return tokens;
}

std::optional<std::string> SessionStore::Refresh(const std::string& refreshToken, std::int64_t nowMs,
                                                 Lookup& lookup) {
    lookup = ByRefresh(refreshToken, nowMs);
    if (lookup.state != State::Valid)
        return std::nullopt;
    std::string access = Crypto::RandomToken();
    db_.Prepare("UPDATE sessions SET access_hash = ?2, access_expires = ?3 WHERE refresh_hash = ?1;")
        .Bind(1, Crypto::HashHex(refreshToken))
        .Bind(2, Crypto::HashHex(access))
        .Bind(3, nowMs + accessLifetimeMs_)
        .Run();
    return access;
}

void SessionStore::Close(const std::string& accessToken) {
    db_.Prepare("DELETE FROM sessions WHERE access_hash = ?1;").Bind(1, Crypto::HashHex(accessToken)).Run();
}

void SessionStore::CloseAll(const std::string& gamerId) {
    db_.Prepare("DELETE FROM sessions WHERE gamer_id = ?1;").Bind(1, gamerId).Run();
}

SessionStore::Lookup SessionStore::ByAccess(const std::string& accessToken, std::int64_t nowMs) {
    return Read("SELECT gamer_id, access_expires, superseded FROM sessions WHERE access_hash = ?1;",
                Crypto::HashHex(accessToken), nowMs);
}

SessionStore::Lookup SessionStore::ByRefresh(const std::string& refreshToken, std::int64_t nowMs) {
    return Read("SELECT gamer_id, refresh_expires, superseded FROM sessions WHERE refresh_hash = ?1;",
                Crypto::HashHex(refreshToken), nowMs);
}

SessionStore::Lookup SessionStore::Read(const char* sql, const std::string& tokenHash, std::int64_t nowMs) {
    auto query = db_.Prepare(sql);
    query.Bind(1, tokenHash);
    if (!query.Step())
        return {};
    Lookup lookup;
    lookup.gamerId = query.Text(0);
    if (query.Int(2) != 0) {
        lookup.state = State::Superseded;
    } else if (query.Int(1) <= nowMs) {
        lookup.state = State::Expired;
    } else {
        lookup.state = State::Valid;
    }
    return lookup;
}

}  // namespace service
