// A game table in memory: the rows of one server table, read once from its text by the data store.
#pragma once

#include <string_view>
#include <vector>

#include "data/tables/GameTableText.h"
#include "data/tables/TableColumns.h"
#include "data/tables/TableError.h"

// What the data store keeps of every parsed game table.
class GameTableBase {
public:
    virtual ~GameTableBase() = default;
    // Reads the table text ({"rows": [...]}); false with `error` naming row and column.
    virtual bool Load(std::string_view text, bool debug, TableError& error) = 0;
};

// The usual wrapper: `rows` of one record type, each cell read straight into its column of the record.
template <typename Row>
class GameTable : public GameTableBase {
public:
    using RowType = Row;
    std::vector<Row> rows;

    bool Load(std::string_view text, bool debug, TableError& error) override {
        Reader reader(Row::Columns(), debug);
        if (!GameTableText::Walk(text, Index(), reader, error))
            return false;
        rows = std::move(reader.read);
        OnLoaded();
        return true;
    }

protected:
    // Runs once after every row is read: build look-up indexes here.
    virtual void OnLoaded() {}

private:
    // The record's column names, looked up once per record kind.
    static const GameTableText::ColumnIndex& Index() {
        static const GameTableText::ColumnIndex index = [] {
            std::vector<std::string_view> names;
            for (const auto& column : Row::Columns().List())
                names.push_back(column.Name());
            return GameTableText::ColumnIndex(names);
        }();
        return index;
    }

    class Reader final : public GameTableText::Rows {
    public:
        Reader(const TableColumns<Row>& columns, bool debug) : columns_(columns.List()), debug_(debug) {}
        void Expect(size_t count) override { read.reserve(count); }
        void BeginRow() override { read.emplace_back(); }
        bool ReadCell(int column, std::string_view text) override {
            return columns_[static_cast<size_t>(column)].ReadGame(read.back(), text, debug_);
        }
        void EndRow() override {}

        std::vector<Row> read;

    private:
        const std::vector<Column<Row>>& columns_;
        bool debug_;
    };
};
