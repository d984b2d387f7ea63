// The one entry to the rewarded-video network.
#include "core/ADManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/LogRedactor.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "service/SecureFile.h"

namespace {

// Turns the video network's events into a single answer for the waiting request. Awake must have
// read the keys before Initialize hands them to the service; once the network is up, the events
// are hooked and the first ad is loaded, and Update polls the service. A request parks its answer
// in callback, and CompleteVideo or CancelVideo empties that field before calling it, so a second
// event finds nothing to do. A failed load is retried after a growing wait, while a hidden or
// failed display loads again at once.
constexpr int kMaxRetryExponent = 6;
constexpr const char* kTestTitle = "Advertise TEST";
constexpr const char* kTestText = "this is Advertise TEST!\nDo you want reward?";

// A function-local static is built on first use, so the source can be set before an ADManager
// exists and does not depend on static initialisation order.
std::function<bool()>& adsFreeSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

ADManager::Keys ADManager::LoadKeys() {
    const auto file = engine::Paths::ConfigDir() / "ads.json";
    Keys loaded;
    try {
        if (auto text = service::SecureFile::Read(file)) {
            // With exceptions turned off, malformed text gives a discarded value, which fails
            // is_object() and leaves both keys empty.
            const auto json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_object()) {
                loaded.sdkKey = json.value("sdkKey", std::string());
                // value() falls back to the default only for an absent name; a value of another
                // type throws, and the catch then keeps what was read so far, such as an sdkKey
                // without a rewardId.
                loaded.rewardId = json.value("rewardId", std::string());
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("ADManager: cannot read {}: {}", file.string(), e.what());
    }
    if (loaded.sdkKey.empty() || loaded.rewardId.empty())
        engine::Log::Warning("ADManager: {} holds no SDK key or rewarded unit id", file.string());
    return loaded;
}

void ADManager::SetAdsFreeSource(std::function<bool()> source) {
    adsFreeSource() = std::move(source);
}

bool ADManager::IsAdsFree() {
    return adsFreeSource() && adsFreeSource()();
}

bool ADManager::IsAdvertiseTest() {
    if (!GameManager::HasInstance())
        return false;
    const GameManager::ServerInfo* server = GameManager::Instance()->CurrentServer();
    return server && server->isAdvertiseTest;
}

float ADManager::RetryDelaySeconds(int attempt) {
    // Attempt 1 waits 2 seconds, attempt 3 waits 8, and from attempt 6 on the wait stays at 64.
    return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, attempt)));
}

void ADManager::Awake() {
    Singleton::Awake();
    keys = LoadKeys();
    LogRedactor::AddSecret(keys.sdkKey);
    rewardId = keys.rewardId;
}

void ADManager::Update() {
    service.Poll();
}

void ADManager::Initialize() {
    if (isInitialize)
        return;
    // Set before the start-up call, so a second Initialize returns even while the network is still
    // coming up.
    isInitialize = true;
    service.Initialize(keys.sdkKey, [this] {
        // The events are hooked before the first load, so its result cannot arrive unheard.
        SubscribeEvents();
        LoadRewardedAd();
    });
}

void ADManager::SubscribeEvents() {
    RewardedVideoService::Events events;
    // A successful load ends the row of failures, so the next failure waits 2 seconds again.
    events.loaded = [this] { retryAttempt = 0; };
    events.loadFailed = [this] { OnLoadFailed(); };
    // The reward is granted as soon as the video starts showing; the later reward event finds the
    // request answered.
    events.displayed = [this] { CompleteVideo(); };
    events.rewardReceived = [this] { CompleteVideo(); };
    events.displayFailed = [this] { LoadRewardedAd(); };
    events.hidden = [this] { LoadRewardedAd(); };
    events.clicked = [] {};
    events.revenuePaid = [](double revenue) { engine::Log::Info("ADManager: revenue paid {}", revenue); };
    service.SetEvents(std::move(events));
}

void ADManager::OnLoadFailed() {
    // Counted before the delay is worked out, so the first failure uses attempt 1. Stopping a
    // routine that still runs keeps a single retry pending.
    ++retryAttempt;
    if (retryRoutine.IsRunning())
        StopRoutine(retryRoutine);
    retryRoutine = StartRoutine(RetryLoad(RetryDelaySeconds(retryAttempt)));
}

engine::Routine ADManager::RetryLoad(float seconds) {
    scheduledRetry = seconds;
    co_await engine::WaitRealtime(seconds);
    // Cleared before loading, so scheduledRetryDelay() reports 0 as soon as the wait is over.
    scheduledRetry = 0.0f;
    LoadRewardedAd();
}

void ADManager::LoadRewardedAd() {
    service.Load(rewardId);
}

void ADManager::ShowRewardVideo(const std::string& from, AdvertiseCallback answer) {
    std::string skipFlag;
    if (IsAdsFree()) {
        // The answer goes through callback here too, so CompleteVideo counts the mission and
        // replies just as it does after a real video.
        callback = std::move(answer);
        CompleteVideo();
        skipFlag = "1";
    } else {
        ShowRewardVideo(0, std::move(answer));
        skipFlag = "2";
    }
    AnalyticsManager::Instance()->Log("log_ad_view", {{"type", from}, {"skip_flag", skipFlag}});
}

void ADManager::ShowRewardVideo(int id, AdvertiseCallback answer) {
    callback = std::move(answer);
    currentRewardId = id;
    if (IsAdvertiseTest()) {
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->Message(kTestTitle, kTestText, true, [this](bool isYes) {
                if (isYes) {
                    CompleteVideo();
                } else {
                    CancelVideo();
                }
            });
        }
        return;
    }
    if (service.IsReady(rewardId)) {
        service.Show(rewardId);
        return;
    }
    if (PopupManager* popups = PopupManager::Instance())
        popups->SimpleMessage(TextManager::Get("Popup/Notice/Shop/No_Ads_Retry"));
    LoadRewardedAd();
}

void ADManager::CompleteVideo() {
    if (!callback)
        return;
    // Taken out first: the answer may well ask for the next video.
    AdvertiseCallback answer = std::move(callback);
    // A moved-from std::function is left in an unspecified state; the explicit null is what makes
    // the check at the top reliable for the next event.
    callback = nullptr;
    // The watched ad is counted before the answer runs, so a requester that reads the mission sees
    // it included. With no store or mission table the reward is still answered.
    if (DataManager* store = DataManager::Current()) {
        if (MissionData* missions = store->GetTable<MissionData>())
            missions->UpdateMission(MissionType::Ad_Watch, 0, 1);
    }
    answer(Result::SUCCESS);
}

void ADManager::CancelVideo() {
    if (!callback)
        return;
    // Emptied before the call, as in CompleteVideo, so the answer may store a new request; no
    // mission progress is counted here.
    AdvertiseCallback answer = std::move(callback);
    callback = nullptr;
    answer(Result::FAIL);
}
