// Any fight scenario (content/config/sim_fight.json) gives a scenario or a reason, never a crash.
#include "FuzzInput.h"

#include "battle/flow/FightSimulation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (!FightSimulation::Scenario::Load(fuzz::WriteInput("sim_fight.json", fuzz::Text(data, size)), error))
        fuzz::Require(!error.empty());
    return 0;
}
