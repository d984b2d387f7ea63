// The rewarded-video network stand-in: started with an SDK key, it loads one rewarded ad for a unit id
// and plays it, reporting the network's events. The embedded default has no ad network, so loads fail
// unless `fill` is set; a filled load is answered on the next poll, like a network's reply.
#pragma once

#include <functional>
#include <string>

class RewardedVideoService {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void()> loadFailed;
        std::function<void()> displayed;
        std::function<void()> displayFailed;
        std::function<void()> clicked;
        std::function<void()> hidden;
        std::function<void()> rewardReceived;
        std::function<void(double revenue)> revenuePaid;
    };

    // Whether loads find an ad.
    bool fill = false;

    // Starts the network with its key; `initialized` runs once it is up (at once in the stand-in).
    void Initialize(const std::string& sdkKey, std::function<void()> initialized);
    bool isInitialized() const { return initialized_; }
    void SetEvents(Events events) { events_ = std::move(events); }

    // Asks for one rewarded ad; answered by the next Poll.
    void Load(const std::string& unitId);
    bool IsReady(const std::string& unitId) const;
    // Plays the loaded ad (displayed, reward received, hidden), or reports a failed display.
    void Show(const std::string& unitId);
    // Answers the load asked since the last poll.
    void Poll();

    int loadRequests() const { return loadRequests_; }
    int shows() const { return shows_; }

private:
    static void Raise(const std::function<void()>& event) {
        if (event)
            event();
    }

    Events events_;
    bool initialized_ = false;
    bool loadPending_ = false;
    std::string readyUnit_;
    std::string pendingUnit_;
    int loadRequests_ = 0;
    int shows_ = 0;
};
