// The embedded implementation of the service client: it keeps the device's side (the guest identity,
// the session tokens, the game-table cache) and sends every call to a LocalServer in the same
// process, with the session token attached. Nothing but the data folder is needed. While the device is
// off the network (engine::Application::internetReachability) only the device's own calls answer.
#pragma once

#include "service/ChartCache.h"
#include "service/ClientState.h"
#include "service/LocalServer.h"
#include "service/ServiceClient.h"

#include <filesystem>
#include <memory>
#include <string>

namespace service {

struct LocalServiceOptions {
    // The server to talk to; when empty one is created from serverOptions. Two clients sharing one
    // server (or one database file) behave as two devices.
    std::shared_ptr<LocalServer> server;
    LocalServerOptions serverOptions;
    std::filesystem::path clientStateFile;  // default: <data folder>/service_client.json
    std::filesystem::path chartCacheDir;    // default: <data folder>/chart_cache
};

class LocalService : public ServiceClient {
public:
    explicit LocalService(LocalServiceOptions options = {});

    bool IsInitialized() const override { return initialized_; }
    std::string OwnerInDate() const override { return ownerInDate_; }
    std::string Nickname() const override { return nickname_; }
    std::string DeviceToken() const override;

    LocalServer& Server() { return *server_; }
    // The settings that Initialize accepts: this install's client credentials.
    ClientSettings DefaultSettings() const;

protected:
    Result Send(const Request& request) override;

private:
    Result Forward(const Request& request);
    Result SignInWith(const Request& request);
    Result GuestSignIn();
    Result ResumeSession();
    Result RenewAccessToken();
    Result ForgetGuest();
    Result ReadCachedChart(const Request& request);
    Result DownloadToCache(const Request& request);
    Result EndSession(const Request& request);
    // The withdrawal forgets the session; the guest identity stays for a restore within the grace.
    Result WithdrawAndForget(const Request& request);
    // A poll of a realtime channel: nothing without a session, and nothing more once the service
    // refused the session (told once through the error handler), until the next sign-in.
    Result PollChannel(const Request& request);
    // Keeps the tokens of a successful sign-in and hands the caller the answer without them.
    Result AdoptSession(Result answer);
    void ForgetSession();
    void NoteSessionErrors(const Result& answer);

    std::shared_ptr<LocalServer> server_;
    std::unique_ptr<ClientState> state_;
    ChartCache cache_;
    bool initialized_ = false;
    std::string accessToken_;
    std::string ownerInDate_;
    std::string nickname_;
    bool pollsRefused_ = false;
};

}  // namespace service
