// A small floating menu that the overlay manager shows one at a time, placed at a point with an offset.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

class OverlayObject : public engine::Component {
public:
    // The menu's element (the component's own when not set).
    engine::ObjectRef<engine::GameObject> rt;
    engine::Vector2 offset;

    // Shows this menu alone, its world position at position, then moved by offset in its anchored
    // position.
    void Show(engine::Vector3 position);
    bool isShown() const;

protected:
    void Awake() override;

private:
    engine::RectTransform* element() const;
};
