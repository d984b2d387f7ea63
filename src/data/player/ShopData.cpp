// The shop table: records of obtained rows, period resets, timed products, club mails, the daily shop,
// ads-free time, banks, unlock windows and the tab lists.
#include "data/player/ShopData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "base/DateExtensions.h"
#include "data/DataManager.h"
#include "data/player/ClearCondition.h"
#include "data/player/HeroData.h"
#include "data/player/MailData.h"
#include "data/player/PlayerClock.h"
#include "data/player/PlayerData.h"
#include "data/player/TableTime.h"
#include "data/tables/Hero.h"
#include "data/tables/Item.h"
#include "data/tables/ShopClub.h"
#include "data/tables/ShopDaily.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

engine::DateTime Now() {
    return PlayerClock::Now();
}

std::string NowText() {
    return DateExtensions::ToAll(Now());
}

// Held to the int range: an end centuries away must not wrap around to the other sign.
int SecondsLeft(const engine::DateTime& end) {
    // The difference stays 64-bit until it is clamped; narrowing it first would lose the sign that
    // callers read as running or over.
    const std::int64_t seconds = TableTime::SecondsBetween(Now(), end);
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Reads one of the parallel lists by the index of its partner. The lists are separate columns and
// may differ in length, so an index past the end gives the fallback, such as a count of 0, instead
// of reading out of range.
template <typename T>
T At(const std::vector<T>& list, size_t i, T fallback = T{}) {
    return i < list.size() ? list[i] : fallback;
}

}  // namespace

// Each name ties a stored column to its member. Lists that belong together, such as buyIds and
// buyCounts, are separate columns matched only by index, so code that changes one must change the
// other the same way.
const TableColumns<ShopData>& ShopData::Columns() {
    static const TableColumns<ShopData> columns{
        {"buyIds", &ShopData::buyIds},
        {"buyCounts", &ShopData::buyCounts},
        {"startDate", &ShopData::startDate},
        {"lastPlayDate", &ShopData::lastPlayDate},
        {"purchaseIds", &ShopData::purchaseIds},
        {"purchaseFinishDates", &ShopData::purchaseFinishDates},
        {"adsFreeFinishDate", &ShopData::adsFreeFinishDate},
        {"isAdsFree", &ShopData::isAdsFree},
        {"lastClubRewardDate", &ShopData::lastClubRewardDate},
        {"bankGold", &ShopData::bankGold},
        {"bankGem", &ShopData::bankGem},
        {"dailyCategorys", &ShopData::dailyCategorys},
        {"dailyIds", &ShopData::dailyIds},
        {"dailyCounts", &ShopData::dailyCounts},
        {"dailyPurchased", &ShopData::dailyPurchased},
        {"dailyRefreshCount", &ShopData::dailyRefreshCount},
        {"unlockIds", &ShopData::unlockIds},
        {"unlockTimes", &ShopData::unlockTimes},
    };
    return columns;
}

// The ads-free end starts at now, which leaves no time running. The free pass on sale is recorded
// at once here, because UpdateData adds it only on a change of day.
UserData& ShopData::Create(const std::string& name) {
    UserData::Create(name);
    adsFreeFinishDate = NowText();
    RefreshDailyShop(true);
    startDate = NowText();
    if (const ShopInfo* pass = FreePassOnSale())
        AddItem(*pass, 1);
    return *this;
}

UserParam ShopData::GetParam() {
    if (startDate.empty())
        startDate = NowText();
    return ColumnUserData::GetParam();
}

// The first matching row in table order wins. The result points into the chart's own rows, so it
// is used right away and not kept.
const ShopInfo* ShopData::FreePassOnSale() const {
    auto* shops = Store() != nullptr ? Store()->GetChart<Shop>() : nullptr;
    if (shops == nullptr)
        return nullptr;
    const engine::DateTime now = Now();
    for (const auto& row : shops->rows) {
        if (row.category_sub == ShopSubCategory::Pass && row.cost_category == ItemCategory::Free &&
            row.IsInSaleWindow(now))
            return &row;
    }
    return nullptr;
}

// Takes one of three routes: a daily slot is flagged as bought, a timed product gets an end time,
// and other rows add to their count. Only the last route uses the count argument.
void ShopData::AddItem(const ShopInfo& info, int count) {
    if (info.category == ShopCategory::Daily) {
        // A daily-shop slot record: its shop_id is the slot index.
        if (info.shop_id >= 0 && info.shop_id < static_cast<int>(dailyPurchased.size())) {
            dailyPurchased[info.shop_id] = true;
        } else {
            engine::Log::Warning("ShopData.AddItem: daily slot {} does not exist", info.shop_id);
        }
    } else if (info.purchase_renew_type == ShopPeriodType::Purchase) {
        // A product still listed is left as it is: its end is not extended, no mail goes out and
        // nothing is saved.
        if (IsPurchaseRunning(info.shop_id))
            return;
        purchaseIds.push_back(info.shop_id);
        // For this renew type purchase_limit_count is a duration in minutes, not a number of
        // purchases: 43200 runs for 30 days. MailClubRewards subtracts the same value to find the
        // purchase time again.
        purchaseFinishDates.push_back(DateExtensions::ToAll(Now().AddMinutes(info.purchase_limit_count)));
        // The first club step is mailed on purchase; later steps come from MailClubRewards when
        // the day changes. For a product that is not a club this does nothing.
        MailClubStep(info.shop_id, 1);
    } else {
        auto found = std::find(buyIds.begin(), buyIds.end(), info.shop_id);
        if (found != buyIds.end()) {
            buyCounts[found - buyIds.begin()] += count;
        } else {
            buyIds.push_back(info.shop_id);
            buyCounts.push_back(count);
        }
    }
    // UpdateData detects a new day from this stamp, so inside its day change the old value must be
    // used before AddItem is called.
    lastPlayDate = NowText();
    SaveData(true, true);
}

// Answers true only when a mail was added. A shop id without club rows fails silently, as AddItem
// calls this for every timed product, while a club lacking the step logs a warning.
bool ShopData::MailClubStep(int shopId, int step) {
    auto* clubs = Store() != nullptr ? Store()->GetChart<ShopClub>() : nullptr;
    if (clubs == nullptr)
        return false;
    bool isClub = false;
    for (const auto& row : clubs->rows) {
        if (row.shop_id != shopId)
            continue;
        isClub = true;
        if (row.step != step)
            continue;
        if (auto* mail = Store()->GetTable<MailData>()) {
            mail->AddData(kClubMailTitle + std::to_string(step), row.GetRewardDatas(), "");
        } else {
            engine::Log::Error("Club step {} of shop row {}: no mailbox table, nothing mailed", step, shopId);
            return false;
        }
        // Set only after the mail is in the box, so a failed attempt does not mark the step as
        // mailed.
        lastClubRewardDate = step;
        return true;
    }
    if (isClub)
        engine::Log::Warning("Club shop row {} has no step {}: nothing mailed", shopId, step);
    return false;
}

// Adds up every entry of the id rather than stopping at the first, because the lists can hold
// duplicates until MergeDuplicates has run.
int ShopData::GetCount(int id) const {
    int total = 0;
    for (size_t i = 0; i < buyIds.size(); ++i) {
        if (buyIds[i] == id)
            total += At(buyCounts, i);
    }
    return total;
}

// Running means listed: the end time is not looked at here. A product that has ended leaves the
// list through CheckPurchaseDates.
bool ShopData::IsPurchaseRunning(int shopId) const {
    return std::find(purchaseIds.begin(), purchaseIds.end(), shopId) != purchaseIds.end();
}

// Repairs the stored lists first, then handles a new day, then merges duplicates. The repair has
// to come first because the later steps walk the lists in pairs.
void ShopData::UpdateData() {
    const engine::DateTime now = Now();
    // The id lists decide the length. Surplus partner entries are cut and absent ones filled in,
    // with a count of 0 here and the current time for unlocks, which starts their windows now.
    buyCounts.resize(buyIds.size(), 0);
    purchaseFinishDates.resize(purchaseIds.size());
    unlockTimes.resize(unlockIds.size(), NowText());
    // A table without a last play takes the current time, so this run sees no new day and no
    // period is reset.
    if (lastPlayDate.empty())
        lastPlayDate = NowText();
    if (startDate.empty())
        startDate = NowText();
    if (DateExtensions::IsFutureDate(lastPlayDate, now)) {
        // Runs before the free pass is added, for two reasons: AddItem overwrites lastPlayDate,
        // and a pass count added earlier could be dropped again along with the expired ones.
        RemovePeriodCounts(DateExtensions::ToDateTime(lastPlayDate), now);
        if (const ShopInfo* pass = FreePassOnSale())
            AddItem(*pass, 1);
        // Needed even after AddItem, which does not run without a pass on sale and returns before
        // its own stamp when the pass is already running. An old date here would repeat the day
        // change on the next call.
        lastPlayDate = NowText();
        MailClubRewards(now);
        RefreshDailyShop(true);
    }
    MergeDuplicates();
    SaveData(false, true);
}

// Rebuilds both count lists without the rows whose period is over. It relies on being called only
// on a new day, which is why daily rows go without a date check. From 31 January to 1 February
// monthly rows go as well, but weekly ones only if the week also changed.
void ShopData::RemovePeriodCounts(const engine::DateTime& lastPlay, const engine::DateTime& now) {
    auto* shops = Store() != nullptr ? Store()->GetChart<Shop>() : nullptr;
    if (shops == nullptr)
        return;
    const bool newWeek = !DateExtensions::IsSameWeek(lastPlay, now);
    const bool newMonth = !DateExtensions::IsSameMonth(lastPlay, now);
    // The first Shop row with the id decides. An id with no row, or with another renew type, keeps
    // its count, so limits that are not periodic survive the day change.
    auto expires = [&](int id) {
        for (const auto& row : shops->rows) {
            if (row.shop_id != id)
                continue;
            switch (row.purchase_renew_type) {
                case ShopPeriodType::Daily:
                    return true;
                case ShopPeriodType::Weekly:
                    return newWeek;
                case ShopPeriodType::Monthly:
                    return newMonth;
                default:
                    return false;
            }
        }
        return false;
    };
    std::vector<int> ids;
    std::vector<int> counts;
    for (size_t i = 0; i < buyIds.size(); ++i) {
        if (expires(buyIds[i]))
            continue;
        ids.push_back(buyIds[i]);
        counts.push_back(At(buyCounts, i));
    }
    buyIds = std::move(ids);
    buyCounts = std::move(counts);
}

// Mails each running club product the step that now applies. Steps passed over since the last mail
// are not made up: with 3 mailed last and 6 due, only 6 is sent.
void ShopData::MailClubRewards(const engine::DateTime& now) {
    auto* clubs = Store()->GetChart<ShopClub>();
    auto* shops = Store()->GetChart<Shop>();
    if (clubs == nullptr || shops == nullptr)
        return;
    // The club table has a row per step, so one product appears several times; this list has each
    // handled once.
    std::vector<int> seen;
    for (const auto& club : clubs->rows) {
        if (std::find(seen.begin(), seen.end(), club.shop_id) != seen.end())
            continue;
        seen.push_back(club.shop_id);
        auto running = std::find(purchaseIds.begin(), purchaseIds.end(), club.shop_id);
        if (running == purchaseIds.end())
            continue;
        const ShopInfo* product = nullptr;
        for (const auto& row : shops->rows) {
            if (row.shop_id == club.shop_id) {
                product = &row;
                break;
            }
        }
        if (product == nullptr) {
            engine::Log::Warning("Club product {} has no Shop row", club.shop_id);
            continue;
        }
        const engine::DateTime end = DateExtensions::ToDateTime(
            At(purchaseFinishDates, static_cast<size_t>(running - purchaseIds.begin())));
        // The purchase time is not stored, so it is worked back from the end: an end of 31 January
        // 10:00 less 43200 minutes gives 1 January 10:00. Changing the row's duration while a
        // product runs therefore shifts its steps.
        const engine::DateTime purchase = end.AddMinutes(-product->purchase_limit_count);
        const int step = DateExtensions::ClubStep(purchase, now);
        // A step equal to or below the last one mailed is skipped, so another run within the same
        // step sends nothing twice.
        if (lastClubRewardDate < step)
            MailClubStep(club.shop_id, step);
    }
}

// Keeps the order of first appearance and sums the counts: ids 7, 9, 7 with counts 1, 2, 3 become
// 7, 9 with 4, 2. GetCount gives the same totals before and after.
void ShopData::MergeDuplicates() {
    std::vector<int> ids;
    std::vector<int> counts;
    for (size_t i = 0; i < buyIds.size(); ++i) {
        auto found = std::find(ids.begin(), ids.end(), buyIds[i]);
        if (found != ids.end()) {
            counts[found - ids.begin()] += At(buyCounts, i);
        } else {
            ids.push_back(buyIds[i]);
            counts.push_back(At(buyCounts, i));
        }
    }
    buyIds = std::move(ids);
    buyCounts = std::move(counts);
}

// Rebuilds the four daily lists from the ShopDaily row of the player's level. Bought flags are
// cleared too, so every slot can be bought again after a refresh.
void ShopData::RefreshDailyShop(bool refreshCount) {
    dailyRefreshCount = refreshCount ? 0 : dailyRefreshCount + 1;
    dailyCategorys.clear();
    dailyIds.clear();
    dailyCounts.clear();
    dailyPurchased.clear();
    DataManager* store = Store();
    auto* daily = store != nullptr ? store->GetChart<ShopDaily>() : nullptr;
    // Without a table the emptied lists are saved as they are, so the previous offers do not stay
    // on sale.
    if (daily == nullptr || daily->rows.empty()) {
        SaveData(false, true);
        return;
    }
    auto* player = store->GetTable<PlayerData>();
    const int level = player != nullptr ? player->level : 1;
    // The last row stands in for a level that has no row of its own. With rows for levels 1 to 50,
    // a level 60 player gets row 50, provided it is listed last.
    const ShopDailyInfo* row = &daily->rows.back();
    for (const auto& candidate : daily->rows) {
        if (candidate.account_lv == level) {
            row = &candidate;
            break;
        }
    }
    // Only heroes with a level above 0 count as owned; a listed id with level 0 cannot be drawn.
    std::vector<int> owned;
    if (auto* heroes = store->GetTable<HeroData>()) {
        for (size_t i = 0; i < heroes->Ids.size(); ++i) {
            if (At(heroes->Levels, i) > 0)
                owned.push_back(heroes->Ids[i]);
        }
    }
    // The slot count is held to the shortest product list, so a row promising 6 slots with only 5
    // product ids fills 5 and logs a warning instead of reading past the end.
    const size_t slots =
        std::min({static_cast<size_t>(std::max(0, row->slot_count)), row->product_categorys.size(),
                  row->product_ids.size(), row->product_counts.size()});
    if (slots < static_cast<size_t>(std::max(0, row->slot_count)))
        engine::Log::Warning("ShopDaily {} lists fewer products than its {} slots", row->shopdaily_id,
                             row->slot_count);
    for (size_t i = 0; i < slots; ++i) {
        const ItemCategory category = row->product_categorys[i];
        // Each Hero slot draws on its own from the owned list, so two slots may offer the same
        // hero.
        int id = row->product_ids[i];
        // Without an owned hero a Hero slot keeps the row's own id.
        if (category == ItemCategory::Hero && !owned.empty())
            id = owned[engine::Random::Range(0, static_cast<int>(owned.size()))];
        // All four lists grow by one entry per slot, which makes the index the slot number.
        // AddItem and DailySlotRow depend on that.
        dailyCategorys.push_back(category);
        dailyIds.push_back(id);
        dailyCounts.push_back(row->product_counts[i]);
        dailyPurchased.push_back(false);
    }
    SaveData(false, true);
}

// Copies the products still running into new lists, keeping each id beside its end. An end exactly
// equal to now still counts as running. Until this is called, an ended product keeps blocking a
// new purchase in AddItem.
void ShopData::CheckPurchaseDates() {
    const auto now = DateExtensions::ToTick(Now());
    std::vector<int> ids;
    std::vector<std::string> ends;
    for (size_t i = 0; i < purchaseIds.size(); ++i) {
        const std::string end = At(purchaseFinishDates, i);
        if (DateExtensions::ToTick(TableTime::Read(end)) < now)
            continue;
        ids.push_back(purchaseIds[i]);
        ends.push_back(end);
    }
    purchaseIds = std::move(ids);
    purchaseFinishDates = std::move(ends);
}

// The total has no upper limit here. IsAvailablePurchase compares it with the amount a Series row
// pays out.
void ShopData::AddBankGold(int amount) {
    bankGold += amount;
    SaveData(false, true);
}

void ShopData::AddBankGem(int amount) {
    bankGem += amount;
    SaveData(false, true);
}

void ShopData::ResetBankGold() {
    bankGold = 0;
    SaveData(false, true);
}

void ShopData::ResetBankGem() {
    bankGem = 0;
    SaveData(false, true);
}

// Rows outside the Series sub-category always pass, as they draw on no bank. A Series row without
// contents never does.
bool ShopData::IsAvailablePurchase(const ShopInfo& info) const {
    if (info.category_sub != ShopSubCategory::Series)
        return true;
    const auto contents = info.GetRewardDatas();
    if (contents.empty())
        return false;
    // Only the first content is checked, Gold against the gold bank and anything else against the
    // gem bank. For 500 Gold, a bank of 480 refuses and one of exactly 500 allows.
    const int bank = contents.front().itemType == ItemType::Gold ? bankGold : bankGem;
    return bank >= contents.front().amount;
}

int ShopData::UnlockIndex(int id) const {
    auto found = std::find(unlockIds.begin(), unlockIds.end(), id);
    return found == unlockIds.end() ? -1 : static_cast<int>(found - unlockIds.begin());
}

// The window opens at startDate, or at the row's own unlock time if it has a mission.
// unlock_time_limt is in seconds, unlike the minute limits of the two methods further down: 86400
// with a start 20 hours ago leaves 14400.
int ShopData::GetUnlockLimitTime(const ShopInfo& info) const {
    if (info.unlock_time_limt == 0)
        return 0;
    engine::DateTime base = TableTime::Read(startDate);
    if (info.unlock_mission_type != MissionType::None) {
        const int idx = UnlockIndex(info.shop_id);
        if (idx < 0)
            return 0;
        base = TableTime::Read(At(unlockTimes, static_cast<size_t>(idx)));
    }
    return SecondsLeft(base.AddSeconds(info.unlock_time_limt));
}

bool ShopData::IsAdsFree() const {
    return isAdsFree || GetAdsFreeRemainTime() > 0;
}

int ShopData::GetAdsFreeRemainTime() const {
    return SecondsLeft(TableTime::Read(adsFreeFinishDate));
}

// A permanent state is final: later rewards, timed or not, change nothing and save nothing.
void ShopData::RewardAdsFree(int day) {
    if (isAdsFree)
        return;
    if (day == 0) {
        isAdsFree = true;
    } else {
        const engine::DateTime finish = TableTime::Read(adsFreeFinishDate);
        // Time still running is added to, not replaced: 7 days on top of 3 remaining end in 10
        // days, while an end already past gives 7 days from now.
        const engine::DateTime from = std::max(finish, Now());
        adsFreeFinishDate = DateExtensions::ToAll(from.AddDays(day));
    }
    SaveData(true, true);
}

// The first unlock time is kept. A repeated call does not restart the windows measured from it.
void ShopData::UnlockRecommendMission(int id) {
    if (UnlockIndex(id) >= 0)
        return;
    unlockIds.push_back(id);
    unlockTimes.push_back(NowText());
    SaveData(true, true);
}

// The limit is in minutes: 30, unlocked 10 minutes ago, leaves 1200 seconds. A row never unlocked
// gives -1, which a window that ended one second ago gives too, so callers can rely only on the
// sign.
int ShopData::GetMainShowRemainTime(const ShopInfo& info) const {
    const int idx = UnlockIndex(info.shop_id);
    if (idx < 0)
        return -1;
    return SecondsLeft(TableTime::Read(At(unlockTimes, static_cast<size_t>(idx)))
                           .AddSeconds(info.recommend_time_limit * 60.0));
}

// 0 stands for a row without a limit and is tested before the unlock, so such a row gives 0 even
// while locked. With a limit of 90 minutes and an unlock 100 minutes ago the result is -600.
int ShopData::GetPurchaseRemainTime(const ShopInfo& info) const {
    if (info.purchase_limit_time == 0)
        return 0;
    const int idx = UnlockIndex(info.shop_id);
    if (idx < 0)
        return -1;
    return SecondsLeft(TableTime::Read(At(unlockTimes, static_cast<size_t>(idx)))
                           .AddSeconds(info.purchase_limit_time * 60.0));
}

// A sort_index of 0 or less hides a row. The store is dereferenced unchecked, so callers must
// first have obtained a chart from it, as both tab methods do.
bool ShopData::PassesSaleFilters(const ShopInfo& row) const {
    return row.sort_index > 0 &&
           ClearCondition::IsClearMission(*Store(), row.unlock_mission_type, row.unlock_mission_id,
                                          row.unlock_mission_value) &&
           row.IsInSaleWindow(Now());
}

// Sorts a copy of the pointers, not the chart. The sort is stable, so rows sharing a sort_index
// stay in table order and the tab does not reshuffle between calls.
std::vector<const ShopInfo*> ShopData::SortedRows(const std::vector<const ShopInfo*>& rows) const {
    std::vector<const ShopInfo*> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ShopInfo* a, const ShopInfo* b) { return a->sort_index < b->sort_index; });
    return sorted;
}

// Filters the category's rows, sorts them, then drops those not on offer now and groups the rest
// by sub-category. Groups appear in the order of their first remaining row. The daily tab has no
// Shop rows of its own and is built from the stored slots.
std::vector<ShopGroupListData> ShopData::GetShopDatas(ShopCategory category) const {
    if (category == ShopCategory::Daily)
        return {DailyGroup()};
    std::vector<ShopGroupListData> groups;
    auto* shops = Store() != nullptr ? Store()->GetChart<Shop>() : nullptr;
    if (shops == nullptr)
        return groups;
    std::vector<const ShopInfo*> rows;
    for (const auto& row : shops->rows) {
        if (row.category == category && PassesSaleFilters(row) && GetUnlockLimitTime(row) >= 0)
            rows.push_back(&row);
    }
    for (const ShopInfo* row : SortedRows(rows)) {
        const int count = GetCount(row->shop_id);
        // For this mission type unlock_mission_id is the shop id of another product, and the row
        // stays hidden as long as that product is listed as running.
        if (row->unlock_mission_type == MissionType::Product_TimeOut &&
            IsPurchaseRunning(row->unlock_mission_id))
            continue;
        // GetUnlockLimitTime gives 0 both for a row without a window and for one still locked.
        // Testing the limit first keeps the former and hides the latter.
        if (row->unlock_time_limt > 0 && GetUnlockLimitTime(*row) <= 0)
            continue;
        // Only permanent ads-free hides these rows; during a timed period they stay, since
        // RewardAdsFree can still extend it.
        if (row->category_sub == ShopSubCategory::AdsFree && isAdsFree)
            continue;
        // A timed product's purchase_limit_count is its minutes, and AddItem keeps no count for
        // it, so the first test compares 0 with, say, 43200 and lets it through. The second test
        // is what hides it while it runs.
        if ((row->purchase_limit_count > 0 && count >= row->purchase_limit_count) ||
            (row->purchase_renew_type == ShopPeriodType::Purchase && IsPurchaseRunning(row->shop_id)))
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const ShopGroupListData& g) {
            return g.subCategory == row->category_sub;
        });
        if (group == groups.end()) {
            groups.push_back({category, row->category_sub, {}});
            // push_back may move the groups and leave the old iterator dangling, so it is taken
            // again from the end.
            group = groups.end() - 1;
        }
        group->datas.push_back({row->shop_id, *row, count});
    }
    return groups;
}

// Unlike GetShopDatas this applies no purchase limit: a sold-out row stays in the list, and its
// count lets the caller tell.
ShopGroupListData ShopData::GetGroupData(ShopSubCategory subCategory) const {
    ShopGroupListData group{ShopCategory::None, subCategory, {}};
    auto* shops = Store() != nullptr ? Store()->GetChart<Shop>() : nullptr;
    if (shops == nullptr)
        return group;
    std::vector<const ShopInfo*> rows;
    for (const auto& row : shops->rows) {
        if (row.category_sub == subCategory && PassesSaleFilters(row))
            rows.push_back(&row);
    }
    const auto sorted = SortedRows(rows);
    // Taken from the first row before the checks below, so the group can name a category and still
    // hold no products.
    if (!sorted.empty())
        group.category = sorted.front()->category;
    for (const ShopInfo* row : sorted) {
        if (row->unlock_time_limt > 0 && GetUnlockLimitTime(*row) <= 0)
            continue;
        if (row->unlock_mission_type == MissionType::Product_TimeOut &&
            IsPurchaseRunning(row->unlock_mission_id))
            continue;
        group.datas.push_back({row->shop_id, *row, GetCount(row->shop_id)});
    }
    return group;
}

// Lists as many slots as the largest ShopDaily row has. The filled ones become purchasable rows,
// the rest locked entries.
ShopGroupListData ShopData::DailyGroup() const {
    ShopGroupListData group{ShopCategory::Daily, ShopSubCategory::AccountDaily, {}};
    auto* daily = Store() != nullptr ? Store()->GetChart<ShopDaily>() : nullptr;
    if (daily == nullptr)
        return group;
    const ShopDailyInfo* price = nullptr;
    int largest = 0;
    for (const auto& row : daily->rows) {
        // Prices come from the first row with as many costs as there are filled slots, not from
        // the player's level, so rows with equal slot counts all use the first one's prices.
        if (price == nullptr && row.cost_types.size() == dailyCategorys.size())
            price = &row;
        largest = std::max(largest, row.slot_count);
    }
    if (price == nullptr)
        engine::Log::Warning("ShopDaily has no price row for {} slots", dailyCategorys.size());
    for (int i = 0; i < largest; ++i) {
        if (price != nullptr && i < static_cast<int>(price->cost_types.size()) &&
            i < static_cast<int>(dailyCategorys.size())) {
            // The count is 1 for a bought slot and 0 otherwise, matching the purchase limit of 1
            // that DailySlotRow sets.
            group.datas.push_back(
                {i, DailySlotRow(i, *price), At(dailyPurchased, static_cast<size_t>(i)) ? 1 : 0});
            continue;
        }
        // Finds the lowest level whose row has exactly this many slots. If levels 10 and 11 both
        // have 4 slots, index 3 opens at 10. It stays 0 when no row has that number.
        int opensAt = 0;
        for (const auto& row : daily->rows) {
            if (row.slot_count == i + 1 && (opensAt == 0 || row.account_lv < opensAt))
                opensAt = row.account_lv;
        }
        group.datas.push_back({i, std::nullopt, opensAt});
    }
    return group;
}

// Builds a Shop row in memory so that a daily slot can be shown and bought like any other product.
// The slot must lie within both dailyCategorys and the price row's cost_types, which are indexed
// directly; DailyGroup checks this beforehand.
std::optional<ShopInfo> ShopData::DailySlotRow(int slot, const ShopDailyInfo& price) const {
    const auto i = static_cast<size_t>(slot);
    ShopInfo row;
    row.category = ShopCategory::Daily;
    row.category_sub = ShopSubCategory::AccountDaily;
    // The slot number serves as the id, which lets AddItem find the dailyPurchased entry to set
    // when this row is bought.
    row.shop_id = slot;
    row.product_categorys = {dailyCategorys[i]};
    row.product_ids = {At(dailyIds, i)};
    row.product_counts = {At(dailyCounts, i)};
    row.purchase_limit_count = 1;
    row.cost_category = price.cost_types[i];
    row.cost_id = At(price.cost_ids, i);
    row.cost_count = At(price.cost_counts, i);
    DataManager& store = *Store();
    if (dailyCategorys[i] == ItemCategory::Hero) {
        auto* heroes = store.GetChart<Hero>();
        if (const HeroInfo* hero = heroes != nullptr ? heroes->Get(row.product_ids[0]) : nullptr) {
            row.product_name = hero->hero_name;
            if (hero->tier > 1) {
                // Heroes above tier 1 cost more by a constant looked up by tier, for example
                // hero_tier3_coefficient for tier 3; tier 1 keeps the table price.
                const float coefficient =
                    store.GetConstValue("hero_tier" + std::to_string(hero->tier) + "_coefficient");
                row.cost_count *= static_cast<int>(coefficient);
            }
        }
    } else if (dailyCategorys[i] == ItemCategory::Currency) {
        // Only heroes and currency items are given a name here; other categories, or an id not in
        // the chart, leave product_name at its default.
        auto* items = store.GetChart<Item>();
        if (const ItemInfo* item = items != nullptr ? items->Get(row.product_ids[0]) : nullptr)
            row.product_name = item->item_name;
    }
    return row;
}
