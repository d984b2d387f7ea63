// The player table of every countable currency and ticket: one balance per ItemType, the total ever
// spent of each and the moment of each timed recharge. Plain credits stop at the cap, tickets recharge on
// the game clock, gems are one pool of two balances, and every balance change notifies its observers.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "data/player/CostItem.h"
#include "data/player/UserData.h"
#include "engine/DateTime.h"

struct ItemInfo;

class CoinData : public UserData {
public:
    static constexpr const char* kTableName = "CoinData";
    using Observer = std::function<void(ItemType type, int value)>;

    // The balances, spent totals and timers, keyed by type (types listed in the order they were added).
    const std::map<ItemType, int>& hasCoin() const { return hasCoin_; }
    std::map<ItemType, double> useCoin;
    std::map<ItemType, engine::DateTime> chargeTime;

    UserData& Create(const std::string& name) override;
    bool ReadRow(const nlohmann::json& row, TableError& error) override;
    // Only the values that changed since they were last sent.
    UserParam GetParam() override;
    // Every value, whether sent or not; the values waiting to count as sent stay as they were.
    UserParam GetFullParam() override;

    // The balance, 0 when absent; Gem and Gem_Cash answer the pool.
    int GetValue(ItemType type) const;
    // The balance alone, without the gem pool.
    int GetValueDefine(ItemType type) const;
    bool Has(ItemType type, int value) const;
    bool Has(CostItem::Data& cost) const;
    bool Use(ItemType type, int value);
    bool Use(CostItem::Data& cost);
    void Charge(ItemType type, int value, bool force);
    void Charge(CostItem::Data& cost, bool force);
    void Charge(std::vector<CostItem::Data>& costs);
    // Sets the balance (adding it when absent): no cap, no timer, no mission, no save.
    void SetValue(ItemType type, int amount);
    // Timed recharge of every balance on the game clock.
    void CheckCharge();
    // Whole seconds to the next timed recharge; -1 when full, 0 when it never recharges.
    int RemainChargeTime(ItemType type) const;

    // Observers of one balance, told each new value; Unsubscribe with the returned handle.
    int Subscribe(ItemType type, Observer observer);
    void Unsubscribe(int handle);

private:
    const ItemInfo* ItemRow(ItemType type) const;
    const ItemInfo* ItemRowById(int itemId) const;
    std::vector<const ItemInfo*> CurrencyRows() const;
    bool ResolveType(CostItem::Data& cost) const;
    void Put(ItemType type, int value);
    bool UseGems(ItemType asked, int value);
    int ElapsedPeriods(const ItemInfo& row, const engine::DateTime& timer, const engine::DateTime& now) const;
    void ReportSpend(ItemType type, int value);
    // The row of the values `include` takes (called once per column, in the row's order).
    UserParam Row(
        const std::function<bool(const std::string& column, const UserValue& value)>& include) const;

    std::map<ItemType, int> hasCoin_;
    std::vector<ItemType> order_;  // balances in the order they were added (the scan order)
    struct Watch {
        int handle;
        ItemType type;
        Observer observer;
    };
    std::vector<Watch> observers_;
    int nextHandle_ = 1;
};
