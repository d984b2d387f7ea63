// A figure's fall left behind where a unit died: the picture tips over and fades on its own object,
// then the object goes. Looks only.
#pragma once

#include "engine/art/FigurePainter.h"
#include "engine/render/Renderer2D.h"

#include <string>

namespace engine {

class FigureFall : public Renderer2D {
public:
    // Starts the fall of a figure of that look and world size, lasting the seconds.
    void Begin(const FigureLook& look, std::string picture, Vector2 worldSize, float seconds);
    float elapsed() const { return elapsed_; }
    float seconds() const { return seconds_; }

    void DrawWorld(RenderDevice& device, const Camera& camera) const override;

protected:
    void Update() override;

private:
    FigureLook look_;
    std::string picture_;
    Vector2 size_{1.0f, 1.5f};
    float seconds_ = 0.8f;
    float elapsed_ = 0.0f;
};

}  // namespace engine
