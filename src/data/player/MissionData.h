// The player table of daily, weekly and repeat mission progress and of the player's place in the
// scripted tutorial. UpdateMission is the one progress report of the whole game.
#pragma once

#include <string>
#include <vector>

#include "data/player/PlayerListRecords.h"
#include "data/player/UserData.h"

class MissionData : public ColumnUserData<MissionData> {
public:
    static constexpr const char* kTableName = "MissionData";

    std::vector<int> Ids;  // distinct mission_id values; the slot of a mission is its index here
    std::vector<int> Counts;
    std::vector<bool> Receives;
    std::string LastDate;  // the day of the last daily upkeep
    int guideIdx = 0;
    bool isSkipGuide = false;
    bool isCurrentGuideComplete = false;

    static const TableColumns<MissionData>& Columns();

    UserData& Create(const std::string& name) override;
    // Reads the row, then gives missions new to the table a slot with no progress.
    bool ReadRow(const nlohmann::json& row, TableError& error) override;
    // The daily reset, and the weekly one when a new week has begun.
    void UpdateData() override;

    // Forwards to the newbie event, counts every matching row, reports goals reached, writes at once.
    void UpdateMission(MissionType type, int id, int val);
    int GetCount(int id) const;
    bool IsReceive(int id) const;
    void Receive(int id);
    // Spends progress of a repeat mission.
    void Use(int id, int count);
    // Every Mission row of the category (None: all), in table order.
    std::vector<MissionListData> GetMissionDatas(MissionCategory category) const;
    bool IsClearGuide(int idx) const;
    bool IsClearGuideAll() const;
    // Marks the current tutorial mission done, in memory only (written with the next save).
    void CompleteCurrentGuide();
    void ReceiveGuide(int idx);
    void SkipGuide();

private:
    int SlotOf(int id) const;
    void ResetCategory(MissionCategory category);
};
