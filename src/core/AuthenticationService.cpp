// The authentication service stand-in.
#include "core/AuthenticationService.h"

#include <map>
#include <utility>
#include <vector>

namespace {

// Keeps the signed-in user and the listener table in one function-local static, created on first
// use, and tells the listeners after a sign-in or sign-out has been stored, so a listener that
// asks for the current user sees the new state.
struct State {
    std::optional<std::string> user;
    std::map<int, AuthenticationService::Listener> listeners;
    int nextHandle = 1;
};

State& state() {
    static State s;
    return s;
}

void Notify() {
    // A listener may unsubscribe while being told: tell a copy.
    std::vector<AuthenticationService::Listener> listeners;
    for (const auto& [handle, listener] : state().listeners)
        listeners.push_back(listener);
    for (const auto& listener : listeners)
        listener();
}

}  // namespace

std::optional<std::string> AuthenticationService::CurrentUser() {
    return state().user;
}

void AuthenticationService::SignIn(const std::string& userId) {
    state().user = userId;
    Notify();
}

void AuthenticationService::SignOut() {
    if (!state().user)
        return;
    state().user.reset();
    Notify();
}

int AuthenticationService::Subscribe(Listener listener) {
    // Handles count up from 1 and are not reused after Unsubscribe, so an old handle cannot remove
    // a newer listener.
    const int handle = state().nextHandle++;
    state().listeners.emplace(handle, std::move(listener));
    return handle;
}

void AuthenticationService::Unsubscribe(int handle) {
    state().listeners.erase(handle);
}
