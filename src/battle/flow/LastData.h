// The resume record of an interrupted battle (the file "LastBattleData"): the battle's identity, the
// formation of the field's deploy rows and of the bench at the last fight start, silver, lives and slots,
// and what else the battle needs to go on as it was (rounds won and lost in the hero-experience dungeon
// and their rewards, retries, summon boosts, a deal's cost buff, the items waiting for a bench cell).
// Written as one UTF-8 JSON object; read back by the battle and by the lobby's offer to continue.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/BattleItem.h"
#include "battle/units/DeployData.h"
#include "data/player/CostItem.h"
#include "data/tables/Buff.h"
#include "data/tables/StageEnums.h"

struct LastData {
    static constexpr const char* fileName = "LastBattleData";
    // Where a record that cannot be used is moved, so that it is not offered again.
    static constexpr const char* brokenFileName = "LastBattleData.broken";
    // Longer texts are not read.
    static constexpr std::size_t maxTextSize = 1024 * 1024;

    DungeonType dungeonType = DungeonType::None;
    BattleType battleType = BattleType::None;
    int chapter = 0;
    int stage = 0;
    int round = 0;
    DeployMap battle;
    DeployMap deploy;
    int silver = 0;
    int life = 0;
    int deployCount = 0;

    // Optional keys, defaulted when absent.
    int winRound = 0;
    int loseRound = 0;
    std::vector<CostItem::Data> expDungeonRewards;
    int retryCount = 0;
    int highRateSummonCount = 0;
    std::optional<BuffInfo> costBuff;
    int costRound = 0;
    std::vector<BattleItem::Data> waitBattleItem;

    // The JSON text of the record.
    std::string ToJson() const;
    // Five lines for logs: "DungeonType : Stage", "BattleType : ", "Chapter : ", "Stage : ", "Round : ".
    std::string ToString() const;

    // A record read back, or why there is none.
    struct Loaded;
    // Reads and checks a record against the loaded game tables. The record fails as a whole on text that
    // is not a JSON object of these keys, longer than maxTextSize, an unknown battle type, a stage or round
    // without a row, negative silver or lives. Bad entries (a cell key that is not in the deploy rows, a
    // hero or item without a table row, an enumeration out of range) are dropped one by one. Cells are
    // kept in cell order (by column, then row).
    static Loaded Load(std::string_view text);

    // The cell number of a cell key in the formation text of the analytics: column + 7 x row - 7.
    static int CellNumber(const std::string& key);
    // The analytics text of a field formation: per cell with a unit "id_grade_n" and "_equipId" per item,
    // an empty text for a cell with only an item, joined by ", " the way ExtensionMethods.AddParam does.
    static std::string FormationText(const DeployMap& battle);
};

struct LastData::Loaded {
    std::optional<LastData> record;
    // Why the text gives no record (empty with a record).
    std::string reason;
    // The bad entries that were dropped, one line each.
    std::vector<std::string> dropped;
};
