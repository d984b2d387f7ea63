// Scroll view movement: drag with rubber-band edges, inertia, elastic return and clamping.
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Moves a content rectangle behind a view and keeps its edges in check. Drag and wheel events set
// the content's anchored position directly, while the per-frame update adds spring-back and
// coasting and reports changes of the normalized position. Nearly all of it rests on one
// comparison, the content's bounds against the view's bounds in the view's local space, which
// yields both the normalized position and the correction that closes a gap at an edge. Drag state
// and velocity are shared between the events and the update, so a release simply lets the update
// carry on with the last velocity.
float& Comp(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Comp(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The critically damped spring that eases an elastic edge back.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the output has reached or passed the target from the side it started on; it then
    // snaps there and stops instead of swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    // Without a separate viewport, the scroll view's own rectangle does the clipping arithmetic.
    return viewport_ ? viewport_ : rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    if (!view)
        return {};
    const Rect r = view->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    if (!content_ || !view)
        return {};
    const auto corners = content_->GetWorldCorners();
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        // Corners are compared in the view's space, so a scaled or rotated content is measured by
        // its enclosing box there.
        const Vector2 p = view->InverseTransformPoint(corners[i]).xy();
        if (i == 0 || p.x < b.min.x)
            b.min.x = p.x;
        if (i == 0 || p.y < b.min.y)
            b.min.y = p.y;
        if (i == 0 || p.x > b.max.x)
            b.max.x = p.x;
        if (i == 0 || p.y > b.max.y)
            b.max.y = p.y;
    }
    // Content smaller than the view counts as view-sized, grown around the content's pivot.
    const Bounds v = ViewBounds();
    const Vector2 pivot = content_->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Comp(v.size(), axis) - Comp(b.size(), axis);
        if (excess > 0.0f) {
            // With an excess of 100 and a pivot of 1 on y, the bottom drops by 100 and the top
            // stays, so a short list rests against the top edge.
            Comp(b.min, axis) -= excess * Comp(pivot, axis);
            Comp(b.max, axis) += excess * (1.0f - Comp(pivot, axis));
        }
    }
    return b;
}

float ScrollRect::NormalizedAxis(int axis) const {
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float hidden = Comp(c.size(), axis) - Comp(v.size(), axis);
    // With nothing hidden the division has no meaning, so the answer is just 1 or 0 depending on
    // which lower edge lies further out.
    if (hidden <= 0.0001f)
        return Comp(v.min, axis) > Comp(c.min, axis) ? 1.0f : 0.0f;
    // A view of 0..100 over content of -50..250 hides 200 and gives 50 / 200 = 0.25. On y, 0 is
    // the bottom and 1 the top.
    return (Comp(v.min, axis) - Comp(c.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedAxis(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedAxis(v.x, 0);
    SetNormalizedAxis(v.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    if (!content_)
        return;
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float hidden = Comp(c.size(), axis) - Comp(v.size(), axis);
    // The inverse of NormalizedAxis: finds where the content's lower edge must lie, then shifts
    // the anchored position by the difference. The value is not clamped, so one outside 0..1 goes
    // past the edge.
    const float contentMin = Comp(v.min, axis) - value * hidden;
    Vector2 anchored = content_->anchoredPosition();
    const float next = Comp(anchored, axis) + contentMin - Comp(c.min, axis);
    if (std::fabs(Comp(anchored, axis) - next) > 0.01f) {
        Comp(anchored, axis) = next;
        content_->SetAnchoredPosition(anchored);
        // Stops coasting on both axes, or the next update would carry the content away from the
        // position just set.
        velocity_ = {};
    }
}

// Returns the shift that would close the gap at an edge after the content moved by delta, or zero
// if there is none. With a view of 0..100, content moved to 20..320 gives -20. A zero delta tests
// the present position.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted || !content_)
        return offset;
    const Bounds v = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    if (horizontal_) {
        const float minOffset = v.min.x - c.min.x, maxOffset = v.max.x - c.max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        const float minOffset = v.min.y - c.min.y, maxOffset = v.max.y - c.max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // Grows ever more slowly and never reaches viewSize: 100 past the edge of a 100-wide view
    // gives (1 - 1 / 1.55) * 100, about 35.5. The sign follows over.
    return (1.0f - 1.0f / ((std::fabs(over) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content_)
        return;
    Vector2 current = content_->anchoredPosition();
    // An axis that is switched off keeps its current value, so drag, wheel and update code can
    // pass a full position without checking.
    if (!horizontal_)
        position.x = current.x;
    if (!vertical_)
        position.y = current.y;
    if (!(position == current))
        content_->SetAnchoredPosition(position);
}

Vector2 ScrollRect::LocalPointInView(Vector2 screen) const {
    RectTransform* view = ViewRect();
    const Canvas* canvas = view ? view->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
    const Vector3 world = canvas ? canvas->ScreenToWorld(screen) : Vector3{screen.x, screen.y, 0.0f};
    return view ? view->InverseTransformPoint(world).xy() : screen;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Kills leftover coasting, so the content does not slide on under a new press.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_)
        return;
    // From the press, so the content stays under the finger once the drag threshold is crossed.
    pointerStartLocal_ = LocalPointInView(data.pressPosition);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content_)
        return;
    const Vector2 pointerDelta = LocalPointInView(data.position) - pointerStartLocal_;
    // Worked out from the start of the drag rather than added up per event, so rounding and edge
    // corrections do not build up.
    Vector2 position = contentStartPosition_ + pointerDelta;
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly on the edge; the elastic case below then gives back a damped
    // part of the overshoot. Clamped movement stays on the edge, and unrestricted movement gets a
    // zero offset.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Bounds v = ViewBounds();
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, v.size().x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, v.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_)
        return;
    Vector2 delta = data.scrollDelta;
    delta.y *= -1.0f;
    if (vertical_ && !horizontal_) {
        // A view that scrolls along one axis takes the larger component, so a plain vertical wheel
        // also moves a horizontal strip.
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may be scrolled past its edge here; LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!content_)
        return;
    // Unscaled time keeps scrolling alive while game time is slowed or paused.
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0.0f && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = content_->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes an axis only while it is past its edge; otherwise inertia moves it,
            // and without inertia its velocity is dropped.
            if (movementType_ == MovementType::Elastic && Comp(offset, axis) != 0.0f) {
                float speed = Comp(velocity_, axis);
                Comp(position, axis) = SmoothDamp(
                    Comp(position, axis), Comp(position, axis) + Comp(offset, axis), speed, elasticity_, dt);
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
                Comp(velocity_, axis) = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of frame rate: two
                // half-length frames slow it as much as one whole frame.
                Comp(velocity_, axis) *= std::pow(decelerationRate_, dt);
                // Decay alone would never reach zero, so slow movement is cut off and the block
                // above can go idle.
                if (std::fabs(Comp(velocity_, axis)) < 1.0f)
                    Comp(velocity_, axis) = 0.0f;
                Comp(position, axis) += Comp(velocity_, axis) * dt;
            } else {
                Comp(velocity_, axis) = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - content_->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        const Vector2 newVelocity = (content_->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the measured speed, about 16% per frame at dt 0.016, so one jerky frame
        // before release does not decide the throw.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, Mathf::Clamp01(dt * 10.0f));
    }
    const Vector2 normalized = normalizedPosition();
    if (!(normalized == prevNormalized_)) {
        if (prevNormalized_.x >= 0.0f)
            onValueChanged_.Invoke(normalized);
        prevNormalized_ = normalized;
    }
    // Stored after this frame's movement, so the next difference covers only what happens from
    // here on.
    prevPosition_ = content_->anchoredPosition();
}

}  // namespace engine
