// Account store.
#include "service/AccountStore.h"

#include "service/Crypto.h"

namespace service {
namespace {

// Keeps accounts in one SQLite table and reads them back by any of several unique keys. Create
// inserts a bare account, and the setters then attach a password, guest, federation, nickname or
// push token to the row by gamer_id. Find returns the public columns only; the password and guest
// hashes stay inside and are compared by the two Check methods. The select list below and the
// column numbers in Find depend on each other.
constexpr const char* kSelect =
    "SELECT gamer_id, in_date, subscription_type, custom_id, guest_id, federation_id, nickname, push_token, "
    "last_login FROM accounts WHERE ";

// Column names come from this fixed list only; the value is always bound.
const char* KeyColumn(AccountStore::Key key) {
    switch (key) {
        case AccountStore::Key::GamerId:
            return "gamer_id";
        case AccountStore::Key::InDate:
            return "in_date";
        case AccountStore::Key::CustomId:
            return "custom_id";
        case AccountStore::Key::GuestId:
            return "guest_id";
        case AccountStore::Key::FederationId:
            return "federation_id";
        case AccountStore::Key::Nickname:
            return "nickname";
    }
    // The named keys all return above; this only gives a value outside the enum a valid column.
    return "gamer_id";
}

// Stored as "<iterations>:<hex>", so a hash stays checkable when the iteration count changes.
std::string PasswordHash(const std::string& password, const std::string& salt, int iterations) {
    return std::to_string(iterations) + ":" + Crypto::Hex(Crypto::Pbkdf2(password, salt, iterations));
}

// Reads the count in front of the colon, so "100000:ab" gives 100000. At most seven digits are
// accepted, which keeps the sum within an int, and 0 stands for a text that can't be read.
int StoredIterations(const std::string& stored) {
    size_t colon = stored.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 7)
        return 0;
    int iterations = 0;
    for (size_t i = 0; i < colon; ++i) {
        if (stored[i] < '0' || stored[i] > '9')
            return 0;
        iterations = iterations * 10 + (stored[i] - '0');
    }
    return iterations;
}

}  // namespace

AccountStore::AccountStore(SqliteDatabase& db, int passwordIterations)
    : db_(db), passwordIterations_(passwordIterations) {
    // The sign-in columns and the nickname may be NULL, and SQLite lets a UNIQUE column hold many
    // NULLs, so accounts lacking one of them don't collide.
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS accounts(
            gamer_id TEXT PRIMARY KEY,
            in_date TEXT NOT NULL UNIQUE,
            subscription_type TEXT NOT NULL,
            custom_id TEXT UNIQUE,
            password_salt TEXT,
            password_hash TEXT,
            guest_id TEXT UNIQUE,
            guest_secret_hash TEXT,
            federation_id TEXT UNIQUE,
            nickname TEXT UNIQUE,
            push_token TEXT,
            last_login TEXT NOT NULL);)sql");
}

std::optional<Account> AccountStore::Find(Key key, const std::string& value) {
    auto query = db_.Prepare(std::string(kSelect) + KeyColumn(key) + " = ?1;");
    query.Bind(1, value);
    if (!query.Step())
        return std::nullopt;
    Account account;
    // The numbers follow the order of kSelect. A column added in the middle there shifts those
    // after it here.
    account.gamerId = query.Text(0);
    account.inDate = query.Text(1);
    account.subscriptionType = query.Text(2);
    account.customId = query.OptionalText(3);
    account.guestId = query.OptionalText(4);
    account.federationId = query.OptionalText(5);
    account.nickname = query.OptionalText(6);
    account.pushToken = query.OptionalText(7);
    account.lastLogin = query.Text(8);
    return account;
}

Account AccountStore::Create(const std::string& inDate, const std::string& subscriptionType,
                             const std::string& now) {
    Account account;
    account.gamerId = Crypto::RandomUuid();
    account.inDate = inDate;
    account.subscriptionType = subscriptionType;
    account.lastLogin = now;
    // Only the NOT NULL columns are filled; the rest start as NULL until a setter writes them. The
    // returned account is put together here and not read back.
    db_.Prepare(
           "INSERT INTO accounts(gamer_id, in_date, subscription_type, last_login) VALUES(?1, ?2, ?3, ?4);")
        .Bind(1, account.gamerId)
        .Bind(2, inDate)
        .Bind(3, subscriptionType)
        .Bind(4, now)
        .Run();
    return account;
}

void AccountStore::SetPassword(const std::string& gamerId, const std::string& customId,
                               const std::string& password) {
    // Sixteen random bytes become 32 hex characters. That text, not the raw bytes, goes into both
    // the hash and the column, so CheckPassword can use the column as it stands.
    std::string salt = Crypto::Hex(Crypto::RandomBytes(16));
    db_.Prepare(
           "UPDATE accounts SET custom_id = ?2, password_salt = ?3, password_hash = ?4 WHERE gamer_id = ?1;")
        .Bind(1, gamerId)
        .Bind(2, customId)
        .Bind(3, salt)
        .Bind(4, PasswordHash(password, salt, passwordIterations_))
        .Run();
}

bool AccountStore::CheckPassword(const std::string& gamerId, const std::string& password) {
    auto query = db_.Prepare("SELECT password_salt, password_hash FROM accounts WHERE gamer_id = ?1;");
    query.Bind(1, gamerId);
    // An unknown account and one without a password both give false.
    if (!query.Step() || query.IsNull(0) || query.IsNull(1))
        return false;
    std::string stored = query.Text(1);
    int iterations = StoredIterations(stored);
    if (iterations <= 0)
        return false;
    // Hashes with the stored count, not the current setting: a password saved at 1000 iterations
    // still matches after the setting moves to 2000. The count prefix is part of both compared
    // texts.
    return Crypto::ConstantTimeEquals(PasswordHash(password, query.Text(0), iterations), stored);
}

void AccountStore::SetGuestSecret(const std::string& gamerId, const std::string& guestId,
                                  const std::string& secret) {
    db_.Prepare("UPDATE accounts SET guest_id = ?2, guest_secret_hash = ?3 WHERE gamer_id = ?1;")
        .Bind(1, gamerId)
        .Bind(2, guestId)
        .Bind(3, Crypto::HashHex(secret))
        .Run();
}

bool AccountStore::CheckGuestSecret(const std::string& gamerId, const std::string& secret) {
    auto query = db_.Prepare("SELECT guest_secret_hash FROM accounts WHERE gamer_id = ?1;");
    query.Bind(1, gamerId);
    if (!query.Step() || query.IsNull(0))
        return false;
    return Crypto::ConstantTimeEquals(Crypto::HashHex(secret), query.Text(0));
}

void AccountStore::SetFederation(const std::string& gamerId, const std::string& federationId) {
    // Also changes the subscription type in the same statement, while custom and guest sign-in
    // columns keep their values.
    db_.Prepare(
           "UPDATE accounts SET federation_id = ?2, subscription_type = 'federation' WHERE gamer_id = ?1;")
        .Bind(1, gamerId)
        .Bind(2, federationId)
        .Run();
}

void AccountStore::SetNickname(const std::string& gamerId, const std::string& nickname) {
    // The UNIQUE column refuses a name another account holds. SQLite compares it by exact bytes,
    // so names that differ only in case count as different.
    db_.Prepare("UPDATE accounts SET nickname = ?2 WHERE gamer_id = ?1;")
        .Bind(1, gamerId)
        .Bind(2, nickname)
        .Run();
}

void AccountStore::SetPushToken(const std::string& gamerId, const std::optional<std::string>& token) {
    // Only ever compared, so only its hash is kept.
    const std::optional<std::string> hash = token ? std::optional(Crypto::HashHex(*token)) : std::nullopt;
    db_.Prepare("UPDATE accounts SET push_token = ?2 WHERE gamer_id = ?1;")
        .Bind(1, gamerId)
        .BindOptional(2, hash)
        .Run();
}

void AccountStore::TouchLogin(const std::string& gamerId, const std::string& now) {
    // An unknown gamer_id matches no row, which SQLite doesn't treat as an error; the other
    // updates here behave the same way.
    db_.Prepare("UPDATE accounts SET last_login = ?2 WHERE gamer_id = ?1;")
        .Bind(1, gamerId)
        .Bind(2, now)
        .Run();
}

void AccountStore::Delete(const std::string& gamerId) {
    // Tables made by AccountSet refer to this row with ON DELETE CASCADE, so their rows go too
    // when the connection enforces foreign keys.
    db_.Prepare("DELETE FROM accounts WHERE gamer_id = ?1;").Bind(1, gamerId).Run();
}

}  // namespace service
