// The season pass of one calendar month: the claimed steps of the Normal, Gold and Dia tracks and the
// repeats of the last reward. A new season (claims cleared, pass points back to 0) starts at the first
// upkeep of a new month while a free season-pass row is on sale.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/player/UserData.h"
#include "data/tables/EconomyEnums.h"

// One step of the pass list: what it needs, whether the points cover it, and its three rewards.
struct PassListData {
    int step = 0;
    int requirePoint = 0;
    bool complete = false;
    bool isReceive1 = false;
    bool isReceive2 = false;
    bool isReceive3 = false;
    int id1 = 0;
    int id2 = 0;
    int id3 = 0;
    CostItem::Data rewardCost1;
    CostItem::Data rewardCost2;
    CostItem::Data rewardCost3;
};

class PassData : public ColumnUserData<PassData> {
public:
    static constexpr const char* kTableName = "PassData";

    std::vector<bool> receive1;  // Normal track: step s at s - 1
    std::vector<bool> receive2;  // Gold track
    std::vector<bool> receive3;  // Dia track
    int repeatCount = 0;
    std::string lastPlayDate;  // start of the current season

    static const TableColumns<PassData>& Columns();

    UserData& Create(const std::string& name) override;
    // Starts a new season when the month or the number of steps changed and a free pass is on sale.
    void UpdateData() override;
    // Claims a step of one track when the points cover it; the caller credits the reward on true.
    bool Receive1(int step);
    bool Receive2(int step);
    bool Receive3(int step);
    void ReceiveRepeat();
    std::vector<PassListData> GetPassDatas() const;

private:
    bool Receive(std::vector<bool>& flags, PassType track, int step);
    int NormalSteps() const;
    bool FreePassOnSale() const;
    void NewSeason(int steps);
};
