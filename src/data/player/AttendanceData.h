// The daily attendance cycle: one claim per day moves the player to the next attendance day at the next
// day's upkeep, back to the first after the last; a day without a claim keeps the same attendance day.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/player/UserData.h"

// One day of an attendance list (daily attendance and the newbie event).
struct AttendanceListData {
    enum class Type { Fast = 0, Today = 1, Future = 2 };
    int idx = 0;
    int date = 0;
    std::vector<CostItem::Data> rewardDatas;
    bool isReceived = false;
    Type dateType = Type::Fast;
};

class AttendanceData : public ColumnUserData<AttendanceData> {
public:
    static constexpr const char* kTableName = "AttendanceData";

    std::string lastAttendanceDate;  // day of the last claim, "yyyy-MM-dd"
    int date = 0;                    // the current attendance day
    int continueCount = 0;           // stored, never changed
    bool received = false;           // the current day was claimed
    int total = 0;                   // attendance days reached, from 1

    static const TableColumns<AttendanceData>& Columns();

    UserData& Create(const std::string& name) override;
    // At a new day after a claim: the next attendance day (wrapping), and the popup in the lobby.
    void UpdateData() override;
    // Claims the current day once: popup, mission report, credit, analytics, save.
    void RewardDate();
    std::vector<AttendanceListData> GetAttendanceDatas() const;
};
