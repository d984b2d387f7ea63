// The platform's federated sign-in component as this game has it: asked to sign the player in, it
// answers once with success, an error text and an identity token. Development builds ask with a yes/no
// test dialog and sign in as the name of the development setting "TEST_FEDERATED_ID" (default
// "tester"), the token issued by the embedded service's identity provider; release builds have no
// provider and answer failure.
#pragma once

#include <functional>
#include <string>

class FederatedSignIn {
public:
    // success, error text, identity token (a secret: never logged or stored).
    using Callback = std::function<void(bool success, const std::string& error, const std::string& token)>;
    // An identity token for a federated id; "" when none can be issued.
    using TokenIssuer = std::function<std::string(const std::string& federatedId)>;

    static constexpr const char* kTestIdKey = "TEST_FEDERATED_ID";
    static constexpr const char* kDefaultTestId = "tester";

    virtual ~FederatedSignIn() = default;

    // Signs the player in; the callback runs once with the outcome.
    virtual void SignIn(Callback callback);
    void SetIssuer(TokenIssuer issuer) { issuer_ = std::move(issuer); }

private:
    TokenIssuer issuer_;
};
