// Any battle map file gives a map or a reason, never a crash; a map it accepts has grids within the
// size a grid may have, and a small one builds.
#include "FuzzInput.h"

#include "battle/units/BattleMap.h"
#include "battle/units/PathGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto map = BattleMap::Load(fuzz::WriteInput("map.json", fuzz::Text(data, size)).string(), error);
    if (!map) {
        fuzz::Require(!error.empty());
        return 0;
    }
    for (const BattleMap::GridSetup* grid : {&map->field, &map->bench}) {
        fuzz::Require(grid->scanFinishX - grid->scanStartX <= 1000 &&
                      grid->scanFinishY - grid->scanStartY <= 1000);
    }
    // Small grids are built too (a large one costs the fuzzer its speed, not a finding).
    if (map->field.scanFinishX - map->field.scanStartX <= 64 &&
        map->field.scanFinishY - map->field.scanStartY <= 64) {
        PathGrid field;
        map->SetUpField(field);
    }
    return 0;
}
