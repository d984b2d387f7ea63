// Canvas sizing, ordering and the canvas-to-screen conversion.
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

namespace {
// Sizes canvases to the screen, orders them and converts between canvas and screen positions.
// Awake and OnDestroy keep this shared list of canvases, which ForceUpdateCanvases and
// SortedLayers filter by the current world. UpdateCanvas makes one world unit of a screen-space
// root equal one pixel, and the conversions rely on that.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::Awake() {
    Live().push_back(this);
    EventSystem::EnsureExists();
}

void Canvas::OnDestroy() {
    std::erase(Live(), this);
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>(true);
}

// Walks all the way up and keeps the last canvas found, which is the outermost one, or this one if
// there is none above.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>())
            root = c;
    return root;
}

void Canvas::UpdateCanvas() {
    if (!isActiveAndEnabled())
        return;
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    if (isRootCanvas() && renderMode_ != RenderMode::WorldSpace) {
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        // Comes before the sizing below, which divides by the scale factor.
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            SetScaleFactor(scaler->ComputeScaleFactor(Vector2{w, h}));
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        // Size and scale cancel out: on a 1080 x 1920 screen with factor 2 the canvas is 540 x 960
        // units, scaled by 2 to cover every pixel.
        rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
        rt->SetLocalEulerAngles({});
        rt->SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
        rt->SetPosition({w * 0.5f, h * 0.5f, 0.0f});
    }
    // Layout runs last because children are placed within the size set above; nested and
    // world-space canvases do only this step.
    LayoutRebuilder::Rebuild(*rt);
}

void Canvas::ForceUpdateCanvases() {
    World* world = World::CurrentOrNull();
    if (!world)
        return;
    // Works on a copy, so the loop stays valid if a rebuild adds or removes canvases.
    const auto canvases = Live();
    for (Canvas* c : canvases)
        if (&c->gameObject()->world() == world && c->isRootCanvas())
            c->UpdateCanvas();
}

std::vector<Canvas*> Canvas::SortedLayers() {
    std::vector<Canvas*> out;
    World* world = World::CurrentOrNull();
    for (Canvas* c : Live())
        if (world && &c->gameObject()->world() == world && c->isActiveAndEnabled() &&
            (c->isRootCanvas() || c->overrideSorting()))
            out.push_back(c);
    // The stable sort keeps canvases of equal order in the order they awoke, so ties do not swap
    // between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

// The root's mode decides, not this canvas's own. Outside world space positions are already
// pixels; without a main camera they also pass unchanged.
Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode_ == RenderMode::WorldSpace) {
        if (Camera* cam = Camera::main())
            return cam->WorldToScreenPoint(world).xy();
    }
    return world.xy();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode_ == RenderMode::WorldSpace) {
        if (Camera* cam = Camera::main())
            return cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    }
    return {screen.x, screen.y, 0.0f};
}

// Returns the upright box around all four corners, since a turned rectangle has no fixed lowest
// corner: a 10 x 10 square turned by 45 degrees gives about 14.1 x 14.1.
Rect Canvas::ScreenRectOf(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    const Canvas* canvas = rect.gameObject()->GetComponentInParent<Canvas>(true);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = canvas ? canvas->WorldToScreen(corners[i]) : corners[i].xy();
        if (i == 0 || p.x < x0)
            x0 = p.x;
        if (i == 0 || p.y < y0)
            y0 = p.y;
        if (i == 0 || p.x > x1)
            x1 = p.x;
        if (i == 0 || p.y > y1)
            y1 = p.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
