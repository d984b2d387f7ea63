// The data store's rules that read game tables: the tables parsed on arrival, tuning values, the time
// zone and the account table.
#include "data/DataManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/CoreTables.h"
#include "data/player/PassData.h"
#include "data/player/PlayerData.h"
#include "data/tables/Battle.h"
#include "data/tables/Const.h"
#include "data/tables/Enemy.h"
#include "data/tables/Shop.h"
#include "data/tables/TimeZoneTable.h"
#include "engine/Log.h"

// The tables the battle and the shop read at once are parsed as they arrive; the pass table is built as
// its row arrives, so its season upkeep runs at start-up (a player without a row gets a new table, which
// is written at once).
void DataManager::RegisterBuiltInHooks() {
    SetLoadHook("Chart.Enemy", ParseAtOnce<Enemy>());
    SetLoadHook("Chart.Battle", ParseAtOnce<Battle>());
    SetLoadHook("Chart.Shop", ParseAtOnce<Shop>());
    SetLoadHook("User.PassData", BuildAtOnce<PassData>());
}

float DataManager::GetConstValue(std::string_view key) {
    auto* table = GetChart<Const>();
    if (table == nullptr)
        return 0;
    const ConstInfo* found = nullptr;
    for (const auto& row : table->rows) {
        if (row.const_type != key)
            continue;
        if (found != nullptr) {
            engine::Log::Error("GetConstValue: the key {} is held by more than one Const row", key);
            break;
        }
        found = &row;
    }
    return found != nullptr ? found->const_val : 0.0f;
}

std::string DataManager::GetSystemTimeZoneId() {
    auto* table = GetChart<TimeZoneTable>();
    if (table == nullptr)
        return "";
    const int offset = utcOffsetSource_ ? utcOffsetSource_() : 0;
    for (const auto& row : table->rows) {
        if (row.Time == offset)
            return row.TimeZoneId;
    }
    return "";
}

bool DataManager::OnPlayerDataArrived(TableError& error) {
    auto* player = GetTable<PlayerData>(&error);
    if (player == nullptr)
        return false;
    if (player->timezone.empty()) {
        player->timezone = GetSystemTimeZoneId();
        engine::Log::Info("PlayerData timezone : {}", player->timezone);
        player->SaveData(false, true);
    }
    return true;
}

void DataManager::ChargeAccountExp(int amount) {
    if (auto* player = GetTable<PlayerData>()) {
        player->ChargeExp(amount);
    } else {
        engine::Log::Error("ChargeCost of EXP: no PlayerData table");
    }
}

bool DataManager::LoadChartFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failed;
    std::filesystem::directory_iterator files(folder, failed);
    if (failed) {
        error = folder.string() + " cannot be read";
        return false;
    }
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : files) {
        if (entry.path().extension() == ".json")
            paths.push_back(entry.path());
    }
    // Name order, so that every run loads the same way.
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) {
            error = path.string() + " cannot be read";
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        TableError tableError;
        if (!LoadChart(path.stem().string(), text.str(), &tableError)) {
            error = "table " + path.stem().string() + ": " + tableError.ToString();
            return false;
        }
    }
    if (std::optional<std::string> missing = CoreTables::FirstMissing(*this)) {
        error = *missing;
        return false;
    }
    return true;
}
