// The table rows of a battle's rounds: the row of a stage's round in the table of its dungeon type
// (exactly one, else a reason), the stage's last round, the row id the analytics carry, and the name of
// the battle's map.
#pragma once

#include <string>

#include "data/tables/ItemType.h"
#include "data/tables/StageEnums.h"

struct StageInfo;

class StageRounds {
public:
    struct Found {
        const StageInfo* row = nullptr;
        // battle_id, dungeongold_id, dungeonbreak_id or dungeonruin_id of the row; 0 without one.
        int id = 0;
        // Why there is no row: none or more than one matched, or the table is not loaded.
        std::string error;
        explicit operator bool() const { return row != nullptr; }
    };

    // Stage: the Battle row of (battle type, chapter, stage, round); Gold: the stage's one DungeonGold row
    // (the round is not read); EXP_Hero and Artifact: the DungeonBreak or DungeonRuin row of (stage,
    // round). Other types have no rows.
    static Found Row(DungeonType type, BattleType battleType, int chapter, int stage, int round);
    // The largest round among the rows of the stage (Stage rows of the same difficulty and chapter); 1
    // for other types, 0 when the stage has no row.
    static int LastRound(DungeonType type, BattleType battleType, int chapter, int stage);
    // The map of the battle: the first Battle row of the chapter (any difficulty and stage), the stage's
    // DungeonGold row, or the first DungeonBreak or DungeonRuin row of the stage; empty for other types.
    static std::string MapName(DungeonType type, int chapter, int stage);
    // Stage, Gold, EXP_Hero or Artifact.
    static bool IsBattleType(DungeonType type);
    // The ticket a battle of that type costs: Ticket_Stage, Ticket_Gold, Ticket_EXP_Hero, Ticket_Artifact.
    static ItemType TicketOf(DungeonType type);
};
