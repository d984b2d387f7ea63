// What the application core does when tables arrive in the data store: the server's text table replaces
// the texts, and the player table's zone re-expresses the game clock.
#pragma once

#include <vector>

#include "core/TextManager.h"

class DataManager;
class String;

class CoreLoadHooks {
public:
    static void Install(DataManager& store);
    // The server's text table as the text manager reads it.
    static std::vector<TextManager::Row> TextRows(const String& table);
};
