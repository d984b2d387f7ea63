// The local identity provider behind the federated sign-in: it issues identity tokens signed with the
// install's own key (header.payload.signature, URL-safe base64, HMAC-SHA256) and verifies them:
// signature, issuer, audience (the client app id) and expiry.
#pragma once

#include <cstdint>
#include <string>

namespace service {

class LocalIdentityProvider {
public:
    static constexpr const char* kIssuer = "kestrava-local-identity";

    struct Verified {
        bool valid = false;
        std::string subject;  // the federated id
        std::string error;    // why it is not valid (never the token)
    };

    explicit LocalIdentityProvider(std::string key) : key_(std::move(key)) {}

    // A token naming the subject for the audience, valid from nowMs for lifetimeSeconds.
    std::string Issue(const std::string& subject, const std::string& audience, std::int64_t nowMs,
                      std::int64_t lifetimeSeconds = 3600) const;
    Verified Verify(const std::string& token, const std::string& audience, std::int64_t nowMs) const;

private:
    std::string Sign(const std::string& signingInput) const;

    std::string key_;
};

}  // namespace service
