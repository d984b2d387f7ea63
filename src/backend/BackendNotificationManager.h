// The realtime notification channel of the game-backend service: opened once the player's data is
// loaded, it reports friends going online or offline, friend requests received and accepted, gifts
// received, a change of the server status and new server mail, and answers whether a player is online.
#pragma once

#include <string>

#include "engine/Routine.h"
#include "engine/Singleton.h"

class BackendNotificationManager : public engine::Singleton<BackendNotificationManager> {
public:
    static constexpr float kReconnectSeconds = 60.0f;

    // The channel is connected: set by an accepted authorisation, cleared by a refused one and by the
    // disconnected event (Disconnect itself leaves it set until that event).
    bool isConnect = false;
    // Initialize has run.
    bool isInit = false;
    // Set by their events; the friends popup clears each when its tab is shown.
    bool IsFriendAccepted = false;
    bool IsFriendRequestReceived = false;
    bool IsFriendMessageReceived = false;

    // Only the first call does anything: it installs the event handlers and connects.
    void Initialize();
    // Asks the channel to connect when the service client is initialised, the channel is not connected
    // and Initialize has run.
    virtual void Connect();
    // Asks the channel to disconnect when it is connected.
    virtual void Disconnect();
    // Asks whether that player is online (the answer arrives as an event) while connected.
    void CheckConnectUser(const std::string& inDate);
    bool IsConnected() const { return isConnect; }
    // Back to the title: the channel is closed and forgotten, the flags cleared; the next account's
    // start-up connects again.
    void ResetSession();

protected:
    void Awake() override;

private:
    void InstallHandlers();
    void OnAuthorize(bool result, const std::string& reason);
    engine::Routine Reconnect();

    engine::RoutineHandle reconnectRoutine_;
};
