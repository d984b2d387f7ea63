// The row shapes of the service's social answers, built in one place so the embedded service and the
// scripted answers of tests cannot drift apart: friend and request rows, received friend messages,
// chat channels and random-search tables and users.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace service {

struct FriendMessageRow {
    std::string receiver;  // the receiver's inDate
    std::string sender;    // the sender's inDate
    std::string content;
    std::string inDate;  // the message's own id
    std::string senderNickname;
    bool isRead = false;
    std::string receiverNickname;
    bool isReceiverDelete = false;
    bool isSenderDelete = false;
};

class SocialRows {
public:
    // A friend, received-request or sent-request row: every member a typed text {"S"}.
    static nlohmann::json Friend(const std::string& inDate, const std::string& nickname,
                                 const std::string& lastLogin, const std::string& createdAt);
    // A received friend message, typed (texts {"S"}, flags {"BOOL"}).
    static nlohmann::json Message(const FriendMessageRow& message);
    // A chat channel of the group channel list, plain values.
    static nlohmann::json Channel(const std::string& serverAddress, const std::string& alias,
                                  const std::string& inDate, std::uint16_t serverPort, int joinedUserCount);
    // A random-search table, plain values.
    static nlohmann::json RandomTable(const std::string& title, const std::string& uuid, int randomType);
    // A drawn player of a random-search query, plain values.
    static nlohmann::json RandomUser(const std::string& gamerInDate);
    // The answer of a list query: {"rows": rows}.
    static nlohmann::json List(nlohmann::json rows);
};

}  // namespace service
