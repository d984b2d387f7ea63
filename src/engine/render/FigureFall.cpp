// Falling figures.
#include "engine/render/FigureFall.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

// Shows a figure's death fall and then destroys its own object. Begin sets the look, size and
// length, Update counts the time, and DrawWorld derives the pose from the elapsed time on each
// draw, so the fall keeps no pose of its own.
void FigureFall::Begin(const FigureLook& look, std::string picture, Vector2 worldSize, float seconds) {
    look_ = look;
    // Nothing here lowers the flash, so one left in the look would last for the whole fall.
    look_.flash = 0.0f;
    picture_ = std::move(picture);
    look_.picture = picture_;
    size_ = worldSize;
    seconds_ = seconds > 0.0f ? seconds : 0.8f;
    elapsed_ = 0.0f;
}

void FigureFall::Update() {
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= seconds_)
        GameObject::Destroy(gameObject());
}

void FigureFall::DrawWorld(RenderDevice& device, const Camera& camera) const {
    // The box is lifted by half the figure's height, 0.75 units for a height of 1.5.
    const Rect box = ScreenBox(camera, transform()->position() + Vector3{0.0f, size_.y * 0.5f, 0.0f}, size_);
    FigureLook look = look_;
    look.picture = picture_;
    FigurePainter::Draw(device, box, look, FigureMotion::Pose(FigureAction::Death, elapsed_, seconds_, 0.0f),
                        camera.pixelsPerUnit() / 100.0f);
}

}  // namespace engine
