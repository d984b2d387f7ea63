// Any content/config/options.json gives option defaults (perhaps none), never a crash.
#include "FuzzInput.h"

#include "core/OptionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OptionManager::LoadDefaults(fuzz::WriteInput("options.json", fuzz::Text(data, size)));
    return 0;
}
