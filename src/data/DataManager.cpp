// The data store: loading and building of game and player tables, the daily upkeep and the cache of
// values last sent per column.
#include "data/DataManager.h"

#include <algorithm>
#include <ctime>

#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace {

// Keeps tables as raw text until they are asked for, then swaps the text for a built object.
// LoadChart and LoadTable store the text first and run the hook of that key afterwards, so a hook
// can already fetch the table that just arrived. Player tables are built in BuildUser, which
// stores the object before its upkeep runs. Column values pass from IsChangeUserData into a
// pending map, and OnTableWritten moves them to the sent values or drops them.
DataManager* current = nullptr;

// Stands in when the game has wired no save queue: saves are logged and dropped.
class NoSaveQueue : public SaveQueue {
public:
    void SaveTable(UserData& table, bool, bool) override {
        engine::Log::Warning("SaveTable {}: no save queue", table.tableName);
    }
    void TransactionTable(bool) override {}
    std::string FreeNick() const override { return "User"; }
    int GetInitServer() const override { return 0; }
};

int LocalUtcOffsetNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving time included: a zone two hours ahead gives 7200.
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

DataManager::DataManager() : utcOffsetSource_(LocalUtcOffsetNow) {
    current = this;
    RegisterBuiltInHooks();
}

DataManager::~DataManager() {
    // A newer store may have taken over current in the meantime; destroying the older one must
    // then leave the newer one reachable.
    if (current == this)
        current = nullptr;
}

DataManager* DataManager::Current() {
    return current;
}

void DataManager::SetSaveQueue(SaveQueue* queue) {
    saveQueue_ = queue;
}
void DataManager::SetFeedback(DataFeedback* feedback) {
    feedback_ = feedback;
}

SaveQueue& DataManager::Saves() {
    static NoSaveQueue none;
    return saveQueue_ != nullptr ? *saveQueue_ : none;
}

DataFeedback& DataManager::Feedback() {
    static DataFeedback none;
    return feedback_ != nullptr ? *feedback_ : none;
}

void DataManager::SetUtcOffsetSource(std::function<int()> source) {
    utcOffsetSource_ = std::move(source);
}

void DataManager::SetLoadHook(const std::string& key, LoadHook hook) {
    // Each key holds one hook: a second registration replaces the first instead of running after
    // it.
    loadHooks_[key] = std::move(hook);
}

bool DataManager::RunLoadHook(const std::string& key, TableError& error) {
    auto it = loadHooks_.find(key);
    // An empty function stored for the key counts as no hook, because calling an empty
    // std::function throws.
    if (it == loadHooks_.end() || !it->second)
        return true;
    return it->second(*this, error);
}

// ---- game tables

bool DataManager::LoadChart(const std::string& tableName, std::string rawData, TableError* error) {
    engine::Log::Info("LoadChart   tableName : {}", tableName);
    const std::string key = ChartKey(tableName);
    // Without the refusal, new text for a parsed table would have no effect: GetChart returns the
    // built table and does not look at raw again.
    if (chartDatas_.count(key) != 0) {
        engine::Log::Error("LoadChart refused: {} is already loaded", key);
        if (error != nullptr)
            *error = TableError{key, -1, "", "", "the table is already loaded"};
        return false;
    }
    chartDatas_[key].raw = std::move(rawData);
    TableError failure;
    // A failing hook does not remove the entry. HasChart still answers true, and another LoadChart
    // of that name is refused until DeleteChart.
    if (!RunLoadHook(key, failure)) {
        if (error != nullptr)
            *error = failure;
        return false;
    }
    return true;
}

void DataManager::DeleteChart(const std::string& tableName) {
    // Destroys the parsed table along with the text, so pointers from GetChart, and pointers to
    // its rows, dangle afterwards.
    chartDatas_.erase(ChartKey(tableName));
}

bool DataManager::HasChart(const std::string& tableName) const {
    return chartDatas_.count(ChartKey(tableName)) != 0;
}

DataManager::ChartEntry* DataManager::FindChart(const std::string& key) {
    auto it = chartDatas_.find(key);
    if (it == chartDatas_.end()) {
        engine::Log::Error("GetChart error : {}", key);
        return nullptr;
    }
    return &it->second;
}

// Parses into a table that the caller still owns. GetChart moves it into the entry only on
// success, so a half-read table is not handed out.
bool DataManager::ParseChart(const std::string& key, ChartEntry& entry, GameTableBase& table,
                             TableError& error) {
    error = TableError{};
    const bool debug = std::find(debugChart.begin(), debugChart.end(), key) != debugChart.end();
    const bool ok = table.Load(entry.raw, debug, error);
    if (!ok) {
        error.table = key;
        engine::Log::Error("GetChart parse error : {}", error.ToString());
    }
    return ok;
}

// ---- player tables

bool DataManager::LoadTable(const std::string& tableName, std::string rawData, std::int64_t /*lastUpdate*/,
                            TableError* error) {
    const std::string key = UserKey(tableName);
    // A known table keeps its entry and its place in the load order, but its built object is
    // destroyed. Earlier GetTable pointers dangle, and the next GetTable builds from the new text.
    if (UserEntry* entry = FindUser(key)) {
        entry->raw = std::move(rawData);
        entry->table.reset();
    } else {
        auto added = std::make_unique<UserEntry>();
        added->key = key;
        added->raw = std::move(rawData);
        // The index points at the heap object, not at the vector slot, so it stays valid when
        // userDatas_ grows and moves its unique_ptrs.
        userIndex_[key] = added.get();
        userDatas_.push_back(std::move(added));
    }
    TableError failure;
    bool ok = true;
    if (tableName == "PlayerData")
        ok = OnPlayerDataArrived(failure);
    // Skipped when the PlayerData step failed, so error carries that first failure. The row text
    // stays stored either way.
    if (ok)
        ok = RunLoadHook(key, failure);
    if (!ok && error != nullptr)
        *error = failure;
    return ok;
}

DataManager::UserEntry* DataManager::FindUser(const std::string& key) {
    auto it = userIndex_.find(key);
    return it == userIndex_.end() ? nullptr : it->second;
}

// Unlike GetTable this does not build, so a look-up at write time cannot trigger Create or an
// upkeep run.
UserData* DataManager::GetBuiltTable(const std::string& tableName) {
    UserEntry* entry = FindUser(UserKey(tableName));
    return entry != nullptr ? entry->table.get() : nullptr;
}

bool DataManager::BuildUser(UserEntry& entry, std::unique_ptr<UserData> table, const std::string& name,
                            TableError& error) {
    // Comes before Create, ReadRow and UpdateData, so the table has its store while any of them
    // runs.
    table->AttachStore(this);
    if (entry.raw.empty()) {
        // Stored before Create runs, so that a save Create forces finds the table to write.
        UserData* created = table.get();
        entry.table = std::move(table);
        created->Create(name);
        return true;
    }
    std::string why;
    const std::optional<nlohmann::json> row = engine::JsonFile::Parse(entry.raw, &why);
    error = TableError{entry.key, -1, "", "", ""};
    if (!row) {
        error.message = "the row text is " + why;
        error.text = engine::JsonFile::Excerpt(entry.raw);
    } else if (table->ReadRow(*row, error)) {
        // Clears the key filled in before the read, so a success leaves no half-filled error
        // behind.
        error = TableError{};
        table->tableName = name;
        // The object is stored and the text cleared before UpdateData runs. If the upkeep asks the
        // store for this same table, GetTable finds it built instead of starting a second build.
        UserData* built = table.get();
        entry.table = std::move(table);
        entry.raw.clear();
        built->UpdateData();
        // Pays a reset that was requested while this table did not exist yet. It runs after
        // entry.table is set, so a currency handler that looks the table up finds the one just
        // built.
        if (name == "CoinData" && needResetPassPoint)
            ResetPassPoint();
        return true;
    }
    // Both kinds of failure end here. The new object is dropped on return and raw is kept, so the
    // next GetTable tries the same text again.
    error.table = entry.key;
    engine::Log::Error("GetTable parse error : {}", error.ToString());
    return false;
}

void DataManager::ResetPassPoint() {
    if (const CostHandler* coins = Handler(ItemCategory::Currency); coins != nullptr && coins->set) {
        CostItem::Data zero;
        zero.category = ItemCategory::Currency;
        zero.itemType = ItemType::PP;
        coins->set(zero);
    }
    needResetPassPoint = false;
}

void DataManager::ClearAllDatas() {
    // A reset owed to this sign-in's currency table must not zero the next sign-in's points.
    needResetPassPoint = false;
    chartDatas_.clear();
    // The index is emptied before the entries it points to are freed. Hooks, cost handlers, the
    // save queue and the feedback stay wired for the next sign-in.
    userIndex_.clear();
    userDatas_.clear();
    compareUserDatas_.clear();
    pendingUserDatas_.clear();
}

// ---- upkeep and change tracking

void DataManager::UpdateUserDatas() {
    // Walks by index and reads the size again each round, because an upkeep may load further
    // tables and grow the vector, which would invalidate iterators. The entry reference survives
    // that growth, as entries live on the heap.
    for (size_t i = 0; i < userDatas_.size(); ++i) {
        UserEntry& entry = *userDatas_[i];
        if (!entry.table)
            continue;
        try {
            entry.table->UpdateData();
        } catch (const std::exception& e) {
            engine::Log::Info("UpdateUserDatas  Exception : {} | {}", entry.key, e.what());
        }
    }
}

bool DataManager::IsChangeUserData(const std::string& tableName, const std::string& varName,
                                   const UserValue& val) {
    // With 5 as the sent value, asking with 5 gives false, while 7 gives true and waits in the
    // pending map. A column with no sent value counts as changed.
    auto table = compareUserDatas_.find(tableName);
    if (table != compareUserDatas_.end()) {
        auto column = table->second.find(varName);
        if (column != table->second.end() && column->second == val)
            return false;
    }
    pendingUserDatas_[tableName][varName] = val;
    return true;
}

void DataManager::RegistUserData(const std::string& tableName, const std::string& varName,
                                 const UserValue& val) {
    compareUserDatas_[tableName][varName] = val;
}

void DataManager::OnTableWritten(const std::string& tableName, bool success) {
    auto pending = pendingUserDatas_.find(tableName);
    if (pending == pendingUserDatas_.end())
        return;
    // After a failed write the pending values are only dropped. The sent value stays at the old
    // one, so the next IsChangeUserData reports the same change again and it can be saved then.
    if (success) {
        auto& sent = compareUserDatas_[tableName];
        for (auto& [column, value] : pending->second)
            sent[column] = std::move(value);
    }
    pendingUserDatas_.erase(pending);
}

void DataManager::SaveUserData() {
    for (auto& entry : userDatas_) {
        // A table that was loaded but not built has no object to save from, so it is passed over.
        if (entry->table)
            entry->table->SaveData(false, true);
    }
    Saves().TransactionTable(false);
}
