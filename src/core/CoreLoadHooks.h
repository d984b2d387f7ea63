// What the application core does when tables arrive in the data store: the server's text table replaces
// the texts, and the player table's zone re-expresses the game clock.
#pragma once

class DataManager;

class CoreLoadHooks {
public:
    static void Install(DataManager& store);
};
