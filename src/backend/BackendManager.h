// The client side of the game-backend service: the start-up state and the save queue's writes.
#pragma once

#include "core/EnumNames.h"
#include "engine/Singleton.h"

class BackendManager : public engine::Singleton<BackendManager> {
public:
    KESTRAVA_NESTED_ENUM(STATE, NONE = 0, INIT = 1, LOGIN = 2, LOGIN_COMPLETE = 3, SERVER_STATE = 4,
                         CHART = 5, DATA = 6, COMPLETE = 7)

    // The start-up step; COMPLETE means the player's data is loaded.
    STATE state = STATE::NONE;

    // The player's data is loaded: the lobby is shown or the start-up is past DATA.
    bool IsLoadComplete() const;

    // Writes every pending player table in one transaction (at once when not async).
    virtual void TransactionTable(bool async);
    // True when the session token is alive or could be renewed.
    virtual bool CheckAccessToken();
    // Checks maintenance and version as the start-up does.
    virtual void CheckServerStatus();
};
