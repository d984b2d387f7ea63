// The rubber stretch of a dragged element.
#include "core/DragStretch.h"

#include <algorithm>
#include <cmath>

#include "base/Util.h"
#include "core/LayoutExtensions.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void DragStretch::Init() {
    if (isInit)
        return;
    isInit = true;
    // The component's own object becomes the stretched element when none was assigned.
    if (!rt)
        rt = gameObject();
    if (engine::RectTransform* e = element()) {
        originPosition = e->position().xy();
        originPivot = e->pivot();
    }
}

engine::RectTransform* DragStretch::element() const {
    engine::GameObject* object = rt ? rt.get() : gameObject();
    return object ? object->rectTransform() : nullptr;
}

void DragStretch::OnPointerDown(engine::PointerEventData& data) {
    // A press may arrive before Start has run, so the setup is made sure of here. The resting
    // place and pivot are then read again below, because the element may have been moved since
    // Init.
    Init();
    engine::RectTransform* e = element();
    if (!e)
        return;
    isPress = true;
    startPosition = data.position;
    originPosition = e->position().xy();
    originPivot = e->pivot();
}

void DragStretch::Update() {
    if (!isPress)
        return;
    // Tested before the touch is read: past this point touchIdx is known to lie within the current
    // touches.
    if (FollowedTouchLifted()) {
        Release();
        return;
    }
    Stretch(engine::Input::GetTouch(touchIdx).position, engine::Input::mousePosition());
}

bool DragStretch::FollowedTouchLifted() const {
    // A touch that is no longer in the list counts as lifted, so the element is released even if
    // the Ended phase was not seen.
    if (touchIdx < 0 || touchIdx >= engine::Input::touchCount())
        return true;
    const engine::TouchPhase phase = engine::Input::GetTouch(touchIdx).phase;
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

void DragStretch::Stretch(engine::Vector2 touch, engine::Vector2 pointer) {
    engine::RectTransform* e = element();
    // The distance is a divisor below, so zero or less turns the stretch off.
    if (!e || maxDistance <= 0.0f)
        return;
    const float angle = Util::GetAngle(startPosition, pointer);
    // The drag is capped at maxDistance, which keeps the ratio between 0 and 1. With 150, a drag
    // of 75 gives 0.5, and a drag of 300 counts as 150 and gives 1.
    const float d = std::min(maxDistance, engine::Vector2::Distance(startPosition, pointer));
    const float ratio = d / maxDistance;
    // True when the touch has gone up on one axis and down on the other since the press. The signs
    // of the x and z tilt flip between these two quadrants and the other two.
    const bool crossing = (touch.x >= startPosition.x && touch.y < startPosition.y) ||
                          (touch.x < startPosition.x && touch.y >= startPosition.y);
    const float xAngle = crossing ? MAX_ANGLE_XY : -MAX_ANGLE_XY;
    const float zAngle = crossing ? -MAX_ANGLE_Z : MAX_ANGLE_Z;
    e->SetLocalEulerAngles(Util::GetAngleStretch(angle, ratio, xAngle, -MAX_ANGLE_XY, zAngle));
    const float radians = angle * kDegToRad;
    // The drag's direction splits the stretch between the axes. At angle 0 with a drag of 75 of
    // 150 and maxScale 1, x becomes 1.5 and y stays 1. The absolute value keeps a drag to the
    // opposite side from shrinking the element below 1.
    e->SetLocalScale({std::fabs(maxScale * std::cos(radians) * d / maxDistance) + 1.0f,
                      std::fabs(maxScale * std::sin(radians) * d / maxDistance) + 1.0f, 1.0f});
    ExtensionMethods::SetPivot(e, angle);
}

void DragStretch::Release() {
    isPress = false;
    PutBack();
}

void DragStretch::ResetRT() {
    // Records the resting place first if that has not happened yet; otherwise PutBack would move
    // the element to the fields' initial values.
    Init();
    // Ends a running drag too, or the next Update would stretch the element again.
    isPress = false;
    PutBack();
}

// Straight and unscaled first, so the resting pivot comes back without moving the element; then the
// resting place, then the pop.
void DragStretch::PutBack() {
    engine::RectTransform* e = element();
    if (!e)
        return;
    e->SetLocalEulerAngles({});
    e->SetLocalScale(engine::Vector3::One());
    ExtensionMethods::SetPivot(e, originPivot.x, originPivot.y);
    e->SetPosition({originPosition.x, originPosition.y, 0.0f});
    ExtensionMethods::BBooing(e);
}

void DragStretch::UpdateStretch(engine::Vector2 start, engine::Vector2 current) {
    // The element and the extra object are handled independently, so either may be absent.
    if (engine::RectTransform* e = element())
        ExtensionMethods::UpdateStretch(e, start, current);
    if (engine::GameObject* object = tr.get())
        ExtensionMethods::UpdateStretch(object->transform(), start, current);
}
