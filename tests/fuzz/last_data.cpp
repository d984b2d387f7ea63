// Any text handed to the resume record's reader gives a record or a reason, never a crash; a record it
// accepts reads back the same from its own text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/flow/LastData.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// The shipped game tables, which the reader checks entries against.
DataManager& Store() {
    static DataManager* store = [] {
        engine::Log::SetLevel("off");
        auto* tables = new DataManager();
        std::string error;
        if (!tables->LoadChartFolder(engine::Paths::ContentDir() / "tables", error))
            __builtin_trap();
        return tables;
    }();
    return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Store();
    const LastData::Loaded loaded =
        LastData::Load(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!loaded.record) {
        if (loaded.reason.empty())
            __builtin_trap();
        return 0;
    }
    const std::string text = loaded.record->ToJson();
    const LastData::Loaded again = LastData::Load(text);
    if (!again.record || !again.dropped.empty() || again.record->ToJson() != text)
        __builtin_trap();
    return 0;
}
