// Finding the rows of a battle's rounds.
#include "battle/flow/StageRounds.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/EnumNames.h"
#include "data/tables/Battle.h"
#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonRuin.h"
#include "data/tables/TableLookup.h"

namespace {

// Finds table rows for a battle given by type, chapter, stage and round. Each public lookup
// switches on the dungeon type to pick a table and a match, then leaves the scan to a shared
// template. Single wants exactly one matching row and otherwise returns an error text,
// LargestRound takes the highest round, and FirstMap takes the first match's background. Nothing
// is kept between calls; the tables are fetched anew each time.
template <typename Table, typename Match, typename Id>
StageRounds::Found Single(const char* table, Match match, Id id, const std::string& what) {
    StageRounds::Found found;
    Table* chart = TableLookup::Chart<Table>();
    if (!chart) {
        found.error = fmt::format("the {} table is not loaded", table);
        return found;
    }
    int matches = 0;
    // The rows are taken by reference because found.row points straight into the table, so the
    // result is good only while those rows stay in place.
    for (const auto& row : chart->rows) {
        if (!match(row))
            continue;
        // The first match is kept, but the scan goes on, since a second match makes the result
        // ambiguous.
        if (++matches == 1) {
            found.row = &row;
            found.id = id(row);
        }
    }
    if (matches == 1)
        return found;
    // With several matches the first one is already stored, so it is taken out again: a result
    // with an error carries no row.
    found.row = nullptr;
    found.id = 0;
    // Gives, for example, "no rows of stage 3 in DungeonGold" or "several rows of stage 3 round 2
    // in DungeonBreak".
    found.error = fmt::format("{} rows of {} in {}", matches == 0 ? "no" : "several", what, table);
    return found;
}

// Takes the highest round number, not the number of rows: rounds 1, 2 and 5 give 5. The result is
// 0 when the table is not loaded or no row matches.
template <typename Table, typename Match>
int LargestRound(Match match) {
    Table* chart = TableLookup::Chart<Table>();
    int last = 0;
    if (chart) {
        for (const auto& row : chart->rows) {
            if (match(row))
                last = std::max(last, row.round);
        }
    }
    return last;
}

// The first match in table order decides. A missing table or row gives an empty name, with no
// error text.
template <typename Table, typename Match>
std::string FirstMap(Match match) {
    Table* chart = TableLookup::Chart<Table>();
    const auto* row = chart ? TableLookup::First(chart->rows, match) : nullptr;
    return row ? row->res_background : std::string();
}

}  // namespace

// These are the four types that Row, LastRound and MapName have cases for; a new battle type has
// to be added to each of those switches as well.
bool StageRounds::IsBattleType(DungeonType type) {
    return type == DungeonType::Stage || type == DungeonType::Gold || type == DungeonType::EXP_Hero ||
           type == DungeonType::Artifact;
}

ItemType StageRounds::TicketOf(DungeonType type) {
    switch (type) {
        case DungeonType::Gold:
            return ItemType::Ticket_Gold;
        case DungeonType::EXP_Hero:
            return ItemType::Ticket_EXP_Hero;
        case DungeonType::Artifact:
            return ItemType::Ticket_Artifact;
        // Every type without a case of its own gets the stage ticket, including types that
        // IsBattleType refuses.
        default:
            return ItemType::Ticket_Stage;
    }
}

// battleType and chapter matter only for Stage; the other types are found by stage, and all but
// Gold by round too. The text passed along with each match names the same keys, so an error tells
// which row was looked for.
StageRounds::Found StageRounds::Row(DungeonType type, BattleType battleType, int chapter, int stage,
                                    int round) {
    switch (type) {
        case DungeonType::Stage:
            return Single<Battle>(
                "Battle",
                [&](const BattleInfo& row) {
                    return row.dungeon_type == DungeonType::Stage && row.battle_type == battleType &&
                           row.chapter == chapter && row.stage == stage && row.round == round;
                },
                [](const BattleInfo& row) { return row.battle_id; },
                fmt::format("{} chapter {} stage {} round {}", EnumNames::ToString(battleType), chapter,
                            stage, round));
        case DungeonType::Gold:
            // Gold ignores the round: each round of a stage gets the same row. The table must
            // therefore hold one row per stage, as a second would make the lookup fail with
            // "several".
            return Single<DungeonGold>(
                "DungeonGold", [&](const DungeonGoldInfo& row) { return row.stage == stage; },
                [](const DungeonGoldInfo& row) { return row.dungeongold_id; },
                fmt::format("stage {}", stage));
        case DungeonType::EXP_Hero:
            return Single<DungeonBreak>(
                "DungeonBreak",
                [&](const DungeonBreakInfo& row) { return row.stage == stage && row.round == round; },
                [](const DungeonBreakInfo& row) { return row.dungeonbreak_id; },
                fmt::format("stage {} round {}", stage, round));
        case DungeonType::Artifact:
            return Single<DungeonRuin>(
                "DungeonRuin",
                [&](const DungeonRuinInfo& row) { return row.stage == stage && row.round == round; },
                [](const DungeonRuinInfo& row) { return row.dungeonruin_id; },
                fmt::format("stage {} round {}", stage, round));
        // Other types have no table here, so the result holds only the error text.
        default: {
            Found none;
            none.error = "the battle type " + EnumNames::ToString(type) + " has no rounds";
            return none;
        }
    }
}

// Uses the same keys as Row, less the round. The battle types give 0 when nothing matches, which
// sets them apart from the 1 that other types get.
int StageRounds::LastRound(DungeonType type, BattleType battleType, int chapter, int stage) {
    switch (type) {
        case DungeonType::Stage:
            return LargestRound<Battle>([&](const BattleInfo& row) {
                return row.dungeon_type == DungeonType::Stage && row.battle_type == battleType &&
                       row.chapter == chapter && row.stage == stage;
            });
        case DungeonType::Gold:
            // Gold reads the round column of its stage's row: a row with round 5 gives 5, and Row
            // then returns that same row for rounds 1 to 5.
            return LargestRound<DungeonGold>([&](const DungeonGoldInfo& row) { return row.stage == stage; });
        case DungeonType::EXP_Hero:
            return LargestRound<DungeonBreak>(
                [&](const DungeonBreakInfo& row) { return row.stage == stage; });
        case DungeonType::Artifact:
            return LargestRound<DungeonRuin>([&](const DungeonRuinInfo& row) { return row.stage == stage; });
        default:
            return 1;
    }
}

std::string StageRounds::MapName(DungeonType type, int chapter, int stage) {
    switch (type) {
        case DungeonType::Stage:
            // A stage battle's map goes by the chapter alone, so all stages of a chapter share the
            // background of the chapter's first row. The other types look it up by stage and
            // ignore the chapter.
            return FirstMap<Battle>([&](const BattleInfo& row) { return row.chapter == chapter; });
        case DungeonType::Gold:
            return FirstMap<DungeonGold>([&](const DungeonGoldInfo& row) { return row.stage == stage; });
        case DungeonType::EXP_Hero:
            return FirstMap<DungeonBreak>([&](const DungeonBreakInfo& row) { return row.stage == stage; });
        case DungeonType::Artifact:
            return FirstMap<DungeonRuin>([&](const DungeonRuinInfo& row) { return row.stage == stage; });
        default:
            return {};
    }
}
