// The embedded service's operations and rules.
#include "service/LocalServer.h"

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "service/Crypto.h"
#include "service/IsoTime.h"
#include "service/PurchaseReceipt.h"
#include "service/RequestArgs.h"
#include "service/ServiceAnswers.h"
#include "service/TypedValue.h"
#include "service/Utf8.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace service {
namespace {

using nlohmann::json;

// Answers the game's service calls inside the process, on one SQLite database with a set of stores
// over it. Handle turns exceptions into failed results; Dispatch first purges accounts whose
// withdrawal has ended, then looks the operation up among the public ones, the account ones and
// the social ones, and authenticates the access token for the last two. Handlers check their
// arguments first and make their changes inside a write transaction, so a check and the write that
// depends on it cannot be separated by another writer. The sign-in operations end in SignedIn,
// which opens the session.
constexpr size_t kMaxNicknameLength = 20;
// This limit and the write id limit are compared with std::string::size, so they count bytes; the
// nickname limit counts code points.
constexpr size_t kMaxCustomIdLength = 64;
constexpr size_t kMaxWriteIdLength = 64;
// The largest stored row: a row is one player table of one player.
constexpr size_t kMaxRowBytes = 1024 * 1024;

// Creates the database's folder, when it is missing, readable by its owner only (a folder that exists
// is left as it is: it may be one the user shares with other things).
void MakePrivateFolder(const std::filesystem::path& folder) {
    // With an error code the check does not throw; a failed check reads as missing, and the code
    // goes on to create the folder.
    std::error_code ec;
    if (std::filesystem::exists(folder, ec)) {
        return;
    }
    engine::Paths::EnsureDir(folder);
    ::chmod(folder.c_str(), 0700);
}

// Whether arrays and objects in the value nest deeper than the limit; walked without recursion, so a
// value of any depth is measured safely.
bool NestsDeeperThan(const json& value, int limit) {
    // Each entry pairs a value with the number of arrays and objects around it. With limit 1, [1]
    // passes, but in [[1]] the inner array has depth 1 and 1 + 1 exceeds the limit. Plain values
    // add no level.
    std::vector<std::pair<const json*, int>> open = {{&value, 0}};
    while (!open.empty()) {
        const auto [item, depth] = open.back();
        open.pop_back();
        if (!item->is_structured())
            continue;
        if (depth + 1 > limit)
            return true;
        for (const auto& inner : *item)
            open.emplace_back(&inner, depth + 1);
    }
    return false;
}

// These names are kept apart only so that Dispatch can say why they are refused; an unknown
// operation gets the same status with another message.
const std::set<std::string> kMatchOperations = {"JoinMatchMakingServer",
                                                "LeaveMatchMakingServer",
                                                "CreateMatchRoom",
                                                "InviteUser",
                                                "KickUser",
                                                "LeaveMatchRoom",
                                                "CancelMatchMaking",
                                                "JoinGameServer",
                                                "JoinGameRoom",
                                                "LeaveGameServer",
                                                "MatchEnd",
                                                "ChatToGameRoom",
                                                "PollMatch",
                                                "IsGameRoomActive"};

// Clamped while still 64 bits wide, so a huge limit becomes kMaxRowsPerRead instead of wrapping in
// the cast, and zero or a negative limit becomes 1.
int LimitArg(const json& args, int fallback) {
    return static_cast<int>(
        std::clamp<std::int64_t>(IntArg(args, "limit", fallback), 1, LocalServer::kMaxRowsPerRead));
}

// Absent text becomes JSON null, which a client can tell from an empty text.
json OptionalText(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

// The plain space, the no-break space and the ideographic space. A tab or line break needs no
// entry, because IsValidNickname already refuses control characters.
bool IsBlank(char32_t cp) {
    return cp == ' ' || cp == 0xa0 || cp == 0x3000;
}

// The service's own rule: 1 to 20 characters of valid UTF-8, no control characters, no blank at
// either end. (The game applies its stricter rules before asking.)
bool IsValidNickname(const std::string& name) {
    size_t pos = 0, count = 0;
    char32_t cp = 0, first = 0, last = 0;
    while (pos < name.size()) {
        if (!Utf8::NextCodePoint(name, pos, cp))
            return false;
        // Refuses both control ranges and the delete character: 0x00 to 0x1f, and 0x7f to 0x9f.
        if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0))
            return false;
        if (count == 0)
            first = cp;
        last = cp;
        ++count;
    }
    // An empty name fails on count. The limit is in code points, so 20 Korean syllables of three
    // bytes each pass although they take 60 bytes.
    return count >= 1 && count <= kMaxNicknameLength && !IsBlank(first) && !IsBlank(last);
}

}  // namespace

// Fills in missing paths, loads the configuration and seed, opens the database and builds the
// stores, in that order, since each step uses results of the ones before. An exception from any
// step leaves no server object.
LocalServer::LocalServer(LocalServerOptions options) : options_(std::move(options)) {
    clock_ = options_.clock ? options_.clock : Clock(&IsoTime::NowMs);
    // Falls back to the data folder when there is no service folder.
    if (options_.databaseFile.empty())
        options_.databaseFile = engine::Paths::ServiceDir().value_or(engine::Paths::DataDir()) / "service.db";
    if (options_.contentDir.empty())
        options_.contentDir = engine::Paths::ContentDir();
    if (options_.configFile.empty())
        options_.configFile = ServiceConfig::DefaultFile();
    config_ = ServiceConfig::LoadOrCreate(options_.configFile);
    seed_ = ServiceSeed::Load(options_.contentDir / "service");
    // The names are collected before any call can arrive, and an empty set is only logged, not
    // treated as a failure to start.
    for (const auto& table : seed_.playerTables)
        playerTableNames_.insert(table.name);
    if (playerTableNames_.empty())
        engine::Log::Warning("LocalServer: no player tables are registered");
    // The folder comes before the database, so a new one already has its restricted mode when the
    // file is created in it. A bare file name has no parent path and skips this.
    if (options_.databaseFile.has_parent_path())
        MakePrivateFolder(options_.databaseFile.parent_path());
    db_ = std::make_unique<SqliteDatabase>(options_.databaseFile);
    // The schema and the seed in one transaction: one durable commit, however many tables are new.
    db_->WriteTransaction([&] {
        // The order matters: SocialServer is given the accounts, inDates and state built above it,
        // and ServiceOperator the social server and mail. The two Seed calls come last because
        // they need those stores in place.
        inDates_ = std::make_unique<InDateSource>(*db_, clock_);
        accounts_ = std::make_unique<AccountStore>(*db_, options_.passwordIterations);
        sessions_ =
            std::make_unique<SessionStore>(*db_, options_.accessLifetimeMs, options_.refreshLifetimeMs);
        rows_ = std::make_unique<RowStore>(*db_);
        mail_ = std::make_unique<MailStore>(*db_);
        charts_ = std::make_unique<ChartStore>(*db_, options_.contentDir / "tables");
        state_ = std::make_unique<ServiceStateStore>(*db_);
        withdrawals_ = std::make_unique<WithdrawalStore>(*db_);
        purchases_ = std::make_unique<PurchaseStore>(*db_, options_.contentDir / "tables");
        social_ = std::make_unique<SocialServer>(*db_, *accounts_, *inDates_, *state_, seed_, clock_);
        operator_ = std::make_unique<ServiceOperator>(*social_, *mail_);
        mail_->Seed(seed_.mail);
        state_->Seed(seed_);
    });
    RegisterOperations();
}

void LocalServer::RegisterOperations() {
    // Handlers that need no session take the arguments alone. Moving a name from this map to the
    // next one changes its handler's signature and makes a valid access token necessary.
    publicOperations_ = {
        {"Initialize", &LocalServer::Initialize},
        {"CustomSignUp", &LocalServer::CustomSignUp},
        {"CustomLogin", &LocalServer::CustomLogin},
        {"GuestLogin", &LocalServer::GuestLogin},
        {"TokenLogin", &LocalServer::TokenLogin},
        {"RefreshToken", &LocalServer::RefreshToken},
        {"CheckFederationToken", &LocalServer::CheckFederationToken},
        {"FederationLogin", &LocalServer::FederationLogin},
        {"GetServerStatus", &LocalServer::GetServerStatus},
        {"GetTempNotice", &LocalServer::GetTempNotice},
        {"GetLatestVersion", &LocalServer::GetLatestVersion},
    };
    // Handlers here also receive the authenticated account and the access token. Ranking mail and
    // notices are routed to shared handlers that answer with empty lists, so those calls succeed
    // without any data.
    accountOperations_ = {
        {"IsAccessTokenAlive", &LocalServer::IsAccessTokenAlive},
        {"GetUserInfo", &LocalServer::GetUserInfo},
        {"ChangeCustomToFederation", &LocalServer::ChangeCustomToFederation},
        {"CheckNicknameDuplication", &LocalServer::CheckNicknameDuplication},
        {"CreateNickname", &LocalServer::CreateNickname},
        {"UpdateNickname", &LocalServer::UpdateNickname},
        {"WithdrawAccount", &LocalServer::WithdrawAccount},
        {"Logout", &LocalServer::Logout},
        {"PutDeviceToken", &LocalServer::PutDeviceToken},
        {"DeleteDeviceToken", &LocalServer::DeleteDeviceToken},
        {"GetUserInfoByNickname", &LocalServer::GetUserInfoByNickname},
        {"VerifyPurchase", &LocalServer::VerifyPurchase},
        {"GetPublicPlayerData", &LocalServer::GetPublicPlayerData},
        {"GetChartList", &LocalServer::GetChartList},
        {"DownloadChartToCache", &LocalServer::DownloadChartToCache},
        {"GetTableList", &LocalServer::GetTableList},
        {"GetMyRows", &LocalServer::GetMyRows},
        {"DeleteMyRow", &LocalServer::DeleteMyRow},
        {"TransactionWrite", &LocalServer::TransactionWrite},
        {"GetAdminPostList", &LocalServer::GetAdminPostList},
        {"ReceiveAdminPost", &LocalServer::ReceiveAdminPost},
        {"ReceiveAdminPostAll", &LocalServer::ReceiveAdminPostAll},
        {"GetRankPostList", &LocalServer::EmptyPostList},
        {"ReceiveRankPostAll", &LocalServer::EmptyPostItems},
        {"GetNoticeList", &LocalServer::EmptyRows},
    };
}

// The boundary for exceptions: any that derive from std::exception become a failed Result. The
// specific handlers stand before the general one because the first match wins; JSON errors, for
// example, would otherwise be answered as a server error instead of a bad request.
Result LocalServer::Handle(const Request& request, const std::string& accessToken) {
    try {
        return Dispatch(request, accessToken);
    } catch (const BadArgument& e) {
        return BadRequest(request.operation + ": " + e.what());
    } catch (const json::exception& e) {
        return BadRequest(request.operation + ": malformed arguments");
    } catch (const SqliteError& e) {
        // The database's own message goes to the log, while the caller gets a fixed text without
        // internal details.
        engine::Log::Error("LocalServer {}: {}", request.operation, e.what());
        return Result::Fail(status::kServerError, error::kServerError,
                            "the service could not complete the call");
    } catch (const std::exception& e) {
        engine::Log::Error("LocalServer {}: {}", request.operation, e.what());
        return Result::Fail(status::kServerError, error::kServerError,
                            "the service could not complete the call");
    }
}

// Removes accounts whose grace has run out. There is no timer: Dispatch calls this before each
// operation, so an ended account stays in the database until the next call arrives.
void LocalServer::PurgeEndedWithdrawals() {
    const std::vector<std::string> ended = withdrawals_->Ended(clock_());
    for (const std::string& gamerId : ended) {
        // Looked up before the delete, because the social data is purged by inDate and the
        // withdrawal list holds only gamerIds.
        auto account = accounts_->Find(AccountStore::Key::GamerId, gamerId);
        // One transaction per account, so a failure on one keeps the purges already committed and
        // leaves that account whole for the next call.
        db_->WriteTransaction([&] {
            if (account)
                social_->PurgeAccount(account->inDate);
            // Rows, sessions, mail receipts and the grace go with the account.
            accounts_->Delete(gamerId);
        });
        engine::Log::Info("LocalServer: withdrawn account {} purged", Crypto::Redact(gamerId));
    }
}

// Purging comes first so that a token or sign-in of an account whose grace has ended fails in this
// very call instead of bringing the account back.
Result LocalServer::Dispatch(const Request& request, const std::string& accessToken) {
    PurgeEndedWithdrawals();
    // Arguments that are not an object, null included, become an empty object, so handlers can
    // search them by key without checking the type.
    const json& args = request.args.is_object() ? request.args : json::object();
    if (auto op = publicOperations_.find(request.operation); op != publicOperations_.end()) {
        return (this->*(op->second))(args);
    }
    if (auto op = accountOperations_.find(request.operation); op != accountOperations_.end()) {
        std::optional<Account> account;
        Result refusal = Authenticate(accessToken, account);
        // The empty account, not the Result, marks a refusal; Authenticate fills it only when the
        // token is accepted.
        if (!account)
            return refusal;
        return (this->*(op->second))(*account, args, accessToken);
    }
    if (social_->Handles(request.operation)) {
        std::optional<Account> account;
        Result refusal = Authenticate(accessToken, account);
        if (!account)
            return refusal;
        return social_->Handle(*account, request.operation, args);
    }
    // Reached without authentication, so a match call gets this answer whether or not the player
    // is signed in.
    if (kMatchOperations.count(request.operation)) {
        return Result::Fail(status::kNotImplemented, error::kNotImplemented,
                            "the embedded service has no realtime match server");
    }
    return Result::Fail(status::kNotImplemented, error::kNotImplemented,
                        request.operation + " is not available in the embedded service");
}

// Resolves an access token to its account through the session. The out parameter stays empty on
// each refusal, and the returned Result then holds the reason.
Result LocalServer::Authenticate(const std::string& accessToken, std::optional<Account>& account) {
    if (accessToken.empty())
        return Unauthorized(std::string(message::kBadAccessToken) + ": not signed in");
    auto lookup = sessions_->ByAccess(accessToken, clock_());
    switch (lookup.state) {
        // A superseded session is answered with the refresh-token message, while expired and
        // unknown tokens get the access-token one, so a client can tell them apart.
        case SessionStore::State::Superseded:
            return Unauthorized(message::kBadRefreshToken);
        case SessionStore::State::Expired:
            return Unauthorized(std::string(message::kBadAccessToken) + ": expired");
        case SessionStore::State::Unknown:
            return Unauthorized(message::kBadAccessToken);
        case SessionStore::State::Valid:
            break;
    }
    // A valid session alone is not enough: the account is read afresh for the call, so handlers
    // see its current nickname and links.
    account = accounts_->Find(AccountStore::Key::GamerId, lookup.gamerId);
    if (!account)
        return Unauthorized(std::string(message::kBadAccessToken) + ": no such account");
    return Result::Ok();
}

// The common end of the sign-in operations. Opening the session, recording the login time and
// lifting a pending withdrawal commit together, so an account cannot be signed in while still
// marked for purging.
Result LocalServer::SignedIn(const Account& account, const std::string& status) {
    SessionTokens tokens;
    std::string now = IsoTime::Format(clock_());
    bool restored = false;
    db_->WriteTransaction([&] {
        tokens = sessions_->Open(account.gamerId, clock_());
        accounts_->TouchLogin(account.gamerId, now);
        // A sign-in within the grace cancels the withdrawal.
        restored = withdrawals_->Clear(account.gamerId);
        if (restored)
            social_->SetHidden(account.inDate, false);
    });
    // Logged after the commit, so a transaction that failed does not report a cancelled
    // withdrawal.
    if (restored)
        engine::Log::Info("LocalServer: withdrawal of account {} cancelled", Crypto::Redact(account.gamerId));
    // A player without a nickname gets an empty text here, whereas GetUserInfo answers null.
    return Result::Ok({{"gamerId", account.gamerId},
                       {"inDate", account.inDate},
                       {"nickname", account.nickname.value_or("")},
                       {"access_token", tokens.accessToken},
                       {"refresh_token", tokens.refreshToken}},
                      status);
}

Result LocalServer::SignInRefusedByStatus() const {
    return Unauthorized(std::string(message::kBadServerStatus) + ": the service is under maintenance");
}

// The audience is the configured client app id, the same value the federation operations pass to
// Verify; a token issued under another id is refused as having the wrong audience.
std::string LocalServer::IssueFederationToken(const std::string& federatedId,
                                              std::int64_t lifetimeSeconds) const {
    return IdentityProvider().Issue(federatedId, config_.clientAppId, clock_(), lifetimeSeconds);
}

// ---- operations without a session ----

Result LocalServer::Initialize(const Args& args) {
    // Both values are compared before the decision, and one message covers both, so the answer
    // does not tell which was wrong.
    bool idOk = Crypto::ConstantTimeEquals(TextArg(args, "clientAppId"), config_.clientAppId);
    bool keyOk = Crypto::ConstantTimeEquals(TextArg(args, "signatureKey"), config_.signatureKey);
    if (!idOk || !keyOk)
        return Forbidden("bad clientAppId or signatureKey");
    return Result::Ok();
}

Result LocalServer::CustomSignUp(const Args& args) {
    if (!options_.developmentMode)
        return Forbidden("custom sign-up is only open in development mode");
    // Any status other than 0 closes the sign-in operations. Sessions that are already open are
    // not checked against it, and RefreshToken still works.
    if (state_->ServerStatus() != 0)
        return SignInRefusedByStatus();
    std::string id = TextArg(args, "id");
    std::string password = TextArg(args, "password");
    if (id.empty() || id.size() > kMaxCustomIdLength || password.empty())
        return BadRequest("bad id or password");
    std::optional<Account> created;
    Result refused = Result::Ok();
    db_->WriteTransaction([&] {
        // Checked under the write lock, so two sign-ups for the same id cannot both find it free.
        if (accounts_->Find(AccountStore::Key::CustomId, id)) {
            refused = Conflict("this id is already signed up");
            return;
        }
        std::string inDate = inDates_->Next();
        // The same text is passed twice, so the account's id and its other time start out equal.
        created = accounts_->Create(inDate, "customSignUp", inDate);
        accounts_->SetPassword(created->gamerId, id, password);
    });
    // Empty only when the transaction found the id taken; any other failure leaves by exception.
    if (!created)
        return refused;
    return SignedIn(*created, status::kCreated);
}

Result LocalServer::CustomLogin(const Args& args) {
    if (!options_.developmentMode)
        return Forbidden("custom sign-in is only open in development mode");
    if (state_->ServerStatus() != 0)
        return SignInRefusedByStatus();
    auto account = accounts_->Find(AccountStore::Key::CustomId, TextArg(args, "id"));
    // An unknown id and a wrong password get the same answer, so the call does not reveal which
    // ids exist.
    if (!account || !accounts_->CheckPassword(account->gamerId, TextArg(args, "password"))) {
        return Unauthorized("bad customId or password");
    }
    return SignedIn(*account);
}

// Signs in a known guest or, when the caller asks for it, creates one. An existing guestId is
// settled by its secret alone: create set to true neither replaces the account nor gets past a
// wrong secret.
Result LocalServer::GuestLogin(const Args& args) {
    if (state_->ServerStatus() != 0)
        return SignInRefusedByStatus();
    std::string guestId = TextArg(args, "guestId");
    std::string secret = TextArg(args, "secret");
    // Absent means false. A value that is not a boolean makes the JSON library throw, which Handle
    // answers as a bad request.
    bool create = args.value("create", false);
    if (guestId.empty() || secret.empty())
        return BadRequest("bad guest identity");
    if (auto account = accounts_->Find(AccountStore::Key::GuestId, guestId)) {
        if (!accounts_->CheckGuestSecret(account->gamerId, secret)) {
            return Result::Fail(status::kUnauthorized, error::kIdentityUnknown,
                                "the guest identity is not valid");
        }
        return SignedIn(*account);
    }
    // Without create, an unknown guest is an error, so a client holding an old identity learns
    // that it is gone instead of silently receiving a new, empty account.
    if (!create) {
        return Result::Fail(status::kUnauthorized, error::kIdentityUnknown,
                            "the guest identity is unknown or was withdrawn");
    }
    std::optional<Account> created;
    // The account and its secret are stored together; an account without the secret could not be
    // entered again as this guest.
    db_->WriteTransaction([&] {
        std::string inDate = inDates_->Next();
        created = accounts_->Create(inDate, "guest", inDate);
        accounts_->SetGuestSecret(created->gamerId, guestId, secret);
    });
    return SignedIn(*created, status::kCreated);
}

// Signs in with a refresh token alone. Success goes through SignedIn and so yields a whole new
// token pair, whereas RefreshToken returns only an access token.
Result LocalServer::TokenLogin(const Args& args) {
    if (state_->ServerStatus() != 0)
        return SignInRefusedByStatus();
    auto lookup = sessions_->ByRefresh(TextArg(args, "refreshToken"), clock_());
    // Expiry has its own message; the remaining failures share one.
    if (lookup.state == SessionStore::State::Expired)
        return Unauthorized("expired refreshToken");
    if (lookup.state != SessionStore::State::Valid)
        return Unauthorized(message::kBadRefreshToken);
    auto account = accounts_->Find(AccountStore::Key::GamerId, lookup.gamerId);
    if (!account)
        return Unauthorized(message::kBadRefreshToken);
    return SignedIn(*account);
}

Result LocalServer::RefreshToken(const Args& args) {
    SessionStore::Lookup lookup;
    std::optional<std::string> access;
    // Refresh reports through lookup why it gave no token, which is why lookup is declared outside
    // the transaction.
    db_->WriteTransaction(
        [&] { access = sessions_->Refresh(TextArg(args, "refreshToken"), clock_(), lookup); });
    if (!access) {
        return Unauthorized(lookup.state == SessionStore::State::Expired ? "expired refreshToken"
                                                                         : message::kBadRefreshToken);
    }
    return Result::Ok({{"access_token", *access}});
}

// Asks whether a federated identity already has an account, without signing in or creating one:
// kOk means it has, kNoContent that it is free.
Result LocalServer::CheckFederationToken(const Args& args) {
    auto verified = IdentityProvider().Verify(TextArg(args, "token"), config_.clientAppId, clock_());
    if (!verified.valid)
        return Unauthorized("bad federation token: " + verified.error);
    if (accounts_->Find(AccountStore::Key::FederationId, verified.subject))
        return Result::Ok(nullptr, status::kOk);
    return Result::Ok(nullptr, status::kNoContent);
}

// Signs in the account linked to the token's subject, or creates and links one on first use. No
// separate create flag is needed, as there is in GuestLogin.
Result LocalServer::FederationLogin(const Args& args) {
    if (state_->ServerStatus() != 0)
        return SignInRefusedByStatus();
    auto verified = IdentityProvider().Verify(TextArg(args, "token"), config_.clientAppId, clock_());
    if (!verified.valid)
        return Unauthorized("bad federation token: " + verified.error);
    if (auto account = accounts_->Find(AccountStore::Key::FederationId, verified.subject))
        return SignedIn(*account);
    std::optional<Account> created;
    db_->WriteTransaction([&] {
        std::string inDate = inDates_->Next();
        created = accounts_->Create(inDate, "federation", inDate);
        accounts_->SetFederation(created->gamerId, verified.subject);
    });
    // Create returned its record before the link was stored, so the account is read again to
    // include it.
    created = accounts_->Find(AccountStore::Key::GamerId, created->gamerId);
    return SignedIn(*created, status::kCreated);
}

Result LocalServer::GetServerStatus(const Args&) {
    return Result::Ok({{"serverStatus", state_->ServerStatus()}});
}

Result LocalServer::GetTempNotice(const Args&) {
    std::string notice = state_->TempNotice();
    // No notice is a success without text, not an error.
    if (notice.empty())
        return Result::Ok();
    return Result::OkText(std::move(notice));
}

Result LocalServer::GetLatestVersion(const Args&) {
    return Result::Ok(state_->LatestVersion());
}

// ---- operations of a signed-in player ----

Result LocalServer::IsAccessTokenAlive(const Account&, const Args&, const std::string&) {
    // Nothing is left to check: Dispatch has already authenticated the token, and a dead one never
    // gets this far.
    return Result::Ok();
}

// The country code and the password e-mail are always null; the keys stay so that the answer keeps
// its shape.
Result LocalServer::GetUserInfo(const Account& account, const Args&, const std::string&) {
    return Result::Ok({{"row",
                        {{"gamerId", account.gamerId},
                         {"countryCode", nullptr},
                         {"nickname", OptionalText(account.nickname)},
                         {"inDate", account.inDate},
                         {"emailForFindPassword", nullptr},
                         {"subscriptionType", account.subscriptionType},
                         {"federationId", OptionalText(account.federationId)}}}});
}

// Links the signed-in account to a federated identity. An account takes one link only, and an
// identity belongs to one account, so each side has its own conflict.
Result LocalServer::ChangeCustomToFederation(const Account& account, const Args& args, const std::string&) {
    auto verified = IdentityProvider().Verify(TextArg(args, "token"), config_.clientAppId, clock_());
    if (!verified.valid)
        return Unauthorized("bad federation token: " + verified.error);
    if (account.federationId)
        return Conflict("the account is already linked");
    Result answer = Result::Ok();
    db_->WriteTransaction([&] {
        // Looked up inside the transaction, so two accounts cannot claim the same identity at
        // once. Returning from the lambda here commits a transaction without changes.
        if (accounts_->Find(AccountStore::Key::FederationId, verified.subject)) {
            answer = Conflict("the federated identity belongs to another account");
            return;
        }
        accounts_->SetFederation(account.gamerId, verified.subject);
    });
    return answer;
}

// A hint only: the name is not reserved, and SetNickname checks it again under the write lock.
Result LocalServer::CheckNicknameDuplication(const Account&, const Args& args, const std::string&) {
    std::string name = TextArg(args, "nickname");
    if (!IsValidNickname(name))
        return BadRequest("bad nickname");
    if (accounts_->Find(AccountStore::Key::Nickname, name))
        return Conflict("the nickname is already in use");
    return Result::Ok(nullptr, status::kNoContent);
}

Result LocalServer::CreateNickname(const Account& account, const Args& args, const std::string&) {
    return SetNickname(account, args, true);
}

Result LocalServer::UpdateNickname(const Account& account, const Args& args, const std::string&) {
    return SetNickname(account, args, false);
}

// Shared by CreateNickname and UpdateNickname. The flag only decides whether an existing nickname
// is a conflict; an update on an account that has none yet simply sets one.
Result LocalServer::SetNickname(const Account& account, const Args& args, bool create) {
    std::string name = TextArg(args, "nickname");
    if (!IsValidNickname(name))
        return BadRequest("bad nickname");
    if (create && account.nickname)
        return Conflict("the account already has a nickname");
    Result answer = Result::Ok(nullptr, status::kNoContent);
    db_->WriteTransaction([&] {
        auto holder = accounts_->Find(AccountStore::Key::Nickname, name);
        // Holding the name already is no conflict for the account itself, so repeating an update
        // with the same name succeeds.
        if (holder && holder->gamerId != account.gamerId) {
            answer = Conflict("the nickname is already in use");
            return;
        }
        accounts_->SetNickname(account.gamerId, name);
    });
    return answer;
}

Result LocalServer::WithdrawAccount(const Account& account, const Args& args, const std::string&) {
    // An absent graceDays reads as 0, the one accepted value.
    if (IntArg(args, "graceDays", 0) != 0)
        return BadRequest("only a withdrawal with the standard grace (0) is offered");
    // The account stays, hidden and signed out, until its grace ends; a sign-in before then restores it.
    social_->EndSession(account.inDate);
    // Closing the sessions, setting the deadline and hiding the player go together, or a player
    // could be hidden with no deadline, or due for purging while still visible. SignedIn undoes
    // the last two, and PurgeEndedWithdrawals acts once the deadline has passed.
    db_->WriteTransaction([&] {
        sessions_->CloseAll(account.gamerId);
        withdrawals_->Mark(account.gamerId, clock_() + WithdrawalStore::kGraceMs);
        social_->SetHidden(account.inDate, true);
    });
    engine::Log::Info("LocalServer: account {} withdrawn, restorable for a week",
                      Crypto::Redact(account.gamerId));
    return Result::Ok(nullptr, status::kNoContent);
}

// Ends the social session, then closes the session of the presented token; WithdrawAccount instead
// closes all sessions of the account.
Result LocalServer::Logout(const Account& account, const Args&, const std::string& token) {
    social_->EndSession(account.inDate);
    db_->WriteTransaction([&] { sessions_->Close(token); });
    return Result::Ok(nullptr, status::kNoContent);
}

Result LocalServer::PutDeviceToken(const Account& account, const Args& args, const std::string&) {
    std::string deviceToken = TextArg(args, "deviceToken");
    if (deviceToken.empty())
        return BadRequest("empty device token");
    db_->WriteTransaction([&] { accounts_->SetPushToken(account.gamerId, deviceToken); });
    return Result::Ok(nullptr, status::kNoContent);
}

Result LocalServer::DeleteDeviceToken(const Account& account, const Args&, const std::string&) {
    // Storing no value clears the token, so repeating the call succeeds as well.
    db_->WriteTransaction([&] { accounts_->SetPushToken(account.gamerId, std::nullopt); });
    return Result::Ok(nullptr, status::kNoContent);
}

Result LocalServer::GetUserInfoByNickname(const Account&, const Args& args, const std::string&) {
    auto other = accounts_->Find(AccountStore::Key::Nickname, TextArg(args, "nickname"));
    // A withdrawn player in its grace gets the same answer as an unknown name, so the withdrawal
    // does not show.
    if (!other || social_->Stores().directory.IsHidden(other->inDate))
        return NotFound("no player has this nickname");
    return Result::Ok({{"row",
                        {{"nickname", other->nickname.value_or("")},
                         {"inDate", other->inDate},
                         {"lastLogin", other->lastLogin}}}});
}

// Accepts a store receipt once. The checks run from the receipt itself to its owner and its
// product, and only then is it recorded, so a refused receipt is not used up.
Result LocalServer::VerifyPurchase(const Account& account, const Args& args, const std::string&) {
    std::string reason;
    const auto receipt = PurchaseReceipt::Verify(TextArg(args, "receipt"), config_.storePublicKey, reason);
    if (!receipt)
        return BadRequest(reason);
    // The owner is named inside the receipt, so a player cannot redeem one that was issued to
    // somebody else.
    if (receipt->owner != account.inDate)
        return BadRequest("the receipt is another player's");
    if (!purchases_->IsStoreProduct(receipt->productId))
        return BadRequest("the store sells no such product");
    bool recorded = false;
    // Recording doubles as the test for reuse: false means the receipt was already there. A
    // separate check beforehand would let two calls with the same receipt both pass.
    db_->WriteTransaction([&] { recorded = purchases_->Record(*receipt, clock_()); });
    if (!recorded)
        return Conflict("the receipt was used");
    engine::Log::Info("LocalServer: store purchase of {} accepted", receipt->productId);
    return Result::Ok({{"productId", receipt->productId}, {"receiptId", receipt->receiptId}});
}

// Shows another player's latest PlayerData row, cut down to the columns the seed lists as public.
// A player without a row yields an empty list; an unknown inDate is an error.
Result LocalServer::GetPublicPlayerData(const Account&, const Args& args, const std::string&) {
    const std::string table = "PlayerData";
    auto other = accounts_->Find(AccountStore::Key::InDate, TextArg(args, "ownerInDate"));
    if (!other)
        return NotFound("no player has this inDate");
    json rows = json::array();
    if (auto row = rows_->Latest(table, other->inDate)) {
        json visible = json::object();
        // The list names what may be shown, so a new column stays private until it is added there.
        // Without any list, only the two inDates are returned.
        auto columns = seed_.publicColumns.find(table);
        if (columns != seed_.publicColumns.end()) {
            for (const auto& column : columns->second) {
                // Rows written before a column existed lack it, and the column is then left out,
                // not sent as null.
                if (row->contains(column))
                    visible[column] = (*row)[column];
            }
        }
        visible["inDate"] = (*row)["inDate"];
        visible["owner_inDate"] = (*row)["owner_inDate"];
        rows.push_back(std::move(visible));
    }
    return Result::Ok({{"rows", rows}});
}

Result LocalServer::GetChartList(const Account&, const Args&, const std::string&) {
    json rows;
    db_->WriteTransaction([&] { rows = charts_->List(); });
    return Result::Ok({{"rows", rows}});
}

Result LocalServer::DownloadChartToCache(const Account&, const Args& args, const std::string&) {
    // A missing fileId is looked up as 0, and whatever the chart store then reports becomes the
    // not-found message.
    auto download = charts_->Get(IntArg(args, "fileId", 0));
    if (!download.text)
        return NotFound(download.error);
    return Result::OkText(std::move(*download.text));
}

Result LocalServer::GetTableList(const Account&, const Args&, const std::string&) {
    json tables = json::array();
    for (const auto& table : seed_.playerTables) {
        // The two flags are texts, not JSON booleans, and are the same for each table.
        tables.push_back({{"tableName", table.name},
                          {"tableExplaination", table.explain},
                          {"isChecked", "true"},
                          {"hasSchema", "false"}});
    }
    return Result::Ok({{"tables", tables}});
}

Result LocalServer::GetMyRows(const Account& account, const Args& args, const std::string&) {
    std::string table = TextArg(args, "table");
    // The table name comes from the client, so it must be a registered one before it reaches the
    // row store.
    if (!IsPlayerTable(table))
        return NotFound("no player table of this name");
    return Result::Ok({{"rows", rows_->List(table, account.inDate, LimitArg(args, 10))}});
}

Result LocalServer::DeleteMyRow(const Account& account, const Args& args, const std::string&) {
    std::string table = TextArg(args, "table");
    if (!IsPlayerTable(table))
        return NotFound("no player table of this name");
    // Refused by name before the store is asked; the delete below is also limited to the caller's
    // own inDate.
    if (TextArg(args, "ownerInDate") != account.inDate)
        return Forbidden("a player deletes only its own rows");
    bool deleted = false;
    db_->WriteTransaction(
        [&] { deleted = rows_->Delete(table, TextArg(args, "rowInDate"), account.inDate); });
    if (!deleted)
        return NotFound("no such row");
    return Result::Ok(nullptr, status::kNoContent);
}

// Writes one entry inside the transaction that TransactionWrite has opened. It reports a refusal
// by its Result and rolls nothing back itself, so the caller has to abort on any failure. On
// success it adds the table and row inDate to putItems in entry order.
Result LocalServer::WriteEntry(const Account& account, const TransactionEntry& entry,
                               const std::string& writeId, json& putItems) {
    if (!IsPlayerTable(entry.table))
        return NotFound("no player table of this name: the transaction was not written");
    if (!entry.row.is_object())
        return BadRequest("a row is an object of columns");
    // Checked before the row is converted or stored, so no later read of it walks too deep.
    if (NestsDeeperThan(entry.row, engine::JsonFile::MaxDepth))
        return BadRequest("a row nests deeper than 64 levels: the transaction was not written");
    json typed = TypedValue::ToTypedRow(entry.row);
    // Measured on the typed form, since that is what gets stored and it can differ in size from
    // what the client sent. A row of exactly 1048576 bytes still passes.
    if (const size_t size = typed.dump().size(); size > kMaxRowBytes) {
        return BadRequest("a row of " + entry.table + " holds " + std::to_string(size) +
                          " bytes, more than 1 MiB: the transaction was not written");
    }
    if (entry.kind == TransactionEntry::Kind::Insert) {
        // One value serves as the new row's id and as its first update time.
        std::string inDate = inDates_->Next();
        rows_->Insert(entry.table, inDate, account.inDate, account.gamerId, std::move(typed), inDate,
                      writeId);
        putItems.push_back({{"table", entry.table}, {"inDate", inDate}});
        return Result::Ok();
    }
    // Kinds other than Insert take the update path, which needs the row to belong to the caller.
    if (entry.ownerInDate != account.inDate)
        return Forbidden("a player writes only its own rows");
    // The row keeps its inDate and gets a fresh one as its update time. The owner is part of the
    // lookup, so another player's row counts as missing.
    if (!rows_->Update(entry.table, entry.rowInDate, account.inDate, std::move(typed), inDates_->Next(),
                       writeId)) {
        return NotFound("no such row: the transaction was not written");
    }
    putItems.push_back({{"table", entry.table}, {"inDate", entry.rowInDate}});
    return Result::Ok();
}

// Writes 1 to kMaxTransactionEntries entries, all or none. The entries are parsed first, then
// written in order in one transaction, and the answer lists the affected rows.
Result LocalServer::TransactionWrite(const Account& account, const Args& args, const std::string&) {
    auto list = args.find("entries");
    // The type is tested before the size, so an object or a text in place of the list is refused
    // by the same message.
    if (list == args.end() || !list->is_array() || list->empty() || list->size() > kMaxTransactionEntries) {
        return BadRequest("a transaction holds 1 to 10 entries");
    }
    // An absent write id becomes an empty text; one that is present goes to the store with each
    // entry of the transaction.
    const std::string writeId = args.contains("writeId") ? TextArg(args, "writeId") : std::string();
    if (writeId.size() > kMaxWriteIdLength)
        return BadRequest("a write id holds at most 64 characters");
    std::vector<TransactionEntry> entries;
    json putItems = json::array();
    try {
        // Parsed before the transaction opens, so a malformed entry is refused without taking the
        // write lock.
        for (const auto& value : *list)
            entries.push_back(TransactionEntry::FromJson(value));
        db_->WriteTransaction([&] {
            for (size_t i = 0; i < entries.size(); ++i) {
                Result written = WriteEntry(account, entries[i], writeId, putItems);
                // Thrown rather than returned, because leaving the lambda normally would commit.
                // If entry 3 of 5 is refused, entries 1 and 2 are rolled back with it.
                if (!written.success)
                    throw Refusal{written};
                // Receives the number of entries written so far, 1 after the first; an exception
                // from it aborts the transaction like any other.
                if (options_.transactionHook)
                    options_.transactionHook(i + 1);
            }
        });
    } catch (const Refusal& refusal) {
        // The partly filled putItems is dropped, since none of its rows were kept.
        return refusal.result;
    } catch (const std::invalid_argument& e) {
        return BadRequest(e.what());
    }
    return Result::Ok({{"putItem", putItems}});
}

// Mail is tracked by gamerId, unlike rows and friendships, which use the inDate.
Result LocalServer::GetAdminPostList(const Account& account, const Args& args, const std::string&) {
    return Result::Ok({{"postList", mail_->Available(account.gamerId, clock_(), LimitArg(args, 10))}});
}

// Receive looks at the mail and marks it for this player in one transaction, so two calls for the
// same mail cannot both hand out its items.
Result LocalServer::ReceiveAdminPost(const Account& account, const Args& args, const std::string&) {
    std::optional<json> items;
    std::string inDate = TextArg(args, "inDate");
    db_->WriteTransaction(
        [&] { items = mail_->Receive(inDate, account.gamerId, clock_(), IsoTime::Format(clock_())); });
    if (!items)
        return NotFound("the mail was already received or is not open");
    return Result::Ok({{"postItems", *items}});
}

Result LocalServer::ReceiveAdminPostAll(const Account& account, const Args&, const std::string&) {
    json all = json::array();
    db_->WriteTransaction([&] {
        // One reading of the clock serves the list and each receipt, so a mail cannot close
        // between being listed and being received.
        std::int64_t now = clock_();
        // Takes at most kMaxRowsPerRead mails per call; a fuller mailbox needs another call.
        for (const auto& mail : mail_->Available(account.gamerId, now, kMaxRowsPerRead)) {
            auto items = mail_->Receive(mail.value("inDate", ""), account.gamerId, now, IsoTime::Format(now));
            // A mail that yields nothing is skipped without failing the rest. The items of each
            // mail stay together as one element of the answer.
            if (items)
                all.push_back(*items);
        }
    });
    return Result::Ok({{"postItems", all}});
}

Result LocalServer::EmptyPostList(const Account&, const Args&, const std::string&) {
    return Result::Ok({{"postList", json::array()}});
}

Result LocalServer::EmptyPostItems(const Account&, const Args&, const std::string&) {
    return Result::Ok({{"postItems", json::array()}});
}

Result LocalServer::EmptyRows(const Account&, const Args&, const std::string&) {
    return Result::Ok({{"rows", json::array()}});
}

}  // namespace service
