// Any content/config/lookups.json gives look-up tables or a reason, never a crash.
#include "FuzzInput.h"

#include "core/GameLookups.h"
#include "engine/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::DataFolder();
    if (auto document = engine::JsonFile::Parse(fuzz::Text(data, size))) {
        std::string error;
        if (!GameLookups::Parse(*document, &error))
            fuzz::Require(!error.empty());
    }
    return 0;
}
