// The embedded game-backend service: accounts, sessions, player rows, game tables, mail, notices and the
// social calls (friends, messages, realtime notifications, chat) in one SQLite database. It answers
// requests the way a remote service would: it checks the client's credentials, the session token of
// every call after sign-in, and that a player touches only its own rows. Several clients
// (LocalService) may share one server, as devices share a remote one, and several processes may share
// one database file: everything they must see alike lives in it.
#pragma once

#include "service/AccountStore.h"
#include "service/ChartStore.h"
#include "service/InDateSource.h"
#include "service/LocalIdentityProvider.h"
#include "service/MailStore.h"
#include "service/PurchaseStore.h"
#include "service/Result.h"
#include "service/RowStore.h"
#include "service/ServiceConfig.h"
#include "service/ServiceOperator.h"
#include "service/ServiceSeed.h"
#include "service/ServiceStateStore.h"
#include "service/ServiceTypes.h"
#include "service/SessionStore.h"
#include "service/SocialServer.h"
#include "service/SqliteDatabase.h"
#include "service/WithdrawalStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace service {

struct LocalServerOptions {
    std::filesystem::path databaseFile;  // default: <service or data folder>/service.db
    std::filesystem::path contentDir;    // default: the content folder (its tables/ and service/)
    std::filesystem::path configFile;    // default: ServiceConfig::DefaultFile()
    Clock clock;                         // default: the wall clock
#ifdef KESTRAVA_RELEASE
    bool developmentMode = false;
#else
    bool developmentMode = true;  // custom sign-up and sign-in are allowed
#endif
    std::int64_t accessLifetimeMs = 6LL * 3600 * 1000;
    std::int64_t refreshLifetimeMs = 30LL * 24 * 3600 * 1000;
    int passwordIterations = 10000;  // of the PBKDF2 hash of custom passwords
    // Called inside a transactional write after each entry is written (for crash tests).
    std::function<void(size_t entriesWritten)> transactionHook;
};

class LocalServer {
public:
    static constexpr size_t kMaxTransactionEntries = 10;
    static constexpr int kMaxRowsPerRead = 100;

    explicit LocalServer(LocalServerOptions options = {});

    // Answers one request of a client that holds the given access token ("" when signed out).
    Result Handle(const Request& request, const std::string& accessToken);

    const ServiceConfig& Config() const { return config_; }
    // The identity provider whose tokens the federated calls accept.
    LocalIdentityProvider IdentityProvider() const { return LocalIdentityProvider(config_.identityKey); }
    // An identity token for a federated id, valid for this service's client app.
    std::string IssueFederationToken(const std::string& federatedId,
                                     std::int64_t lifetimeSeconds = 3600) const;
    std::int64_t NowMs() const { return clock_(); }
    bool DevelopmentMode() const { return options_.developmentMode; }

    // Operator controls (tests, developer console) and the withdrawal's hooks.
    ServiceOperator& Operator() { return *operator_; }
    void SetServerStatus(int status) { operator_->SetServerStatus(status); }
    void SetTempNotice(const std::string& noticeJson) { operator_->SetTempNotice(noticeJson); }
    void SetLatestVersion(const nlohmann::json& version) { operator_->SetLatestVersion(version); }
    // Transactions committed to the database so far (every write, of any kind).
    std::int64_t Commits() const { return db_->Commits(); }

private:
    using Args = nlohmann::json;
    using PublicOperation = Result (LocalServer::*)(const Args&);
    using AccountOperation = Result (LocalServer::*)(const Account&, const Args&,
                                                     const std::string& accessToken);

    void RegisterOperations();
    Result Dispatch(const Request& request, const std::string& accessToken);
    // The account of a valid session, or the refusal to answer.
    Result Authenticate(const std::string& accessToken, std::optional<Account>& account);
    Result SignedIn(const Account& account, const std::string& status = "200");
    Result SignInRefusedByStatus() const;
    bool IsPlayerTable(const std::string& table) const { return playerTableNames_.count(table) > 0; }

    // Operations without a session.
    Result Initialize(const Args& args);
    Result CustomSignUp(const Args& args);
    Result CustomLogin(const Args& args);
    Result GuestLogin(const Args& args);
    Result TokenLogin(const Args& args);
    Result RefreshToken(const Args& args);
    Result CheckFederationToken(const Args& args);
    Result FederationLogin(const Args& args);
    Result GetServerStatus(const Args& args);
    Result GetTempNotice(const Args& args);
    Result GetLatestVersion(const Args& args);

    // Operations of a signed-in player.
    Result IsAccessTokenAlive(const Account& account, const Args& args, const std::string& token);
    Result GetUserInfo(const Account& account, const Args& args, const std::string& token);
    Result ChangeCustomToFederation(const Account& account, const Args& args, const std::string& token);
    Result CheckNicknameDuplication(const Account& account, const Args& args, const std::string& token);
    Result CreateNickname(const Account& account, const Args& args, const std::string& token);
    Result UpdateNickname(const Account& account, const Args& args, const std::string& token);
    Result WithdrawAccount(const Account& account, const Args& args, const std::string& token);
    Result Logout(const Account& account, const Args& args, const std::string& token);
    Result PutDeviceToken(const Account& account, const Args& args, const std::string& token);
    Result DeleteDeviceToken(const Account& account, const Args& args, const std::string& token);
    Result GetUserInfoByNickname(const Account& account, const Args& args, const std::string& token);
    // A store receipt: "200" {productId, receiptId} once for a receipt the store signed for this player
    // and a shop row sold for cash; "400" for anything else; "409" for a receipt already used.
    Result VerifyPurchase(const Account& account, const Args& args, const std::string& token);
    Result GetPublicPlayerData(const Account& account, const Args& args, const std::string& token);
    Result GetChartList(const Account& account, const Args& args, const std::string& token);
    Result DownloadChartToCache(const Account& account, const Args& args, const std::string& token);
    Result GetTableList(const Account& account, const Args& args, const std::string& token);
    Result GetMyRows(const Account& account, const Args& args, const std::string& token);
    Result DeleteMyRow(const Account& account, const Args& args, const std::string& token);
    Result TransactionWrite(const Account& account, const Args& args, const std::string& token);
    Result GetAdminPostList(const Account& account, const Args& args, const std::string& token);
    Result ReceiveAdminPost(const Account& account, const Args& args, const std::string& token);
    Result ReceiveAdminPostAll(const Account& account, const Args& args, const std::string& token);
    Result EmptyPostList(const Account& account, const Args& args, const std::string& token);
    Result EmptyPostItems(const Account& account, const Args& args, const std::string& token);
    Result EmptyRows(const Account& account, const Args& args, const std::string& token);

    Result SetNickname(const Account& account, const Args& args, bool create);
    // Purges every account whose withdrawal grace has ended: its rows, sessions, mail receipts and
    // social rows go, and its identities are unknown from then on.
    void PurgeEndedWithdrawals();
    Result WriteEntry(const Account& account, const TransactionEntry& entry, const std::string& writeId,
                      nlohmann::json& putItems);

    LocalServerOptions options_;
    Clock clock_;
    ServiceConfig config_;
    ServiceSeed seed_;
    std::set<std::string> playerTableNames_;
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<InDateSource> inDates_;
    std::unique_ptr<AccountStore> accounts_;
    std::unique_ptr<SessionStore> sessions_;
    std::unique_ptr<RowStore> rows_;
    std::unique_ptr<MailStore> mail_;
    std::unique_ptr<ChartStore> charts_;
    std::unique_ptr<ServiceStateStore> state_;
    std::unique_ptr<WithdrawalStore> withdrawals_;
    std::unique_ptr<PurchaseStore> purchases_;
    std::unique_ptr<SocialServer> social_;
    std::unique_ptr<ServiceOperator> operator_;
    std::map<std::string, PublicOperation> publicOperations_;
    std::map<std::string, AccountOperation> accountOperations_;
};

}  // namespace service
