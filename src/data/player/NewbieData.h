// The newbie event of a new player's first days: the event day counter, an attendance reward per day
// with a streak reward, missions assigned to event days and rewards for the number of missions claimed.
// Every mission progress report reaches it first; the lobby asks it whether the icon and its red dot
// show.
#pragma once

#include <string>
#include <vector>

#include "data/player/AttendanceData.h"
#include "data/player/CostItem.h"
#include "data/player/PlayerListRecords.h"
#include "data/player/UserData.h"
#include "data/tables/EconomyEnums.h"
#include "engine/DateTime.h"

struct NewbieMissionAccumListData {
    int id = 0;
    int idx = 0;
    int count = 0;  // missions to claim
    bool isComplete = false;
    bool isReceived = false;
    std::vector<CostItem::Data> rewards;
};

struct NewbieMissionDateListData {
    int date = 0;
    AttendanceListData::Type type = AttendanceListData::Type::Fast;
    bool alert = false;
};

class NewbieData : public ColumnUserData<NewbieData> {
public:
    static constexpr const char* kTableName = "NewbieData";

    std::string startDate;  // event day 1, "yyyy-MM-dd"
    std::vector<int> missionIds;
    std::vector<int> missionCounts;
    std::vector<bool> missionReceives;
    std::vector<int> missionAccumIds;
    std::vector<bool> missionAccumReceives;
    std::vector<bool> attendanceReceives;  // per NewbieAttendance row
    int continueCount = 0;                 // the current streak of consecutive claims
    std::string lastDate;                  // last upkeep or claim day
    int currentDate = 1;                   // the event day, from 1
    bool isContinueComplete = false;
    bool isContinueReceive = false;
    std::string finishDate;  // end of the event

    static const TableColumns<NewbieData>& Columns();

    UserData& Create(const std::string& name) override;
    // Table changes, the event day and the streak at a new day (not saved).
    void UpdateData() override;

    void UpdateMission(MissionType missionType, int missionId, int missionCount);
    std::vector<AttendanceListData> GetAttendanceData() const;
    // The missions of that day as mission rows (newbieInfo set); date <= 0: those of every day before the
    // current one.
    std::vector<MissionListData> GetMissionDatas(int date) const;
    std::vector<NewbieMissionDateListData> GetMissionDateDatas() const;
    std::vector<NewbieMissionAccumListData> GetMissionAccumDatas() const;
    bool IsAlertMission(int date) const;
    bool IsAlertAccumMission() const;
    bool IsAlertAttendance() const;
    bool IsAlertAttendanceContinue() const;
    bool IsAlert() const;
    void ReceiveMission(int id);
    void ReceiveAccumMission(int id);
    void ReceiveContinueReward();
    // Claims event day `date`; noAds: today's own claim, which may lengthen the streak.
    void ReceiveAttendance(int date, bool noAds);
    // True once the event is over or everything is claimed, and while the tutorial runs.
    bool IsClearAll() const;

private:
    int LargestMissionDate() const;
    std::string FinishFrom(const engine::DateTime& now) const;
    void RefreshBattlePage();
    int ClaimedMissions() const;
};
