// The player table of the shop: how often each Shop row was obtained in its current period, the timed
// products running, the daily shop's offers and refreshes, the ads-free state, the two currency banks,
// the unlock times of timed and recommended offers, and the club rewards mailed so far. It also builds
// the record lists of the shop tabs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/player/UserData.h"
#include "data/tables/ItemCategory.h"
#include "data/tables/Shop.h"
#include "engine/DateTime.h"

struct ShopDailyInfo;

// One product of a shop tab; a locked daily slot has no row and counts the level that opens it.
struct ShopListData {
    int id = 0;
    std::optional<ShopInfo> info;
    int count = 0;
};

// The products of one sub-category of a tab.
struct ShopGroupListData {
    ShopCategory category = ShopCategory::None;
    ShopSubCategory subCategory = ShopSubCategory::None;
    std::vector<ShopListData> datas;
};

class ShopData : public ColumnUserData<ShopData> {
public:
    static constexpr const char* kTableName = "ShopData";
    static constexpr const char* kClubMailTitle = "club Reward step : ";

    std::vector<int> buyIds;
    std::vector<int> buyCounts;
    std::string startDate;
    std::string lastPlayDate;
    std::vector<int> purchaseIds;  // running timed products
    std::vector<std::string> purchaseFinishDates;
    std::string adsFreeFinishDate;
    bool isAdsFree = false;
    int lastClubRewardDate = 0;  // the last club step mailed, one number for every club product
    int bankGold = 0;
    int bankGem = 0;
    std::vector<ItemCategory> dailyCategorys;
    std::vector<int> dailyIds;
    std::vector<int> dailyCounts;
    std::vector<bool> dailyPurchased;
    int dailyRefreshCount = 0;
    std::vector<int> unlockIds;
    std::vector<std::string> unlockTimes;

    static const TableColumns<ShopData>& Columns();

    UserData& Create(const std::string& name) override;
    // Sets an empty startDate to now first.
    UserParam GetParam() override;
    // Period resets, the free pass, club mails and the daily shop at a new day; duplicates merged.
    void UpdateData() override;

    // Records that `count` of a row was obtained (its cost paid and contents credited). Saves forced.
    void AddItem(const ShopInfo& info, int count);
    int GetCount(int id) const;
    // Refills the daily shop; true restarts the refresh count, false counts one refresh.
    void RefreshDailyShop(bool refreshCount);
    // Drops the timed products that have ended (not saved).
    void CheckPurchaseDates();
    void AddBankGold(int amount);
    void AddBankGem(int amount);
    void ResetBankGold();
    void ResetBankGem();
    // A Series row only while its bank holds its first content's amount.
    bool IsAvailablePurchase(const ShopInfo& info) const;
    std::vector<ShopGroupListData> GetShopDatas(ShopCategory category) const;
    // The visible rows of one sub-category; an empty group of category None when none passes.
    ShopGroupListData GetGroupData(ShopSubCategory subCategory) const;
    // Seconds left of a timed offer's unlock window (negative once over, 0 without a window or while a
    // mission-locked row is not unlocked).
    int GetUnlockLimitTime(const ShopInfo& info) const;
    bool IsAdsFree() const;
    int GetAdsFreeRemainTime() const;
    // 0 days: ads-free for good; else extends from the later of the current end and now.
    void RewardAdsFree(int day);
    void UnlockRecommendMission(int id);
    int GetMainShowRemainTime(const ShopInfo& info) const;
    int GetPurchaseRemainTime(const ShopInfo& info) const;
    bool IsPurchaseRunning(int shopId) const;

private:
    const ShopInfo* FreePassOnSale() const;
    void RemovePeriodCounts(const engine::DateTime& lastPlay, const engine::DateTime& now);
    void MailClubRewards(const engine::DateTime& now);
    bool MailClubStep(int shopId, int step);
    void MergeDuplicates();
    int UnlockIndex(int id) const;
    bool PassesSaleFilters(const ShopInfo& row) const;
    std::vector<const ShopInfo*> SortedRows(const std::vector<const ShopInfo*>& rows) const;
    ShopGroupListData DailyGroup() const;
    std::optional<ShopInfo> DailySlotRow(int slot, const ShopDailyInfo& price) const;
};
