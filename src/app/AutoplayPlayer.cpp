// Playing a script on the live game.
#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <ctime>
#include <ostream>

#include "app/CoreScenes.h"
#include "app/GameLinks.h"
#include "app/StagePlay.h"
#include "base/GridLocation.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/PathGrid.h"
#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/Popup.h"
#include "core/PopupManager.h"
#include "core/PopupMessage.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/UserData.h"
#include "engine/FileArea.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiDriver.h"

namespace app {

namespace {

using Kind = AutoplayScript::Kind;
using Step = AutoplayScript::Step;
using Target = AutoplayScript::Target;

// Frames of a drag from press to release.
constexpr int kDragSteps = 8;

// Puts " | " between texts, so "Shop" and "Start" become "Shop | Start"; an empty list reads "(no
// text)", so a report line is never blank.
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : " | ") + text;
    return joined.empty() ? "(no text)" : joined;
}

// Counts an object as within itself. `object` must not be null.
bool Within(const engine::GameObject* object, const engine::GameObject* ancestor) {
    return object == ancestor || object->IsChildOf(ancestor);
}

// A popup by its class ("PopupStageSelect"), else by its object's name.
std::string PopupName(engine::GameObject* popup) {
    const Popup* view = popup->GetComponent<Popup>();
    return view && !view->popupClassName().empty() ? view->popupClassName() : popup->name();
}

}  // namespace

// One start of the game: the composed game outlives its world, as in the executable.
struct AutoplayPlayer::Run {
    // Built in this order because the driver works on the world. The destructor takes them down in
    // reverse, so the world still has its game while it is being destroyed.
    std::unique_ptr<GameLinks> game = std::make_unique<GameLinks>();
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::unique_ptr<engine::UiDriver> driver = std::make_unique<engine::UiDriver>(*world);
    ~Run() {
        driver.reset();
        world.reset();
        game.reset();
    }
};

AutoplayPlayer::AutoplayPlayer(const AutoplayScript& script, Options options, std::ostream& out,
                               std::ostream& err)
    : script_(script), options_(std::move(options)), out_(out), err_(err) {}

// Ends a game still running, with the quit message; after End, or before Start, it does nothing.
AutoplayPlayer::~AutoplayPlayer() {
    End(true);
}

// The game's web time is a fixed noon plus the script's clock offset, not the machine's clock, so
// runs repeat: 3600 seconds gives 13:00:00 GMT. Parts of a second are cut off.
std::string AutoplayPlayer::WebTimeAfter(double seconds) {
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 4;
    start.tm_mday = 15;
    start.tm_hour = 12;
    // timegm reads the fields as UTC, so the machine's time zone does not move the result.
    const std::time_t at = ::timegm(&start) + static_cast<std::time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&at, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// Adds up the clock steps before `index`, so a new process that begins mid-script has the time an
// unbroken run would have there. An advance of 3600 at index 1 gives 3600 for a start at index 5.
double AutoplayPlayer::ClockOffsetBefore(std::size_t index) const {
    double seconds = 0;
    for (std::size_t i = 0; i < index && i < script_.steps.size(); ++i)
        if (script_.steps[i].kind == Kind::AdvanceClock)
            seconds += script_.steps[i].seconds;
    return seconds;
}

void AutoplayPlayer::Start() {
    // A killed game can leave half-written temporary files, so they go before the new one starts.
    engine::FileArea::RemoveLeftoverTemporaries(engine::Paths::DataDir());
    engine::Settings::Reload();  // a new start reads the stored settings again
    // Each start gets another seed, yet the same script and seed give the same series. With
    // starts_ at 0 the seed is used as given; the sum wraps at 32 bits.
    engine::Random::Seed(options_.seed + static_cast<std::uint32_t>(starts_) * 0x9E3779B9u);
    run_ = std::make_unique<Run>();
    if (options_.window) {
        options_.window->Attach(*run_->world);
        // The hook reads run_ whenever it runs, so End must remove it before run_ is cleared.
        run_->world->SetRenderHook([this] {
            options_.window->PollEvents(*run_->world);
            options_.window->Present(*run_->world);
        });
    }
    GameLinks::RegisterContent();
    engine::SceneManager::LoadSceneNow(CoreScenes::kTitle);
    // Answers within the call and reads clockOffset_ at that moment, so later clock steps count
    // without setting the source again. It has to be set at each start because End discards the
    // game.
    GameClock::Of(*GameManager::Instance()).timeSource = [this](WebTimeSource::Answer answer) {
        answer(WebTimeAfter(clockOffset_));
    };
    run_->world->SendApplicationFocus(true);
    run_->driver->Frames(2);
    // Counted after seeding, so the next start draws a different seed.
    ++starts_;
}

// `quit` separates a normal end from a kill: a killed process gets no quit message, so the
// in-process restart passes false and the game cannot save or tidy up on that message.
void AutoplayPlayer::End(bool quit) {
    if (!run_)
        return;
    if (quit)
        run_->world->SendApplicationQuit();
    if (options_.window)
        run_->world->SetRenderHook(nullptr);
    run_.reset();
    TextManager::TextData().clear();  // the text dictionary is shared by every world of the process
    TextManager::SetInit(false);
}

// `next` goes in as the first step to play and comes out as the place reached: the failed step
// after Failed, the step after the kill at a KillPoint, the script's end after Done.
AutoplayPlayer::Result AutoplayPlayer::Play(std::size_t& next) {
    // Counts the starts that earlier processes made, so the seed matches a run in one process:
    // resuming after the second kill gives 2, just what the third start would see there.
    for (std::size_t i = 0; i < next && i < script_.steps.size(); ++i)
        starts_ += script_.steps[i].kind == Kind::KillAndRestart ? 1 : 0;
    clockOffset_ = ClockOffsetBefore(next);
    Start();
    for (; next < script_.steps.size(); ++next) {
        const Step& step = script_.steps[next];
        // Written before the step plays, so the last line of the output names the step that was
        // running.
        out_ << script_.Where(step) << ": " << step.source << "\n";
        if (step.kind == Kind::KillAndRestart) {
            // Moving past the kill step first keeps the next process from stopping at it again.
            if (options_.stopAtKills) {
                out_.flush();
                ++next;
                return Result::KillPoint;
            }
            // The restart within this process leaves clockOffset_ alone, so game time goes on from
            // where it was.
            End(false);
            Start();
            continue;
        }
        if (!PlayStep(step))
            return Result::Failed;
    }
    out_.flush();
    return Result::Done;
}

// Tables come in the order of PlayerTableNames, and a table not built in this run appears as null.
// Meant for after Play, while this player still holds its game.
nlohmann::ordered_json AutoplayPlayer::AccountTables() const {
    nlohmann::ordered_json tables = nlohmann::ordered_json::object();
    if (!run_)
        return tables;
    for (const std::string& name : StagePlay::PlayerTableNames()) {
        UserData* table = run_->game->Store().GetBuiltTable(name);
        tables[name] = table ? table->GetFullParam() : nlohmann::ordered_json();
    }
    return tables;
}

// An empty answer means success, any other text is the reason for waiting on. The first check
// comes before any frame: 0 frames means one check, 3 frames up to four. The last reason is
// returned when time runs out.
AutoplayPlayer::Check AutoplayPlayer::WaitUntil(int frames, const std::function<Check()>& check) {
    Check answer = check();
    for (int i = 0; i < frames && !answer.empty(); ++i) {
        run_->driver->Frames(1);
        answer = check();
    }
    return answer;
}

// A shown message box comes before the popup manager's current popup, and a current popup that is
// inactive counts as none.
engine::GameObject* AutoplayPlayer::TopPopup() const {
    if (!PopupManager::HasInstance())
        return nullptr;
    PopupManager* popups = PopupManager::Instance();
    if (PopupMessage* box = popups->messageObj.get(); box && box->isShown())
        return box->gameObject();
    Popup* top = popups->GetCurrentPopup();
    return top && top->gameObject()->activeInHierarchy() ? top->gameObject() : nullptr;
}

// Builds the path from the object upwards, so the root stands first, as in "Canvas/View/Content".
std::string AutoplayPlayer::Describe(const engine::GameObject* object) const {
    if (!object)
        return "nothing";
    std::string path = object->name();
    for (const engine::GameObject* up = object->parent(); up; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

// Tells whether a touch at the element's centre would reach it, with the reason when not. The
// tests go from missing to blocked to covered so that the message names the nearest cause.
// `element` is set even on failure and may be null then.
AutoplayPlayer::Check AutoplayPlayer::Reachable(const std::string& name, engine::GameObject*& element) const {
    element = run_->driver->Resolve(name);
    if (!element || !element->activeInHierarchy())
        return "no element " + name + " is shown";
    engine::GameObject* popup = TopPopup();
    // An element inside the top popup passes; anything outside it is refused even if its centre is
    // free.
    if (popup && !Within(element, popup))
        return "an unexpected popup " + PopupName(popup) + " is open over " + name;
    const engine::GameObject* hit = run_->driver->TopmostAt(run_->driver->CenterOf(*element));
    if (!hit)
        return name + " takes no touch at its centre";
    // Both directions count: the touch may land on a child, such as a button's label, or on a
    // parent that holds the element.
    if (!Within(hit, element) && !Within(element, hit))
        return name + " is covered by " + Describe(hit);
    return {};
}

// Turns an element, field cell or bench cell into a screen point. `point` is written only on
// success.
AutoplayPlayer::Check AutoplayPlayer::PointOf(const Target& target, engine::Vector2& point) const {
    if (target.place == Target::Place::Element) {
        engine::GameObject* element = nullptr;
        Check check = Reachable(target.name, element);
        if (check.empty())
            point = run_->driver->CenterOf(*element);
        return check;
    }
    const bool field = target.place == Target::Place::FieldCell;
    const std::string label = (field ? "cell " : "bench ") + target.name;
    if (!BattleManager::HasInstance())
        return "no battle is shown for " + label;
    PathGrid* grid =
        field ? BattleManager::Instance()->BattleGrid() : BattleManager::Instance()->DeployGrid();
    const std::optional<GridLocation> at = GridLocation::Parse(target.name);
    // A missing grid, a name that does not parse and a cell outside the grid all end in the same
    // message.
    const Node* cell = grid && at ? grid->GetNode(at->x, at->y) : nullptr;
    if (!cell)
        return "the battle has no " + label;
    // Cells are not part of any popup, so unlike elements they are refused under whichever popup
    // is open.
    if (engine::GameObject* popup = TopPopup())
        return "an unexpected popup " + PopupName(popup) + " is open over " + label;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return "no camera shows " + label;
    // The cell lies in world space; the driver needs a screen point like the one CenterOf gives
    // for elements.
    point = camera->WorldToScreenPoint(cell->worldPosition).xy();
    return {};
}

// True lets the script go on. Fail reports and returns false, which is why the cases can write
// "passed || Fail(...)".
bool AutoplayPlayer::PlayStep(const Step& step) {
    engine::UiDriver& driver = *run_->driver;
    switch (step.kind) {
        case Kind::Tap:
        case Kind::TapIfShown:
        case Kind::Type: {
            engine::GameObject* element = nullptr;
            // TapIfShown waits for the frames given in its step; a tap or typing uses the default
            // wait.
            const int frames =
                step.kind == Kind::TapIfShown ? step.frames : AutoplayScript::kDefaultWaitFrames;
            const Check check = WaitUntil(frames, [&] { return Reachable(step.name, element); });
            if (!check.empty()) {
                // For TapIfShown a target that stays out of reach is only noted, and the step
                // passes.
                if (step.kind != Kind::TapIfShown)
                    return Fail(step, check);
                out_ << "  not shown: " << check << "\n";
                return true;
            }
            if (step.kind == Kind::Type)
                return driver.Type(step.name, step.text) ||
                       Fail(step, "no element " + step.name + " to type into");
            // No frame runs between the successful check and this click, so the element is still
            // where it was found.
            driver.ClickAt(driver.CenterOf(*element));
            return true;
        }
        case Kind::Drag: {
            engine::Vector2 from, to;
            // Both ends are worked out again in the same check, so a start found early is not kept
            // while the screen moves on and the end is still missing.
            const Check check = WaitUntil(AutoplayScript::kDefaultWaitFrames, [&] {
                Check first = PointOf(step.from, from);
                return first.empty() ? PointOf(step.to, to) : first;
            });
            if (!check.empty())
                return Fail(step, check);
            driver.DragBetween(from, to, kDragSteps);
            return true;
        }
        // Needs only an active element; unlike a tap, it passes when the element is covered or
        // lies under a popup.
        case Kind::WaitFor: {
            const Check check = WaitUntil(step.frames, [&]() -> Check {
                engine::GameObject* element = driver.Resolve(step.name);
                return element && element->activeInHierarchy() ? Check()
                                                               : "no element " + step.name + " is shown";
            });
            return check.empty() || Fail(step, check + " after " + std::to_string(step.frames) + " frames");
        }
        case Kind::Wait:
            driver.Frames(step.frames);
            return true;
        case Kind::ExpectText: {
            const Check check = WaitUntil(step.frames, [&]() -> Check {
                return driver.IsTextOnScreen(step.text) ? Check()
                                                        : "the text \"" + step.text + "\" is not shown";
            });
            return check.empty() || Fail(step, check);
        }
        case Kind::AdvanceClock:
            // The offset serves later time answers and the next start, while AddSeconds moves the
            // clock of the running game. Leaving out either would let the two drift apart.
            clockOffset_ += step.seconds;
            GameClock::AddSeconds(*GameManager::Instance(), step.seconds);
            driver.Frames(1);
            return true;
        case Kind::Screenshot:
            // A picture that cannot be written is reported but does not fail the step.
            Shot(step.name);
            return true;
        // Play handles this kind before it calls PlayStep.
        case Kind::KillAndRestart:
            break;
    }
    return true;
}

void AutoplayPlayer::Shot(const std::string& name) {
    if (!options_.screenshots)
        return;
    engine::Paths::EnsureDir(*options_.screenshots);
    const std::filesystem::path path = *options_.screenshots / (name + ".png");
    if (!run_->driver->Screenshot(path))
        err_ << "  the screenshot " << path.string() << " cannot be written\n";
}

// Reports the step, the top popup's texts, the remaining page texts and a screenshot. The game is
// left running, so the screen described is the one the step failed on.
bool AutoplayPlayer::Fail(const Step& step, const std::string& reason) {
    engine::UiDriver& driver = *run_->driver;
    err_ << script_.Where(step) << ": " << step.source << ": " << reason << "\n";
    engine::GameObject* popup = TopPopup();
    if (popup)
        err_ << "  top popup " << PopupName(popup) << ": " << Joined(driver.TextsOnScreen(popup)) << "\n";
    std::vector<std::string> page;
    for (const std::string& text : driver.TextsOnScreen())
        page.push_back(text);
    // Popup texts are taken off the page list by value, so with "Start", "OK", "Shop" on screen
    // and "OK" in the popup, the page line reads "Start | Shop". A page text equal to one in the
    // popup goes too.
    if (popup) {
        const std::vector<std::string> inPopup = driver.TextsOnScreen(popup);
        std::erase_if(page, [&](const std::string& text) {
            return std::find(inPopup.begin(), inPopup.end(), text) != inPopup.end();
        });
    }
    err_ << "  page: " << Joined(page) << "\n";
    const std::string shot = "failure-line-" + std::to_string(step.line);
    Shot(shot);
    if (options_.screenshots)
        err_ << "  screenshot: " << (*options_.screenshots / (shot + ".png")).string() << "\n";
    err_.flush();
    return false;
}

}  // namespace app
