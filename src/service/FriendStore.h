// Friendships and friend requests between accounts, by the accounts' inDates. A friendship is kept as
// two rows, one per side, so each player's list is one indexed read; a request is one row from sender
// to receiver. Rows answer in the service's friend-row shape, with the other player's current nickname
// and last sign-in.
#pragma once

#include "service/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace service {

class FriendStore {
public:
    explicit FriendStore(SqliteDatabase& db);

    bool AreFriends(const std::string& a, const std::string& b);
    int FriendCount(const std::string& owner);
    bool HasRequest(const std::string& sender, const std::string& receiver);
    int ReceivedCount(const std::string& receiver);
    // The inDates of the owner's friends.
    std::vector<std::string> Friends(const std::string& owner);

    // Friend rows, newest first: the owner's friends, the requests it received, the requests it sent.
    nlohmann::json FriendRows(const std::string& owner);
    nlohmann::json ReceivedRows(const std::string& owner);
    nlohmann::json SentRows(const std::string& owner);

    // Writes below run inside the caller's write transaction.
    void AddRequest(const std::string& sender, const std::string& receiver, const std::string& createdAt);
    bool DeleteRequest(const std::string& sender, const std::string& receiver);
    void MakeFriends(const std::string& a, const std::string& b, const std::string& createdAt);
    bool Unfriend(const std::string& a, const std::string& b);
    // Every friendship and request the account is part of.
    void DeleteAccount(const std::string& inDate);

private:
    // The friend rows of one table: the other player named by otherColumn, the owner by ownerColumn.
    nlohmann::json Rows(const char* table, const char* otherColumn, const char* ownerColumn,
                        const std::string& owner);
    int Count(const char* sql, const std::string& inDate);

    SqliteDatabase& db_;
};

}  // namespace service
