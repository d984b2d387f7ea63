// Any settings file reads without a crash (as empty when it cannot be read), and a value stored over
// it reads back after a save and a reload.
#include "FuzzInput.h"

#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput("settings.json", fuzz::Text(data, size));
    engine::Settings::Reload();
    engine::Settings::GetInt("LOCALE");
    engine::Settings::GetFloat("BGM");
    engine::Settings::GetString("LOCALE");
    engine::Settings::SetInt("FUZZ", 7);
    fuzz::Require(engine::Settings::Save());
    engine::Settings::Reload();
    fuzz::Require(engine::Settings::GetInt("FUZZ") == 7);
    return 0;
}
