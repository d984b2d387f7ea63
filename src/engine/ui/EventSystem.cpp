// Pointer event dispatch and the UI raycast.
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

namespace {
// Holds raw pointers: Awake adds a system and OnDestroy must take it out again, or current() would
// read a destroyed object.
std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> systems;
    return systems;
}
// One queue for the whole process, not one per system: the first system to update takes everything
// in it.
std::vector<std::pair<Vector2, Vector2>>& PendingScrolls() {
    static std::vector<std::pair<Vector2, Vector2>> scrolls;
    return scrolls;
}
}  // namespace

// The earliest registered system of the current world wins. Systems of other worlds and those
// being destroyed are passed over.
EventSystem* EventSystem::current() {
    World* world = World::CurrentOrNull();
    for (EventSystem* s : Live())
        if (world && &s->gameObject()->world() == world && !s->gameObject()->isDestroying())
            return s;
    return nullptr;
}

// Answers null when there is no world to create the object in. A new system is marked to survive
// scene loads, so one call is enough for later scenes.
EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* s = current())
        return s;
    if (!World::CurrentOrNull())
        return nullptr;
    GameObject* object = GameObject::Create("EventSystem");
    GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<EventSystem>();
}

void EventSystem::Awake() {
    Live().push_back(this);
}

void EventSystem::OnDestroy() {
    std::erase(Live(), this);
}

// Only queues the scroll; handlers run in the next Update, after that frame's pointer events.
void EventSystem::InjectScroll(Vector2 position, Vector2 delta) {
    PendingScrolls().emplace_back(position, delta);
}

void EventSystem::Update() {
    Process(Input::pointerEvents());
    // Works on a local copy, so a handler that injects another scroll adds it for the next Update
    // instead of changing the list being walked. The clear is needed because a moved-from vector
    // has no guaranteed content.
    auto scrolls = std::move(PendingScrolls());
    PendingScrolls().clear();
    for (auto& [position, delta] : scrolls)
        Scroll(position, delta);
}

// Layers and their items come back to front, so both are walked in reverse and the first result is
// the topmost. It tests the layout as it stands; callers that need fresh positions update the
// canvases first.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<RaycastResult> out;
    auto layers = Canvas::SortedLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const auto items = CanvasWalker::Collect(**it);
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            // Whether the item is drawn is not checked, so a mask with a hidden graphic still
            // catches the pointer.
            if (!item->graphic->raycastTarget() || !item->blocksRaycasts)
                continue;
            if (!item->screenRect.Contains(point))
                continue;
            if (item->clip && !item->clip->Contains(point))
                continue;
            out.push_back({item->graphic->gameObject(), item->graphic, (*it)->sortingOrder()});
        }
    }
    return out;
}

GameObject* EventSystem::TopmostAt(Vector2 point) const {
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Negative ids are taken as pointer 0, the mouse, which counts as known even without a touch.
    // If a touch with id 0 exists, its position replaces the mouse's. Any other id without a
    // current touch answers false.
    const int id = pointerId < 0 ? 0 : pointerId;
    Vector2 position = Input::mousePosition();
    bool known = id == 0;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == id) {
            position = t.position;
            known = true;
        }
    }
    if (!known)
        return false;
    // This can be called outside Process, so the layout is brought up to date here before the hit
    // test.
    Canvas::ForceUpdateCanvases();
    return TopmostAt(position) != nullptr;
}

// Null for an id that has never had an event. An entry stays after its pointer is released, so a
// non-null answer does not mean the pointer is down; check pressed for that.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Replaces every object pointer in the data, and the selection, with what the stored references
// yield now. Process calls this before each event and Remember after it, so an event never starts
// from a raw pointer left by the last one, and a change made outside that pair is lost.
void EventSystem::Revalidate(PointerEventData& data) {
    PointerRefs& r = refs_[data.pointerId];
    data.pointerEnter = r.enter.get();
    data.pointerPress = r.press.get();
    data.rawPointerPress = r.rawPress.get();
    data.pointerDrag = r.drag.get();
    data.pointerCurrentRaycast = r.current.get();
    selected_ = selectedRef_.get();
}

// The selection is not stored here because SetSelectedGameObject writes its reference itself.
void EventSystem::Remember(const PointerEventData& data) {
    PointerRefs& r = refs_[data.pointerId];
    r.enter = data.pointerEnter;
    r.press = data.pointerPress;
    r.rawPress = data.rawPointerPress;
    r.drag = data.pointerDrag;
    r.current = data.pointerCurrentRaycast;
}

// The old object hears OnDeselect while it is still the selection, unless it is being destroyed,
// and the new one hears OnSelect once it is the selection. Selecting the same object again sends
// nothing.
void EventSystem::SetSelectedGameObject(GameObject* object) {
    selected_ = selectedRef_.get();
    if (object == selected_)
        return;
    if (selected_ && !selected_->isDestroying())
        ExecuteEvents::Execute<IDeselectHandler>(selected_, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = object;
    selectedRef_ = object;
    if (selected_)
        ExecuteEvents::Execute<ISelectHandler>(selected_, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
    if (events.empty())
        return;
    // Laid out once for the whole batch, because every hit test below depends on current screen
    // rectangles.
    Canvas::ForceUpdateCanvases();
    for (const InputEvent& e : events) {
        PointerEventData& data = pointers_[e.pointerId];
        data.pointerId = e.pointerId;
        Revalidate(data);
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                // The distance from where the pointer was last seen is not a movement, so a press
                // starts with no delta.
                data.delta = {};
                data.position = e.position;
                PointerDown(data);
                break;
            case InputEvent::Kind::PointerMove:
                PointerMove(data, e.position);
                break;
            case InputEvent::Kind::PointerUp:
                // A release at a new position is first handled as a move, so a drag receives its
                // last step and the hover target is right before the release.
                if (!(e.position == data.position))
                    PointerMove(data, e.position);
                PointerUp(data);
                break;
            default:
                break;
        }
        Remember(data);
    }
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* hit) {
    if (data.pointerEnter == hit)
        return;
    // Exit the objects that are no longer under the pointer (up to the common parent), enter the new ones.
    GameObject* common = nullptr;
    // Climbs from the old object and stops at its nearest ancestor that is also above the new one.
    // Moving between two rows of a list exits the first row and enters the second, while the list
    // itself hears nothing. With no hit there is no common parent and everything up to the root is
    // exited.
    for (GameObject* a = data.pointerEnter; a && !common; a = a->parent())
        for (GameObject* b = hit; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* o = data.pointerEnter; o && o != common; o = o->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(o,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Changed between the two loops: exit handlers still see the old object and enter handlers the
    // new one.
    data.pointerEnter = hit;
    for (GameObject* o = hit; o && o != common; o = o->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(
            o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// The down handlers run before the selection check, so an object that selects itself on the press
// keeps the selection if it is the select handler found for the hit. A press on nothing clears the
// selection.
void EventSystem::PointerDown(PointerEventData& data) {
    GameObject* hit = TopmostAt(data.position);
    data.pointerCurrentRaycast = hit;
    data.pressPosition = data.position;
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.used = false;
    HandleEnterExit(data, hit);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // When nothing takes the press, the click handler is remembered in its place, so an object
    // that only handles clicks can still be matched on release.
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // A press elsewhere takes the selection away (an input field ends its edit).
    if (selected_ && ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_)
        SetSelectedGameObject(nullptr);

    data.clickCount = pressed == data.pointerPress ? data.clickCount : 0;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Looked up separately from the press, so a button inside a draggable list can hold the press
    // while the list holds the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (data.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(PointerEventData& data, Vector2 position) {
    // The delta has to be taken before the position is overwritten.
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = TopmostAt(position);
    data.pointerCurrentRaycast = hit;
    HandleEnterExit(data, hit);
    if (!data.pressed || !data.pointerDrag)
        return;
    if (!data.dragging) {
        // Measured from where the press began, so many small moves add up. Squares are compared to
        // avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100, which is not
        // below 100, and the drag starts.
        const Vector2 moved = position - data.pressPosition;
        const float threshold = static_cast<float>(dragThreshold_);
        if (moved.x * moved.x + moved.y * moved.y < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        // The press turned into a drag of something else: no click.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Cleared so that the release does not send this object a second up. When press and drag
        // belong to the same object this block is skipped, and a click may still follow the drag.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The move that crosses the threshold sends both the begin and this first drag.
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(PointerEventData& data) {
    GameObject* hit = TopmostAt(data.position);
    if (data.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to be over the same handler that took the press; sliding off a
    // button before letting go gives it an up but no click.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        ++data.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(
            data.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.pointerDrag && data.dragging) {
        // The drop comes before the end of the drag and before the fields are cleared, so its
        // handler can still read which object was dragged. A release that counted as a click drops
        // nothing.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag,
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Reset only after all the release handlers have run, since they receive this same data.
    data.eligibleForClick = false;
    data.pressed = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    // A finger that lifts leaves whatever it was over (the mouse counts as a finger).
    HandleEnterExit(data, nullptr);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    Canvas::ForceUpdateCanvases();
    // Uses data of its own, so a scroll leaves a press or drag in progress untouched. The event is
    // offered upwards from the object hit, so a list can scroll while the pointer is over one of
    // its rows.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    GameObject* hit = TopmostAt(position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
