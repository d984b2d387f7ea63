// The realtime notification channel.
#include "backend/BackendNotificationManager.h"

void BackendNotificationManager::Initialize() {
    if (isInit)
        return;
    isInit = true;
    Connect();
}

void BackendNotificationManager::Connect() {
    if (isConnected)
        return;
    isConnected = true;
}

void BackendNotificationManager::Disconnect() {
    if (!isConnected)
        return;
    isConnected = false;
}
