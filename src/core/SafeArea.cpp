// Fits a panel to the safe area.
#include "core/SafeArea.h"

#include "base/Util.h"
#include "engine/Log.h"
#include "engine/Screen.h"

// Turns the safe rectangle into panel anchors, expressed as fractions of the screen size. Awake
// falls back to the component's own object, and both Awake and OnEnable go through Refresh, so
// enabling the component again reads the current screen.
void SafeArea::Awake() {
    if (!Panel)
        Panel = gameObject();
    Refresh();
}

void SafeArea::Refresh() {
    const Util::ScreenSize screen = Util::GetScreenSize();
    ApplySafeArea(engine::Screen::safeArea(),
                  {static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

void SafeArea::ApplySafeArea(engine::Rect rect, engine::Vector2 size) {
    engine::RectTransform* panel = Panel ? Panel->rectTransform() : nullptr;
    if (!panel)
        return;
    if (size.x <= 0.0f || size.y <= 0.0f) {
        engine::Log::Warning("Safe area of {} ignored: the screen size is {} x {}", name(), size.x, size.y);
        return;
    }
    // A 1000 x 1800 rectangle at (0, 100) on a 1000 x 2000 screen gives anchors (0, 0.05) and (1,
    // 0.95).
    panel->SetAnchorMin({rect.x / size.x, rect.y / size.y});
    panel->SetAnchorMax({(rect.x + rect.width) / size.x, (rect.y + rect.height) / size.y});
}
