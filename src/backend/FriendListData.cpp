// Reading the friend and friend-message rows of the service's answers.
#include "backend/FriendListData.h"

namespace {

using nlohmann::json;

// The "rows" array of an answer's raw JSON text; empty when the text is not such an object.
json RowsOf(const std::string& returnValue) {
    // Turns the service's answer texts into friend and message records. Both Parse functions get
    // their rows from RowsOf and pass them one at a time to FromRow, which picks members by name.
    // Parsing is told not to throw, so broken text becomes a discarded value that fails the object
    // test and ends as an empty table.
    const json answer = json::parse(returnValue, nullptr, false);
    if (!answer.is_object())
        return json::array();
    auto rows = answer.find("rows");
    // The array is returned as a copy because answer is destroyed on return. A "rows" member that
    // is not an array counts as no rows.
    return rows != answer.end() && rows->is_array() ? *rows : json::array();
}

}  // namespace

FriendListData FriendListData::FromRow(const json& row) {
    FriendListData data;
    data.inDate = BackendCustom::Data::Member(row, "inDate");
    data.nickname = BackendCustom::Data::Member(row, "nickname");
    data.lastLogin = BackendCustom::Data::Member(row, "lastLogin");
    data.createdAt = BackendCustom::Data::Member(row, "createdAt");
    return data;
}

std::string FriendListData::ToString() const {
    return "inDate : " + inDate.S + " | nickname : " + nickname.S + " | lastLogin : " + lastLogin.S +
           " | createdAt : " + createdAt.S + " | category : " + EnumNames::ToString(category) +
           " | isConnect : " + (isConnect ? "True" : "False");
}

FriendListTable FriendListTable::Parse(const std::string& returnValue) {
    FriendListTable table;
    for (const json& row : RowsOf(returnValue))
        table.rows.push_back(std::make_shared<FriendListData>(FriendListData::FromRow(row)));
    return table;
}

void FriendListTable::SetCategory(FriendListCategory category) {
    for (auto& row : rows)
        row->category = category;
}

FriendMessageListData FriendMessageListData::FromRow(const json& row) {
    FriendMessageListData data;
    data.receiver = BackendCustom::Data::Member(row, "receiver");
    data.sender = BackendCustom::Data::Member(row, "sender");
    data.content = BackendCustom::Data::Member(row, "content");
    data.inDate = BackendCustom::Data::Member(row, "inDate");
    data.senderNickname = BackendCustom::Data::Member(row, "senderNickname");
    data.isRead = BackendCustom::Data::Member(row, "isRead");
    data.receiverNickname = BackendCustom::Data::Member(row, "receiverNickname");
    data.isReceiverDelete = BackendCustom::Data::Member(row, "isReceiverDelete");
    data.isSenderDelete = BackendCustom::Data::Member(row, "isSenderDelete");
    return data;
}

FriendMessageListTable FriendMessageListTable::Parse(const std::string& returnValue) {
    FriendMessageListTable table;
    // Message rows are stored by value, unlike friend rows: a copy of the table has records of its
    // own.
    for (const json& row : RowsOf(returnValue))
        table.rows.push_back(FriendMessageListData::FromRow(row));
    return table;
}
