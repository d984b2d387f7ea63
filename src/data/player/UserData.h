// Base of every player table: one row per player and table on the service, one object in the data
// store under "User." + tableName. Mutators change the object and end with SaveData; the row itself is
// produced by GetParam when the save queue builds its transaction.
//
// A player table whose columns are its fields derives from ColumnUserData and lists them once:
//
//     class StageData : public ColumnUserData<StageData> {
//     public:
//         static constexpr const char* kTableName = "StageData";  // stored under "User.StageData"
//         std::vector<int> clearChapterStageEasy;
//         static const TableColumns<StageData>& Columns();        // {"clearChapterStageEasy",
//         &StageData::...} UserData& Create(const std::string& name) override;     // starting state of a new
//         player void UpdateData() override;                             // upkeep after load and each new
//         day
//     };
//
// A table that reads its row by hand (CoinData, ArtifactData ...) derives from UserData and overrides
// ReadRow and GetParam itself. DataManager::GetTable<T>() builds either kind.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "data/tables/TableColumns.h"
#include "data/tables/TableError.h"

class DataManager;

// The row a table writes: column name -> typed cell ({"N": "5"}, {"S": "x"}, {"L": [...]}), in order.
using UserParam = nlohmann::ordered_json;
// A column value as the change cache compares it: the same type and the same value.
using UserValue = std::variant<int, std::int64_t, float, double, bool, std::string>;

class UserData {
public:
    std::string tableName;  // the table's name on the service ("PlayerData")

    UserData() = default;
    virtual ~UserData() = default;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Called once for a player without a row: stores the name, sets the starting state.
    virtual UserData& Create(const std::string& name);
    // Hands the table to the save queue (its row is taken later, when the batch is written).
    void SaveData(bool force, bool async);
    // The row to write; the base writes nothing.
    virtual UserParam GetParam();
    // The whole row, every column, touching no change tracking (what the save journal keeps): the row
    // of GetParam for every table that writes all its columns.
    virtual UserParam GetFullParam() { return GetParam(); }
    // Upkeep after a stored row is loaded and on the first clock step of each new day.
    virtual void UpdateData() {}
    // Reads a stored row into the fields; false with the failing column named.
    virtual bool ReadRow(const nlohmann::json& row, TableError& error);

    // The store that owns the table (set by DataManager before Create or ReadRow); none for a table
    // built on its own, whose saves go nowhere.
    DataManager* Store() const { return store_; }
    void AttachStore(DataManager* store) { store_ = store; }

private:
    DataManager* store_ = nullptr;
};

// A player table whose row is exactly the columns its Derived::Columns() lists.
template <typename Derived>
class ColumnUserData : public UserData {
public:
    UserParam GetParam() override {
        UserParam row = UserParam::object();
        Derived::Columns().WritePlayerRow(static_cast<const Derived&>(*this), row);
        return row;
    }
    bool ReadRow(const nlohmann::json& row, TableError& error) override {
        return Derived::Columns().ReadPlayerRow(row, static_cast<Derived&>(*this), error);
    }
};
