// The request queue's driver: it starts the service client's queue once when it is created, polls it every
// frame while it runs (the answers' callbacks run then, on the main thread), pauses and resumes it with the
// application and stops it when the application quits.
#pragma once

#include "engine/Singleton.h"

namespace service {
class RequestQueue;
}

class SendQueueManager : public engine::Singleton<SendQueueManager> {
public:
    // The queue driven: the backend's service client's.
    static service::RequestQueue& Queue();

    void Pause(bool paused);
    // Stops the queue; answers still waiting are forgotten.
    void Stop();

protected:
    void Awake() override;
    void Update() override;
};
