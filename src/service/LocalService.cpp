// The embedded service client.
#include "service/LocalService.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "service/Crypto.h"

#include <set>

namespace service {
namespace {

using nlohmann::json;

// Calls the client answers before (or without) initialisation.
const std::set<std::string> kLocalBeforeInit = {"Initialize", "DeleteGuestInfo", "GetLocalChart"};
// Calls the client answers on the device itself, with or without a network.
const std::set<std::string> kOnDevice = {"DeleteGuestInfo", "GetLocalChart"};

// An empty path means none was chosen, so name inside the data folder is used instead; any other
// path is taken exactly as given.
std::filesystem::path OrDefault(const std::filesystem::path& path, const char* name) {
    return path.empty() ? engine::Paths::DataDir() / name : path;
}

}  // namespace

// serverOptions is read only when no server is passed in. A server that is passed in is shared, so
// it can outlive this client.
LocalService::LocalService(LocalServiceOptions options)
    : server_(options.server ? options.server : std::make_shared<LocalServer>(options.serverOptions)),
      state_(std::make_unique<ClientState>(OrDefault(options.clientStateFile, "service_client.json"))),
      cache_(OrDefault(options.chartCacheDir, "chart_cache")) {}

std::string LocalService::DeviceToken() const {
    return state_->DeviceToken();
}

ClientSettings LocalService::DefaultSettings() const {
    ClientSettings settings;
    settings.clientAppId = server_->Config().clientAppId;
    settings.signatureKey = server_->Config().signatureKey;
    return settings;
}

// The order of checks decides which error a caller sees: network first, then initialisation, then
// the handler for the operation. Offline and not yet initialised, a call such as GuestLogin
// therefore reports the network. Operations without a branch of their own go to Forward unchanged.
Result LocalService::Send(const Request& request) {
    const std::string& op = request.operation;
    // The service is reached as a remote one would be: not at all while the device is off the network.
    if (!kOnDevice.count(op) &&
        engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        // The status is empty because no server was asked; the error code alone identifies this
        // case.
        return Result::Fail("", error::kNetworkUnreachable, "the device has no network");
    }
    if (!initialized_ && !kLocalBeforeInit.count(op)) {
        return Result::Fail(status::kBadRequest, error::kNotInitialized,
                            "the service client is not initialised");
    }
    if (op == "Initialize") {
        Result answer = server_->Handle(request, "");
        // The flag follows the latest answer, so a refused second Initialize closes the client
        // again for calls outside kLocalBeforeInit.
        initialized_ = answer.success;
        if (!answer.success)
            engine::Log::Warning("LocalService: initialisation refused: {}", answer.message);
        return answer;
    }
    if (op == "CustomSignUp" || op == "CustomLogin" || op == "FederationLogin")
        return SignInWith(request);
    if (op == "GuestLogin")
        return GuestSignIn();
    if (op == "TokenLogin")
        return ResumeSession();
    if (op == "RefreshToken")
        return RenewAccessToken();
    if (op == "DeleteGuestInfo")
        return ForgetGuest();
    if (op == "GetLocalChart")
        return ReadCachedChart(request);
    if (op == "DownloadChartToCache")
        return DownloadToCache(request);
    if (op == "Logout")
        return EndSession(request);
    if (op == "WithdrawAccount")
        return WithdrawAndForget(request);
    if (op == "PollNotification" || op == "PollChat")
        return PollChannel(request);
    if (op == "PutDeviceToken") {
        // The request is const, so a copy carries the stored device token, replacing one the
        // caller may have put in the arguments.
        Request withToken = request;
        withToken.args["deviceToken"] = state_->DeviceToken();
        return Forward(withToken);
    }
    Result answer = Forward(request);
    // The local nickname changes only once the server has accepted the new one, so Nickname()
    // keeps the old value after a refusal.
    if (answer.success && (op == "CreateNickname" || op == "UpdateNickname")) {
        nickname_ = request.args.value("nickname", "");
    }
    return answer;
}

// Attaches the current access token, which is empty when signed out. Calls that must go out
// without it, such as sign-ins and token renewal, use server_->Handle directly.
Result LocalService::Forward(const Request& request) {
    Result answer = server_->Handle(request, accessToken_);
    NoteSessionErrors(answer);
    return answer;
}

void LocalService::NoteSessionErrors(const Result& answer) {
    // Only a 401 whose message contains kBadRefreshToken reaches the error handler, and only while
    // an access token is held. With no session to lose, the failure is just returned to the
    // caller.
    if (!answer.success && answer.statusCode == status::kUnauthorized &&
        answer.message.find(message::kBadRefreshToken) != std::string::npos && !accessToken_.empty()) {
        Errors().Report(answer);
    }
}

// Sent without a token even if a session is open. A failed attempt leaves that session as it was,
// because AdoptSession changes state only on success.
Result LocalService::SignInWith(const Request& request) {
    return AdoptSession(server_->Handle(request, ""));
}

// Reuses the stored guest identity or makes a new one. The create argument stays true until a
// sign-in has succeeded: if the first attempt fails, the next sends the same id and secret with
// create still true, and after a success later calls send false.
Result LocalService::GuestSignIn() {
    auto guest = state_->Guest();
    if (!guest) {
        // Stored before the service hears of it, so an identity the service accepts is never lost.
        guest = GuestIdentity{Crypto::RandomUuid(), Crypto::RandomToken(), false};
        state_->SetGuest(guest);
    }
    Request request{"GuestLogin",
                    {{"guestId", guest->id}, {"secret", guest->secret}, {"create", !guest->registered}}};
    Result answer = AdoptSession(server_->Handle(request, ""));
    // Written back only on the first success; later sign-ins leave the stored identity alone.
    if (answer.success && !guest->registered) {
        guest->registered = true;
        state_->SetGuest(guest);
    }
    return answer;
}

// Signs in with the stored refresh token, which is how a session survives a restart. AdoptSession
// then stores the refresh token from the answer in place of the one used here.
Result LocalService::ResumeSession() {
    if (state_->RefreshToken().empty()) {
        return Result::Fail(status::kUnauthorized, error::kBadUnauthorized,
                            "no stored session to sign in with");
    }
    return AdoptSession(
        server_->Handle(Request{"TokenLogin", {{"refreshToken", state_->RefreshToken()}}}, ""));
}

// Replaces the access token only; the refresh token, nickname and owner stay as they are. The new
// token is not handed to the caller, who gets an empty success.
Result LocalService::RenewAccessToken() {
    if (state_->RefreshToken().empty()) {
        return Result::Fail(status::kUnauthorized, error::kBadUnauthorized, "not signed in");
    }
    Result answer = server_->Handle(Request{"RefreshToken", {{"refreshToken", state_->RefreshToken()}}}, "");
    if (!answer.success) {
        // This call bypasses Forward, so the session error has to be noted here.
        NoteSessionErrors(answer);
        return answer;
    }
    accessToken_ = answer.json.value("access_token", "");
    // Polls stopped by a refused token may reach the server again with the new one.
    pollsRefused_ = false;
    return Result::Ok();
}

// Drops only the guest identity, so an open session goes on. The next GuestLogin creates a fresh
// id and secret.
Result LocalService::ForgetGuest() {
    state_->SetGuest(std::nullopt);
    return Result::Ok();
}

// The file id is read as text here, whereas DownloadToCache reads it as a number.
Result LocalService::ReadCachedChart(const Request& request) {
    std::string fileId = request.args.value("fileId", "");
    try {
        auto text = cache_.Read(fileId);
        // A chart that is not cached is a success without text, not an error, so callers must
        // check for the text.
        return text ? Result::OkText(std::move(*text)) : Result::Ok();
    } catch (const std::exception& e) {
        return Result::Fail(status::kServerError, error::kServerError, e.what());
    }
}

Result LocalService::DownloadToCache(const Request& request) {
    Result answer = Forward(request);
    if (answer.success) {
        std::int64_t fileId = request.args.value("fileId", std::int64_t{0});
        // A failed cache write is only logged, since the caller already has the table in the
        // answer.
        if (!cache_.Write(fileId, answer.returnValue)) {
            engine::Log::Warning("LocalService: game table {} could not be cached", fileId);
        }
    }
    return answer;
}

Result LocalService::EndSession(const Request& request) {
    // Forward must come first because it needs the access token that ForgetSession clears. The
    // session is dropped whatever the server answers; offline, Send returns earlier and the
    // session is kept.
    Result answer = Forward(request);
    ForgetSession();
    return answer;
}

Result LocalService::WithdrawAndForget(const Request& request) {
    Result answer = Forward(request);
    // The guest identity stays on the device: signing in with it within the grace restores the account.
    if (answer.success)
        ForgetSession();
    return answer;
}

Result LocalService::PollChannel(const Request& request) {
    // Answered locally as a success with no events, so a caller can keep polling on a timer
    // without handling an error each time.
    if (accessToken_.empty() || pollsRefused_)
        return Result::Ok({{"events", json::array()}});
    Result answer = Forward(request);
    // The first refusal is still returned to the caller. The flag is shared by PollNotification
    // and PollChat, so a refusal on one silences both until a sign-in or token renewal clears it.
    if (!answer.success && answer.statusCode == status::kUnauthorized)
        pollsRefused_ = true;
    return answer;
}

// Every sign-in path ends here. On failure nothing is touched, so an earlier session stays usable.
Result LocalService::AdoptSession(Result answer) {
    if (!answer.success)
        return answer;
    pollsRefused_ = false;
    accessToken_ = answer.json.value("access_token", "");
    state_->SetRefreshToken(answer.json.value("refresh_token", ""));
    ownerInDate_ = answer.json.value("inDate", "");
    nickname_ = answer.json.value("nickname", "");
    // The tokens are erased from a copy after they have been stored; the remaining fields and the
    // status code go on to the caller.
    json visible = answer.json;
    visible.erase("access_token");
    visible.erase("refresh_token");
    // Neither the account nor the session is named: a part of either is a start at guessing it.
    engine::Log::Info("LocalService: signed in");
    return Result::Ok(std::move(visible), answer.statusCode);
}

// Leaves the guest identity and initialized_ alone. pollsRefused_ needs no reset, because an empty
// access token already stops polls and AdoptSession clears the flag.
void LocalService::ForgetSession() {
    accessToken_.clear();
    ownerInDate_.clear();
    nickname_.clear();
    state_->SetRefreshToken("");
}

}  // namespace service
