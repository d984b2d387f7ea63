// The request queue's life cycle.
#include "backend/SendQueueManager.h"

#include "backend/BackendManager.h"
#include "engine/Log.h"
#include "service/ServiceClient.h"

// Ties the service client's queue to the application's life cycle. Queue goes through
// BackendManager's instance unchecked, so that manager must exist before this one awakes.
service::RequestQueue& SendQueueManager::Queue() {
    return BackendManager::Instance()->Client().Queue();
}

void SendQueueManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    service::RequestQueue& queue = Queue();
    // A queue already running keeps the error handler it was started with.
    if (queue.IsRunning())
        return;
    queue.Start([](const std::exception& e) { engine::Log::Error("SendQueueManager: {}", e.what()); });
}

void SendQueueManager::Update() {
    Queue().Poll();
}

void SendQueueManager::Pause(bool paused) {
    if (paused) {
        Queue().Pause();
    } else {
        Queue().Resume();
    }
}

void SendQueueManager::Stop() {
    Queue().Stop();
}
