// The manager alive for the whole run.
#include "core/GameManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "core/AttributionService.h"
#include "core/CoreLinks.h"
#include "core/GameClock.h"
#include "core/GameLookups.h"
#include "core/LocalNotificationManager.h"
#include "core/LogRedactor.h"
#include "core/PopupManager.h"
#include "core/SafeArea.h"
#include "core/TextManager.h"
#include "core/TitleManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/JsonFile.h"
#include "engine/JsonMembers.h"
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "service/ServiceConfig.h"

namespace {

// Runs the application's life from start to quit and keeps the settings other code reads from it.
// The template loads the configuration and applies it, then Awake prepares the device and hooks
// the log, and Update handles keys, safe-area changes and clock steps each frame. Focus and pause
// events both end in CheckPause or CheckResume, whose two flags let each transition run once.
// Resuming restarts the clock routine, and Update adds time only while isOnlineTime is set. The
// selected server profile decides what the log hook does with an entry.
constexpr int kMainSceneIndex = 1;
constexpr int kTargetFrameRate = 60;

// The match is exact, case included: "Error" is known, "error" gives none.
std::optional<engine::LogType> LogTypeFromName(const std::string& name) {
    static const std::pair<const char*, engine::LogType> names[] = {
        {"Error", engine::LogType::Error},         {"Assert", engine::LogType::Assert},
        {"Warning", engine::LogType::Warning},     {"Log", engine::LogType::Log},
        {"Exception", engine::LogType::Exception},
    };
    for (const auto& [text, type] : names) {
        if (name == text)
            return type;
    }
    return std::nullopt;
}

// Fills everything but clientAppID and signatureKey, which LoadConfiguration adds from the
// credentials. A missing switch counts as off.
GameManager::ServerInfo ReadServerInfo(const engine::JsonMembers& entry) {
    GameManager::ServerInfo info;
    info.serverType = EnumNames::Parse<GameManager::ServerType>(entry.String("serverType"));
    for (const auto& kind : entry.Array("logType")) {
        // Entries that are not texts, or name no known kind, are passed over. A profile left with
        // an empty list has none of its log entries handled by LogCallback.
        if (!kind.is_string())
            continue;
        if (auto type = LogTypeFromName(kind.get<std::string>()))
            info.logType.push_back(*type);
    }
    info.report = entry.Bool("report", false);
    info.message = entry.Bool("message", false);
    info.simple = entry.Bool("simple", false);
    // A release build forces this off, whatever the file says.
    info.isCheat = entry.Bool("isCheat", false) && !GameManager::IsRelease;
    info.defaultUnlock = entry.Bool("defaultUnlock", false);
    info.isAdvertiseTest = entry.Bool("isAdvertiseTest", false);
    info.isPurchaseTest = entry.Bool("isPurchaseTest", false);
    info.buffMessage = entry.Bool("buffMessage", false);
    info.fbLog = entry.Bool("fbLog", false);
    return info;
}

}  // namespace

std::filesystem::path GameManager::DefaultConfigurationFile() {
    return engine::Paths::ContentDir() / "config" / "servers.json";
}

std::optional<GameManager::Configuration> GameManager::LoadConfiguration(const std::filesystem::path& file) {
    std::string error;
    const std::optional<nlohmann::json> json = engine::JsonFile::Read(file, &error);
    if (!json) {
        engine::Log::Error("GameManager: no server configuration: {}", error);
        return std::nullopt;
    }
    // A document that is not an object takes end() as well, so the single test below refuses both
    // it and a missing list.
    const auto settings = json->is_object() ? json->find("serverSettings") : json->end();
    if (settings == json->end() || !settings->is_array()) {
        engine::Log::Error("GameManager: {} is not a server configuration", file.string());
        return std::nullopt;
    }
    const engine::JsonMembers members(*json, file.filename().string());
    Configuration configuration;
    // Awake wipes the stored settings on this switch, so release builds ignore it.
    configuration.deletePrefs = members.Bool("deletePrefs", false) && !IsRelease;
    configuration.dragThresholdCM = members.Float("dragThresholdCM", 0.5f);
    // The embedded service is the one service every profile reaches; its credentials live in the
    // config folder and are generated on the first run.
    service::ServiceConfig credentials;
    try {
        // A failure is logged but does not reject the configuration: the profiles are still built,
        // with both credential fields empty.
        credentials = service::ServiceConfig::LoadOrCreate();
    } catch (const std::exception& e) {
        engine::Log::Error("GameManager: no service credentials: {}", e.what());
    }
    for (const auto& entry : members.Array("serverSettings")) {
        if (!entry.is_object())
            continue;
        ServerInfo info = ReadServerInfo(engine::JsonMembers(entry, members.Where("serverSettings")));
        // A profile of type None is left out, and so are entries that are not objects; the other
        // profiles still load.
        if (info.serverType == ServerType::None)
            continue;
        info.clientAppID = credentials.clientAppId;
        info.signatureKey = credentials.signatureKey;
        configuration.serverSettings.push_back(std::move(info));
    }
    return configuration;
}

// Has to run before Awake, which acts on deletePrefs and dragThresholdCM. The profile list is
// replaced, not extended.
void GameManager::Configure(const Configuration& configuration) {
    deletePrefs = configuration.deletePrefs;
    dragThresholdCM = configuration.dragThresholdCM;
    serverSettings = configuration.serverSettings;
    // Registers each key for masking, which LogCallback relies on when it passes text through
    // Redact.
    for (const auto& info : serverSettings)
        LogRedactor::AddSecret(info.signatureKey);
}

void GameManager::RegisterTemplate() {
    // The function runs when the template is instantiated, not here, so the files are read at that
    // moment.
    engine::Templates::Register("Prefabs/GameManager", [](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create("GameManager", parent);
        GameManager* manager = object->AddComponent<GameManager>();
        // A failed load still yields a manager, with default values and the flag raised for the
        // start-up code to act on.
        if (auto configuration = LoadConfiguration(DefaultConfigurationFile()))
            manager->Configure(*configuration);
        else
            manager->configurationMissing = true;
        // Remembers whether this manager filled the shared tables, so that OnDestroy clears them
        // only in that case.
        manager->lookupsLoaded = GameLookups::LoadConfiguration(GameLookups::DefaultConfigurationFile());
        return object;
    });
}

// With two profiles of one type the first wins. The pointer leads into serverSettings, so it must
// not be kept across another Configure; null means no profile matches.
const GameManager::ServerInfo* GameManager::CurrentServer() const {
    for (const auto& info : serverSettings) {
        if (info.serverType == serverType)
            return &info;
    }
    return nullptr;
}

void GameManager::Awake() {
    // Comes first so that the rest of the start-up runs on emptied settings.
    if (deletePrefs)
        engine::Settings::DeleteAll();
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    for (engine::GameObject* object : independantObj) {
        if (object)
            object->SetParent(nullptr);
    }
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    SetDragThreshold();
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // The hook captures this manager, so the handle must be kept and given back in OnDestroy, or
    // later entries would call into a destroyed object.
    logHandle = engine::Log::Subscribe([this](const std::string& condition, const std::string& stack,
                                              engine::LogType type) { LogCallback(condition, stack, type); });
    defaultRate = 0.5625f;
    AttributionService::Init(AttributionService::LoadDevKey(), "");
    AttributionService::Start();
}

void GameManager::OnDestroy() {
    // Done first, so entries logged during the rest of the teardown no longer reach this manager.
    engine::Log::Unsubscribe(logHandle);
    logHandle = 0;
    // The look-ups live as long as the manager that read them, so a new world starts without them.
    if (lookupsLoaded)
        GameLookups::Current() = {};
    Singleton::OnDestroy();
}

// For 0.5 cm at 160 dpi, 80 / 2.54 is 31.49, so the result is 31 pixels.
int GameManager::DragThresholdPixels(float centimetres, float dpi) {
    return static_cast<int>(centimetres * dpi / inchToCm);
}

void GameManager::SetDragThreshold() {
    // The input system is looked up only while none is held, so a call made before it exists can
    // simply be repeated later.
    if (!eventSystem)
        eventSystem = engine::EventSystem::current();
    if (!eventSystem)
        return;
    eventSystem->SetPixelDragThreshold(DragThresholdPixels(dragThresholdCM, engine::Screen::dpi()));
}

void GameManager::LogCallback(const std::string& condition, const std::string& stackTrace,
                              engine::LogType type) {
    // What the hook shows may log again; that entry is not handled a second time.
    if (inLogCallback)
        return;
    const ServerInfo* server = CurrentServer();
    // No matching profile, or a kind its list does not name, ends here, before the guard flag is
    // raised.
    if (!server || std::find(server->logType.begin(), server->logType.end(), type) == server->logType.end())
        return;
    // Raised only after the early returns, so the reset at the end is always on the path that
    // follows.
    inLogCallback = true;
    const std::string full = LogRedactor::Redact(condition + "\n" + stackTrace);
    // The three switches are independent: one entry can be reported, toasted and shown in a box.
    // The toast carries the condition alone, the other two the stack trace as well.
    if (server->report)
        CoreLinks::Current().ReportSelf("Error", full);
    if (server->simple && PopupManager::HasInstance()) {
        PopupManager::Instance()->SimpleMessage(LogRedactor::Redact(condition));
    }
    if (server->message && PopupManager::HasInstance())
        PopupManager::Instance()->Message(full);
    inLogCallback = false;
}

void GameManager::Update() {
    FollowSafeArea();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnEscapeKey();
    if (engine::Input::GetKeyDown(engine::KeyCode::Menu))
        CheckPause();
    const double now = engine::Time::realtimeSinceStartup();
    // The whole gap is added, not just one second: with checkTime 100.0 and now 101.3 the clock
    // gets 1.3 and checkTime becomes 101.3, so no fraction is lost.
    if (isOnlineTime && now - checkTime > 1.0) {
        AddSeconds(now - checkTime);
        checkTime = now;
    }
    // A running average that moves a tenth of the way each frame: from 0.020, a frame of 0.030
    // gives 0.021. Unscaled time keeps it independent of the game's time scale.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

void GameManager::FollowSafeArea() {
    const engine::Rect safeArea = engine::Screen::safeArea();
    // Unchanged frames stop here, which keeps the scene-wide search below from running every
    // frame.
    if (safeArea == res)
        return;
    res = safeArea;
    CoreLinks& links = CoreLinks::Current();
    links.UpdateBattleResolution();
    for (SafeArea* area : engine::SceneManager::FindObjectsOfType<SafeArea>())
        area->Refresh();
    if (PopupManager::HasInstance())
        PopupManager::Instance()->UpdateCanvasScale();
    // The guide is left alone while the title manager exists.
    if (links.HasGuide() && !TitleManager::HasInstance())
        links.GuideUpdateMission();
}

void GameManager::OnEscapeKey() {
    PopupManager* popups = PopupManager::Instance();
    // A popup that closes uses up the key press, so one press never also pauses the battle or asks
    // about quitting.
    if (popups && popups->ClosePopup())
        return;
    CoreLinks& links = CoreLinks::Current();
    if (links.HasLobby()) {
        // The exit question needs the popup layer; without it the key does nothing in the lobby.
        if (!popups)
            return;
        popups->Message(TextManager::Get("Popup/SystemMsg/Game_Exit/Title"),
                        TextManager::Get("Popup/SystemMsg/Game_Exit/Desc"), true, [](bool isYes) {
                            // Only a yes quits; any other answer just returns to the game.
                            if (isYes)
                                engine::Application::Quit();
                        });
        return;
    }
    if (links.HasBattleScreen()) {
        if (links.IsBattlePaused()) {
            links.ResumeBattle();
        } else {
            links.PauseBattle();
        }
    }
}

void GameManager::CheckPause() {
    // Losing focus, the pause event and the menu key can all lead here, and only the first does
    // the work. Clearing isCheckResume below arms the next resume.
    if (isCheckPause)
        return;
    isCheckResume = false;
    isCheckPause = true;
    if (onlineTimeRoutine.IsRunning())
        StopRoutine(onlineTimeRoutine);
    CoreLinks& links = CoreLinks::Current();
    // Saves are flushed before requests are paused, so the flush is not issued into a paused
    // queue.
    if (links.IsLoadComplete())
        links.FlushSaves();
    links.PauseRequests(true);
    // Reminders wait for both the texts and a completed backend state.
    if (TextManager::IsInit() && links.GetBackendState() == BackendState::COMPLETE)
        ScheduleNoti();
    links.DisconnectNotifications();
}

void GameManager::CheckResume() {
    // The mirror of CheckPause: a second resume without a pause between them does nothing.
    if (isCheckResume)
        return;
    isCheckResume = true;
    isCheckPause = false;
    CoreLinks& links = CoreLinks::Current();
    // Requests are released before the token and server checks below, which come next.
    links.PauseRequests(false);
    if (links.IsLoadComplete() && IsMainScene()) {
        links.CheckAccessToken();
        links.CheckServerStatus();
        links.ConnectNotifications();
    }
    // The player is back, so notifications still pending are withdrawn.
    if (LocalNotificationManager* notifications = LocalNotificationManager::Instance())
        notifications->CancelAll();
    // Must be off before the routine starts: otherwise Update would measure from the old checkTime
    // and add the whole time away.
    isOnlineTime = false;
    onlineTimeRoutine = StartRoutine(OnlineTimeRoutine());
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        CheckResume();
    } else {
        CheckPause();
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        CheckPause();
    } else {
        CheckResume();
    }
}

void GameManager::OnApplicationQuit() {
    // Unlike CheckPause, this asks only for the texts and not for the backend state.
    if (TextManager::IsInit()) {
        if (LocalNotificationManager* notifications = LocalNotificationManager::Instance()) {
            notifications->ScheduleNoti();
        }
    }
    CoreLinks& links = CoreLinks::Current();
    // Saves are flushed before the connection is dropped and before the base class handles the
    // quit.
    links.FlushSavesAndStop();
    links.DisconnectNotifications();
    Singleton::OnApplicationQuit();
}

void GameManager::AddSeconds(double seconds) {
    GameClock::AddSeconds(*this, seconds);
}

engine::Routine GameManager::OnlineTimeRoutine() {
    // Wrapping the clock's task in a member routine gives a handle, which CheckPause uses to stop
    // it.
    co_await GameClock::UpdateOnlineTime(*this);
}

void GameManager::SetTimeZone() {
    GameClock::SetTimeZone(*this);
}

bool GameManager::IsMainScene() {
    return engine::SceneManager::GetActiveScene().buildIndex == kMainSceneIndex;
}
