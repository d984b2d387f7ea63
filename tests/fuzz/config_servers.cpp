// Any content/config/servers.json gives a configuration or none, never a crash or an abort.
#include "FuzzInput.h"

#include "core/GameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameManager::LoadConfiguration(fuzz::WriteInput("servers.json", fuzz::Text(data, size)));
    return 0;
}
