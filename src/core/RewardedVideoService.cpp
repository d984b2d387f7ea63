// The rewarded-video network stand-in.
#include "core/RewardedVideoService.h"

#include <utility>

// Tracks one pending load and one ready ad, and reports their changes as events. Load only records
// a request, Poll settles it, and Show uses up the ready unit.
void RewardedVideoService::Initialize(const std::string& sdkKey, std::function<void()> initialized) {
    (void)sdkKey;  // the stand-in reaches no network, so the key opens nothing
    initialized_ = true;
    if (initialized)
        initialized();
}

void RewardedVideoService::Load(const std::string& unitId) {
    // A second Load before the next Poll replaces the unit: two requests are counted, but one
    // answer is raised.
    ++loadRequests_;
    loadPending_ = true;
    pendingUnit_ = unitId;
}

bool RewardedVideoService::IsReady(const std::string& unitId) const {
    return !readyUnit_.empty() && readyUnit_ == unitId;
}

void RewardedVideoService::Show(const std::string& unitId) {
    if (!IsReady(unitId)) {
        Raise(events_.displayFailed);
        return;
    }
    ++shows_;
    // Cleared before the events, so a handler asking IsReady already finds this ad spent.
    readyUnit_.clear();
    Raise(events_.displayed);
    Raise(events_.rewardReceived);
    Raise(events_.hidden);
}

void RewardedVideoService::Poll() {
    if (!loadPending_)
        return;
    // Cleared before the events, so a Load made inside a handler stays pending for the next Poll.
    loadPending_ = false;
    if (fill && !pendingUnit_.empty()) {
        readyUnit_ = pendingUnit_;
        Raise(events_.loaded);
    } else {
        Raise(events_.loadFailed);
    }
}
