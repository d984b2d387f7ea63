// The client side of the game-backend service: the start-up's state machine, sign-in, account, server
// status, version and maintenance, the return to the title and the server list.
#include "backend/BackendManager.h"
#include "backend/ReviewProfile.h"

#include <algorithm>

#include "backend/BackendChatManager.h"
#include "backend/BackendFriendManager.h"
#include "backend/BackendNotificationManager.h"
#include "backend/ChatFilterManager.h"
#include "backend/SaveJournal.h"
#include "base/DateExtensions.h"
#include "base/PrefsKey.h"
#include "base/Util.h"
#include "core/ADManager.h"
#include "core/AnalyticsManager.h"
#include "core/AttributionService.h"
#include "core/CoreLoadHooks.h"
#include "core/CustomSceneManager.h"
#include "core/GameClockUtc.h"
#include "core/GameLookups.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TitleManager.h"
#include "data/DataManager.h"
#include "data/player/PlayerData.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "service/IsoTime.h"
#include "service/LocalService.h"
#include "service/ServiceClient.h"

namespace {

constexpr int kMainSceneIndex = 1;
constexpr const char* kRetryKey = "Popup/SystemMsg/Network_Error/Btn/Retry";

bool Reachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Does nothing when no title screen exists, so the start-up steps can report their progress
// without checking for one.
void ShowState(const char* key) {
    if (TitleManager::HasInstance())
        TitleManager::Instance()->UpdateState(TextManager::Get(key));
}

}  // namespace

BackendManager::BackendManager() = default;
BackendManager::~BackendManager() = default;

// The server lists and white ids are read here once. They have to be in place before
// CheckServerStatus and the server lookups below use them.
void BackendManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    BackendCustom::Config config = BackendCustom::Config::Load(BackendCustom::Config::DefaultFile());
    whiteIds = std::move(config.whiteIds);
    reloadChartNames = std::move(config.reloadChartNames);
    serverInfo = std::move(config.serverInfo);
    devServerInfo = std::move(config.devServerInfo);
    testServerInfo = std::move(config.testServerInfo);
}

// Creates a LocalService on first use when no client was set, so callers always get a client. Code
// that must not create one, such as Update and CheckServerStatus, tests client_ directly.
service::ServiceClient& BackendManager::Client() {
    if (!client_)
        SetClient(std::make_unique<service::LocalService>());
    return *client_;
}

// Replacing the client destroys the old one, so a reference from an earlier Client() call must not
// be kept across this. A null client is allowed: the next Client() call then creates the default.
void BackendManager::SetClient(std::unique_ptr<service::ServiceClient> client) {
    // Read before the move, while the old client still exists. A queue that was running has to be
    // started again on the new client, otherwise Update would see it as stopped.
    const bool running = client_ && client_->Queue().IsRunning();
    client_ = std::move(client);
    if (running && client_)
        client_->Queue().Start(
            [](const std::exception& e) { engine::Log::Error("SendQueueManager: {}", e.what()); });
}

// Opens the journal on first use and tries only once. After a failure every later call returns
// null without another attempt, so callers must check the pointer.
SaveJournal* BackendManager::Journal() {
    if (!journal_ && !journalTried_) {
        journalTried_ = true;
        const auto file = engine::Paths::DataDir() / "save_journal.db";
        try {
            engine::Paths::EnsureDir(file.parent_path());
            journal_ = std::make_unique<SaveJournal>(file);
        } catch (const std::exception& e) {
            engine::Log::Error("BackendManager: the save journal {} cannot be opened: {}", file.string(),
                               e.what());
        }
    }
    return journal_.get();
}

// The live DataManager wins over the manager's own one, which is made only when no live one
// exists. The answer can change between calls, so fetch the store anew instead of keeping the
// reference.
DataManager& BackendManager::Store() {
    if (DataManager* live = DataManager::Current())
        return *live;
    if (!ownStore_) {
        ownStore_ = std::make_unique<DataManager>();
        // The manager's own store needs its save queue and load hooks attached here, before anyone
        // receives it.
        ownStore_->SetSaveQueue(this);
        CoreLoadHooks::Install(*ownStore_);
        ChatFilterManager::InstallLoadHook(*ownStore_);
    }
    return *ownStore_;
}

// True in the main scene or once the state has passed DATA. NextStep refuses to move while this
// holds, so a late answer cannot restart steps during play.
bool BackendManager::IsLoadComplete() const {
    return engine::SceneManager::GetActiveScene().buildIndex == kMainSceneIndex || state > STATE::DATA;
}

// Starts the start-up by itself once the request queue, the texts and the GameManager are all
// ready. Only the state NONE triggers it, so it fires once until the state is set back to NONE.
void BackendManager::Update() {
    const bool queueRuns = client_ && client_->Queue().IsRunning();
    if (state == STATE::NONE && queueRuns && TextManager::HasInstance() && TextManager::IsInit() &&
        GameManager::HasInstance() && GameManager::Instance()->isConnectReady) {
        NextStep();
    }
    if (client_ && state > STATE::INIT)
        client_->Errors().Poll();
    // The realtime notices of this frame, after the answers of the request queue.
    if (client_ && client_->IsInitialized())
        client_->PollNotification();
}

void BackendManager::Initialize() {
    state = STATE::NONE;
    NextStep();
}

// Runs the step that leads into s: the state is put one before it and NextStep moves forward
// again. CheckStep(LOGIN) sets INIT, then NextStep enters LOGIN and calls CheckLogin.
void BackendManager::CheckStep(STATE s) {
    state = static_cast<STATE>(static_cast<int>(s) - 1);
    NextStep();
}

// Advances the state by one and runs the work that belongs to the state just left. Each step calls
// NextStep itself when it succeeds; a step that stops without doing so leaves the start-up waiting
// there.
void BackendManager::NextStep() {
    if (IsLoadComplete())
        return;
    // Leaving LOGIN means the sign-in went through, so the stored withdrawal time is dropped. The
    // jump to LOGIN_COMPLETE after a maintenance refusal does not pass here and keeps it.
    if (state == STATE::LOGIN)
        engine::Settings::DeleteKey(PrefsKey::DRAW_ACCOUNT_TIME);
    // The state is moved before the work is run, because a step may finish at once and call
    // NextStep from inside its own call. Moving it afterwards would overwrite that progress.
    const STATE old = state;
    state = static_cast<STATE>(static_cast<int>(state) + 1);
    engine::Log::Info("BackendManager: start-up step {}", EnumNames::ToString(state));
    switch (old) {
        case STATE::NONE:
            ShowState("MainTitle/SeverAccess/Desc/Server_Connecting");
            Init();
            break;
        case STATE::INIT:
            ShowState("MainTitle/SeverAccess/Desc/Login_Ing");
            CheckLogin();
            break;
        case STATE::LOGIN:
            GetGamerID();
            break;
        case STATE::LOGIN_COMPLETE:
            CheckServerStatus();
            break;
        case STATE::SERVER_STATE:
            ShowState("MainTitle/SeverAccess/Desc/GameData_Check");
            GetChartList();
            break;
        case STATE::CHART:
            GetMyDatas();
            break;
        case STATE::DATA:
            LoadComplete();
            break;
        case STATE::COMPLETE:
            break;
    }
}

// Shows the network error box and runs retry when it is answered. Nothing else resumes the failed
// step. Without a message box the error is only logged and retry never runs.
void BackendManager::ShowNetworkError(std::function<void(BackendManager&)> retry, bool retryLabel) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        engine::Log::Error("BackendManager: a network error with no message box to show it");
        return;
    }
    // The box can outlive this manager, so the retry goes through a reference that turns null when
    // the object is gone.
    engine::ObjectRef<BackendManager> self(this);
    popups->Message(TextManager::Get("Popup/SystemMsg/Network_Error/Title"),
                    TextManager::Get("Popup/SystemMsg/Network_Error/Desc"), false,
                    [self, retry = std::move(retry)](bool) {
                        if (BackendManager* backend = self.get(); backend && retry)
                            retry(*backend);
                    });
    if (retryLabel)
        popups->MessageButtonText(TextManager::Get(kRetryKey), "", "");
}

void BackendManager::ShowQuitBox(const char* textKey) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        engine::Log::Error("BackendManager: {} with no message box to show it", textKey);
        return;
    }
    popups->Message(TextManager::Get("Popup/SystemMsg/Network_Error/Title"), TextManager::Get(textKey), false,
                    [](bool) { engine::Application::Quit(); });
}

// Returns false at once when there is no network, and the box then repeats the check until one is
// back. The retry does not resume the caller's work, so the caller has to stop on false.
bool BackendManager::CheckNetwork() {
    if (Reachable())
        return true;
    ShowNetworkError([](BackendManager& backend) { backend.CheckNetwork(); }, true);
    return false;
}

void BackendManager::Init() {
    if (GameManager::HasInstance() && GameManager::Instance()->configurationMissing) {
        engine::Log::Error("BackendManager: no server configuration, the start-up stops");
        ShowQuitBox("MainTitle/Message/ServerConfig_Missing");
        return;
    }
    service::ClientSettings settings;
    const GameManager::ServerInfo* profile =
        GameManager::HasInstance() ? GameManager::Instance()->CurrentServer() : nullptr;
    // Without a profile the client starts with default settings and no ads are initialized below.
    if (profile) {
        settings.clientAppId = profile->clientAppID;
        settings.signatureKey = profile->signatureKey;
    }
    const service::Result result = Client().Initialize(settings);
    if (!result.success) {
        engine::Log::Warning("BackendManager: the service client did not start: {}", result.Describe());
        ShowNetworkError([](BackendManager& backend) { backend.RetryInit(); }, true);
        return;
    }
    NextStep();
    if (profile && !profile->isAdvertiseTest) {
        if (ADManager* ads = ADManager::Instance())
            ads->Initialize();
    }
}

void BackendManager::RetryInit() {
    // The box comes back while there is no network; then the client is started again.
    if (!Reachable()) {
        ShowNetworkError([](BackendManager& backend) { backend.RetryInit(); }, true);
        return;
    }
    // The box may be answered after the start-up has moved elsewhere, for instance after a return
    // to the title. Only a start-up still waiting in INIT is started again.
    if (state == STATE::INIT)
        Init();
}

void BackendManager::CheckLogin() {
    AfterDrawAccountCheck([](BackendManager& manager) { manager.DoCheckLogin(); });
}

// Runs step now, or after the player confirms when the account is still in its withdrawal period.
// step is copied into the box's callback, which leaves the original for the direct call.
void BackendManager::AfterDrawAccountCheck(std::function<void(BackendManager&)> step) {
    engine::ObjectRef<BackendManager> self(this);
    if (!CheckDrawAccount([self, step] {
            if (BackendManager* manager = self.get())
                step(*manager);
        })) {
        step(*this);
    }
}

int BackendManager::DrawAccountRemainSeconds(const engine::DateTime& gameClock) {
    if (!engine::Settings::HasKey(PrefsKey::DRAW_ACCOUNT_TIME))
        return 0;
    const engine::DateTime drawn =
        DateExtensions::ToDateTime(engine::Settings::GetString(PrefsKey::DRAW_ACCOUNT_TIME));
    // Both are wall-clock times; whole seconds, truncated.
    const double remaining =
        (drawn.SpecifyKind(engine::DateTimeKind::Unspecified).AddSeconds(kDrawAccountTick) -
         gameClock.SpecifyKind(engine::DateTimeKind::Unspecified))
            .TotalSeconds();
    // Less than one second left counts as over: 59.9 gives 59, 0.9 gives 0, and a time already
    // past gives 0 as well.
    return remaining >= 1.0 ? static_cast<int>(remaining) : 0;
}

// Returns true when a box was opened and the continuation now depends on its answer, false when
// the caller should go on itself. With no time left or no PopupManager it returns false.
bool BackendManager::CheckDrawAccount(std::function<void()> continuation) {
    const engine::DateTime clock =
        GameManager::HasInstance() ? GameManager::Instance()->dateTime : engine::DateTime::Now();
    const int remaining = DrawAccountRemainSeconds(clock);
    PopupManager* popups = PopupManager::Instance();
    if (remaining < 1 || !popups)
        return false;
    std::string text = TextManager::Get("MainTitle/LoginFail/Account/Leave");
    // The time is put in literally: the text is a table's, never a format of its own.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, Util::GetTimeDaySecString(remaining));
    popups->Message(
        text, true,
        [continuation = std::move(continuation)](bool isYes) {
            // No keeps the title waiting.
            if (isYes && continuation)
                continuation();
        },
        nullptr);
    return true;
}

void BackendManager::DoCheckLogin() {
    service::Result result;
    const std::string testId = GameManager::HasInstance() ? GameManager::Instance()->testId : std::string();
    if (!GameManager::IsRelease && !testId.empty()) {
        // The sign-up result is ignored on purpose of the flow: an id that already exists cannot
        // be created again, and the login that follows decides whether the step succeeds.
        Client().CustomSignUp(testId, testId);
        result = Client().CustomLogin(testId, testId);
    } else {
        result = Client().TokenLogin();
    }
    isLogin = result.success;
    if (result.success) {
        NextStep();
        return;
    }
    LoginFail(result);
}

// The status code alone is not enough, since other refusals can carry it too. The message must
// also name the bad server status.
bool BackendManager::IsMaintenanceRefusal(const service::Result& result) {
    return result.statusCode == service::status::kUnauthorized &&
           result.message.find(service::message::kBadServerStatus) != std::string::npos;
}

// The order of the checks matters. Maintenance comes first because the service did answer, then a
// missing network, and only a reachable service that refused the sign-in leads to a guest account.
void BackendManager::LoginFail(const service::Result& result) {
    if (IsMaintenanceRefusal(result)) {
        // The server step shows the maintenance.
        state = STATE::LOGIN_COMPLETE;
        NextStep();
        return;
    }
    if (!Reachable()) {
        // Without a network the stored session may still be good: no guest account is made for it.
        ShowNetworkError([](BackendManager& backend) {
            if (backend.state == STATE::LOGIN)
                backend.DoCheckLogin();
        });
        return;
    }
    DoGuestLogin(false);
}

void BackendManager::GuestLogin() {
    AfterDrawAccountCheck([](BackendManager& manager) { manager.DoGuestLogin(false); });
}

// freshIdentity limits the recursion: an unknown identity is deleted and replaced once, and a
// second refusal ends in the error box instead of looping.
void BackendManager::DoGuestLogin(bool freshIdentity) {
    const service::Result result = Client().GuestLogin();
    isLogin = result.success;
    if (result.success) {
        NextStep();
        return;
    }
    engine::Log::Warning("BackendManager: guest sign-in refused: {}", result.Describe());
    if (IsMaintenanceRefusal(result)) {
        state = STATE::LOGIN_COMPLETE;
        NextStep();
        return;
    }
    if (result.errorCode == service::error::kIdentityUnknown && !freshIdentity) {
        // Only an identity the service does not know is given up, for a fresh one.
        Client().DeleteGuestInfo();
        DoGuestLogin(true);
        return;
    }
    ShowNetworkError([](BackendManager& backend) { backend.DoGuestLogin(false); });
}

// Turns the service's ISO time into a plain one: "2024-03-05T07:08:09.123Z" becomes "2024-03-05
// 07:08:09". The first 19 characters reach to the seconds and index 10 is the T. Unreadable text
// gives an empty string.
std::string BackendManager::AccountInDate(const std::string& isoText) {
    const std::optional<std::int64_t> ms = service::IsoTime::Parse(isoText);
    if (!ms)
        return {};
    std::string text = service::IsoTime::Format(*ms).substr(0, 19);
    text[10] = ' ';
    return text;
}

void BackendManager::GetGamerID() {
    const service::Result result = Client().GetUserInfo();
    if (result.success && result.json.is_object() && result.json.contains("row")) {
        const nlohmann::json& row = result.json["row"];
        // A missing or non-string field becomes an empty string. An empty federationId therefore
        // means that the account is not linked, which is what IsAuthenticated records.
        auto text = [&row](const char* name) {
            auto found = row.find(name);
            return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        gamerId = text("gamerId");
        AuthenticateID = text("federationId");
        IsAuthenticated = !AuthenticateID.empty();
        AuthenticateType = text("subscriptionType");
        inDate = AccountInDate(text("inDate"));
        if (inDate.empty())
            engine::Log::Warning("BackendManager: the account's creation time is unreadable");
    } else {
        engine::Log::Warning("BackendManager: the account could not be read: {}", result.Describe());
    }
    // The start-up goes on even when the account could not be read; the failure is only logged.
    NextStep();
    engine::Settings::SetInt(PrefsKey::IS_SIGN_OUT, 0);
}

void BackendManager::CheckServerStatus() {
    if (!client_ || !client_->IsInitialized()) {
        engine::Log::Info("BackendManager: no service client started: no server status to check");
        return;
    }
    // A listed account skips both the status and the version check, so it gets in during
    // maintenance. The test for an empty id keeps an account that could not be read from matching
    // an empty entry.
    if (std::find(whiteIds.begin(), whiteIds.end(), gamerId) != whiteIds.end() && !gamerId.empty()) {
        NextStep();
        return;
    }
    engine::ObjectRef<BackendManager> self(this);
    Client().GetServerStatus([self](const service::Result& result) {
        if (BackendManager* manager = self.get())
            manager->OnServerStatus(result);
    });
}

void BackendManager::OnServerStatus(const service::Result& result) {
    if (!result.success || !result.json.is_object()) {
        ShowNetworkError([](BackendManager& backend) { backend.CheckServerStatus(); });
        return;
    }
    const nlohmann::json& status = result.json.value("serverStatus", nlohmann::json(0));
    // A missing or non-integer status counts as 0, which is treated as an open server.
    const int serverStatus = status.is_number_integer() ? status.get<int>() : 0;
    if (serverStatus != 0) {
        engine::ObjectRef<BackendManager> self(this);
        // The notice is fetched only for its time window. CheckVersion still runs, because an
        // outdated app is told to update rather than to wait.
        Client().GetTempNotice([self](const std::string& notice) {
            BackendManager* manager = self.get();
            if (!manager)
                return;
            const engine::DateTime clock =
                GameManager::HasInstance() ? GameManager::Instance()->dateTime : engine::DateTime::Now();
            manager->CheckVersion(false, MaintenanceWindow(notice, clock));
        });
        return;
    }
    if (state == STATE::COMPLETE)
        return;
    if (isLogin) {
        CheckVersion(true, std::string());
        return;
    }
    // Reached when the sign-in was refused for maintenance but the server is open by now. Going
    // back to INIT makes NextStep run the sign-in again.
    state = STATE::INIT;
    NextStep();
}

// Compares the app with the service's version; -1 means the app is older. live tells whether the
// server is open: if not, a box is shown in every case and the start-up stops. Failures go back to
// CheckServerStatus, so the status is asked again too.
void BackendManager::CheckVersion(bool live, const std::string& window) {
    const service::Result result = Client().GetLatestVersion();
    if (!result.success || !result.json.is_object() ||
        !result.json.value("version", nlohmann::json()).is_string()) {
        ShowNetworkError([](BackendManager& backend) { backend.CheckServerStatus(); });
        return;
    }
    const std::string version = result.json["version"].get<std::string>();
    const std::optional<int> compared = Util::IsLatestVersion(engine::Application::version(), version);
    if (!compared) {
        // A version that is no dotted number is no answer.
        engine::Log::Warning("BackendManager: the service's version \"{}\" is unreadable", version);
        ShowNetworkError([](BackendManager& backend) { backend.CheckServerStatus(); });
        return;
    }
    const int r = *compared;
    if (!live) {
        ShowMaintenance(window, r == -1 ? version : std::string());
        return;
    }
    if (r == -1) {
        ShowMaintenance(std::string(), version);
        return;
    }
    // A release newer than the server is a build under review: it runs on the test profile. It moves
    // there once; the test profile answering the same goes on, so the start-up never loops.
    if (GameManager::HasInstance() &&
        ReviewProfile::SwitchesToTest(GameManager::IsRelease, GameManager::Instance()->serverType, r)) {
        GameManager::Instance()->serverType = GameManager::ServerType::Test;
        // Back to NONE, so that NextStep runs Init again and starts the client with the test
        // profile's settings.
        state = STATE::NONE;
    }
    NextStep();
}

// An empty version means maintenance, with the window under the text and the community link. An
// older app gets the update text and the store link instead. Either way the app quits once the box
// is answered.
void BackendManager::ShowMaintenance(const std::string& window, const std::string& version) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups)
        return;
    const bool upToDate =
        version.empty() || Util::IsLatestVersion(engine::Application::version(), version).value_or(0) == 0;
    const std::string text = upToDate
                                 ? TextManager::Get("Popup/SystemMsg/Server_Maintenance/Desc") + "\n" + window
                                 : TextManager::Get("MainTitle/AppUpgate/Desc/Recommended_Update");
    const GameLookups::URLType link =
        upToDate ? GameLookups::URLType::Community : GameLookups::URLType::Store;
    popups->Message(TextManager::Get("Popup/SystemMsg/Server_Maintenance/Title"), text, false, [link](bool) {
        const std::string url = GameLookups::URL(link);
        if (!url.empty())
            engine::Application::OpenURL(url);
        engine::Application::Quit();
    });
}

// Converts a notice such as "02:00|06:30" from UTC+9 to the game clock. With the game clock on UTC
// this gives "17:00~21:30". Anything that cannot be read gives an empty string, and the box then
// shows no window.
std::string BackendManager::MaintenanceWindow(const std::string& noticeText,
                                              const engine::DateTime& gameClock) {
    const auto notice = nlohmann::json::parse(noticeText, nullptr, false);
    if (!notice.is_object() || !notice.value("contents", nlohmann::json()).is_string())
        return {};
    const std::string contents = notice["contents"].get<std::string>();
    const std::size_t bar = contents.find('|');
    if (bar == std::string::npos)
        return {};
    // The notice speaks UTC+9; the window is shown on the game clock.
    const engine::DateTime n =
        GameClockUtc::ToUtc(gameClock).AddHours(9).SpecifyKind(engine::DateTimeKind::Unspecified);
    // The offset from UTC+9 to the game clock, -9 hours when the game clock runs on UTC.
    const engine::TimeSpan d = gameClock.SpecifyKind(engine::DateTimeKind::Unspecified) - n;
    auto onClock = [&](const std::string& part) -> std::optional<engine::DateTime> {
        const std::size_t colon = part.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        try {
            const int hours = std::stoi(part.substr(0, colon));
            const int minutes = std::stoi(part.substr(colon + 1));
            // Moves n to the wanted time by differences. At 19:00 in UTC+9 with an offset of -9,
            // "02:00" adds 2 - 9 - 19 = -26 hours and lands on 17:00. The date may shift, but only
            // hours and minutes are shown.
            return n.AddHours(hours + d.Hours() - n.Hour()).AddMinutes(minutes + d.Minutes() - n.Minute());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    const auto start = onClock(contents.substr(0, bar));
    const auto end = onClock(contents.substr(bar + 1));
    if (!start || !end)
        return {};
    // Equal ends, such as "00:00|00:00", describe no window.
    if (*start == *end)
        return {};
    return start->Format("HH:mm") + "~" + end->Format("HH:mm");
}

void BackendManager::LoadComplete() {
    if (TitleManager::HasInstance())
        TitleManager::Instance()->LoadComplete();
    RefreshMailData();
    InitializeRealtime();
}

void BackendManager::InitializeRealtime() {
    // The first start-up installs the channel; every later one (after a return to the title) reconnects it.
    if (BackendNotificationManager* notices = BackendNotificationManager::Instance()) {
        if (isInitRealtime) {
            notices->Connect();
        } else {
            notices->Initialize();
        }
    }
    // GoTitle leaves this flag set, which is how a later start-up knows to reconnect.
    isInitRealtime = true;
    if (BackendFriendManager* friends = BackendFriendManager::Instance())
        friends->GetAllFriends();
}

// Passes on gamerId, which GetGamerID fills during the start-up, so call this after that step.
void BackendManager::SetUserId() {
    if (AnalyticsManager::HasInstance())
        AnalyticsManager::Instance()->SetUserId(gamerId);
    AttributionService::SetCustomerUserId(gamerId);
}

std::string BackendManager::playDate() {
    return GameClockUtc::PlayDate();
}

// Takes up to six characters after the last dash: "ab-12-567890cd" gives "User567890". An id
// without a dash is used from its start, and a shorter part is used whole.
std::string BackendManager::FreeNickOf(const std::string& gamerId) {
    const std::size_t dash = gamerId.rfind('-');
    const std::string last = dash == std::string::npos ? gamerId : gamerId.substr(dash + 1);
    return "User" + last.substr(0, std::min<std::size_t>(last.size(), 6));
}

std::string BackendManager::FreeNick() const {
    return FreeNickOf(gamerId);
}

// ---- server list

int BackendManager::GetInitServer(Locale locale) const {
    const GameManager::ServerType type =
        GameManager::HasInstance() ? GameManager::Instance()->serverType : GameManager::ServerType::Live;
    if (type == GameManager::ServerType::Dev)
        return devServerInfo.server;
    if (type == GameManager::ServerType::Test)
        return testServerInfo.server;
    if (serverInfo.empty())
        return 0;
    auto group =
        std::find_if(serverInfo.begin(), serverInfo.end(),
                     [locale](const BackendCustom::Server& server) { return server.locale == locale; });
    const BackendCustom::Server& chosen = group != serverInfo.end() ? *group : serverInfo.front();
    return chosen.infos.empty() ? 0 : chosen.infos.back().server;
}

int BackendManager::GetInitServer() const {
    return GetInitServer(TextManager::HasInstance() ? TextManager::Instance()->locale : Locale::EN);
}

std::optional<BackendCustom::ServerInfo> BackendManager::GetServerInfo(int server) const {
    for (const auto& group : serverInfo) {
        for (const auto& info : group.infos) {
            if (info.server == server)
                return info;
        }
    }
    return std::nullopt;
}

// Asks DataManager::Current() rather than Store(), so a lookup never creates a store. Outside Dev
// and Test there is no answer until the player's table exists.
std::optional<BackendCustom::ServerInfo> BackendManager::CurrentServerInfo() const {
    const GameManager::ServerType type =
        GameManager::HasInstance() ? GameManager::Instance()->serverType : GameManager::ServerType::Live;
    if (type == GameManager::ServerType::Dev)
        return devServerInfo;
    if (type == GameManager::ServerType::Test)
        return testServerInfo;
    DataManager* store = DataManager::Current();
    const PlayerData* player = store ? store->GetTable<PlayerData>() : nullptr;
    if (!player)
        return std::nullopt;
    return GetServerInfo(player->server);
}

// ---- the return to the title

void BackendManager::GoTitle() {
    // The pending tables are the signed-in account's: written while its session stands, else kept in
    // the journal for its next start on this device.
    if (!sessionOwner_.empty() && client_ && client_->OwnerInDate() == sessionOwner_)
        Flush(Boxes::None);
    ClearSaveQueue();
    // The next account sees none of this one's friends, notices or chat.
    if (BackendFriendManager::HasInstance())
        BackendFriendManager::Instance()->ResetSession();
    if (BackendNotificationManager::HasInstance())
        BackendNotificationManager::Instance()->ResetSession();
    if (BackendChatManager::HasInstance())
        BackendChatManager::Instance()->ResetSession();
    if (AnalyticsManager::HasInstance())
        AnalyticsManager::Instance()->SignOut();
    isLogin = false;
    engine::Settings::SetInt(PrefsKey::IS_SIGN_OUT, 1);
    // The state goes back to NONE and isConnectReady to false, so Update waits until the
    // connection is declared ready again before it starts the first step.
    state = STATE::NONE;
    if (GameManager::HasInstance())
        GameManager::Instance()->isConnectReady = false;
    Store().ClearAllDatas();
    if (CustomSceneManager* scenes = CustomSceneManager::Instance())
        scenes->GoScene(CustomSceneManager::Scene::Title);
}
