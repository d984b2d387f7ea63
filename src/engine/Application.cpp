// Application state of the current world and the device language.
#include "engine/Application.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <cctype>
#include <cstdlib>

#ifndef KESTRAVA_VERSION
// Gives static access to the state held by the current world's Application, and works out the
// device language from the environment. Each call looks the world up afresh, so the state changes
// with the world; without one, getters return fixed defaults and setters do nothing. Version and
// language do not depend on a world. The version defined here applies just when the build has not
// set one.
#define KESTRAVA_VERSION "0.0.0"
#endif

namespace engine {
namespace {
// Null without a world, so callers check the result before touching a field.
Application* Current() {
    World* w = World::CurrentOrNull();
    return w ? &w->application() : nullptr;
}
// Gives lastOpenedURL something lasting to refer to when there is no world.
const std::string kEmpty;
}  // namespace

int Application::targetFrameRate() {
    Application* a = Current();
    return a ? a->targetFrameRate_ : -1;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (Application* a = Current())
        a->targetFrameRate_ = framesPerSecond;
}

bool Application::isPlaying() {
    return World::CurrentOrNull() != nullptr;
}

bool Application::isFocused() {
    Application* a = Current();
    return a && a->focused_;
}

NetworkReachability Application::internetReachability() {
    Application* a = Current();
    return a ? a->reachability_ : NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string Application::version() {
    return KESTRAVA_VERSION;
}

SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : locale)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto starts = [&](std::string_view p) { return lower.rfind(p, 0) == 0; };
    if (starts("zh")) {
        // Region or script decides: "zh_TW.UTF-8" and "zh-Hant" are traditional, while "zh_CN" and
        // plain "zh" fall through to simplified.
        const bool traditional = lower.find("tw") != std::string::npos ||
                                 lower.find("hk") != std::string::npos ||
                                 lower.find("hant") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    struct Entry {
        std::string_view prefix;
        SystemLanguage language;
    };
    static constexpr Entry kLanguages[] = {
        {"en", SystemLanguage::English},    {"ko", SystemLanguage::Korean},
        {"ja", SystemLanguage::Japanese},   {"pt", SystemLanguage::Portuguese},
        {"es", SystemLanguage::Spanish},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},
        {"ru", SystemLanguage::Russian},    {"th", SystemLanguage::Thai},
        {"vi", SystemLanguage::Vietnamese}, {"id", SystemLanguage::Indonesian},
        {"tr", SystemLanguage::Turkish},
    };
    for (const auto& e : kLanguages) {
        // The code must end after two letters: "en" and "en_US" match English, but "eng" does not,
        // as its third character is a letter.
        if (starts(e.prefix) && (lower.size() == 2 || !std::isalpha(static_cast<unsigned char>(lower[2]))))
            return e.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    // The first variable that is set and not empty decides, even if its language is unknown; later
    // ones are then not read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string_view v(value);
            // These locales name no language, so "C.UTF-8" is answered here as English before the
            // prefix look-up could return Unknown.
            if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0)
                return SystemLanguage::English;
            return LanguageFromLocale(v);
        }
    }
    return SystemLanguage::Unknown;
}

void Application::Quit() {
    if (Application* a = Current())
        a->quitRequested_ = true;
}

bool Application::isQuitRequested() {
    Application* a = Current();
    return a && a->quitRequested_;
}

void Application::OpenURL(const std::string& url) {
    Log::Info("Open URL: {}", url);
    if (Application* a = Current())
        a->lastUrl_ = url;
}

const std::string& Application::lastOpenedURL() {
    Application* a = Current();
    return a ? a->lastUrl_ : kEmpty;
}

}  // namespace engine
