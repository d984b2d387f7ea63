// The day's record of friend gifts and requests that the friends layer limits: who received a gift
// today (stored) and how many requests and gifts were sent today (in memory only, 0 after a load).
#pragma once

#include <string>
#include <vector>

#include "data/player/UserData.h"

class FriendsData : public ColumnUserData<FriendsData> {
public:
    static constexpr const char* kTableName = "FriendsData";

    std::string lastDate;           // the day the record belongs to, "yyyy-MM-dd"
    std::vector<std::string> sent;  // backend row ids of today's gift receivers

    static const TableColumns<FriendsData>& Columns();

    UserData& Create(const std::string& name) override;
    // Starts a new day's record when a day has begun since lastDate (saves then).
    void CheckDate();
    bool IsSent(const std::string& inDate);
    void Send(const std::string& inDate);
    void CountRequest(int count);
    void CountSendGift(int count);
    int GetRequestCount();
    int GetSendGiftCount();

private:
    int requestCount_ = 0;
    int sendGiftCount_ = 0;
};
