// Why a table did not parse: the table, the row and the column it stopped at, and the cell's text.
#pragma once

#include <string>

struct TableError {
    std::string table;    // "Chart.Hero", "User.PlayerData"
    int row = -1;         // index in "rows" (game tables); -1 for a whole-table failure or a player row
    std::string column;   // empty for a whole-table failure
    std::string text;     // the cell as stored
    std::string message;  // what was wrong

    // "Chart.Hero row 3 column hero_id: not an integer ("x")"
    std::string ToString() const;
};
