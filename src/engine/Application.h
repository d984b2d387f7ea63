// Application state of the current world: frame rate, focus, quit, version, device language, links.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Device languages (from the system locale).
enum class SystemLanguage {
    Unknown = 0,
    English,
    Korean,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    Portuguese,
    Spanish,
    French,
    German,
    Italian,
    Russian,
    Thai,
    Vietnamese,
    Indonesian,
    Turkish,
};

// How the device reaches the internet.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Application {
public:
    // -1: the platform's default rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // True while a world runs.
    static bool isPlaying();
    static bool isFocused();
    // The game's version text.
    static std::string version();
    // The device language, from LC_ALL, LC_MESSAGES or LANG ("ko_KR.UTF-8" is Korean).
    static SystemLanguage systemLanguage();
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    // Asks the run loop to end after this frame (quit hooks run first).
    static void Quit();
    static bool isQuitRequested();
    // Opens a link in the browser; here it is logged and remembered.
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL();
    // The device's network: reachable over the local network here (the desktop has no other way to tell)
    // unless a test takes the device off the network.
    static NetworkReachability internetReachability();

    // Backend side.
    void SetFocused(bool focused) { focused_ = focused; }
    void ClearQuitRequest() { quitRequested_ = false; }
    // What internetReachability answers (tests take the device off the network with it).
    void SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

private:
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate_ = -1;
    bool focused_ = true;
    bool quitRequested_ = false;
    std::string lastUrl_;
};

}  // namespace engine
