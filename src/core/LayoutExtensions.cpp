// Shared layout and geometry helpers.
#include "core/LayoutExtensions.h"

#include <algorithm>
#include <cmath>

#include "base/Util.h"
#include "engine/Easing.h"
#include "engine/Log.h"
#include "engine/TweenShortcuts.h"

namespace ExtensionMethods {

namespace {

// Gives UI elements a pop animation and a drag stretch, sizes grid rectangles and answers small
// geometry questions. For a RectTransform the pop first centres the pivot, so the scaling happens
// about the middle. The stretch turns a drag into a tilt and scale, then maps the drag angle
// through GetPivot to a pivot on the rectangle's edge. Angles are in degrees and become radians
// only for the trigonometric calls.
constexpr float kPopScale = 1.5f;
constexpr float kPopUpTime = 0.1f;
constexpr float kPopDownTime = 0.5f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

void Pop(engine::Transform* object) {
    object->SetLocalScale(engine::Vector3::One());
    object->SetLocalEulerAngles({});
    // Tweens left from an earlier pop are stopped before the new one starts, so that two do not
    // drive the same scale.
    engine::TweenShortcuts::Kill(object);
    engine::TweenShortcuts::Scale(object, kPopScale, kPopUpTime).OnComplete([object] {
        engine::TweenShortcuts::Scale(object, 1.0f, kPopDownTime).SetEase(engine::Ease::OutBounce);
    });
}

// The tilt and scale the stretch gives for a drag from start to current.
void ApplyStretch(engine::Transform& object, engine::Vector2 start, engine::Vector2 current,
                  float& angleOut) {
    const float angle = Util::GetAngle(start, current);
    // Capping the distance keeps the ratio between 0 and 1, so neither axis grows beyond twice its
    // size.
    const float ratio =
        std::min(engine::Vector2::Distance(start, current), STRETCH_MAX_DISTANCE) / STRETCH_MAX_DISTANCE;
    // True when x and y move in opposite directions, as in a drag from (0, 0) to (3, -2); it flips
    // the x and z tilt.
    const bool crossing =
        (current.x >= start.x && current.y < start.y) || (current.x < start.x && current.y >= start.y);
    const float xAngle = crossing ? STRETCH_MAX_ANGLE_XY : -STRETCH_MAX_ANGLE_XY;
    const float zAngle = crossing ? -STRETCH_MAX_ANGLE_Z : STRETCH_MAX_ANGLE_Z;
    object.SetLocalEulerAngles(Util::GetAngleStretch(angle, ratio, xAngle, -STRETCH_MAX_ANGLE_XY, zAngle));
    const float radians = angle * kDegToRad;
    // The absolute values make a drag to either side enlarge the object: ratio 0.5 at 0 or 180
    // degrees gives an x scale of 1.5 and leaves y at 1.
    object.SetLocalScale(
        {1.0f + std::fabs(ratio * std::cos(radians)), 1.0f + std::fabs(ratio * std::sin(radians)), 1.0f});
    angleOut = angle;
}

}  // namespace

void BBooing(engine::RectTransform* element) {
    if (!element)
        return;
    SetPivot(element, 0.5f, 0.5f);
    Pop(element);
}

void BBooing(engine::RectTransform* element, engine::Vector3 position) {
    if (!element)
        return;
    SetPivot(element, 0.5f, 0.5f);
    element->SetPosition(position);
    Pop(element);
}

void BBooing(engine::Transform* object) {
    if (object)
        Pop(object);
}

void SetPivot(engine::RectTransform* element, float x, float y) {
    if (!element)
        return;
    const engine::Vector2 size = element->size();
    const engine::Vector2 old = element->pivot();
    // Moving the pivot alone would shift the rectangle, so the position moves by the same
    // distance. For a width of 200, going from pivot x 0 to 0.5 is 100 local units, which
    // TransformVector converts using the element's rotation and scale.
    const engine::Vector3 local{size.x * (x - old.x), size.y * (y - old.y), 0.0f};
    const engine::Vector3 offset = element->TransformVector(local);
    element->SetPivot({x, y});
    element->SetPosition(element->position() + offset);
}

void SetPivot(engine::RectTransform* element, float angle) {
    const engine::Vector2 pivot = GetPivot(angle);
    SetPivot(element, pivot.x, pivot.y);
}

// Walks the rectangle's edge without jumps: 0 gives the middle of the left side, 45 the corner (0,
// 0), 90 the middle of the bottom and 180 or -180 the middle of the right side.
engine::Vector2 GetPivot(float a) {
    if (a >= -45.0f && a < 0.0f)
        return {0.0f, (a + 45.0f) / -90.0f + 1.0f};
    if (a >= -135.0f && a < -45.0f)
        return {(a + 135.0f) / -90.0f + 1.0f, 1.0f};
    if (a >= -180.0f && a < -135.0f)
        return {1.0f, (a + 180.0f) / 90.0f + 0.5f};
    if (a >= 0.0f && a < 45.0f)
        return {0.0f, a / -90.0f + 0.5f};
    if (a >= 45.0f && a < 135.0f)
        return {(a - 45.0f) / 90.0f, 0.0f};
    if (a >= 135.0f && a <= 180.0f)
        return {1.0f, (a - 135.0f) / 90.0f};
    // Angles outside -180 to 180 fall back to the centre.
    return {0.5f, 0.5f};
}

void UpdateStretch(engine::RectTransform* element, engine::Vector2 start, engine::Vector2 current) {
    if (!element)
        return;
    float angle = 0.0f;
    ApplyStretch(*element, start, current, angle);
    // The pivot is set after the tilt and scale, because its position correction depends on both.
    SetPivot(element, angle);
}

void UpdateStretch(engine::Transform* object, engine::Vector2 start, engine::Vector2 current) {
    if (!object)
        return;
    float angle = 0.0f;
    ApplyStretch(*object, start, current, angle);
}

void SetRectSizeHeight(engine::GridLayoutGroup* grid, int itemCount, int itemCountInRow) {
    if (!grid)
        return;
    if (itemCountInRow <= 0) {
        engine::Log::Warning("SetRectSizeHeight of {} without a row length; size kept", grid->name());
        return;
    }
    // Rounds up so a part-filled row gets its full height: 7 items at 3 per row give 3 rows with 2
    // gaps between them.
    const int rows = (itemCount + itemCountInRow - 1) / itemCountInRow;
    const engine::RectOffset padding = grid->padding();
    const float height = grid->cellSize().y * static_cast<float>(rows) +
                         grid->spacing().y * static_cast<float>(rows - 1) + static_cast<float>(padding.top) +
                         static_cast<float>(padding.bottom);
    grid->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void SetRectSizeWidth(engine::GridLayoutGroup* grid, int itemCount) {
    if (!grid)
        return;
    const engine::RectOffset padding = grid->padding();
    const float width = grid->cellSize().x * static_cast<float>(itemCount) +
                        grid->spacing().x * static_cast<float>(itemCount - 1) +
                        static_cast<float>(padding.left) + static_cast<float>(padding.right);
    // The grid is laid out as a single row, so the height is one cell plus padding.
    const float height =
        grid->cellSize().y + static_cast<float>(padding.top) + static_cast<float>(padding.bottom);
    grid->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    grid->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

engine::Vector2 ViewToScreen(engine::Vector2 point) {
    const Util::ScreenSize screen = Util::GetScreenSize();
    // Moves the origin from the corner to the screen's centre: on a 1920 by 1080 screen, (1920,
    // 1080) becomes (960, 540).
    return {point.x - static_cast<float>(screen.width) / 2.0f,
            point.y - static_cast<float>(screen.height) / 2.0f};
}

float DistancePointToRectangle(engine::Vector2 point, engine::Rect r) {
    // On each axis the distance is zero while the point lies between the edges, so a point inside
    // gives 0, and one 3 left of and 4 below the rectangle gives 5.
    const float dx = std::max({r.x - point.x, 0.0f, point.x - r.xMax()});
    const float dy = std::max({r.y - point.y, 0.0f, point.y - r.yMax()});
    return std::sqrt(dx * dx + dy * dy);
}

engine::Vector2 AngleToPosition(float angle, float distance) {
    const float radians = angle * kDegToRad;
    return {std::cos(radians) * distance, std::sin(radians) * distance};
}

bool IsCombine(float pointAngle, float angle, float angleRange) {
    // Each bound is wrapped by one turn at most, so the angles are expected within 0 to 360.
    float lo = angle - angleRange / 2.0f;
    if (lo < 0.0f)
        lo += 360.0f;
    float hi = angle + angleRange / 2.0f;
    if (hi > 360.0f)
        hi -= 360.0f;
    // A range across zero has its bounds swapped: angle 10 with range 40 gives lo 350 and hi 30,
    // so 355 and 20 both match while 180 does not.
    if (lo > hi)
        return pointAngle <= hi || pointAngle >= lo;
    return lo <= pointAngle && pointAngle <= hi;
}

}  // namespace ExtensionMethods
