// The realtime notification channel and its event handlers.
#include "backend/BackendNotificationManager.h"

#include "backend/BackendFriendManager.h"
#include "backend/BackendLinks.h"
#include "backend/BackendManager.h"
#include "base/Yielders.h"
#include "engine/Log.h"
#include "service/ServiceClient.h"

namespace {

// Needs a live BackendManager, as the instance is dereferenced without a check.
service::ServiceClient& Client() {
    return BackendManager::Instance()->Client();
}

BackendFriendManager* Friends() {
    return BackendFriendManager::Instance();
}

}  // namespace

void BackendNotificationManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void BackendNotificationManager::Initialize() {
    if (isInit)
        return;
    // Connect refuses to run until isInit is set, so the flag comes first. The handlers are
    // installed before connecting so that the authorization answer reaches OnAuthorize.
    isInit = true;
    InstallHandlers();
    Connect();
}

// Sends the request only when the client is ready, Initialize has run and the channel is not
// already up. isConnect turns true in OnAuthorize, not here.
void BackendNotificationManager::Connect() {
    if (!Client().IsInitialized() || isConnect || !isInit)
        return;
    Client().ConnectNotification();
}

// Leaves isConnect as it is; the onDisconnect handler clears it.
void BackendNotificationManager::Disconnect() {
    if (!isConnect)
        return;
    Client().DisconnectNotification();
}

void BackendNotificationManager::CheckConnectUser(const std::string& inDate) {
    if (!isConnect)
        return;
    Client().IsUserConnect(inDate);
}

// Drops the channel and everything remembered for the current session. isConnect is cleared at
// once, without waiting for onDisconnect, and a pending reconnect is stopped so it cannot open the
// channel afterwards. isInit stays set, so the handlers remain and a later start goes through
// Connect, as Initialize would return early.
void BackendNotificationManager::ResetSession() {
    if (isConnect)
        Client().DisconnectNotification();
    isConnect = false;
    IsFriendAccepted = false;
    IsFriendRequestReceived = false;
    IsFriendMessageReceived = false;
    if (reconnectRoutine_.IsRunning())
        StopRoutine(reconnectRoutine_);
}

void BackendNotificationManager::OnAuthorize(bool result, const std::string& reason) {
    engine::Log::Info("Notification OnAuthorize Result : {} | Reason : {}", result ? "True" : "False",
                      reason);
    if (result) {
        isConnect = true;
        // Friends' online states are asked for as soon as the channel is up.
        if (BackendFriendManager* friends = Friends())
            friends->CheckFriendIsConnect();
        return;
    }
    isConnect = false;
    // Each refusal starts one delayed attempt, and its answer comes back to this method, so
    // attempts repeat until one succeeds or ResetSession stops the wait. The handle is kept for
    // that purpose.
    reconnectRoutine_ = StartRoutine(Reconnect());
}

engine::Routine BackendNotificationManager::Reconnect() {
    co_await Yielders::Get(kReconnectSeconds);
    // Checked after the wait because the channel may have been authorized in the meantime.
    if (!isConnect)
        Client().ConnectNotification();
}

void BackendNotificationManager::InstallHandlers() {
    engine::ObjectRef<BackendNotificationManager> ref(this);
    // Each handler runs while the manager lives.
    auto self = [ref]() { return ref.get(); };
    service::NotificationEvents& events = Client().Notification();
    events.onAuthorize = [self](bool result, const std::string& reason) {
        if (BackendNotificationManager* manager = self())
            manager->OnAuthorize(result, reason);
    };
    // Only records the loss; the delayed reconnect is started by a refused authorization.
    events.onDisconnect = [self](const std::string&) {
        if (BackendNotificationManager* manager = self())
            manager->isConnect = false;
    };
    // The friend manager is looked up when the event arrives, so this handler needs no reference
    // to the notification manager.
    events.onFriendConnected = [](const std::string& inDate, const std::string& nickname) {
        engine::Log::Info("OnFriendConnected {} | {}", inDate, nickname);
        if (BackendFriendManager* friends = Friends())
            friends->UpdateFriendConnect(inDate, true);
    };
    events.onFriendDisconnected = [](const std::string& inDate, const std::string& nickname) {
        engine::Log::Info("OnFriendDisconnected {} | {}", inDate, nickname);
        if (BackendFriendManager* friends = Friends())
            friends->UpdateFriendConnect(inDate, false);
    };
    events.onReceivedFriendRequest = [self] {
        engine::Log::Info("OnReceivedFriendRequest");
        // The flag is raised before the popup update, so a friend screen refreshed by it can
        // already see the new state.
        if (BackendNotificationManager* manager = self())
            manager->IsFriendRequestReceived = true;
        BackendLinks::Current().UpdatePopup(BackendLinks::Screen::Friend);
    };
    events.onAcceptedFriendRequest = [self] {
        if (BackendNotificationManager* manager = self())
            manager->IsFriendAccepted = true;
        BackendLinks::Current().UpdatePopup(BackendLinks::Screen::Friend);
        // An accepted request changes the friend list itself, so the list is fetched again besides
        // updating the screen.
        if (BackendFriendManager* friends = Friends())
            friends->GetFriendList();
    };
    events.onReceivedMessage = [self] {
        if (BackendNotificationManager* manager = self())
            manager->IsFriendMessageReceived = true;
        BackendLinks::Current().UpdatePopup(BackendLinks::Screen::Friend);
    };
    events.onServerStatusChanged = [](int) { BackendManager::Instance()->CheckServerStatus(); };
    // The event's arguments are ignored: the mail data is refreshed as a whole instead of adding
    // the single new post.
    events.onNewPostCreated = [](int, const std::string&, const std::string&, const std::string&) {
        BackendLinks::Current().UpdateAlert(ContentsCategory::MailBox, ContentsSubCategory::Main);
        BackendManager::Instance()->RefreshMailData();
        BackendLinks::Current().UpdatePopup(BackendLinks::Screen::Mailbox);
    };
    // Reports a user's state through the same UpdateFriendConnect call as the connect and
    // disconnect events, with the state taken from the argument.
    events.onIsConnectUser = [](bool isConnect, const std::string&, const std::string& inDate) {
        if (BackendFriendManager* friends = Friends())
            friends->UpdateFriendConnect(inDate, isConnect);
    };
}
