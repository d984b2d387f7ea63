// Any content/config/battle_scene.json gives scene values or a reason, never a crash.
#include "FuzzInput.h"

#include "battle/flow/BattleSceneValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    BattleSceneValues::Load(fuzz::WriteInput("battle_scene.json", fuzz::Text(data, size)), error);
    return 0;
}
