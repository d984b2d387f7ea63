// What the application core does when tables arrive in the data store.
#include "core/CoreLoadHooks.h"

#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/String.h"

// Converts String table rows into text rows and installs two load hooks on the store, one handing
// loaded texts to the text manager and one setting the clock's time zone when player data arrives.
std::vector<TextManager::Row> CoreLoadHooks::TextRows(const String& table) {
    std::vector<TextManager::Row> rows;
    rows.reserve(table.rows.size());
    for (const auto& row : table.rows)
        rows.push_back({row.key, row.en, row.ko, row.jp, row.tw, row.pt});
    return rows;
}

void CoreLoadHooks::Install(DataManager& store) {
    store.SetLoadHook("Chart.String", [](DataManager& data, TableError& error) {
        String* table = data.GetChart<String>(&error);
        if (!table)
            return false;
        // Without a text manager the texts are not handed over, yet the hook still reports
        // success.
        if (TextManager* text = TextManager::Instance())
            text->ReLoad(TextRows(*table));
        return true;
    });
    store.SetLoadHook("User.PlayerData", [](DataManager&, TableError&) {
        // Instance is called only once a GameManager is known to exist.
        if (GameManager::HasInstance())
            GameClock::SetTimeZone(*GameManager::Instance());
        return true;
    });
}
