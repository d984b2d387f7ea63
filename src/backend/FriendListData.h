// Another player as the friend features see him, and one received friend message: the records the
// friend manager keeps and the friends popup's lists show (FriendList::Data is a FriendListData, and
// FriendMessageList::Data a FriendMessageListData), read from the service's typed rows.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/BackendCustom.h"
#include "base/EnumNames.h"

// Which list last named the player.
KESTRAVA_ENUM(FriendListCategory, None = 0, FriendList = 1, Received = 2, Request = 3, Recommend = 4,
              Search = 5)

struct FriendListData {
    BackendCustom::Data inDate;  // the other player's gamer inDate
    BackendCustom::Data nickname;
    BackendCustom::Data lastLogin;  // the service's text
    BackendCustom::Data createdAt;  // when the request or friendship was made, the service's text
    FriendListCategory category = FriendListCategory::None;
    bool isConnect = false;

    FriendListData() = default;
    explicit FriendListData(const std::string& gamerInDate) : inDate(gamerInDate) {}
    // Reads a row by member name; category and isConnect are never read.
    static FriendListData FromRow(const nlohmann::json& row);
    // One line for the debug log.
    std::string ToString() const;
};

// The rows of a friend-list answer {"rows": [...]}; a broken answer has none.
struct FriendListTable {
    std::vector<std::shared_ptr<FriendListData>> rows;

    static FriendListTable Parse(const std::string& returnValue);
    // Writes the category into every row.
    void SetCategory(FriendListCategory category);
};

struct FriendMessageListData {
    BackendCustom::Data receiver;
    BackendCustom::Data sender;  // the sender's inDate
    BackendCustom::Data content;
    BackendCustom::Data inDate;  // the message's own id
    BackendCustom::Data senderNickname;
    BackendCustom::Data isRead;
    BackendCustom::Data receiverNickname;
    BackendCustom::Data isReceiverDelete;
    BackendCustom::Data isSenderDelete;

    static FriendMessageListData FromRow(const nlohmann::json& row);
};

// The rows of a message-list answer {"rows": [...]}; a broken answer has none.
struct FriendMessageListTable {
    std::vector<FriendMessageListData> rows;

    static FriendMessageListTable Parse(const std::string& returnValue);
};
