// What the application core does when tables arrive in the data store.
#include "core/CoreLoadHooks.h"

#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/String.h"

void CoreLoadHooks::Install(DataManager& store) {
    store.SetLoadHook("Chart.String", [](DataManager& data, TableError& error) {
        String* table = data.GetChart<String>(&error);
        if (!table)
            return false;
        if (TextManager* text = TextManager::Instance())
            text->ReLoad(*table);
        return true;
    });
    store.SetLoadHook("User.PlayerData", [](DataManager&, TableError&) {
        if (GameManager::HasInstance())
            GameClock::SetTimeZone(*GameManager::Instance());
        return true;
    });
}
