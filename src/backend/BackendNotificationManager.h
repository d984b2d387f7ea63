// The realtime notification channel of the game-backend service.
#pragma once

#include "engine/Singleton.h"

class BackendNotificationManager : public engine::Singleton<BackendNotificationManager> {
public:
    // Initialize has run.
    bool isInit = false;

    // Only the first call does anything: it opens the channel.
    void Initialize();
    // Opens the channel when it is not open.
    virtual void Connect();
    // Closes the channel when it is open.
    virtual void Disconnect();
    bool IsConnected() const { return isConnected; }

private:
    bool isConnected = false;
};
