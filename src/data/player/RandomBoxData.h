// The player table of the three random-box slots on the lobby's battle page: boxes arrive into free
// slots, a box with an opening time is started and can be opened once that time has passed, and opening
// rolls one content row by weight, credits it and shows the box-opening popup.
#pragma once

#include <string>
#include <vector>

#include "data/player/UserData.h"

// One slot as the lobby's box list shows it.
struct RandomBoxListData {
    int idx = 0;
    int boxId = 0;
    std::string getDate;
    std::string openDate;
    std::string finishDate;
    bool isUnlock = false;
};

class RandomBoxData : public ColumnUserData<RandomBoxData> {
public:
    static constexpr const char* kTableName = "RandomBoxData";
    static constexpr int kSlotCount = 3;

    std::vector<int> boxIds;  // randombox_id per slot; 0 = empty
    std::vector<bool> isUnlocks;
    std::vector<std::string> getDates;
    std::vector<std::string> openDates;
    std::vector<std::string> finishDates;  // when the box can be opened; empty until started

    RandomBoxData();
    static const TableColumns<RandomBoxData>& Columns();

    UserData& Create(const std::string& name) override;
    // Reads the row and pads or cuts every array to the three slots.
    bool ReadRow(const nlohmann::json& row, TableError& error) override;

    // The lowest empty slot; -1 when all hold a box.
    int GetEmptySlot() const;
    // Slots holding a box.
    int Count() const;
    // Puts `amount` boxes into empty slots; boxes finding none are dropped after one toast. Saves.
    void Charge(int id, int amount);
    // Starts opening the slot's box (a box without waiting time opens now).
    void OpenBox(int idx);
    // Opens the slot's box now: rolls, shows, credits, reports and saves.
    void RewardBox(int idx);
    // 0 for an empty slot or a box without waiting time, -1 when not started, else the seconds left.
    int GetRemainTime(int idx) const;
    std::vector<RandomBoxListData> GetDatas() const;

private:
    bool HoldsBox(int idx) const;
    void EmptySlot(int idx);
    void FitSlots();
};
