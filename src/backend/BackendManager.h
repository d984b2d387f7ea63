// The client side of the game-backend service: the start-up that brings the game from the title screen
// to loaded player data (initialise the client, sign in, read the account, check server status and
// version, hand every game table and player row to the data store, end on the title), the return to the
// title, the server list, and the save queue that writes the player tables back in batches of at most 8,
// each change journaled on the device until a write carrying it has succeeded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendCustom.h"
#include "backend/FederatedSignIn.h"
#include "base/EnumNames.h"
#include "base/Locale.h"
#include "core/BackendState.h"
#include "data/SaveQueue.h"
#include "data/player/MailList.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "service/Result.h"
#include "service/ServiceTypes.h"

class DataManager;
class PlayerData;
class SaveJournal;
namespace service {
class ServiceClient;
}

class BackendManager : public engine::Singleton<BackendManager>, public SaveQueue {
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
    // The servers by locale, and the servers of the Dev and Test profiles (configuration).
    std::vector<BackendCustom::Server> serverInfo;
    BackendCustom::ServerInfo devServerInfo;
    BackendCustom::ServerInfo testServerInfo;

    std::vector<ChartInfo> currentChartInfos;
    int currentChartIdx = 0;
    std::vector<ChartInfo> needSavelist;
    std::vector<TableInfo> myDataList;
    int myDataTotalCount = 0;
    int myDataCurrentCount = 0;
    // Player table name -> its row's inDate ("" for a table without a row).
    std::map<std::string, std::string> tableIndates;
    // Player table name -> the id of the last write of its row this device knows ("" when none).
    std::map<std::string, std::string> tableWriteIds;

    // ---- save queue
    static constexpr int transactionMaxCount = 8;
    // The pending batch (with the tables of the write in flight), by name, in the order they came.
    std::vector<std::string> transactionList;
    // Tables saved while a write was in flight or the batch was full.
    std::vector<std::string> transactionWaitList;
    // A write is in flight.
    bool isUpdatingTable = false;
    // The longest real time a synchronous flush waits for the answer of the write in flight.
    float flushAnswerWaitSeconds = 5.0f;
    static constexpr float kTransactionWatchSeconds = 5.0f;
    static constexpr float kFollowUpSeconds = 1.0f;

    // ---- server mail
    // A list request is waiting.
    bool isWaitMailList = false;
    // The admin mails of the last list; emptied when a refetch starts.
    std::vector<MailList::Data> mailDatas;

    // ---- account
    struct ResultCheckNickname {
        bool success = false;
        std::string message;
    };
    // The answer of GetUserData: the player's table, or none; valid only during the call.
    using PlayerDataCallback = std::function<void(const PlayerData*)>;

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
    // True when the device has a network; otherwise shows the network box (shown again on close while
    // there is still none) and answers false.
    bool CheckNetwork();
    // The withdrawal check, then the guest sign-in (the account screens' guest button).
    void GuestLogin();
    // Back to the title: the pending tables are written while the session is still theirs, the queue is
    // emptied, the player signed out and the start-up begins anew once the title is ready.
    void GoTitle();

    // ---- save queue (the data store's SaveQueue)
    // The table joins the pending batch (its full row journaled at once); 8 tables or a forced save
    // write the batch.
    void SaveTable(UserData& table, bool force, bool async) override;
    // Writes the pending batch (at most 8 tables). Not async: waits for the answer of a write in flight,
    // then writes the batch and the tables waiting, in chunks of 8, at once.
    void TransactionTable(bool async) override;
    // The quit's flush: as TransactionTable(false), but a failure shows nothing (the game is ending).
    void FlushOnQuit();
    // True when the session token is alive or could be renewed; otherwise the box that quits.
    virtual bool CheckAccessToken();
    // Checks maintenance and version as the start-up does.
    virtual void CheckServerStatus();

    // ---- server list
    // The server number of a new player: the Dev or Test profile's server, else the last server of the
    // locale's group (the first group when none matches).
    int GetInitServer(Locale locale) const;
    int GetInitServer() const override;
    // The server of the current profile; on Live the player's server; none when not listed.
    std::optional<BackendCustom::ServerInfo> CurrentServerInfo() const;
    std::optional<BackendCustom::ServerInfo> GetServerInfo(int server) const;

    // ---- account
    // "User" and the first 6 characters of the last '-' part of the gamer id (fewer when it is shorter).
    std::string FreeNick() const override;
    static std::string FreeNickOf(const std::string& gamerId);
    // The game clock in UTC, "yyyy-MM-dd HH:mm:ss".
    static std::string playDate();
    // The analytics user id and the attribution service's customer id become the gamer id.
    void SetUserId();
    // ---- server mail
    // Fetches the list again (nothing while one is asked), then refreshes an open mailbox.
    void RefreshMailData();
    // A copy of the cached server mails.
    std::vector<MailList::Data> GetMailDatas() const;
    // Receives one admin mail: its rewards shown, credited and logged; a failure toasts the service's
    // message; then the list is fetched again.
    void ReceiveMail(const std::string& mailInDate);
    // Receives every admin mail: the open mailbox adds its local mails, credits and logs; with none open
    // the server mails' rewards are shown, credited and logged here. Then the list is fetched again.
    void ReceiveMailAll();
    // The rewards of received items in item order: a currency, hero or box item as it names it; a shop
    // item naming exactly one Shop row counts the row as bought and gives its rewards; else nothing.
    std::vector<CostItem::Data> MailRewards(const std::vector<MailList::ItemData>& items);
    // Rank and notice mail: asked for, with no effect (the answers are always false or ignored).
    void HasMail(std::function<void(bool)> callback);
    void HasRankReward(std::function<void(bool)> callback);
    void GetRankMailList();
    void ReceiveRankRewardAll(const std::string& title);
    void GetNoticeList();
    void HasNoticeReward(std::function<void(bool)> callback);
    void GetRank(int type);

    // ---- account
    // The service nickname when there is one, else the player table's.
    std::string nickName() const;
    // The player has chosen a name: the service nickname is set and is not the free one.
    bool isNickName() const;
    // The name rules, first failing wins: 2 to 10 UTF-16 units, the allowed characters, no forbidden
    // word, free on the service; the answer's message is the text of the rule (or "nickname_ok").
    ResultCheckNickname CheckNickname(const std::string& name);
    // The service's duplicate check: any unsuccessful answer counts as taken.
    bool HasServerNickname(const std::string& name);
    // Creates the service nickname, or changes it when there is one; (success, the service's message).
    ResultCheckNickname UpdateNickName(const std::string& name);
    // Links the guest account to the federated sign-in (after the withdrawal check): a new identity
    // converts this account; one that has an account offers to switch to it.
    void LinkFederatedPrimary();
    // The second sign-in provider: the withdrawal check only.
    void LinkFederatedSecondary();
    // Withdraws the account: the time is stored, the player told, the game returns to the title.
    void DrawAccount();
    // Signs out; back to the title whatever the answer.
    void LogOut();
    // Registers (on) or removes (off) the device for push messages.
    void SetServerPush(bool on);
    // The own inDate answers the loaded player table; another player's answers a table holding only its
    // public columns; not found or failed answers none. The callback runs exactly once.
    void GetUserData(const std::string& ownerInDate, PlayerDataCallback callback, bool force);
    // The player of a nickname, then GetUserData of its inDate.
    void GetUserDataByNickname(const std::string& nickname, PlayerDataCallback callback, bool force);
    // The federated sign-in component (a stand-in unless one was handed over).
    FederatedSignIn& SignInComponent();
    void SetSignInComponent(std::unique_ptr<FederatedSignIn> component);
    // The first call opens the realtime channel.
    void InitializeRealtime();

    // The service client (the embedded service unless one was handed over); created on first use.
    service::ServiceClient& Client();
    // Hands over the client to use (before the start-up begins); a running request queue keeps running.
    void SetClient(std::unique_ptr<service::ServiceClient> client);
    // The data store the start-up fills: the live one, else one of its own.
    DataManager& Store();
    // The save journal (<data folder>/save_journal.db), opened on first use; none when it cannot be.
    SaveJournal* Journal();

    // The maintenance window of a temporary notice {"isUse", "contents": "HH:mm|HH:mm" in UTC+9} as
    // "HH:mm~HH:mm" on the game clock; "" without a notice, a window, or when start equals end.
    static std::string MaintenanceWindow(const std::string& noticeText, const engine::DateTime& gameClock);
    // Of several rows of one player table, the index of the newest (greatest "updatedAt").
    static std::size_t NewestRow(const nlohmann::json& rows);
    // The account's creation time (ISO text, any offset) as UTC "yyyy-MM-dd HH:mm:ss"; "" when unreadable.
    static std::string AccountInDate(const std::string& isoText);

    static constexpr int kMaxRows = 10;
    // A withdrawn account can be restored for this long (seconds).
    static constexpr int kDrawAccountTick = 604800;
    // Seconds left to restore the withdrawn account on this device; 0 when none is pending.
    static int DrawAccountRemainSeconds(const engine::DateTime& gameClock);

protected:
    void Awake() override;
    void Update() override;

private:
    // One transactional write: its id, the account and session it was made in, the tables it carries.
    struct Write {
        std::string id;
        std::string owner;
        int session = 0;
        std::vector<std::string> tables;
        bool replay = false;
    };
    enum class Boxes { Show, None };

    void Init();
    void RetryInit();
    void CheckLogin();
    void DoCheckLogin();
    // True, after asking whether to restore it, while a withdrawn account can still be restored; yes
    // runs the continuation, no leaves the title waiting.
    bool CheckDrawAccount(std::function<void()> continuation);
    // The step, after the withdrawal check when one is pending (at once otherwise).
    void AfterDrawAccountCheck(std::function<void(BackendManager&)> step);
    static bool IsMaintenanceRefusal(const service::Result& result);
    void LoginFail(const service::Result& result);
    // The guest sign-in; an identity the service does not know is replaced once by a fresh one.
    void DoGuestLogin(bool freshIdentity);
    void GetGamerID();
    void LinkFederated();
    void OnFederatedToken(const std::string& token);
    void OnServerStatus(const service::Result& result);
    void CheckVersion(bool live, const std::string& window);
    void ShowMaintenance(const std::string& window, const std::string& version);
    // The network box; closing it runs the retry (when the manager still exists).
    void ShowNetworkError(std::function<void(BackendManager&)> retry, bool retryLabel = false);
    void ShowQuitBox(const char* textKey);

    void GetChartList();
    void GetTableList();
    engine::Routine CheckLocalCharts();
    void AskDownload();
    engine::Routine DownloadCharts();
    // After the last game table: on to the player's rows, or a box naming a table nothing runs without.
    void FinishCharts();
    void GetMyDatas();
    void GetMyData(const std::string& table);
    void OnMyRows(const std::string& table, const service::Result& result);
    void LoadPlayerTable(const std::string& table, std::string row);
    void LoadComplete();
    void StepTitleProgress();
    void LoadChart(const std::string& name, std::string text);

    // ---- save queue
    void JournalSave(UserData& table);
    bool TokenAlive(Boxes boxes);
    const std::string& SessionOwner();
    bool IsWritable(const std::string& table) const;
    // Up to 8 pending tables that may be written now (none when the session is not the batch's).
    std::vector<std::string> TakeBatch();
    std::vector<service::TransactionEntry> EntriesOf(const std::vector<std::string>& tables);
    Write NewWrite(std::vector<std::string> tables, bool replay);
    void OnAsyncAnswer(const Write& write, const service::Result& result);
    // Takes in a write's answer; false when it failed (the box that quits is shown with Boxes::Show).
    bool Apply(const Write& write, const service::Result& result, Boxes boxes);
    void AfterWrites(bool async);
    void MoveWaitingTables(int limit);
    void Flush(Boxes boxes);
    void AwaitWriteInFlight();
    void ClearSaveQueue();
    void StopRoutineIfRunning(engine::RoutineHandle& handle);
    engine::Routine TransactionWatch(std::string writeId);
    engine::Routine FollowUp(bool async);
    // The journal's entry of a table just read, merged over its row, when it is to be written again.
    std::optional<nlohmann::json> Replay(const std::string& table, const nlohmann::json* row,
                                         const std::string& rowWriteId);
    // Writes the replayed entries at once, in chunks of 8; false when a write failed.
    bool WriteReplays();

    std::unique_ptr<service::ServiceClient> client_;
    std::unique_ptr<FederatedSignIn> signIn_;
    std::unique_ptr<DataManager> ownStore_;
    std::unique_ptr<SaveJournal> journal_;
    bool journalTried_ = false;
    // The account whose tables the store holds (the owner inDate its rows were read for).
    std::string sessionOwner_;
    // Grows at every return to the title: answers of an earlier session change only their journal.
    int session_ = 0;
    std::optional<Write> inFlight_;
    // Whether the answer of an asynchronous write may show its box (not during the quit's flush).
    Boxes answerBoxes_ = Boxes::Show;
    std::vector<std::string> replayTables_;
    engine::RoutineHandle watchRoutine_;
    engine::RoutineHandle followUpRoutine_;
};
