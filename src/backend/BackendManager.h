// The client side of the game-backend service: the start-up that brings the game from the title screen
// to loaded player data (initialise the client, sign in, read the account, check server status and
// version, hand every game table and player row to the data store, end on the title), and the save
// queue's writes.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "core/BackendState.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "service/Result.h"

class DataManager;
namespace service {
class ServiceClient;
}

class BackendManager : public engine::Singleton<BackendManager> {
public:
    using STATE = BackendState;

    // One game table of the server's list.
    struct ChartInfo {
        std::string name;
        std::string explain;
        int selectedFileId = 0;
        bool isUpload = false;
        std::string old;
        std::string ToString() const;
    };
    // One player table of the server's list.
    struct TableInfo {
        std::string name;
        std::string explaination;
        bool isChecked = false;
        bool hasSchema = false;
        std::string ToString() const;
    };

    // The start-up step in progress; COMPLETE means the player's data is loaded.
    STATE state = STATE::NONE;
    bool isLogin = false;
    std::string gamerId;
    // The account's creation time in UTC, "yyyy-MM-dd HH:mm:ss".
    std::string inDate;
    bool IsAuthenticated = false;
    std::string AuthenticateType;
    std::string AuthenticateID;
    bool isInitRealtime = false;
    // Gamer ids that skip the server checks (configuration).
    std::vector<std::string> whiteIds;
    // Game tables never taken from the local cache (configuration).
    std::vector<std::string> reloadChartNames;

    std::vector<ChartInfo> currentChartInfos;
    int currentChartIdx = 0;
    std::vector<ChartInfo> needSavelist;
    std::vector<TableInfo> myDataList;
    int myDataTotalCount = 0;
    int myDataCurrentCount = 0;
    // Player table name -> its row's inDate ("" for a table without a row).
    std::map<std::string, std::string> tableIndates;

    BackendManager();
    ~BackendManager() override;

    // The player's data is loaded: the lobby is shown or the start-up is past DATA.
    bool IsLoadComplete() const;

    // Raises the state by one and runs the step of the old value; nothing once the data is loaded.
    void NextStep();
    // Runs step s.
    void CheckStep(STATE s);
    // Starts over from NONE.
    void Initialize();

    // Writes every pending player table in one transaction (at once when not async).
    virtual void TransactionTable(bool async);
    // True when the session token is alive or could be renewed.
    virtual bool CheckAccessToken();
    // Checks maintenance and version as the start-up does.
    virtual void CheckServerStatus();

    // The service client (the embedded service unless one was handed over); created on first use.
    service::ServiceClient& Client();
    // Hands over the client to use (before the start-up begins).
    void SetClient(std::unique_ptr<service::ServiceClient> client);
    // The data store the start-up fills: the live one, else one of its own.
    DataManager& Store();

    // The maintenance window of a temporary notice {"isUse", "contents": "HH:mm|HH:mm" in UTC+9} as
    // "HH:mm~HH:mm" on the game clock; "" without a notice, a window, or when start equals end.
    static std::string MaintenanceWindow(const std::string& noticeText, const engine::DateTime& gameClock);
    // Of several rows of one player table, the index of the newest (greatest "updatedAt").
    static std::size_t NewestRow(const nlohmann::json& rows);

    static constexpr int kMaxRows = 10;
    // A withdrawn account can be restored for this long (seconds).
    static constexpr int kDrawAccountTick = 604800;
    // Seconds left to restore the withdrawn account on this device; 0 when none is pending.
    static int DrawAccountRemainSeconds(const engine::DateTime& gameClock);

protected:
    void Awake() override;
    void Update() override;

private:
    void Init();
    void CheckLogin();
    void DoCheckLogin();
    // True, after asking whether to restore it, while a withdrawn account can still be restored; yes
    // runs the continuation, no leaves the title waiting.
    bool CheckDrawAccount(std::function<void()> continuation);
    static bool IsMaintenanceRefusal(const service::Result& result);
    void LoginFail(const service::Result& result);
    // The guest sign-in; a refused first attempt is made once more with a fresh identity.
    void DoGuestLogin(int attempt);
    void GetGamerID();
    void OnServerStatus(const service::Result& result);
    void CheckVersion(bool live, const std::string& window);
    void ShowMaintenance(const std::string& window, const std::string& version);
    void ShowNetworkError(std::function<void()> onClose);

    void GetChartList();
    void GetTableList();
    engine::Routine CheckLocalCharts();
    void AskDownload();
    engine::Routine DownloadCharts();
    void GetMyDatas();
    void GetMyData(const std::string& table);
    void OnMyRows(const std::string& table, const service::Result& result);
    void LoadComplete();
    void InitializeRealtime();

    void StepTitleProgress();
    void LoadChart(const std::string& name, std::string text);

    std::unique_ptr<service::ServiceClient> client_;
    std::unique_ptr<DataManager> ownStore_;
};
