// Any stored row text, read as any player table (the first byte picks which), builds the table or
// fails with a reason, never a crash; a failure's excerpt stays short.
#include "FuzzInput.h"

#include "data/DataManager.h"
#include "data/player/ArtifactData.h"
#include "data/player/AttendanceData.h"
#include "data/player/CoinData.h"
#include "data/player/FriendsData.h"
#include "data/player/HeroData.h"
#include "data/player/MailData.h"
#include "data/player/MissionData.h"
#include "data/player/NewbieData.h"
#include "data/player/PassData.h"
#include "data/player/PlayerData.h"
#include "data/player/RandomBoxData.h"
#include "data/player/RouletteData.h"
#include "data/player/ShopData.h"
#include "data/player/SpiritData.h"
#include "data/player/StageData.h"
#include "data/player/WorldtreeData.h"
#include "engine/JsonFile.h"

#include <iterator>

namespace {

// One store with the shipped game tables, which the tables' upkeep reads.
DataManager& Store() {
    // Built on the first call and never freed, so inputs of one process share it and the shipped
    // tables are read a single time. DataFolder() runs first because it silences the log before
    // any table loads.
    static DataManager* store = [] {
        fuzz::DataFolder();
        auto* tables = new DataManager();
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::Paths::ContentDir() / "tables")) {
            std::ifstream in(entry.path(), std::ios::binary);
            // The chart's name is the file's name without its extension, so a file Hero.json would
            // load as "Hero".
            tables->LoadChart(entry.path().stem().string(), std::string(std::istreambuf_iterator<char>(in),
                                                                        std::istreambuf_iterator<char>()));
        }
        return tables;
    }();
    return *store;
}

template <typename T>
void Build(std::string_view row) {
    DataManager& store = Store();
    // The text goes in under T's own table name, so the GetTable<T> below builds from this input
    // and not from a row an earlier input left in the shared store.
    store.LoadTable(T::kTableName, std::string(row));
    TableError error;
    if (!store.GetTable<T>(&error)) {
        fuzz::Require(!error.message.empty());
        // A long bad row must not be copied whole into the error.
        fuzz::Require(error.text.size() <= engine::JsonFile::ExcerptLength + 3);
    }
}

using BuildOne = void (*)(std::string_view);
// The first byte is taken modulo the 16 entries: 0 and 16 both pick ArtifactData, 255 picks
// WorldtreeData. A new or moved entry changes which table a saved input reaches.
constexpr BuildOne kTables[] = {
    &Build<ArtifactData>, &Build<AttendanceData>, &Build<CoinData>,      &Build<FriendsData>,
    &Build<HeroData>,     &Build<MailData>,       &Build<MissionData>,   &Build<NewbieData>,
    &Build<PassData>,     &Build<PlayerData>,     &Build<RandomBoxData>, &Build<RouletteData>,
    &Build<ShopData>,     &Build<SpiritData>,     &Build<StageData>,     &Build<WorldtreeData>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to pick a table with, and data[0] would read past the
    // end. A single byte is enough: it tests an empty row.
    if (size == 0)
        return 0;
    kTables[data[0] % std::size(kTables)](fuzz::Text(data + 1, size - 1));
    return 0;
}
