// Checks a whole data set before it ships: every game table loads through the real data store, and then
// what a load cannot see is checked across the tables: every id a row names exists, every resource name
// has a unit template or a picture, every text key has a text in all five languages, weights and rates are
// sane, grades lie within 1 to 7, enemies stand on the battle map, and every stage follows the one before.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ContentChecker {
public:
    // One thing wrong: the table (or file), the row index in its "rows" (-1 for the whole table), the
    // column (empty for the whole row) and what is wrong.
    struct Problem {
        std::string table;
        int row = -1;
        std::string column;
        std::string what;

        // "Battle 12 enemy_ids: no Enemy row 2099"; "Hero: the table is empty" without row and column.
        std::string ToString() const;
    };

    // The map every stage is fought on, under <content>/maps.
    static constexpr const char* stageMap = "battle_default";

    explicit ContentChecker(std::filesystem::path contentDir);

    // Loads and checks the data set of the content folder; every problem found, in table order.
    std::vector<Problem> Run() const;

private:
    std::filesystem::path contentDir_;
};
