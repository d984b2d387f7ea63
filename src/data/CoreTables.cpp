// The check of the tables nothing can start without.
#include "data/CoreTables.h"

#include "data/DataManager.h"
#include "data/tables/Attack.h"
#include "data/tables/Battle.h"
#include "data/tables/Const.h"
#include "data/tables/Enemy.h"
#include "data/tables/Hero.h"
#include "data/tables/Spirit.h"

namespace {

// Runs one templated check per required table: is its text stored, does it parse, does it have
// rows. FirstProblem walks the checks in order, stops at the first failure and pairs it with a
// name by position in Names(); FirstMissing keeps only the reason. Since the check reads through
// GetChart, a table that passes is already parsed when the game asks for it later.
template <typename T>
std::optional<std::string> Check(DataManager& store) {
    const std::string name = T::kTableName;
    // Asked before GetChart, which returns null both for absent and for unreadable text, so the
    // two cases get different messages.
    if (!store.HasChart(name))
        return "the game table " + name + " is missing";
    TableError error;
    const T* table = store.GetChart<T>(&error);
    if (!table)
        return "the game table " + name + " does not load: " + error.ToString();
    if (table->rows.empty())
        return "the game table " + name + " has no rows";
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& CoreTables::Names() {
    static const std::vector<std::string> names = {Hero::kTableName,   Enemy::kTableName,  Battle::kTableName,
                                                   Attack::kTableName, Spirit::kTableName, Const::kTableName};
    return names;
}

std::optional<CoreTables::Problem> CoreTables::FirstProblem(DataManager& store) {
    const std::vector<std::string>& names = Names();
    std::size_t index = 0;
    // Must list the tables in the order of Names(): index counts the checks passed so far. If Hero
    // and Enemy pass and Battle fails, index is 2 and names[2] is Battle.
    for (auto check :
         {&Check<Hero>, &Check<Enemy>, &Check<Battle>, &Check<Attack>, &Check<Spirit>, &Check<Const>}) {
        if (auto reason = check(store))
            return Problem{names[index], *reason};
        ++index;
    }
    return std::nullopt;
}

std::optional<std::string> CoreTables::FirstMissing(DataManager& store) {
    if (auto problem = FirstProblem(store))
        return problem->reason;
    return std::nullopt;
}
