// What the client keeps on the device between runs: the guest identity, the refresh token of the
// last sign-in and the device's push token. One private file, written whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace service {

struct GuestIdentity {
    std::string id;
    std::string secret;
    bool registered = false;  // the service has accepted it once
};

class ClientState {
public:
    explicit ClientState(std::filesystem::path file);

    const std::optional<GuestIdentity>& Guest() const { return guest_; }
    void SetGuest(std::optional<GuestIdentity> guest);
    const std::string& RefreshToken() const { return refreshToken_; }
    void SetRefreshToken(std::string token);
    // Created on first use.
    const std::string& DeviceToken();

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::optional<GuestIdentity> guest_;
    std::string refreshToken_;
    std::string deviceToken_;
};

}  // namespace service
