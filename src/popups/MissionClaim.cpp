// Claiming mission rows.
#include "popups/MissionClaim.h"

#include <algorithm>

#include "base/EnumNames.h"
#include "core/AnalyticsManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "data/player/NewbieData.h"
#include "data/player/RewardLog.h"
#include "data/tables/Mission.h"
#include "data/tables/NewbieMission.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"
#include "popups/PopupMission.h"
#include "popups/PopupNewbie.h"

namespace {

using TableLookup::Table;

std::optional<MissionListData> FreshNewbie(const MissionListData& row) {
    const NewbieData* newbie = Table<NewbieData>();
    if (!newbie)
        return std::nullopt;
    const auto slot = std::find(newbie->missionIds.begin(), newbie->missionIds.end(), row.id);
    if (slot == newbie->missionIds.end())
        return std::nullopt;
    const auto idx = static_cast<size_t>(slot - newbie->missionIds.begin());
    MissionListData fresh = row;
    fresh.count = idx < newbie->missionCounts.size() ? newbie->missionCounts[idx] : 0;
    fresh.receive = idx < newbie->missionReceives.size() && newbie->missionReceives[idx];
    return fresh;
}

}  // namespace

int MissionClaim::Target(const MissionListData& row) {
    if (row.info)
        return row.info->mission_value;
    return row.newbieInfo ? row.newbieInfo->newbiemission_value : 0;
}

float MissionClaim::Ratio(const MissionListData& row) {
    const int target = Target(row);
    return target > 0 ? static_cast<float>(row.count) / static_cast<float>(target) * 1000.0f : 0.0f;
}

float MissionClaim::Fill(const MissionListData& row) {
    const int target = Target(row);
    return target > 0 ? static_cast<float>(row.count) / static_cast<float>(target) : 0.0f;
}

bool MissionClaim::IsRepeat(const MissionListData& row) {
    return row.info && row.info->category == MissionCategory::Repeat;
}

bool MissionClaim::AsksForVideo(const MissionListData& row) {
    if (row.info)
        return row.info->ads_check;
    return row.newbieInfo && row.newbieInfo->ads_check;
}

bool MissionClaim::IsClaimable(const MissionListData& row) {
    if (!row.info && !row.newbieInfo)
        return false;
    const int target = Target(row);
    if (IsRepeat(row) && target <= 0)
        return false;
    return !row.receive && row.count >= target;
}

std::optional<MissionListData> MissionClaim::Fresh(const MissionListData& row) {
    if (row.newbieInfo)
        return FreshNewbie(row);
    const MissionData* missions = Table<MissionData>();
    if (!row.info || !missions)
        return std::nullopt;
    MissionListData fresh = row;
    fresh.count = missions->GetCount(row.id);
    fresh.receive = !IsRepeat(row) && missions->IsReceive(row.id);
    return fresh;
}

std::vector<CostItem::Data> MissionClaim::Take(const MissionListData& row) {
    if (row.newbieInfo) {
        if (NewbieData* newbie = Table<NewbieData>())
            newbie->ReceiveMission(row.id);
        return row.newbieInfo->GetRewardDatas();
    }
    MissionData* missions = Table<MissionData>();
    if (!row.info || !missions)
        return {};
    std::vector<CostItem::Data> rewards = row.info->GetRewardDatas();
    if (!IsRepeat(row)) {
        missions->Receive(row.id);
        return rewards;
    }
    const int target = Target(row);
    const int times = row.count / target;
    for (CostItem::Data& reward : rewards)
        reward.amount *= times;
    missions->Use(row.id, times * target);
    return rewards;
}

std::string MissionClaim::CategoryName(const MissionListData& row) {
    return row.info ? EnumNames::ToString(row.info->category) : "";
}

void MissionClaim::ShowAndCredit(const std::vector<CostItem::Data>& rewards, const std::string& event,
                                 std::vector<std::pair<std::string, std::string>> params,
                                 const std::optional<std::string>& skipFlag) {
    if (PopupManager::HasInstance()) {
        PopupManager::Instance()->Open<PopupReward>([rewards](PopupReward* popup) {
            if (popup)
                popup->SetData(rewards, nullptr, "");
        });
    }
    const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
    params.insert(params.end(), {{"reward_type", log.types},
                                 {"before_quan", log.before},
                                 {"reward_quan", log.amount},
                                 {"after_quan", log.after}});
    if (skipFlag)
        params.emplace_back("skip_flag", *skipFlag);
    if (!AnalyticsManager::HasInstance())
        return;
    std::vector<AnalyticsManager::LogParam> logParams;
    for (auto& [key, value] : params)
        logParams.push_back({key, value});
    AnalyticsManager::Instance()->Log(event, logParams);
}

bool MissionClaim::Claim(const MissionListData& row, const std::optional<std::string>& skipFlag) {
    const std::optional<MissionListData> fresh = Fresh(row);
    if (!fresh || !IsClaimable(*fresh)) {
        engine::Log::Info("Mission {} is no longer claimable; nothing credited", row.id);
        return false;
    }
    const std::vector<CostItem::Data> rewards = Take(*fresh);
    if (fresh->newbieInfo) {
        ShowAndCredit(rewards, "log_mission_newbie",
                      {{"type", std::to_string(fresh->newbieInfo->date)}, {"idx", std::to_string(fresh->id)}},
                      skipFlag);
        if (PopupManager::HasInstance())
            PopupManager::Instance()->UpdatePopup<PopupNewbie>();
        return true;
    }
    ShowAndCredit(rewards, "log_mission",
                  {{"type", CategoryName(*fresh)}, {"idx", std::to_string(fresh->id)}}, skipFlag);
    if (PopupManager::HasInstance())
        PopupManager::Instance()->UpdatePopup<PopupMission>();
    return true;
}
