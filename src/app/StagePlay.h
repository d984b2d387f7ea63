// A whole battle played without a player: the composed game in a world of its own, the game tables of the
// content folder, a new player's tables (or given rows) with the tutorial skipped, the Battle scene
// entered without a ticket, the offers answered as a plain player would (the smelt's first item, no
// deal, the merchant left), and the plain deploy policy at every deploy phase until the battle is
// cleared, lost, or a fight runs past its time limit; a cleared or lost battle is left through its result
// popup into the lobby. Headless it steps fixed frames as fast as the machine goes, so the same seed
// gives the same battle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/StageEnums.h"

namespace engine {
class Platform;
class World;
}  // namespace engine

namespace app {

class StagePlay {
public:
    struct Options {
        DungeonType type = DungeonType::Stage;
        BattleType difficulty = BattleType::Easy;
        int chapter = 1;
        int stage = 1;
        std::uint32_t seed = 1;
        // A JSON object of player tables by name, each its stored row; the other tables start new.
        std::optional<std::filesystem::path> playerFile;
        // Seconds of game time after which a fight counts as undecided.
        float fightLimit = 600.0f;
    };

    struct Round {
        int round = 0;
        // "win" or "loss".
        std::string result;
        int lives = 0;
        int silver = 0;
        bool operator==(const Round&) const = default;
    };

    struct Report {
        Options battle;
        std::vector<Round> rounds;
        // "clear", "defeat" or "undecided".
        std::string end;
        std::vector<CostItem::Data> rewards;
        int frames = 0;
        double seconds = 0;

        std::string ToText() const;
        std::string ToJson() const;
    };

    // Called once per frame while the battle runs (a benchmark reads its counters there).
    using FrameHook = std::function<void(const Report& soFar)>;

    // Plays the battle in a new world; none with the reason when it cannot be built. With a window the
    // same fixed steps are shown and paced by it.
    static std::optional<Report> Run(const Options& options, std::string& error,
                                     engine::Platform* window = nullptr, const FrameHook& onFrame = nullptr);
    // The new player's tables, by name, in the order the service lists them.
    static std::vector<std::string> PlayerTableNames();
};

}  // namespace app
