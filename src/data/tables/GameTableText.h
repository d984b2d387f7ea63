// Walks the text of one game table ({"rows": [{column: {"S": text}}, ...]}) once, handing each row's
// cell texts, by column, to the table's reader; the JSON parser stays behind this file. A broken text
// gets the error of today's table loader: which row, which column, what the cell held.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/tables/TableError.h"

class GameTableText {
public:
    // The columns of a record kind, by name; built once per kind.
    class ColumnIndex {
    public:
        explicit ColumnIndex(const std::vector<std::string_view>& names);
        ColumnIndex(const ColumnIndex&) = delete;
        ColumnIndex& operator=(const ColumnIndex&) = delete;
        int Count() const { return static_cast<int>(names_.size()); }
        // The column of a member name, or -1.
        int Find(std::string_view name) const;
        const std::string& Name(int column) const { return names_[static_cast<size_t>(column)]; }

    private:
        std::vector<std::string> names_;
        std::unordered_map<std::string_view, int> byName_;
    };

    // What a table does with the rows: a row starts, its cells arrive column by column in the order
    // of the index (a column the row lacks, or holds null, is left out), the row ends.
    class Rows {
    public:
        // How many rows the table has, before the first.
        virtual void Expect(size_t count) = 0;
        virtual void BeginRow() = 0;
        // False when the text does not read for the column's type: the table fails.
        virtual bool ReadCell(int column, std::string_view text) = 0;
        virtual void EndRow() = 0;

    protected:
        ~Rows() = default;
    };

    // Walks every row of the text; false with `error` set (row numbered from 0, column, cell text)
    // when the text is not JSON, has no "rows" array, a row or a cell is not of the game-table shape,
    // or a cell does not read. The texts handed over live until the next walk on this thread.
    static bool Walk(std::string_view text, const ColumnIndex& columns, Rows& rows, TableError& error);
};
