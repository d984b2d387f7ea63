// Draws one frame of the current world on a device: the world's renderers through the main camera,
// sorted by sorting order, then every canvas layer in order.
#pragma once

namespace engine {

class RenderDevice;
class World;

class FrameRenderer {
public:
    static void Render(World& world, RenderDevice& device);

private:
    static void RenderWorldObjects(World& world, RenderDevice& device);
    static void RenderCanvases(RenderDevice& device);
};

}  // namespace engine
