// A game table in memory: the rows of one server table, read once from its text by the data store.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "data/tables/TableColumns.h"
#include "data/tables/TableError.h"

// What the data store keeps of every parsed game table.
class GameTableBase {
public:
    virtual ~GameTableBase() = default;
    // Reads the parsed table text ({"rows": [...]}); false with `error` naming row and column.
    virtual bool Load(const nlohmann::json& document, bool debug, TableError& error) = 0;
};

// The usual wrapper: `rows` of one record type, each read through Row::Columns().
template <typename Row>
class GameTable : public GameTableBase {
public:
    using RowType = Row;
    std::vector<Row> rows;

    bool Load(const nlohmann::json& document, bool debug, TableError& error) override {
        auto list = document.is_object() ? document.find("rows") : document.end();
        if (!document.is_object() || list == document.end() || !list->is_array()) {
            error.message = "the table has no \"rows\" array";
            return false;
        }
        std::vector<Row> read;
        read.reserve(list->size());
        const auto& columns = Row::Columns();
        for (const auto& cells : *list) {
            Row row{};
            if (!columns.ReadGameRow(cells, row, debug, error)) {
                error.row = static_cast<int>(read.size());
                return false;
            }
            read.push_back(std::move(row));
        }
        rows = std::move(read);
        OnLoaded();
        return true;
    }

protected:
    // Runs once after every row is read: build look-up indexes here.
    virtual void OnLoaded() {}
};
