// Any text loaded as a game table (here the hero table, whose columns have most cell kinds) parses
// to rows or fails with a reason, never crashes; a failure's excerpt stays short.
#include "FuzzInput.h"

#include "data/DataManager.h"
#include "data/tables/Hero.h"
#include "engine/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::DataFolder();
    DataManager store;
    TableError error;
    store.LoadChart("Hero", std::string(fuzz::Text(data, size)));
    if (!store.GetChart<Hero>(&error)) {
        fuzz::Require(!error.message.empty());
        fuzz::Require(error.text.size() <= engine::JsonFile::ExcerptLength + 3);
    }
    return 0;
}
