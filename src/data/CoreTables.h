// The game tables nothing can start without: heroes, enemies, battles, attacks, spirits and tuning
// values. A start-up or a fight checks them first, so a missing or empty one is named plainly instead of
// surfacing later as an empty template or another outcome.
#pragma once

#include <optional>
#include <string>
#include <vector>

class DataManager;

class CoreTables {
public:
    // The names of the tables ("Hero", "Enemy", "Battle", "Attack", "Spirit", "Const").
    static const std::vector<std::string>& Names();
    struct Problem {
        std::string table;
        // "the game table Attack is missing", "... has no rows", "... does not load: <why>".
        std::string reason;
    };
    // The first of them that cannot be used; none when every one is there with rows.
    static std::optional<Problem> FirstProblem(DataManager& store);
    // The first problem's reason alone.
    static std::optional<std::string> FirstMissing(DataManager& store);
};
