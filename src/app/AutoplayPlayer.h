// The scripted player: the real composed game started from its title on a data folder, played step by
// step through the screen's own input (find by name, tap, drag between elements or battle cells, type),
// with the game clock moved on, the game ended and started again, and screenshots on the way. Every
// step that cannot be done within its frames is a failure that names the step and shows what was on
// the screen; a popup the script did not expect is such a failure, never closed on the script's behalf.
// The same script and seed play the same game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoplayScript.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Platform;
class UiDriver;
class World;
}  // namespace engine

namespace app {

class GameLinks;

class AutoplayPlayer {
public:
    struct Options {
        std::uint32_t seed = 1;
        // Where screenshots (and the screenshot of a failure) are written; none: no screenshots.
        std::optional<std::filesystem::path> screenshots;
        // Shows the game in this window while it plays; none: headless.
        engine::Platform* window = nullptr;
        // A kill-and-restart step ends the play (Result::KillPoint) instead of restarting in this process.
        bool stopAtKills = false;
    };
    enum class Result { Done, Failed, KillPoint };

    // The web time of the first start, before any advance-clock step.
    static constexpr const char* kStartTime = "Fri, 15 May 2026 12:00:00 GMT";

    // Plays on the current data folder (engine::Paths::DataDir); the log of steps goes to out, failures
    // to err.
    AutoplayPlayer(const AutoplayScript& script, Options options, std::ostream& out, std::ostream& err);
    ~AutoplayPlayer();
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    // Starts the game and plays the steps from `next` on; `next` is left after the last step played.
    // Done when every step passed (the game is then quit as a player quits it), Failed at the first
    // failure, KillPoint at a kill-and-restart step when asked to stop there (the game left as it stands).
    Result Play(std::size_t& next);
    // Every player table of the account as the game holds it, by name: each table's whole row.
    nlohmann::ordered_json AccountTables() const;

    // The web time of a start after the clock was moved on by `seconds` (an RFC 1123 date).
    static std::string WebTimeAfter(double seconds);

private:
    struct Run;
    // Why a step is not done yet; empty once it is.
    using Check = std::string;

    void Start();
    // Ends the running game: with `quit` as a player quits it, else where it stands.
    void End(bool quit);
    bool PlayStep(const AutoplayScript::Step& step);
    // Runs frames until the check passes (empty answer) or the frames are spent; the last answer.
    Check WaitUntil(int frames, const std::function<Check()>& check);
    // The element is shown and nothing covers its centre.
    Check Reachable(const std::string& name, engine::GameObject*& element) const;
    // The screen point of a drag's end, when it can be reached.
    Check PointOf(const AutoplayScript::Target& target, engine::Vector2& point) const;
    // The open popup on top (the message box above the others); null when none is open.
    engine::GameObject* TopPopup() const;
    std::string Describe(const engine::GameObject* object) const;
    bool Fail(const AutoplayScript::Step& step, const std::string& reason);
    void Shot(const std::string& name);
    // The seconds of every advance-clock step before `index`.
    double ClockOffsetBefore(std::size_t index) const;

    const AutoplayScript& script_;
    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<Run> run_;
    int starts_ = 0;
    double clockOffset_ = 0;  // seconds the game clock was moved on
};

}  // namespace app
