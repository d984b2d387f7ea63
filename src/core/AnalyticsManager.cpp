// The one door to the analytics service.
#include "core/AnalyticsManager.h"

#include <cmath>
#include <utility>

#include "core/AnalyticsService.h"
#include "core/AuthenticationService.h"
#include "core/GameClockUtc.h"
#include "core/GameManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerData.h"
#include "data/player/StageData.h"
#include "data/tables/GuideMission.h"
#include "engine/Log.h"

namespace {

// Builds analytics events from the current game state, passes them to AnalyticsService and tracks
// who is signed in. Start opens the gate: until it sets isInitialize, Log, LogEvent and SetUserId
// do nothing. Log also needs a current server profile with fbLog set; it puts CommonParams in
// front of the caller's fields and hands the result to LogEvent, which checks the gate alone.
// FollowAuthentication runs once from Start and then on each notification, keeping user and
// signedIn in step.
std::function<AnalyticsManager::Account()>& accountSource() {
    static std::function<AnalyticsManager::Account()> source;
    return source;
}

// Gives null when there is no current store as well as when the store returns no table, so callers
// need a single check before falling back to an empty text.
template <typename T>
T* LoadedTable() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<T>() : nullptr;
}

std::string GuideLevel() {
    DataManager* store = DataManager::Current();
    MissionData* missions = LoadedTable<MissionData>();
    GuideMission* guide = store ? store->GetChart<GuideMission>() : nullptr;
    // guideIdx is a position in the guide rows, while the reported value is that row's
    // guidemission_id. With 5 rows, index 2 reports the third row's id, and index 5 or -1 reports
    // "0".
    if (!missions || !guide || missions->guideIdx < 0 ||
        static_cast<size_t>(missions->guideIdx) >= guide->rows.size())
        return "0";
    return std::to_string(guide->rows[static_cast<size_t>(missions->guideIdx)].guidemission_id);
}

}  // namespace

void AnalyticsManager::SetAccountSource(std::function<Account()> source) {
    accountSource() = std::move(source);
}

void AnalyticsManager::Start() {
    if (!AnalyticsService::CheckDependencies()) {
        engine::Log::Warning("AnalyticsManager: analytics dependencies unavailable; analytics stay off");
        return;
    }
    isInitialize = true;
    authHandle = AuthenticationService::Subscribe([this] { FollowAuthentication(); });
    // Someone may have signed in before the subscription existed, so the present state is read
    // once by hand.
    FollowAuthentication();
}

void AnalyticsManager::OnDestroy() {
    // The subscribed callback captures this and must be dropped before the object goes. When Start
    // stopped early, the handle passed is still 0.
    AuthenticationService::Unsubscribe(authHandle);
    authHandle = 0;
    Singleton::OnDestroy();
}

void AnalyticsManager::FollowAuthentication() {
    const std::optional<std::string> current = AuthenticationService::CurrentUser();
    // Repeated notifications for the same user stop here, so each change is logged once. A direct
    // switch from one user to another logs just the new sign-in.
    if (current == user)
        return;
    // Saved before user is overwritten, because the sign-out message needs the old name.
    const std::string previous = user.value_or("");
    signedIn = current.has_value();
    user = current;
    if (signedIn) {
        engine::Log::Info("Signed in {}", *user);
    } else {
        engine::Log::Info("Signed out {}", previous);
    }
}

std::string AnalyticsManager::FrameText(float deltaTime) {
    // Written as a negation so that NaN, which fails every comparison, also gives "0".
    if (!(deltaTime > 0.0f))
        return "0";
    const float fps = 1.0f / deltaTime;
    // A tiny positive frame time can overflow the division to infinity, which llround cannot
    // convert. An ordinary 0.03 seconds gives 33.3 and so "33".
    if (!std::isfinite(fps))
        return "0";
    // "{0:0.}": to a whole number, halves away from zero.
    return std::to_string(std::llround(fps));
}

std::vector<AnalyticsManager::LogParam> AnalyticsManager::CommonParams() const {
    // Calling an empty std::function throws, so the source is tested first and a blank Account
    // stands in.
    const Account account = accountSource() ? accountSource()() : Account{};
    const PlayerData* player = LoadedTable<PlayerData>();
    const StageData* stages = LoadedTable<StageData>();
    const CoinData* coins = LoadedTable<CoinData>();
    const HeroData* heroes = LoadedTable<HeroData>();
    // Without a GameManager the frame time is 0, which FrameText turns into "0".
    const float deltaTime = GameManager::HasInstance() ? GameManager::Instance()->deltaTime : 0.0f;
    return {
        {"ID", account.gamerId},
        {"in_date", account.inDate},
        {"play_date", GameClockUtc::PlayDate()},
        {"user_lv", player ? std::to_string(player->level) : std::string()},
        {"map_lv", stages ? std::to_string(stages->clearRoundEasy) : std::string()},
        {"guide_lv", GuideLevel()},
        {"PlayerPointInfo", coins ? std::to_string(coins->GetValue(ItemType::Gem)) : std::string()},
        {"PlayerHeroInfo", heroes ? heroes->GetLogString() : std::string()},
        {"frame", FrameText(deltaTime)},
    };
}

void AnalyticsManager::Log(const std::string& eventName, const std::vector<LogParam>& params) {
    if (!isInitialize)
        return;
    const GameManager::ServerInfo* server =
        GameManager::HasInstance() ? GameManager::Instance()->CurrentServer() : nullptr;
    if (!server || !server->fbLog)
        return;
    std::vector<LogParam> all = CommonParams();
    // Caller fields are appended without a duplicate check, so a key that repeats a common one
    // appears twice, the caller's last.
    all.insert(all.end(), params.begin(), params.end());
    if (isDebugLog) {
        std::string text = "AnalyticsManager.Log : " + eventName;
        for (const auto& param : all)
            text += "\n" + param.key + " : " + param.value;
        engine::Log::Info("{}", text);
    }
    LogEvent(eventName, all);
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::vector<LogParam>& params) {
    if (!isInitialize)
        return;
    std::vector<AnalyticsService::Param> sent;
    sent.reserve(params.size());
    for (const auto& param : params)
        sent.emplace_back(param.key, param.value);
    AnalyticsService::LogEvent(eventName, sent);
}

void AnalyticsManager::SetUserId(const std::string& id) {
    if (isInitialize)
        AnalyticsService::SetUserId(id);
}

void AnalyticsManager::SignOut() {
    if (user)
        AuthenticationService::SignOut();
    // Cleared here as well as in FollowAuthentication, so the state is forgotten even if no
    // notification comes; a later one reporting no user then matches and changes nothing.
    user.reset();
    signedIn = false;
}
