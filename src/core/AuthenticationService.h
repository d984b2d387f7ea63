// The authentication service stand-in behind the analytics manager: the signed-in user of the
// federated sign-in, its sign-out, and a notice to listeners whenever that state changes.
#pragma once

#include <functional>
#include <optional>
#include <string>

class AuthenticationService {
public:
    using Listener = std::function<void()>;

    // The signed-in user's id, or none.
    static std::optional<std::string> CurrentUser();
    // The federated sign-in's answer: that user is now signed in.
    static void SignIn(const std::string& userId);
    // Signs the current user out (nothing when none).
    static void SignOut();

    // Listeners are told after each change; Unsubscribe with the returned handle.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int handle);
};
