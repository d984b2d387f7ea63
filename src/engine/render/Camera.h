// An orthographic camera: what part of the world the screen shows, and the conversions between them.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    // The first enabled camera on an active object (the one the world is drawn with), else null.
    static Camera* main();

    // Half the height of the view in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    bool orthographic() const { return true; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // Width over height of the screen.
    float aspect() const;

    // Screen pixels (origin lower left; z is kept) to world, and back (z of the result: the input's z).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Color background_{0.12f, 0.13f, 0.16f, 1.0f};
};

}  // namespace engine
