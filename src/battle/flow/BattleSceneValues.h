// The battle scene's own values beside the shared unit configuration (content/config/battle_scene.json):
// the look of the equipment's extra shots, the HP-bar tick lines, the doppelganger's resource name, the
// deploy limit of a lone fight, the deploy rows, slots, summon price and selling values of a battle, the
// game speeds, the
// board camera's fit, the music per battle, the spirit's teleport cells and the Gold dungeon's tower.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/tables/StageEnums.h"
#include "engine/Math.h"

struct BattleSceneValues {
    static constexpr const char* fileName = "battle_scene.json";

    // A cell of a grid: column and row, both from 1.
    struct GridPoint {
        int x = 0;
        int y = 0;
        bool operator==(const GridPoint&) const = default;
    };
    // The music of the battles of one dungeon type and chapter (0 for the dungeons).
    struct BgmData {
        DungeonType dungeonType = DungeonType::None;
        int chapter = 0;
        std::string soundPath;
    };
    // One teleport level: the field cells whose units jump at a fight start and their targets.
    struct TeleportData {
        std::vector<GridPoint> from;
        std::vector<GridPoint> to;
    };

    // The extra shot of an equipment option: a homing projectile with its launch offset, and how many
    // shots one attack fires.
    std::string extraAttackBulletPath = "arrow";
    engine::Vector3 extraAttackBulletOffset{0.0f, 0.5f, 0.0f};
    std::string extraAttackHitEffectPath;
    int extraAttackTargetCount = 1;
    std::string hpLineTemplate;
    engine::Vector3 hpLineSize{0.02f, 1.0f, 1.0f};
    // The resource name of the doppelganger's placeholder unit ("dopplegangerData": {"resName"}).
    std::string doppleName = "doppleganger";
    // The deploy limit of a fight set up without a battle (the fight fixture's).
    int deployCount = 5;

    // Field rows from row 1 that form the player's deploy zone; every battle map must have as many.
    int deployLineNum = 3;
    int startDeployCount = 3;
    int deployCost = 3;
    // The price of the next extra slot by the slots already bought; the last entry repeats.
    std::vector<int> addDeployCost{5, 10, 15, 20, 30};
    // The silver a sold unit pays, by grade - 1.
    std::vector<int> trashVal{1, 2, 4, 8, 16, 32, 64};
    // The selectable game speeds; index 0 is the normal one.
    std::vector<float> gameTimeScales{1.0f, 1.5f, 2.0f};
    // The board camera: its size at the reference aspect and at the narrowest supported screen, with the
    // battle screen's vertical offset for the same two cases.
    engine::Vector2 maxRateResolution{1080.0f, 2400.0f};
    float camViewSizeDefault = 7.5f;
    float camViewSizeMax = 9.0f;
    float verticalMoveDefault = -3.8f;
    float verticalMoveMax = -4.3f;
    std::vector<BgmData> bgmData;
    std::vector<TeleportData> teleportDatas;
    std::string teleportTilePath = "teleport";
    // The board's touch input ("merge"): movement in pixels beyond which a press drags, a hold in seconds
    // beyond which it drags too (0 or less: no hold rule), the touch count a press needs above, and the
    // tile effects of the merge partners and the hovered drop cell.
    float dragDistance = 1.0f;
    float dragStartTime = 0.25f;
    int touchIdx = 0;
    std::string mergeFocusPath = "merge_focus_tile";
    std::string overTilePath = "over_tile";
    // The battle screen ("battleScreen"): pixels of finger travel per unit of scroll per frame, and the
    // damage meter's open and closed sizes with the seconds it takes to change.
    float scrollPixels = 300.0f;
    engine::Vector2 damageListSizeShow{210.0f, 330.0f};
    engine::Vector2 damageListSizeHide{44.0f, 44.0f};
    float damageListShowDuration = 0.25f;
    // The Gold dungeon's defence tower: its field cell and its hit points.
    GridPoint defenseTowerPosition{4, 1};
    int towerHp = 3000;

    static std::filesystem::path DefaultPath();
    // Reads a file; none (with the reason in error) when it is missing or broken.
    static std::optional<BattleSceneValues> Load(const std::filesystem::path& file, std::string& error);
    // A value of the wrong kind keeps its default and is named in error.
    static BattleSceneValues FromJson(const nlohmann::json& description, std::string& error);
    // The default file's values, read once; the built-in defaults (logged) when it cannot be read.
    static const BattleSceneValues& Shared();
};
