// The one-second countdown of a popup's remaining time: it shows the value, waits one second of game time
// and lowers it by one; once the value passes the caller's lowest shown value it refreshes the popup once
// and ends. It never refreshes before its first wait, so a refresh that starts a new countdown cannot
// loop within a frame. Owned by its popup: every refresh stops it, and it ends with the popup's object.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

class PopupCountdown {
public:
    using Show = std::function<void(int)>;
    using Refresh = std::function<void()>;

    // Stops the running countdown and starts one on the owner from `remain`; `lowest` is the smallest
    // value that still counts (0: the refresh comes when the value drops below 0; 1: at 0 or below).
    void Start(engine::Component& owner, int remain, Show show, Refresh refresh, int lowest = 0);
    void Stop();
    bool IsRunning() const { return handle_.IsRunning(); }

private:
    static engine::Routine Run(int remain, int lowest, Show show, Refresh refresh);

    engine::Component* owner_ = nullptr;
    engine::RoutineHandle handle_;
};
