// The one entry to the rewarded-video network: starts it, keeps one rewarded ad loaded (reloading with a
// growing wait after failures), shows it on request and answers the requester once. A player whose
// ads-free time runs gets the reward at once; test server profiles ask with a yes-or-no dialog instead.
#pragma once

#include <functional>
#include <string>

#include "base/EnumNames.h"
#include "core/RewardedVideoService.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

class ADManager : public engine::Singleton<ADManager> {
public:
    KESTRAVA_NESTED_ENUM(Result, FAIL = 0, SUCCESS = 1)
    using AdvertiseCallback = std::function<void(Result)>;

    // The network's SDK key and the rewarded ad-unit id, kept in <config folder>/ads.json (never in
    // the repository); missing values are empty (logged, without the key).
    struct Keys {
        std::string sdkKey;
        std::string rewardId;
    };
    static Keys LoadKeys();

    // Whether the player's ads-free time runs; an empty function (the default) answers false.
    static void SetAdsFreeSource(std::function<bool()> source);

    std::string rewardId;
    AdvertiseCallback callback;
    bool isInitialize = false;
    int currentRewardId = 0;
    int retryAttempt = 0;

    // Starts the network once; the first ad is loaded when it is up.
    void Initialize();
    // The feature entry: `from` labels the request for analytics ("Roulette", "Mission_12").
    void ShowRewardVideo(const std::string& from, AdvertiseCallback answer);
    // Shows a video for the rewarded unit (the test dialog in test profiles).
    void ShowRewardVideo(int id, AdvertiseCallback answer);
    // Answers the waiting request with SUCCESS (counted as a watched ad) or FAIL; at most once.
    void CompleteVideo();
    void CancelVideo();
    void LoadRewardedAd();

    // The wait before the next load after `attempt` failures in a row: 2^min(6, attempt) seconds.
    static float RetryDelaySeconds(int attempt);
    // The wait of the retry now scheduled, 0 when none.
    float scheduledRetryDelay() const { return scheduledRetry; }

    RewardedVideoService& network() { return service; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SubscribeEvents();
    void OnLoadFailed();
    engine::Routine RetryLoad(float seconds);
    static bool IsAdsFree();
    static bool IsAdvertiseTest();

    RewardedVideoService service;
    Keys keys;
    engine::RoutineHandle retryRoutine;
    float scheduledRetry = 0.0f;
};
