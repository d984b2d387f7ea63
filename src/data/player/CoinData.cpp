// The currency table: starting balances, the stored row read by hand, changed-only writes, credits with
// the cap, spending with the gem pool, timed recharge and the time to the next recharge.
#include "data/player/CoinData.h"

#include <algorithm>
#include <cmath>

#include "base/DateExtensions.h"
#include "data/DataManager.h"
#include "data/player/PlayerClock.h"
#include "data/player/PlayerTableFeedback.h"
#include "data/tables/Item.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace {

// Appended to the currency's name to form its column names: a type named Gold has Gold, Gold_use
// and GoldChargeTime. ReadRow and Row must use the same suffixes, or stored totals and timers are
// not found again.
constexpr const char* kUseSuffix = "_use";
constexpr const char* kTimeSuffix = "ChargeTime";

bool IsGem(ItemType type) {
    return type == ItemType::Gem || type == ItemType::Gem_Cash;
}

// Drops the fraction of a second and keeps the kind of time: 12:00:05.7 becomes 12:00:05.
engine::DateTime WholeSeconds(const engine::DateTime& time) {
    const int64_t ticks = time.Ticks() - time.Ticks() % engine::TimeSpan::TicksPerSecond;
    return engine::DateTime(ticks, time.Kind());
}

}  // namespace

// ---- table rows

std::vector<const ItemInfo*> CoinData::CurrencyRows() const {
    // The pointers reach into the Item chart and hold only while it stays loaded. Without a store
    // or chart the list is empty, so Create and ReadRow then set up no currencies.
    std::vector<const ItemInfo*> rows;
    if (DataManager* store = Store()) {
        if (auto* items = store->GetChart<Item>()) {
            for (const auto& row : items->rows) {
                if (row.item_category == ItemCategory::Currency)
                    rows.push_back(&row);
            }
        }
    }
    return rows;
}

// A row of the Currency category wins; the first row of that type in any category is only the
// fallback.
const ItemInfo* CoinData::ItemRow(ItemType type) const {
    DataManager* store = Store();
    auto* items = store != nullptr ? store->GetChart<Item>() : nullptr;
    if (items == nullptr)
        return nullptr;
    for (const auto& row : items->rows) {
        if (row.item_category == ItemCategory::Currency && row.item_type == type)
            return &row;
    }
    return items->GetFirst(type);
}

const ItemInfo* CoinData::ItemRowById(int itemId) const {
    DataManager* store = Store();
    auto* items = store != nullptr ? store->GetChart<Item>() : nullptr;
    return items != nullptr ? items->Get(itemId) : nullptr;
}

// Writes the type found by id back into the cost, which is why callers pass it by reference. A
// cost whose type is already set is taken as it is, without a look at the table.
bool CoinData::ResolveType(CostItem::Data& cost) const {
    if (cost.itemType != ItemType::None)
        return true;
    if (const ItemInfo* row = ItemRowById(cost.typeId)) {
        cost.itemType = row->item_type;
        return true;
    }
    engine::Log::Error("CoinData: no Item row of id {} for {}", cost.typeId, cost.ToString());
    return false;
}

// ---- life cycle

UserData& CoinData::Create(const std::string& name) {
    UserData::Create(name);
    const engine::DateTime now = PlayerClock::Now();
    // The chart's row order becomes the order in which Put records the types, and so the column
    // order of Row.
    for (const ItemInfo* row : CurrencyRows()) {
        Put(row->item_type, row->count_def);
        useCoin[row->item_type] = 0;
        chargeTime[row->item_type] = now;
    }
    return *this;
}

// Walks the chart's currencies, not the stored columns: a currency new to the chart starts at
// count_def, and a stored column without an Item row is ignored. An unreadable balance or spent
// total fails the whole read.
bool CoinData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (!UserData::ReadRow(row, error))
        return false;
    DataManager* store = Store();
    const engine::DateTime now = PlayerClock::Now();
    for (const ItemInfo* item : CurrencyRows()) {
        const ItemType type = item->item_type;
        const std::string column = EnumNames::ToString(type);
        int balance = item->count_def;
        double spent = 0;
        if (auto cell = row.find(column); cell != row.end()) {
            if (!PlayerCell::Read(*cell, balance)) {
                error.column = column;
                error.text = engine::JsonFile::ExcerptOf(*cell);
                error.message = "unreadable balance";
                return false;
            }
            if (auto use = row.find(column + kUseSuffix);
                use != row.end() && !PlayerCell::Read(*use, spent)) {
                error.column = column + kUseSuffix;
                error.text = engine::JsonFile::ExcerptOf(*use);
                error.message = "unreadable spent total";
                return false;
            }
            // Registered as stored values only when the balance column was in the row; a starting
            // balance taken from count_def is not.
            if (store != nullptr) {
                store->RegistUserData(kTableName, column, balance);
                store->RegistUserData(kTableName, column + kUseSuffix, spent);
            }
        }
        Put(type, balance);
        useCoin[type] = spent;
        // A missing or unreadable timer is no error: the wait simply starts now.
        engine::DateTime timer = now;
        if (auto time = row.find(column + kTimeSuffix); time != row.end()) {
            std::string text;
            if (PlayerCell::Read(*time, text))
                timer = DateExtensions::ToDateTime(text);
        }
        chargeTime[type] = timer;
    }
    return true;
}

// Asks the store which values differ from those registered and writes only these. Without a store
// there is nothing to compare with, so everything is written.
UserParam CoinData::GetParam() {
    DataManager* store = Store();
    return Row([&](const std::string& column, const UserValue& value) {
        return store == nullptr || store->IsChangeUserData(tableName, column, value);
    });
}

UserParam CoinData::GetFullParam() {
    return Row([](const std::string&, const UserValue&) { return true; });
}

// Writes all balances, then all spent totals, then all timers. The include callback sees each
// value in the form that is stored, so timers are compared as text.
UserParam CoinData::Row(const std::function<bool(const std::string&, const UserValue&)>& include) const {
    UserParam param = UserParam::object();
    for (ItemType type : order_) {
        const std::string column = EnumNames::ToString(type);
        // Put adds a type to order_ and hasCoin_ together, so at() finds every type in order_. The
        // other two maps are filled elsewhere and may lack one.
        const int balance = hasCoin_.at(type);
        if (include(column, balance))
            param[column] = PlayerCell::Write(balance);
    }
    for (ItemType type : order_) {
        auto spent = useCoin.find(type);
        if (spent == useCoin.end())
            continue;
        const std::string column = EnumNames::ToString(type) + kUseSuffix;
        if (include(column, spent->second))
            param[column] = PlayerCell::Write(spent->second);
    }
    for (ItemType type : order_) {
        auto timer = chargeTime.find(type);
        if (timer == chargeTime.end())
            continue;
        const std::string column = EnumNames::ToString(type) + kTimeSuffix;
        const std::string text = DateExtensions::ToAll(timer->second);
        if (include(column, text))
            param[column] = PlayerCell::Write(text);
    }
    return param;
}

// ---- balances

void CoinData::Put(ItemType type, int value) {
    // Balances change only through here, which keeps order_ free of duplicates and tells the
    // observers. They are called even when the value stays the same, and before the caller has
    // saved.
    auto [it, added] = hasCoin_.try_emplace(type, value);
    if (added) {
        order_.push_back(type);
    } else {
        it->second = value;
    }
    for (size_t i = 0; i < observers_.size(); ++i) {
        if (observers_[i].type == type && observers_[i].observer)
            observers_[i].observer(type, value);
    }
}

int CoinData::GetValueDefine(ItemType type) const {
    auto it = hasCoin_.find(type);
    return it == hasCoin_.end() ? 0 : it->second;
}

// Both gem types answer with the shared pool: 30 Gem and 100 Gem_Cash give 130 for either.
// GetValueDefine gives the single balance.
int CoinData::GetValue(ItemType type) const {
    if (IsGem(type))
        return GetValueDefine(ItemType::Gem) + GetValueDefine(ItemType::Gem_Cash);
    return GetValueDefine(type);
}

// A type the player has no entry for fails even when asked for 0, except for gems, where the pool
// then counts as 0.
bool CoinData::Has(ItemType type, int value) const {
    if (IsGem(type))
        return GetValue(type) >= value;
    auto it = hasCoin_.find(type);
    return it != hasCoin_.end() && it->second >= value;
}

bool CoinData::Has(CostItem::Data& cost) const {
    return ResolveType(cost) && Has(cost.itemType, cost.amount);
}

// Sets the balance as given: the cap is not applied, the recharge timer stays, and nothing is
// saved.
void CoinData::SetValue(ItemType type, int amount) {
    Put(type, amount);
}

// ---- spending

void CoinData::ReportSpend(ItemType type, int value) {
    const ItemInfo* row = ItemRow(type);
    if (row == nullptr)
        engine::Log::Error("CoinData: no Item row of type {}", EnumNames::ToString(type));
    if (DataManager* store = Store())
        store->Feedback().UpdateMission(MissionType::Spend_Item, row != nullptr ? row->item_id : 0, value);
}

// Returns false with nothing changed when the balance is too small. Gems go to UseGems, because
// their price may be split over two balances.
bool CoinData::Use(ItemType type, int value) {
    if (IsGem(type))
        return UseGems(type, value);
    auto it = hasCoin_.find(type);
    if (it == hasCoin_.end() || it->second < value)
        return false;
    const int balance = it->second;
    const ItemInfo* row = ItemRow(type);
    // The timer restarts only when spending takes the balance from full to below the cap. With a
    // cap of 10, going from 10 to 7 restarts it, since time spent full must not count as waiting;
    // 7 to 6 keeps the running wait, and 15 to 12 is still full.
    if (chargeTime.count(type) != 0 && row != nullptr && row->count_max > 0 && balance >= row->count_max &&
        balance - value < row->count_max) {
        chargeTime[type] = PlayerClock::Now();
    }
    Put(type, balance - value);
    useCoin[type] += value;
    SaveData(false, true);
    ReportSpend(type, value);
    if (type == ItemType::Gold && Store() != nullptr)
        Store()->Feedback().UpdateContents();
    return true;
}

bool CoinData::UseGems(ItemType asked, int value) {
    // Checked against both balances together, so the Gem_Cash part below cannot run short.
    if (value > GetValue(ItemType::Gem))
        return false;
    // With no Gem entry at all, the whole price is taken from Gem_Cash.
    if (hasCoin_.count(ItemType::Gem) == 0) {
        Put(ItemType::Gem_Cash, GetValueDefine(ItemType::Gem_Cash) - value);
        useCoin[ItemType::Gem_Cash] += value;
    } else {
        // Gem pays first and Gem_Cash covers the rest. With 30 Gem and 100 Gem_Cash, a price of 50
        // leaves 0 and 80. The Gem spent total grows by the full 50 and the Gem_Cash one by 20, so
        // adding the two totals counts the shortfall twice.
        int gem = GetValueDefine(ItemType::Gem) - value;
        useCoin[ItemType::Gem] += value;
        if (gem < 0) {
            const int shortfall = -gem;
            Put(ItemType::Gem_Cash, GetValueDefine(ItemType::Gem_Cash) - shortfall);
            useCoin[ItemType::Gem_Cash] += shortfall;
            gem = 0;
        }
        Put(ItemType::Gem, gem);
    }
    SaveData(false, true);
    ReportSpend(asked, value);
    if (Store() != nullptr)
        Store()->Feedback().UpdateContents();
    return true;
}

bool CoinData::Use(CostItem::Data& cost) {
    // Tested before ResolveType, so a free cost needs no Item row.
    if (cost.category == ItemCategory::Free)
        return true;
    return ResolveType(cost) && Use(cost.itemType, cost.amount);
}

// ---- crediting

void CoinData::Charge(ItemType type, int value, bool force) {
    auto it = hasCoin_.find(type);
    if (it != hasCoin_.end()) {
        const ItemInfo* row = ItemRow(type);
        const int cap = row != nullptr ? row->count_max : 0;
        const int balance = it->second;
        // A credit stops at the cap, but a balance already at or above it is not cut back. With a
        // cap of 100, 95 + 10 gives 100, 120 + 10 gives 130, and a forced 95 + 10 gives 105. A cap
        // of 0 or less means no limit.
        if (cap <= 0 || balance >= cap || balance + value <= cap || force) {
            Put(type, balance + value);
        } else {
            Put(type, cap);
        }
        // A normal credit restarts the wait from now; a forced one leaves the timer running.
        if (!force)
            chargeTime[type] = WholeSeconds(PlayerClock::Now());
    } else {
        // A type without an entry gets the value uncapped and no timer, so CheckCharge passes over
        // it unless it has one already.
        Put(type, value);
    }
    PlayerTableFeedback& feedback = PlayerTableFeedback::Current();
    if (type == ItemType::Gold)
        feedback.AddBankGold(value);
    if (IsGem(type))
        feedback.AddBankGem(value);
    if (type == ItemType::PP) {
        if (DataManager* store = Store(); store != nullptr && store->Feedback().HasLobby())
            store->Feedback().RefreshBattlePage();
        feedback.RefreshPassPopup();
    }
    SaveData(false, true);
}

void CoinData::Charge(CostItem::Data& cost, bool force) {
    if (ResolveType(cost))
        Charge(cost.itemType, cost.amount, force);
}

void CoinData::Charge(std::vector<CostItem::Data>& costs) {
    for (auto& cost : costs)
        Charge(cost, false);
}

// ---- timed recharge

int CoinData::ElapsedPeriods(const ItemInfo& row, const engine::DateTime& timer,
                             const engine::DateTime& now) const {
    // Server rows compare two standard times, so calendar periods count and not the time since the
    // last credit. Fifteen days make two weekly periods, and November to the next February makes
    // 12 + (2 - 11) = 3 monthly ones.
    if (row.charge_type == ItemChargeType::Server) {
        const engine::DateTime from =
            DateExtensions::ToStandardTime(timer, row.charge_Interval, row.charge_time);
        const engine::DateTime to = DateExtensions::ToStandardTime(now, row.charge_Interval, row.charge_time);
        if (to <= from)
            return 0;
        const int days = (to - from).Days();
        switch (row.charge_Interval) {
            case TimeType::Daily:
                return days;
            case TimeType::Weekly:
                return days / 7;
            case TimeType::Monthly:
                return (to.Year() - from.Year()) * 12 + (to.Month() - from.Month());
            default:
                return 0;
        }
    }
    // Account rows count from the player's own timer, and charge_time is the length of a period in
    // days or seconds: 700 seconds at 300 per period give 2.
    if (row.charge_type == ItemChargeType::Account) {
        const engine::TimeSpan elapsed = now - timer;
        int64_t units = 0;
        if (row.charge_Interval == TimeType::Daily) {
            units = elapsed.Days();
        } else if (row.charge_Interval == TimeType::Sec) {
            units = elapsed.Ticks() / engine::TimeSpan::TicksPerSecond;
        }
        // The zero test also guards the division below.
        if (row.charge_time <= 0 || units < row.charge_time)
            return 0;
        return static_cast<int>(units / row.charge_time);
    }
    return 0;
}

void CoinData::CheckCharge() {
    const engine::DateTime now = PlayerClock::Now();
    // The credits are collected first and made after the loop, because Charge calls observers and
    // feedback, which should not run in the middle of the walk over order_. All types are measured
    // against the same clock reading.
    std::vector<std::pair<ItemType, int>> due;
    for (ItemType type : order_) {
        const ItemInfo* row = ItemRow(type);
        if (row == nullptr) {
            engine::Log::Info("CheckCharge: no Item row of type {}", EnumNames::ToString(type));
            continue;
        }
        // A negative count_max turns timed recharge off, 0 means no cap, and a full balance earns
        // nothing.
        if (row->count_max < 0 || (row->count_max > 0 && hasCoin_[type] >= row->count_max))
            continue;
        auto timer = chargeTime.find(type);
        if (timer == chargeTime.end())
            continue;
        const int periods = ElapsedPeriods(*row, timer->second, now);
        if (periods > 0)
            due.emplace_back(type, periods * row->charge_count);
    }
    // Charge applies the cap to the sum: three periods of 5 on a balance of 90 with a cap of 100
    // give 100. It also restarts the timer, so the same periods are not paid again.
    for (const auto& [type, amount] : due)
        Charge(type, amount, false);
}

// Seconds until the next recharge, with -1 for a full balance and 0 for a currency that has no
// timer or no recharge.
int CoinData::RemainChargeTime(ItemType type) const {
    auto timer = chargeTime.find(type);
    if (timer == chargeTime.end())
        return 0;
    const ItemInfo* row = ItemRow(type);
    if (row == nullptr)
        return 0;
    if (row->count_max > 0 && GetValueDefine(type) >= row->count_max)
        return -1;
    if (row->count_max < 0 || row->charge_type == ItemChargeType::None)
        return 0;
    const engine::DateTime now = PlayerClock::Now();
    engine::DateTime target = now;
    if (row->charge_type == ItemChargeType::Server) {
        // The next server recharge is found by moving now on by one interval and taking the
        // standard time of that moment, so the player's timer plays no part.
        if (row->charge_Interval == TimeType::Monthly) {
            target = now.AddMonths(1);
        } else if (row->charge_Interval == TimeType::Weekly) {
            target = now.AddDays(7);
        } else if (row->charge_Interval == TimeType::Daily) {
            target = now.AddDays(1);
        }
        target = DateExtensions::ToStandardTime(target, row->charge_Interval, row->charge_time);
    } else if (row->charge_Interval == TimeType::Sec) {
        target = timer->second.AddSeconds(row->charge_time);
    }
    // Part seconds are cut off: 59.9 gives 59.
    return static_cast<int>((target - now).Ticks() / engine::TimeSpan::TicksPerSecond);
}

// ---- observers

int CoinData::Subscribe(ItemType type, Observer observer) {
    // Handles are not reused by this table. The observer is not called with the current balance,
    // so a subscriber must read that itself.
    const int handle = nextHandle_++;
    observers_.push_back({handle, type, std::move(observer)});
    return handle;
}

void CoinData::Unsubscribe(int handle) {
    // An unknown handle, or one already removed, matches nothing and does no harm.
    std::erase_if(observers_, [handle](const Watch& watch) { return watch.handle == handle; });
}
