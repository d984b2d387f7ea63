// Social answer rows.
#include "service/SocialRows.h"

namespace service {

using nlohmann::json;

namespace {

// Turns plain arguments into the JSON rows of social answers, in two styles. Friend and message
// rows wrap each member in a typed cell, so a nickname "Ann" becomes {"nickname": {"S": "Ann"}},
// while channel, random-table and random-user rows carry plain values. The builders hold no state
// and look nothing up, so the caller brings each value ready and passes the finished rows to List.
json S(const std::string& text) {
    return {{"S", text}};
}

json Bool(bool on) {
    return {{"BOOL", on}};
}

}  // namespace

json SocialRows::Friend(const std::string& inDate, const std::string& nickname, const std::string& lastLogin,
                        const std::string& createdAt) {
    return {{"inDate", S(inDate)},
            {"nickname", S(nickname)},
            {"lastLogin", S(lastLogin)},
            {"createdAt", S(createdAt)}};
}

json SocialRows::Message(const FriendMessageRow& m) {
    return {{"receiver", S(m.receiver)},
            {"sender", S(m.sender)},
            {"content", S(m.content)},
            {"inDate", S(m.inDate)},
            {"senderNickname", S(m.senderNickname)},
            {"isRead", Bool(m.isRead)},
            {"receiverNickname", S(m.receiverNickname)},
            {"isReceiverDelete", Bool(m.isReceiverDelete)},
            {"isSenderDelete", Bool(m.isSenderDelete)}};
}

json SocialRows::Channel(const std::string& serverAddress, const std::string& alias,
                         const std::string& inDate, std::uint16_t serverPort, int joinedUserCount) {
    // Numbers stay JSON numbers here: port 9000 is written as 9000, without a typed cell around
    // it.
    return {{"serverAddress", serverAddress},
            {"alias", alias},
            {"inDate", inDate},
            {"serverPort", serverPort},
            {"joinedUserCount", joinedUserCount}};
}

json SocialRows::RandomTable(const std::string& title, const std::string& uuid, int randomType) {
    return {{"title", title}, {"uuid", uuid}, {"randomType", randomType}};
}

json SocialRows::RandomUser(const std::string& gamerInDate) {
    return {{"gamerInDate", gamerInDate}};
}

json SocialRows::List(json rows) {
    // Anything but an array, such as a default-constructed null, becomes {"rows": []}.
    return {{"rows", rows.is_array() ? std::move(rows) : json::array()}};
}

}  // namespace service
