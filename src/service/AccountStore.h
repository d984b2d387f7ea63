// Accounts of the embedded service: their sign-in identities (custom id with a salted password hash,
// guest identity with a hashed secret, federated id), nickname and push token.
#pragma once

#include "service/SqliteDatabase.h"

#include <optional>
#include <string>

namespace service {

struct Account {
    std::string gamerId;
    std::string inDate;  // the owner inDate of the account's rows
    std::string subscriptionType;
    std::optional<std::string> customId;
    std::optional<std::string> guestId;
    std::optional<std::string> federationId;
    std::optional<std::string> nickname;
    std::optional<std::string> pushToken;
    std::string lastLogin;
};

class AccountStore {
public:
    enum class Key { GamerId, InDate, CustomId, GuestId, FederationId, Nickname };

    // Passwords are kept as PBKDF2 hashes of that many iterations.
    AccountStore(SqliteDatabase& db, int passwordIterations);

    std::optional<Account> Find(Key key, const std::string& value);

    // Writes below run inside the caller's write transaction.
    Account Create(const std::string& inDate, const std::string& subscriptionType, const std::string& now);
    void SetPassword(const std::string& gamerId, const std::string& customId, const std::string& password);
    bool CheckPassword(const std::string& gamerId, const std::string& password);
    void SetGuestSecret(const std::string& gamerId, const std::string& guestId, const std::string& secret);
    bool CheckGuestSecret(const std::string& gamerId, const std::string& secret);
    void SetFederation(const std::string& gamerId, const std::string& federationId);
    void SetNickname(const std::string& gamerId, const std::string& nickname);
    void SetPushToken(const std::string& gamerId, const std::optional<std::string>& token);
    void TouchLogin(const std::string& gamerId, const std::string& now);
    // Deletes the account with its sessions, rows and mail receipts.
    void Delete(const std::string& gamerId);

private:
    SqliteDatabase& db_;
    int passwordIterations_;
};

}  // namespace service
