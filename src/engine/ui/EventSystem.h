// Turns the frame's pointer events into UI events: raycasts pick the topmost raycast target, then
// enter / exit, down / up / click, begin-drag / drag / end-drag past a threshold, drop and scroll go to
// the components that implement the matching handler.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventInterfaces.h"

#include <map>
#include <vector>

namespace engine {

class Graphic;
struct InputEvent;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

class EventSystem : public Component {
public:
    // The live event system of the current world, else null.
    static EventSystem* current();
    // Makes one (on a kept-alive object named "EventSystem") when the world has none; answers it.
    static EventSystem* EnsureExists();

    // How far a pointer moves, in screen pixels, before a press becomes a drag.
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels; }

    // The raycast targets under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether a UI raycast target is under the pointer (-1: the mouse, pointer 0).
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* currentSelectedGameObject() const { return selectedRef_.get(); }
    // Moves the selection (deselect and select handlers run).
    void SetSelectedGameObject(GameObject* object);

    // A scroll of the wheel at a screen point, handled with the next frame's events.
    static void InjectScroll(Vector2 position, Vector2 delta);

    // Processes the given events at once (the frame's events are processed in Update).
    void Process(const std::vector<InputEvent>& events);
    // The state of a pointer (tests read it); null when the pointer was never seen.
    const PointerEventData* pointer(int pointerId) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    GameObject* TopmostAt(Vector2 point) const;
    void HandleEnterExit(PointerEventData& data, GameObject* hit);
    void PointerDown(PointerEventData& data);
    void PointerMove(PointerEventData& data, Vector2 position);
    void PointerUp(PointerEventData& data);
    void Scroll(Vector2 position, Vector2 delta);

    // Weak copies of the objects a pointer refers to, so an object destroyed between events is dropped.
    struct PointerRefs {
        ObjectRef<GameObject> enter, press, rawPress, drag, current;
    };
    void Revalidate(PointerEventData& data);
    void Remember(const PointerEventData& data);

    int dragThreshold_ = 10;
    GameObject* selected_ = nullptr;
    ObjectRef<GameObject> selectedRef_;
    std::map<int, PointerEventData> pointers_;
    std::map<int, PointerRefs> refs_;
    std::vector<std::pair<Vector2, Vector2>> scrolls_;
};

}  // namespace engine
