// The manager alive for the whole run: prepares the device at start, holds the server profiles and the
// game clock, follows the safe area, the back and menu keys each frame, and runs pause, resume and quit.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "data/player/CostItem.h"
#include "data/tables/StageEnums.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/ui/EventSystem.h"

class GameManager : public engine::Singleton<GameManager> {
public:
    KESTRAVA_NESTED_ENUM(ServerType, None = 0, Dev = 1, Test = 2, Live = 3)

    // One server profile: service client identifiers, which log kinds the log hook handles and how,
    // and the developer switches.
    struct ServerInfo {
        ServerType serverType = ServerType::None;
        std::string clientAppID;
        std::string signatureKey;  // a secret: never logged or shown
        std::vector<engine::LogType> logType;
        bool report = false;
        bool message = false;
        bool simple = false;
        bool isCheat = false;
        bool defaultUnlock = false;
        bool isAdvertiseTest = false;
        // Store purchases go through the test store's dialog (non-release builds only).
        bool isPurchaseTest = false;
        bool buffMessage = false;
        bool fbLog = false;
    };

    // The configuration of the start-up object: the non-secret values of content/config/servers.json,
    // the client credentials from the embedded service's configuration in the config folder.
    struct Configuration {
        bool deletePrefs = false;
        float dragThresholdCM = 0.5f;
        std::vector<ServerInfo> serverSettings;
    };
    // Reads the configuration; a missing or broken file gives none (logged).
    static std::optional<Configuration> LoadConfiguration(const std::filesystem::path& file);
    static std::filesystem::path DefaultConfigurationFile();

#ifdef KESTRAVA_RELEASE
    static constexpr bool IsRelease = true;
#else
    static constexpr bool IsRelease = false;
#endif
    static constexpr float inchToCm = 2.54f;

    bool deletePrefs = false;
    bool isConnectReady = false;
    std::string testId;
    ServerType serverType = ServerType::Test;
    float defaultRate = 0.5625f;
    float dragThresholdCM = 0.5f;
    // Objects detached from the start-up object when it is created.
    std::vector<engine::GameObject*> independantObj;
    std::vector<ServerInfo> serverSettings;
    engine::Rect res{};
    double checkTime = 0.0;
    engine::DateTime dateTime;
    float deltaTime = 0.0f;
    // The battle to start: written by the stage and dungeon selection, read by the battle scene.
    DungeonType CurrentDungeonType = DungeonType::None;
    BattleType CurrentBattleType = BattleType::None;
    int CurrentChapter = 0;
    int CurrentStage = 0;
    // Ticket balance noted before a battle, for its analytics.
    int lastTicket = 0;
    // Account level-up rewards waiting to be shown by the lobby.
    std::vector<CostItem::Data> waitRewards;
    bool isCheckResume = false;
    bool isCheckPause = false;
    engine::RoutineHandle onlineTimeRoutine;
    bool isOnlineTime = false;
    // This manager read the look-up tables (they are cleared with it).
    bool lookupsLoaded = false;
    // The server configuration could not be read: the start-up stops with a box rather than trying the
    // service without credentials.
    bool configurationMissing = false;

    // Applies a configuration: the start-up object's template does it before the object wakes.
    void Configure(const Configuration& configuration);
    // Registers the template "Prefabs/GameManager": a GameManager configured from the default file, with
    // the look-up tables of icons, frames and colours read from theirs.
    static void RegisterTemplate();

    // The profile of the selected server type, or none.
    const ServerInfo* CurrentServer() const;

    // The drag threshold in pixels: the length in centimetres at the screen's dots per inch, truncated.
    static int DragThresholdPixels(float centimetres, float dpi);
    // Hands the threshold to the UI input system when there is one; without one nothing changes.
    void SetDragThreshold();

    // The log hook: reports, toasts or shows the entries of the kinds the current profile lists,
    // with every secret masked.
    void LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type);

    // The back key: the popup layer first, then the exit box in the lobby, pause or resume in battle.
    void OnEscapeKey();
    void CheckPause();
    void CheckResume();

    // Steps the game clock by whole elapsed real seconds (dropped until the player's data is loaded).
    void AddSeconds(double seconds);
    // Re-expresses the game clock in the player's time zone.
    void SetTimeZone();
    // Schedules the game reminders (stage tickets, roulette, random boxes).
    void ScheduleNoti();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Reads the game clock from the time source and lets the clock step.
    engine::Routine OnlineTimeRoutine();
    // On a safe-area change, in this order: the battle camera, the safe-area widgets, the popup canvas,
    // the tutorial.
    void FollowSafeArea();
    static bool IsMainScene();

    engine::ObjectRef<engine::EventSystem> eventSystem;
    int logHandle = 0;
    bool inLogCallback = false;
};
