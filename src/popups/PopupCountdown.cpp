// The popups' one-second countdown.
#include "popups/PopupCountdown.h"

#include "base/Yielders.h"

// Runs a once-a-second routine on the owner: Start replaces a running countdown, and with remain 2
// and lowest 0 Run shows 2, 1 and 0, then refreshes one second after the 0 and ends.
void PopupCountdown::Start(engine::Component& owner, int remain, Show show, Refresh refresh, int lowest) {
    Stop();
    owner_ = &owner;
    handle_ = owner.StartRoutine(Run(remain, lowest, std::move(show), std::move(refresh)));
}

void PopupCountdown::Stop() {
    if (owner_ && handle_.IsRunning())
        owner_->StopRoutine(handle_);
    handle_.Reset();
}

engine::Routine PopupCountdown::Run(int remain, int lowest, Show show, Refresh refresh) {
    while (true) {
        if (show)
            show(remain);
        co_await Yielders::Get1Sec();
        remain -= 1;
        if (remain < lowest) {
            if (refresh)
                refresh();
            co_return;
        }
    }
}
