// The player-table base: creation, the hand-over to the save queue, the empty row.
#include "data/player/UserData.h"

#include "data/DataManager.h"
#include "engine/Log.h"

// Supplies the defaults of a player table: Create keeps the name, SaveData forwards to the
// attached store's queue, GetParam yields an empty object.
UserData& UserData::Create(const std::string& name) {
    tableName = name;
    return *this;
}

void UserData::SaveData(bool force, bool async) {
    if (store_ == nullptr) {
        engine::Log::Warning("SaveData of {} without a data store: not saved", tableName);
        return;
    }
    store_->Saves().SaveTable(*this, force, async);
}

UserParam UserData::GetParam() {
    return UserParam::object();
}

// Derived readers can call this first to refuse null or an array; even an empty object passes.
bool UserData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (row.is_object())
        return true;
    error.message = "the row is not an object";
    return false;
}
