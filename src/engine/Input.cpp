// Input state per frame, built from the events injected since the previous frame.
#include "engine/Input.h"

#include "engine/World.h"

#include <algorithm>

namespace engine {
namespace {
// Injected events wait in a queue until BeginFrame drops the last frame's one-frame state and
// applies them in order through Apply, which updates the touch list, key sets, pointer sets and
// text. The static readers then answer from that state, so an event is not visible to them until
// the next BeginFrame. Readers and Inject both reach the instance through the current world: with
// no world, readers give zero, false or empty values and injected events are dropped. Held keys,
// unreleased touches and the mouse position carry over between frames; the rest is rebuilt each
// time.
Input* Current() {
    World* w = World::CurrentOrNull();
    return w ? &w->input() : nullptr;
}
const std::vector<std::uint32_t> kNoText;
const std::vector<InputEvent> kNoEvents;
}  // namespace

// Old state goes first and queued events are applied last; clearing after applying would erase the
// presses, releases and text just recorded. held_ and mousePosition_ are left alone because they
// describe a lasting condition.
void Input::BeginFrame() {
    // Lifted fingers stay listed (Ended) for the frame of the release only.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        // A finger that gets no event this frame must read as resting with no movement, so this is
        // the starting state Apply builds on.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    down_.clear();
    up_.clear();
    pressedPointers_.clear();
    releasedPointers_.clear();
    pointerEvents_.clear();
    text_.clear();
    // The queue is taken over whole, and the clear makes the moved-from vector certainly empty, so
    // anything queued from here on belongs to the next frame.
    auto events = std::move(queued_);
    queued_.clear();
    for (const auto& e : events)
        Apply(e);
}

const Touch* Input::FindTouch(int id) const {
    for (const auto& t : touches_)
        if (t.fingerId == id)
            return &t;
    return nullptr;
}

Touch* Input::FindTouch(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id)
            return &t;
    return nullptr;
}

// Folds one event into the frame's state. Several events for one pointer or key add up, so their
// order matters.
void Input::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: {
            pointerEvents_.push_back(e);
            pressedPointers_.insert(e.pointerId);
            Touch* t = FindTouch(e.pointerId);
            if (!t) {
                touches_.push_back({e.pointerId, e.position, {}, TouchPhase::Began});
            } else {
                // A finger already listed is restarted in place, which keeps one entry per pointer
                // id. This also covers a release and new press within one frame.
                t->position = e.position;
                t->phase = TouchPhase::Began;
            }
            if (e.pointerId == 0)
                mousePosition_ = e.position;
            break;
        }
        case InputEvent::Kind::PointerMove: {
            pointerEvents_.push_back(e);
            if (Touch* t = FindTouch(e.pointerId)) {
                // Movement adds up over the frame: moves from x 10 to 13 and then to 18 give a
                // delta of 3 + 5 = 8. The delta must be taken before position is overwritten.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // Only a resting touch turns into Moved; one that began this frame stays Began, so
                // readers do not miss its start.
                if (t->phase == TouchPhase::Stationary)
                    t->phase = TouchPhase::Moved;
            }
            if (e.pointerId == 0)
                mousePosition_ = e.position;
            break;
        }
        case InputEvent::Kind::PointerUp: {
            pointerEvents_.push_back(e);
            releasedPointers_.insert(e.pointerId);
            if (Touch* t = FindTouch(e.pointerId)) {
                // The release may carry a last bit of movement, so it counts too. The touch stays
                // listed as Ended until the next BeginFrame removes it.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            }
            if (e.pointerId == 0)
                mousePosition_ = e.position;
            break;
        }
        case InputEvent::Kind::KeyDown:
            // A repeated KeyDown for a key still held is not a new press, so the check must come
            // before the key is added to held_.
            if (!held_.count(e.key))
                down_.insert(e.key);
            held_.insert(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            // A release counts only for a key known to be held; a stray KeyUp leaves no trace.
            if (held_.erase(e.key))
                up_.insert(e.key);
            break;
        case InputEvent::Kind::Text:
            text_.push_back(e.character);
            break;
    }
}

int Input::touchCount() {
    Input* in = Current();
    return in ? static_cast<int>(in->touches_.size()) : 0;
}

Touch Input::GetTouch(int index) {
    Input* in = Current();
    if (!in || index < 0 || index >= static_cast<int>(in->touches_.size()))
        return {};
    return in->touches_[index];
}

bool Input::GetMouseButtonDown(int button) {
    Input* in = Current();
    return in && button == 0 && in->pressedPointers_.count(0);
}

// The button is down as long as finger 0 is listed and not lifted. After a press and release
// within one frame this is false, while GetMouseButtonDown and GetMouseButtonUp are both true.
bool Input::GetMouseButton(int button) {
    Input* in = Current();
    if (!in || button != 0)
        return false;
    const Touch* t = in->FindTouch(0);
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonUp(int button) {
    Input* in = Current();
    return in && button == 0 && in->releasedPointers_.count(0);
}

Vector2 Input::mousePosition() {
    Input* in = Current();
    return in ? in->mousePosition_ : Vector2{};
}

bool Input::GetKeyDown(KeyCode key) {
    Input* in = Current();
    return in && in->down_.count(key);
}

bool Input::GetKey(KeyCode key) {
    Input* in = Current();
    // down_ is asked as well because a key pressed and released within one frame has already left
    // held_, yet should read as pressed for that frame.
    return in && (in->held_.count(key) || in->down_.count(key));
}

bool Input::GetKeyUp(KeyCode key) {
    Input* in = Current();
    return in && in->up_.count(key);
}

// The reference is to the live list, whose contents are replaced at the next BeginFrame; copy it
// to keep it longer.
const std::vector<std::uint32_t>& Input::inputString() {
    Input* in = Current();
    return in ? in->text_ : kNoText;
}

const std::vector<InputEvent>& Input::pointerEvents() {
    Input* in = Current();
    return in ? in->pointerEvents_ : kNoEvents;
}

void Input::Inject(const InputEvent& event) {
    if (Input* in = Current())
        in->Queue(event);
}

void Input::PointerDown(Vector2 position, int pointerId) {
    Inject({InputEvent::Kind::PointerDown, pointerId, position});
}
void Input::PointerMove(Vector2 position, int pointerId) {
    Inject({InputEvent::Kind::PointerMove, pointerId, position});
}
void Input::PointerUp(Vector2 position, int pointerId) {
    Inject({InputEvent::Kind::PointerUp, pointerId, position});
}
void Input::KeyDown(KeyCode key) {
    // The 0 and {} only fill the pointer fields that come before the key in InputEvent.
    Inject({InputEvent::Kind::KeyDown, 0, {}, key});
}
void Input::KeyUp(KeyCode key) {
    Inject({InputEvent::Kind::KeyUp, 0, {}, key});
}
void Input::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

}  // namespace engine
