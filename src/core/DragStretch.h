// Makes an element stretch and tilt like rubber while it is dragged, and pop back into place when the
// finger is lifted.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventInterfaces.h"

class DragStretch : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr float MAX_ANGLE_XY = 45.0f;
    static constexpr float MAX_ANGLE_Z = 15.0f;

    // The stretched element (the component's own when not set).
    engine::ObjectRef<engine::GameObject> rt;
    // A scene object stretched alongside by UpdateStretch, optional.
    engine::ObjectRef<engine::GameObject> tr;
    engine::Vector2 startPosition;
    engine::Vector2 originPosition;
    bool isPress = false;
    bool isInit = false;
    float maxDistance = 150.0f;
    float maxScale = 1.0f;
    // Which touch is followed.
    int touchIdx = 0;

    // Straightens the element at its resting place and pops it.
    void ResetRT();
    // The shared stretch of a drag from start to current, on the element and the optional object.
    void UpdateStretch(engine::Vector2 start, engine::Vector2 current);

    void OnPointerDown(engine::PointerEventData& data) override;

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    void Init();
    engine::RectTransform* element() const;
    void Stretch(engine::Vector2 touch, engine::Vector2 pointer);
    void Release();
    void PutBack();
    bool FollowedTouchLifted() const;

    // The pivot originPosition was taken with: putting the element back restores its place exactly.
    engine::Vector2 originPivot{0.5f, 0.5f};
};
