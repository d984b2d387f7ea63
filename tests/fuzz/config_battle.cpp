// Any content/config/battle.json gives battle values or a reason, never a crash.
#include "FuzzInput.h"

#include "battle/units/BattleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    BattleConfig::Load(fuzz::WriteInput("battle.json", fuzz::Text(data, size)), error);
    return 0;
}
