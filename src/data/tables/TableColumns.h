// The columns of a record, declared once: {column name as the server spells it, member pointer}; the
// member's type is the cell kind. The same list reads a game-table row (GameCell rules), reads a stored
// player row and writes the row a player table saves (PlayerCell encoding).
//
// How to declare a game-table record and its table (one file per table class, in src/data/tables/):
//
//     // data/tables/Hero.h
//     #include "data/tables/GameTable.h"
//     struct HeroInfo {
//         int hero_id = 0;                      // field names = column names, letter for letter
//         std::string hero_name;
//         CharacterClass hero_class{};          // any KESTRAVA_ENUM reads by name or number
//         std::vector<int> attack_ids;
//         static const TableColumns<HeroInfo>& Columns();
//     };
//     class Hero : public GameTable<HeroInfo> { // `rows` holds the HeroInfo records in table order
//     public:
//         static constexpr const char* kTableName = "Hero";   // stored under "Chart.Hero"
//         const HeroInfo* Get(int heroId) const;               // the table's own look-ups
//     protected:
//         void OnLoaded() override;                            // optional: build indexes once
//     };
//
//     // data/tables/Hero.cpp
//     const TableColumns<HeroInfo>& HeroInfo::Columns() {
//         static const TableColumns<HeroInfo> columns{
//             {"hero_id", &HeroInfo::hero_id},
//             {"hero_name", &HeroInfo::hero_name},
//             {"hero_class", &HeroInfo::hero_class},
//             {"attack_ids", &HeroInfo::attack_ids},
//         };
//         return columns;
//     }
//
// Nothing registers: DataManager::GetChart<Hero>() finds "Chart." + Hero::kTableName, parses the stored
// text once through Hero::Load (GameTable reads "rows" with HeroInfo::Columns()) and keeps the object.
// A row class that derives from another (HeroInfo from CharacterInfo) starts from the base's list:
// the base declares `template <typename Record> static std::vector<Column<Record>> ColumnsOf()` and the
// derived record writes `TableColumns<HeroInfo> columns{CharacterInfo::ColumnsOf<HeroInfo>(), {...}}`. A
// column missing from a row keeps the member's default. Supported member types: see GameCell.h (game tables)
// and PlayerCell.h (player tables). A player table uses the same list through ColumnUserData<T>
// (data/player/UserData.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/tables/GameCell.h"
#include "data/tables/PlayerCell.h"
#include "data/tables/TableError.h"
#include "engine/JsonFile.h"

// What a column holds, from the member's type.
enum class CellKind {
    Text,
    TextArray,
    Int,
    IntArray,
    IntArrays,
    Float,
    FloatArray,
    FloatArrays,
    Double,
    DoubleArray,
    Long,
    Bool,
    BoolArray,
    BoolArrays,
    Enum,
    EnumArray
};

template <typename T>
struct IsEnumVector : std::false_type {};
template <typename E>
struct IsEnumVector<std::vector<E>> : std::is_enum<E> {};

template <typename T>
constexpr CellKind CellKindOf() {
    if constexpr (std::is_same_v<T, std::string>)
        return CellKind::Text;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return CellKind::TextArray;
    else if constexpr (std::is_same_v<T, int>)
        return CellKind::Int;
    else if constexpr (std::is_same_v<T, std::vector<int>>)
        return CellKind::IntArray;
    else if constexpr (std::is_same_v<T, std::vector<std::vector<int>>>)
        return CellKind::IntArrays;
    else if constexpr (std::is_same_v<T, float>)
        return CellKind::Float;
    else if constexpr (std::is_same_v<T, std::vector<float>>)
        return CellKind::FloatArray;
    else if constexpr (std::is_same_v<T, std::vector<std::vector<float>>>)
        return CellKind::FloatArrays;
    else if constexpr (std::is_same_v<T, double>)
        return CellKind::Double;
    else if constexpr (std::is_same_v<T, std::vector<double>>)
        return CellKind::DoubleArray;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return CellKind::Long;
    else if constexpr (std::is_same_v<T, bool>)
        return CellKind::Bool;
    else if constexpr (std::is_same_v<T, std::vector<bool>>)
        return CellKind::BoolArray;
    else if constexpr (std::is_same_v<T, std::vector<std::vector<bool>>>)
        return CellKind::BoolArrays;
    else if constexpr (std::is_enum_v<T>)
        return CellKind::Enum;
    else if constexpr (IsEnumVector<T>::value)
        return CellKind::EnumArray;
    else
        static_assert(sizeof(T) == 0, "a column's member type has no cell rule");
}

// One column of a record: its name, its kind and the three ways through the member.
template <typename Record>
class Column {
public:
    template <typename Owner, typename T>
    requires std::is_base_of_v<Owner, Record> Column(const char* name, T Owner::*member)
        : name_(name),
          kind_(CellKindOf<T>()),
          readGame_(&ReadGameInto<T>),
          readPlayer_(
              [member](Record& r, const nlohmann::json& cell) { return PlayerCell::Read(cell, r.*member); }),
          writePlayer_([member](const Record& r) { return PlayerCell::Write(r.*member); }) {
        T Record::*own = member;
        static_assert(sizeof own == sizeof member_, "a member pointer has the size of any other");
        std::memcpy(member_, &own, sizeof own);
    }

    const std::string& Name() const { return name_; }
    CellKind Kind() const { return kind_; }
    bool ReadGame(Record& record, std::string_view text, bool debug) const {
        return readGame_(*this, record, text, debug);
    }
    bool ReadPlayer(Record& record, const nlohmann::json& cell) const { return readPlayer_(record, cell); }
    nlohmann::ordered_json WritePlayer(const Record& record) const { return writePlayer_(record); }

private:
    // A table load reads every cell through this: a plain function of the member's type, the member
    // kept beside it, so a cell costs one indirect call.
    using GameReader = bool (*)(const Column&, Record&, std::string_view, bool);
    template <typename T>
    static bool ReadGameInto(const Column& column, Record& record, std::string_view text, bool debug) {
        T Record::*member = nullptr;
        std::memcpy(&member, column.member_, sizeof member);
        if constexpr (requires { GameCell::Read(text, record.*member); }) {
            return GameCell::Read(text, record.*member, debug);
        } else {
            return GameCell::NotImplemented();  // a player-table kind in a game table
        }
    }

    std::string name_;
    CellKind kind_;
    alignas(std::max_align_t) unsigned char member_[sizeof(int Record::*)];
    GameReader readGame_;
    std::function<bool(Record&, const nlohmann::json&)> readPlayer_;
    std::function<nlohmann::ordered_json(const Record&)> writePlayer_;
};

// Every column of a record, in declaration order (the order a player row is written in).
template <typename Record>
class TableColumns {
public:
    TableColumns(std::initializer_list<Column<Record>> columns) : columns_(columns) {}
    // A derived record: the base record's columns first (Base::ColumnsOf<Record>()), then its own.
    TableColumns(std::vector<Column<Record>> inherited, std::initializer_list<Column<Record>> own)
        : columns_(std::move(inherited)) {
        columns_.insert(columns_.end(), own.begin(), own.end());
    }

    const std::vector<Column<Record>>& List() const { return columns_; }

    // One game row ({column: {"S": text}}); on failure `error` names the column and the text.
    bool ReadGameRow(const nlohmann::json& row, Record& record, bool debug, TableError& error) const {
        if (!row.is_object())
            return Fail(error, "", engine::JsonFile::ExcerptOf(row), "a row is not an object");
        for (const auto& column : columns_) {
            auto it = row.find(column.Name());
            if (it == row.end() || it->is_null())
                continue;
            auto text = it->is_object() ? it->find("S") : it->end();
            if (!it->is_object() || text == it->end() || !text->is_string()) {
                return Fail(error, column.Name(), engine::JsonFile::ExcerptOf(*it),
                            "a game cell is not {\"S\": text}");
            }
            const auto& t = text->template get_ref<const std::string&>();
            if (!column.ReadGame(record, t, debug))
                return Fail(error, column.Name(), engine::JsonFile::Excerpt(t), "unreadable cell");
        }
        return true;
    }

    // One stored player row ({column: typed cell}); members that name no column are ignored.
    bool ReadPlayerRow(const nlohmann::json& row, Record& record, TableError& error) const {
        if (!row.is_object())
            return Fail(error, "", engine::JsonFile::ExcerptOf(row), "the row is not an object");
        for (const auto& column : columns_) {
            auto it = row.find(column.Name());
            if (it == row.end())
                continue;
            if (!column.ReadPlayer(record, *it))
                return Fail(error, column.Name(), engine::JsonFile::ExcerptOf(*it), "unreadable cell");
        }
        return true;
    }

    // Appends every column's typed cell to `row`, in declaration order.
    void WritePlayerRow(const Record& record, nlohmann::ordered_json& row) const {
        for (const auto& column : columns_)
            row[column.Name()] = column.WritePlayer(record);
    }

private:
    static bool Fail(TableError& error, const std::string& column, std::string text, const char* message) {
        error.column = column;
        error.text = std::move(text);
        error.message = message;
        return false;
    }

    std::vector<Column<Record>> columns_;
};
