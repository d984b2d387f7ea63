// The claim of a mission row, shared by the missions popup and the newbie event: whether a row can be
// claimed, the progress it shows, and the claim itself (the player table first, then the reward popup,
// the credit and one analytics event). A claim re-reads the player's progress first, so a row shown
// before another claim took it credits nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/player/PlayerListRecords.h"

class MissionClaim {
public:
    // The row's goal (mission_value or newbiemission_value; 0 without a row).
    static int Target(const MissionListData& row);
    // count / goal as a float in thousandths; 0 for a goal of 0 or less.
    static float Ratio(const MissionListData& row);
    // The bar's fill, count / goal; 0 for a goal of 0 or less.
    static float Fill(const MissionListData& row);
    static bool IsRepeat(const MissionListData& row);
    static bool AsksForVideo(const MissionListData& row);
    // Unclaimed with the goal reached; a repeat mission needs a goal above 0.
    static bool IsClaimable(const MissionListData& row);
    // The row as the player's tables hold it now (none when its mission is gone).
    static std::optional<MissionListData> Fresh(const MissionListData& row);

    // Marks the row claimed (a repeat mission spends whole goals) and answers its rewards (a repeat
    // mission's multiplied by the goals spent). The row must be claimable.
    static std::vector<CostItem::Data> Take(const MissionListData& row);
    // The claim of one row; skipFlag is the video claim's seventh analytics value. False with nothing
    // changed when the fresh row cannot be claimed.
    static bool Claim(const MissionListData& row, const std::optional<std::string>& skipFlag = std::nullopt);
    // The name of a mission category in analytics ("Daily", "Weekly", "Repeat").
    static std::string CategoryName(const MissionListData& row);

    // The reward popup with the list (merged, default title), then the credit and the analytics event
    // (its own parameters, the reward record, then the skip flag when given).
    static void ShowAndCredit(const std::vector<CostItem::Data>& rewards, const std::string& event,
                              std::vector<std::pair<std::string, std::string>> params,
                              const std::optional<std::string>& skipFlag);
};
