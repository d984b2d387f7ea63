// Identity tokens of the local provider.
#include "service/LocalIdentityProvider.h"

#include "service/Crypto.h"

#include <nlohmann/json.hpp>

namespace service {
namespace {

// Issues and checks identity tokens in the JWT layout, signed with HMAC-SHA256 under the key given
// at construction. Issue encodes the header and payload and appends the signature that Sign makes
// over both; Verify recomputes that signature over the same text before it reads the payload, then
// checks issuer, audience, expiry and subject in turn. The key is the only state, so tokens cannot
// be revoked here and end only by expiring.
std::string Encoded(const nlohmann::json& part) {
    return Crypto::Base64UrlEncode(part.dump());
}

LocalIdentityProvider::Verified Invalid(std::string why) {
    return {false, {}, std::move(why)};
}

}  // namespace

std::string LocalIdentityProvider::Sign(const std::string& signingInput) const {
    auto digest = Crypto::HmacSha256(key_, signingInput);
    return Crypto::Base64UrlEncode(
        std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string LocalIdentityProvider::Issue(const std::string& subject, const std::string& audience,
                                         std::int64_t nowMs, std::int64_t lifetimeSeconds) const {
    nlohmann::json header{{"alg", "HS256"}, {"typ", "JWT"}};
    // Token times are whole seconds: nowMs 10500 with a lifetime of 60 gives iat 10 and exp 70, so
    // the token is valid while nowMs is below 70000.
    std::int64_t now = nowMs / 1000;
    nlohmann::json payload{
        {"iss", kIssuer}, {"sub", subject}, {"aud", audience}, {"iat", now}, {"exp", now + lifetimeSeconds}};
    std::string input = Encoded(header) + "." + Encoded(payload);
    return input + "." + Sign(input);
}

LocalIdentityProvider::Verified LocalIdentityProvider::Verify(const std::string& token,
                                                              const std::string& audience,
                                                              std::int64_t nowMs) const {
    size_t first = token.find('.');
    // Exactly two dots are required; a missing first dot carries npos over to second.
    size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) {
        return Invalid("malformed identity token");
    }
    std::string input = token.substr(0, second);
    // The signature is compared in its encoded form, and nothing in the payload is believed before
    // it matches.
    if (!Crypto::ConstantTimeEquals(Sign(input), token.substr(second + 1)))
        return Invalid("bad signature");
    std::string payloadText;
    if (!Crypto::Base64UrlDecode(token.substr(first + 1, second - first - 1), payloadText)) {
        return Invalid("malformed identity token");
    }
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
    // below.
    auto payload = nlohmann::json::parse(payloadText, nullptr, false);
    if (!payload.is_object())
        return Invalid("malformed identity token");
    if (payload.value("iss", "") != kIssuer)
        return Invalid("unknown issuer");
    if (payload.value("aud", "") != audience)
        return Invalid("wrong audience");
    auto exp = payload.find("exp");
    if (exp == payload.end() || !exp->is_number_integer() || exp->get<std::int64_t>() * 1000 <= nowMs) {
        return Invalid("expired identity token");
    }
    std::string subject = payload.value("sub", "");
    if (subject.empty())
        return Invalid("identity token without subject");
    return {true, subject, {}};
}

}  // namespace service
