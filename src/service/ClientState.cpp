// Client state file.
#include "service/ClientState.h"

#include "engine/JsonFile.h"
#include "engine/JsonMembers.h"
#include "engine/Log.h"
#include "service/Crypto.h"
#include "service/SecureFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace service {
namespace {

// A missing member and one of another type both read as an empty string, which the rest of the
// class treats as not set.
std::string TextMember(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

ClientState::ClientState(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// A missing or unreadable file leaves every field at its default, so the constructor still yields
// a usable, signed-out state.
void ClientState::Load() {
    std::optional<std::string> text;
    try {
        text = SecureFile::Read(file_);
    } catch (const std::exception& e) {
        engine::Log::Error("ClientState: {}", e.what());
    }
    if (!text)
        return;
    // A failed parse becomes a JSON null, so broken syntax and valid JSON of the wrong shape, such
    // as an array, take the same branch below.
    const nlohmann::json json = engine::JsonFile::Parse(*text).value_or(nlohmann::json());
    if (!json.is_object()) {
        engine::JsonFile::KeepBroken(file_,
                                     "not a JSON object of the client state; the client starts signed out");
        return;
    }
    if (auto guest = json.find("guest"); guest != json.end() && guest->is_object()) {
        const engine::JsonMembers members(*guest, file_.filename().string() + " guest");
        GuestIdentity identity{TextMember(*guest, "id"), TextMember(*guest, "secret"),
                               members.Bool("registered", false)};
        // An id without its secret, or the reverse, is dropped: the identity is loaded as a pair
        // or not at all.
        if (!identity.id.empty() && !identity.secret.empty())
            guest_ = identity;
    }
    refreshToken_ = TextMember(json, "refreshToken");
    deviceToken_ = TextMember(json, "deviceToken");
}

// Rewrites the whole file from memory, leaving out unset fields, which Load reads back as empty. A
// failed write is only logged, so the new values then last just for this run.
void ClientState::Save() const {
    nlohmann::json json = nlohmann::json::object();
    if (guest_)
        json["guest"] = {{"id", guest_->id}, {"secret", guest_->secret}, {"registered", guest_->registered}};
    if (!refreshToken_.empty())
        json["refreshToken"] = refreshToken_;
    if (!deviceToken_.empty())
        json["deviceToken"] = deviceToken_;
    if (!SecureFile::Write(file_, json.dump()))
        engine::Log::Error("ClientState: cannot write {}", file_.string());
}

void ClientState::SetGuest(std::optional<GuestIdentity> guest) {
    guest_ = std::move(guest);
    Save();
}

void ClientState::SetRefreshToken(std::string token) {
    // Skips rewriting the file when the token has not changed.
    if (token == refreshToken_)
        return;
    refreshToken_ = std::move(token);
    Save();
}

const std::string& ClientState::DeviceToken() {
    if (deviceToken_.empty()) {
        // Saved as soon as it is made, so the next run finds the same token instead of creating
        // another. Later calls return the stored one.
        deviceToken_ = Crypto::RandomToken(24);
        Save();
    }
    return deviceToken_;
}

}  // namespace service
