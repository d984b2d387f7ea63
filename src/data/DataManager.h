// The single owner of every table in memory: the game tables (read-only, stored under "Chart." + name as
// their text until first asked for, then parsed once) and the player tables (under "User." + name, built
// on first request: Create for a player without a row, else read from the row and UpdateData run).
// It also answers tuning values, runs the daily upkeep, remembers the values last sent per column, and
// offers the cost operations that test, spend and credit a CostItem::Data.
//
// One store is current at a time (set on construction, cleared on destruction), so a test builds and
// drops a whole store; the game keeps one for the whole run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "data/CostHandler.h"
#include "data/DataFeedback.h"
#include "data/SaveQueue.h"
#include "data/player/CostItem.h"
#include "data/player/UserData.h"
#include "data/tables/GameTable.h"
#include "data/tables/TableError.h"

class DataManager {
public:
    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // The live store, or none.
    static DataManager* Current();

    // Full table keys ("Chart.Hero") parsed with the debug cell log.
    std::vector<std::string> debugChart;
    // Set by the pass upkeep when the pass points must be zeroed before the currency table exists.
    bool needResetPassPoint = false;

    // Where saves go and where feedback goes (not owned; a null one does nothing).
    void SetSaveQueue(SaveQueue* queue);
    void SetFeedback(DataFeedback* feedback);
    SaveQueue& Saves();
    DataFeedback& Feedback();
    // The device's offset from UTC in seconds at the game clock's instant (default: the local zone now).
    void SetUtcOffsetSource(std::function<int()> source);
    // Runs when the table of that key ("Chart.String", "User.PlayerData") arrives, after the store's own
    // steps: the text reload, the chat filter, the clock's time zone. A hook that parses a table answers
    // false with the failure, and the load reports it. The store itself parses "Chart.Enemy",
    // "Chart.Battle" and "Chart.Shop" at once and builds "User.PassData" at once (its season upkeep).
    using LoadHook = std::function<bool(DataManager&, TableError&)>;
    void SetLoadHook(const std::string& key, LoadHook hook);
    // A hook that parses game table T at once.
    template <typename T>
    static LoadHook ParseAtOnce() {
        return [](DataManager& store, TableError& error) { return store.GetChart<T>(&error) != nullptr; };
    }
    // A hook that builds player table T at once (its upkeep runs as it is built).
    template <typename T>
    static LoadHook BuildAtOnce() {
        return [](DataManager& store, TableError& error) { return store.GetTable<T>(&error) != nullptr; };
    }

    // ---- loading (the backend's start-up)
    // Stores a game table's text; a name already stored is refused (delete it first). The tables that
    // are parsed at once report their parse failure here.
    bool LoadChart(const std::string& tableName, std::string rawData, TableError* error = nullptr);
    void DeleteChart(const std::string& tableName);
    // Stores every game table of a folder (one "<name>.json" per table, the shipped content/tables);
    // false with the first failure in error, or when a table nothing starts without is missing or
    // empty (named in error).
    bool LoadChartFolder(const std::filesystem::path& folder, std::string& error);
    // Whether a game table's text is stored (parsed or not).
    bool HasChart(const std::string& tableName) const;
    // Stores (or replaces) a player table's row text, "" when the player has no row.
    bool LoadTable(const std::string& tableName, std::string rawData, std::int64_t lastUpdate = 0,
                   TableError* error = nullptr);
    // Forgets every table, the sent-values cache and an owed pass-point reset (sign-out).
    void ClearAllDatas();

    // ---- reading
    // The game table T (T::kTableName), parsed on first use; none when never loaded or unreadable
    // (the failure is logged and written to `error`; the text stays for a later try).
    template <typename T>
    T* GetChart(TableError* error = nullptr);
    // The player table T, built on first use; none when never loaded or its row is unreadable.
    template <typename T>
    T* GetTable(TableError* error = nullptr);
    // The built player table of that name, or none (the save queue's look-up at write time).
    UserData* GetBuiltTable(const std::string& tableName);
    // const_val of the Const row whose const_type is key; 0 when none.
    float GetConstValue(std::string_view key);
    // TimeZoneId of the first TimeZoneTable row whose Time is the device's offset; "" when none.
    std::string GetSystemTimeZoneId();

    // ---- upkeep and change tracking
    // UpdateData of every built player table, in load order; one failing never stops the others.
    void UpdateUserDatas();
    // False when the last value sent (or loaded) for that column equals val; otherwise true, and val
    // waits to count as sent until the write succeeds (OnTableWritten).
    bool IsChangeUserData(const std::string& tableName, const std::string& varName, const UserValue& val);
    // Records val as the column's sent value at once (values loaded from a stored row).
    void RegistUserData(const std::string& tableName, const std::string& varName, const UserValue& val);
    // The save queue's answer for one table of a written batch.
    void OnTableWritten(const std::string& tableName, bool success);
    // Saves every built table and writes the batch (nothing in the game calls it).
    void SaveUserData();

    // ---- costs
    void SetCostHandler(ItemCategory category, CostHandler handler);
    bool HasCost(const CostItem::Data& cost);
    // Every element covered, each tested alone; empty is true.
    bool HasCost(const std::vector<CostItem::Data>& costs);
    int GetCost(const CostItem::Data& cost);
    // Spends the cost; a shortage shows the "lack" toast and returns false.
    bool UseCost(const CostItem::Data& cost);
    // All or nothing: the summed demand per balance (Gem and Gem_Cash pooled) must be covered first.
    bool UseCost(const std::vector<CostItem::Data>& costs);
    void ChargeCost(const CostItem::Data& cost, bool force);
    void ChargeCost(const std::vector<CostItem::Data>& costs, bool force);
    // The developer console's grant: a currency balance is set (not added, not saved), a box always
    // goes to the slots.
    void CheatCost(const CostItem::Data& cost);

    // A box of that id opens at once (no waiting time); a box without a row goes to the slots.
    bool OpensAtOnce(int boxId);
    // One roll of a box: the rewards of one of its content rows picked by weight; none without contents.
    std::optional<std::vector<CostItem::Data>> RollRandomBox(int boxId);

private:
    struct ChartEntry {
        std::string raw;
        std::unique_ptr<GameTableBase> table;
    };
    struct UserEntry {
        std::string key;
        std::string raw;
        std::unique_ptr<UserData> table;
    };

    static std::string ChartKey(std::string_view name) { return "Chart." + std::string(name); }
    static std::string UserKey(std::string_view name) { return "User." + std::string(name); }

    ChartEntry* FindChart(const std::string& key);
    bool ParseChart(const std::string& key, ChartEntry& entry, GameTableBase& table, TableError& error);
    UserEntry* FindUser(const std::string& key);
    bool BuildUser(UserEntry& entry, std::unique_ptr<UserData> table, const std::string& name,
                   TableError& error);
    bool RunLoadHook(const std::string& key, TableError& error);
    void RegisterBuiltInHooks();
    bool OnPlayerDataArrived(TableError& error);
    void ResetPassPoint();
    const CostHandler* Handler(ItemCategory category) const;
    void ChargeAccountExp(int amount);
    void OpenRandomBoxes(const CostItem::Data& cost);
    void ChargeRandomBox(const CostItem::Data& cost, bool force, bool cheat);
    void ShowLack();

    std::unordered_map<std::string, ChartEntry> chartDatas_;
    std::vector<std::unique_ptr<UserEntry>> userDatas_;  // in load order
    std::unordered_map<std::string, UserEntry*> userIndex_;
    // per table, per column: the value last sent or loaded, and the values of a write in flight
    std::map<std::string, std::map<std::string, UserValue>> compareUserDatas_;
    std::map<std::string, std::map<std::string, UserValue>> pendingUserDatas_;
    std::map<ItemCategory, CostHandler> costHandlers_;
    std::unordered_map<std::string, LoadHook> loadHooks_;
    std::function<int()> utcOffsetSource_;
    SaveQueue* saveQueue_ = nullptr;
    DataFeedback* feedback_ = nullptr;
};

template <typename T>
T* DataManager::GetChart(TableError* error) {
    const std::string key = ChartKey(T::kTableName);
    ChartEntry* entry = FindChart(key);
    if (entry == nullptr)
        return nullptr;
    if (entry->table)
        return dynamic_cast<T*>(entry->table.get());
    auto table = std::make_unique<T>();
    TableError failure;
    if (!ParseChart(key, *entry, *table, failure)) {
        if (error != nullptr)
            *error = failure;
        return nullptr;
    }
    entry->table = std::move(table);
    entry->raw.clear();
    entry->raw.shrink_to_fit();
    return static_cast<T*>(entry->table.get());
}

template <typename T>
T* DataManager::GetTable(TableError* error) {
    const std::string key = UserKey(T::kTableName);
    UserEntry* entry = FindUser(key);
    if (entry == nullptr)
        return nullptr;
    if (!entry->table) {
        TableError failure;
        if (!BuildUser(*entry, std::make_unique<T>(), T::kTableName, failure)) {
            if (error != nullptr)
                *error = failure;
            return nullptr;
        }
        entry = FindUser(key);  // the upkeep may have loaded or replaced tables
        if (entry == nullptr || !entry->table)
            return nullptr;
    }
    return dynamic_cast<T*>(entry->table.get());
}
