// Session store.
#include "service/SessionStore.h"

#include "service/Crypto.h"

namespace service {

// Issues pairs of random tokens and tells whether a presented token is valid, expired, superseded
// or unknown. Only hashes are stored, so each token is hashed before it is looked up. Open
// replaces an account's sessions with one new row and moves the access hashes still running to
// superseded_access, which ByAccess asks when sessions has no match. The caller passes the current
// time in milliseconds, and expiry times are compared with it.
SessionStore::SessionStore(SqliteDatabase& db, std::int64_t accessLifetimeMs, std::int64_t refreshLifetimeMs)
    : db_(db), accessLifetimeMs_(accessLifetimeMs), refreshLifetimeMs_(refreshLifetimeMs) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS sessions(
            access_hash TEXT PRIMARY KEY,
            refresh_hash TEXT NOT NULL UNIQUE,
            gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
            access_expires INTEGER NOT NULL,
            refresh_expires INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS sessions_gamer ON sessions(gamer_id);
        CREATE TABLE IF NOT EXISTS superseded_access(
            access_hash TEXT PRIMARY KEY,
            expires INTEGER NOT NULL);)sql");
    DropMarkedSessions();
}

void SessionStore::DropMarkedSessions() {
    // Once the column has been dropped, later starts return here.
    if (!db_.HasColumn("sessions", "superseded"))
        return;
    // The order matters: the marked rows' hashes are copied before the rows go, and the column is
    // dropped last because both earlier statements read it.
    db_.Execute(R"sql(
        INSERT OR REPLACE INTO superseded_access(access_hash, expires)
            SELECT access_hash, access_expires FROM sessions WHERE superseded != 0;
        DELETE FROM sessions WHERE superseded != 0;
        ALTER TABLE sessions DROP COLUMN superseded;)sql");
}

SessionTokens SessionStore::Open(const std::string& gamerId, std::int64_t nowMs) {
    // Clears expired rows of every account, not just this one. A refresh token cleared here
    // answers Unknown afterwards instead of Expired.
    db_.Prepare("DELETE FROM sessions WHERE refresh_expires <= ?1;").Bind(1, nowMs).Run();
    db_.Prepare("DELETE FROM superseded_access WHERE expires <= ?1;").Bind(1, nowMs).Run();
    // Must come before the insert, since it deletes all of the account's sessions and would take
    // the new one too.
    Supersede(gamerId, nowMs);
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

void SessionStore::Supersede(const std::string& gamerId, std::int64_t nowMs) {
    // Access tokens already expired are left out, as WasSuperseded would not match them. The copy
    // has to precede CloseAll, which deletes its source rows.
    db_.Prepare(
           "INSERT OR REPLACE INTO superseded_access(access_hash, expires) "
           "SELECT access_hash, access_expires FROM sessions WHERE gamer_id = ?1 AND access_expires > ?2;")
        .Bind(1, gamerId)
        .Bind(2, nowMs)
        .Run();
    CloseAll(gamerId);
}

std::optional<std::string> SessionStore::Refresh(const std::string& refreshToken, std::int64_t nowMs,
                                                 Lookup& lookup) {
    // The lookup goes back to the caller even on failure, so it can tell an expired token from an
    // unknown one.
    lookup = ByRefresh(refreshToken, nowMs);
    if (lookup.state != State::Valid)
        return std::nullopt;
    std::string access = Crypto::RandomToken();
    // The old access hash is overwritten without a superseded mark, so that token is unknown at
    // once. The refresh expiry stays, so refreshing does not prolong the session beyond it.
    db_.Prepare("UPDATE sessions SET access_hash = ?2, access_expires = ?3 WHERE refresh_hash = ?1;")
        .Bind(1, Crypto::HashHex(refreshToken))
        .Bind(2, Crypto::HashHex(access))
        .Bind(3, nowMs + accessLifetimeMs_)
        .Run();
    return access;
}

void SessionStore::Close(const std::string& accessToken) {
    // The row holds both hashes, so the refresh token ends with the access token. A token without
    // a session changes nothing.
    db_.Prepare("DELETE FROM sessions WHERE access_hash = ?1;").Bind(1, Crypto::HashHex(accessToken)).Run();
}

void SessionStore::CloseAll(const std::string& gamerId) {
    db_.Prepare("DELETE FROM sessions WHERE gamer_id = ?1;").Bind(1, gamerId).Run();
}

SessionStore::Lookup SessionStore::ByAccess(const std::string& accessToken, std::int64_t nowMs) {
    const std::string hash = Crypto::HashHex(accessToken);
    Lookup lookup =
        Read("SELECT gamer_id, access_expires FROM sessions WHERE access_hash = ?1;", hash, nowMs);
    // A superseded answer carries no gamerId, because that table keeps only the hash and its
    // expiry.
    if (lookup.state == State::Unknown && WasSuperseded(hash, nowMs))
        lookup.state = State::Superseded;
    return lookup;
}

SessionStore::Lookup SessionStore::ByRefresh(const std::string& refreshToken, std::int64_t nowMs) {
    return Read("SELECT gamer_id, refresh_expires FROM sessions WHERE refresh_hash = ?1;",
                Crypto::HashHex(refreshToken), nowMs);
}

SessionStore::Lookup SessionStore::Read(const char* sql, const std::string& tokenHash, std::int64_t nowMs) {
    auto query = db_.Prepare(sql);
    query.Bind(1, tokenHash);
    if (!query.Step())
        return {};
    Lookup lookup;
    lookup.gamerId = query.Text(0);
    // A token expires at its exact time: issued at 1000 with a lifetime of 500, it is valid at
    // 1499 and expired at 1500. Both callers' queries must select the gamer id first and the
    // expiry second.
    lookup.state = query.Int(1) <= nowMs ? State::Expired : State::Valid;
    return lookup;
}

bool SessionStore::WasSuperseded(const std::string& accessHash, std::int64_t nowMs) {
    // The time is tested here because old rows stay until the next Open clears them.
    auto query = db_.Prepare("SELECT 1 FROM superseded_access WHERE access_hash = ?1 AND expires > ?2;");
    query.Bind(1, accessHash).Bind(2, nowMs);
    return query.Step();
}

}  // namespace service
