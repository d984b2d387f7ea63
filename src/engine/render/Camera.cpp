// Camera look-up and the screen/world conversions of an orthographic view.
#include "engine/render/Camera.h"

#include "engine/Screen.h"
#include "engine/World.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Keeps the enabled cameras of all worlds in one list, in the order they were enabled, and
// converts between screen pixels and world units. OnEnable and OnDisable maintain the list, and
// main takes the first camera in it that belongs to the current world. Both conversions put the
// camera's position at the screen centre and scale by pixelsPerUnit.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    for (Camera* c : Enabled())
        if (world && &c->gameObject()->world() == world)
            return c;
    return nullptr;
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

float Camera::aspect() const {
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // The view is twice the orthographic size high: a 1080 pixel screen with size 5 gives 1080 /
    // 10 = 108 pixels per unit.
    return orthographicSize_ > 0.0f ? static_cast<float>(Screen::height()) / (2.0f * orthographicSize_)
                                    : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform()->position();
    const float ppu = pixelsPerUnit();
    return {eye.x + (screen.x - Screen::width() * 0.5f) / ppu,
            eye.y + (screen.y - Screen::height() * 0.5f) / ppu, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform()->position();
    const float ppu = pixelsPerUnit();
    return {(world.x - eye.x) * ppu + Screen::width() * 0.5f,
            (world.y - eye.y) * ppu + Screen::height() * 0.5f, world.z};
}

}  // namespace engine
