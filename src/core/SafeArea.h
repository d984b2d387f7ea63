// Fits a panel to the device's safe area by its anchors.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

class SafeArea : public engine::Component {
public:
    // The element fitted (the component's own when not set).
    engine::ObjectRef<engine::GameObject> Panel;

    void Refresh();
    // Anchors from the safe rectangle over the screen size; a zero screen size changes nothing.
    void ApplySafeArea(engine::Rect rect, engine::Vector2 size);

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
};
