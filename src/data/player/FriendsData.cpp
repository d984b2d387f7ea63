// The friends day record: the lazy day reset, gift receivers and the in-memory counters.
#include "data/player/FriendsData.h"

#include <algorithm>

#include "base/DateExtensions.h"
#include "data/player/PlayerClock.h"

const TableColumns<FriendsData>& FriendsData::Columns() {
    // The two counters are not among the columns; only the day and the gift receivers are.
    static const TableColumns<FriendsData> columns{
        {"lastDate", &FriendsData::lastDate},
        {"sent", &FriendsData::sent},
    };
    return columns;
}

UserData& FriendsData::Create(const std::string& name) {
    UserData::Create(name);
    lastDate = DateExtensions::ToDate(PlayerClock::Now());
    sent.clear();
    return *this;
}

void FriendsData::CheckDate() {
    const engine::DateTime now = PlayerClock::Now();
    // An empty date counts as a new day, so a record without one is reset on first use.
    if (!lastDate.empty() && !DateExtensions::IsFutureDate(lastDate, now))
        return;
    lastDate = DateExtensions::ToDate(now);
    sent.clear();
    requestCount_ = 0;
    sendGiftCount_ = 0;
    SaveData(false, true);
}

bool FriendsData::IsSent(const std::string& inDate) {
    // Even this query can start a new day, which clears the list and saves, so it can't be const.
    CheckDate();
    return std::find(sent.begin(), sent.end(), inDate) != sent.end();
}

void FriendsData::Send(const std::string& inDate) {
    // The day check must come before the push: done later, the reset would wipe the receiver just
    // added. The list itself is not searched, so sending twice to one receiver stores two entries.
    CheckDate();
    sent.push_back(inDate);
    SaveData(false, true);
}

void FriendsData::CountRequest(int count) {
    CheckDate();
    requestCount_ += count;
    SaveData(false, true);
}

void FriendsData::CountSendGift(int count) {
    CheckDate();
    sendGiftCount_ += count;
    SaveData(false, true);
}

int FriendsData::GetRequestCount() {
    CheckDate();
    return requestCount_;
}

int FriendsData::GetSendGiftCount() {
    CheckDate();
    return sendGiftCount_;
}
