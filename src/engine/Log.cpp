// Debug log and log stream.
#include "engine/Log.h"

#include <spdlog/spdlog.h>

#include <map>
#include <vector>

namespace engine {
namespace {

// Each entry goes to spdlog first and then to the listeners held in one program-wide registry,
// keyed by the handle Subscribe gave out. While listeners are being called a flag is up, and
// entries written in that time reach spdlog but no listener. The level set for spdlog does not
// filter what listeners receive.
struct Listeners {
    std::map<int, Log::Listener> byHandle;
    int next = 1;
    bool dispatching = false;
};

Listeners& TheListeners() {
    // Built on first use, so logging and subscribing work even during the start-up of other static
    // objects.
    static Listeners listeners;
    return listeners;
}

spdlog::level::level_enum ToSpdlog(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
        case LogType::Assert:
            return spdlog::level::err;
        case LogType::Warning:
            return spdlog::level::warn;
        case LogType::Log:
            return spdlog::level::info;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogType type, const std::string& condition, const std::string& stack) {
    // The text is passed as an argument, not as the format, so braces in it are printed as they
    // are. The stack text goes to listeners only.
    spdlog::log(ToSpdlog(type), "{}", condition);
    auto& listeners = TheListeners();
    // A listener that logs must not re-enter the stream (it would recurse without end).
    if (listeners.dispatching) return;
    listeners.dispatching = true;
    // Listeners are called from a copy, so one may subscribe or unsubscribe during the call
    // without breaking the loop. One removed midway still receives this entry.
    std::vector<Listener> copy;
    copy.reserve(listeners.byHandle.size());
    for (auto& [handle, listener] : listeners.byHandle) copy.push_back(listener);
    for (auto& listener : copy) listener(condition, stack, type);
    listeners.dispatching = false;
}

int Log::Subscribe(Listener listener) {
    auto& listeners = TheListeners();
    // Handles count up from 1 and are not reused, so an old handle cannot remove a newer listener.
    // The map also calls listeners in order of subscription.
    int handle = listeners.next++;
    listeners.byHandle.emplace(handle, std::move(listener));
    return handle;
}

// An unknown or already removed handle does nothing.
void Log::Unsubscribe(int handle) { TheListeners().byHandle.erase(handle); }

void Log::SetLevel(std::string_view level) {
    spdlog::set_level(spdlog::level::from_str(std::string(level)));
}

}  // namespace engine
