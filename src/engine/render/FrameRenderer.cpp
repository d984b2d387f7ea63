// The frame's drawing order.
#include "engine/render/FrameRenderer.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

namespace engine {

// Draws a frame in two passes between BeginFrame and EndFrame: world renderers first, then the
// canvas layers, so the UI lands on top. The world pass needs a main camera. The canvas pass does
// not, so without a camera the frame is still cleared to a dark default and shows its UI.
void FrameRenderer::Render(World& world, RenderDevice& device) {
    Camera* camera = Camera::main();
    const Color clear = camera ? camera->backgroundColor() : Color{0.08f, 0.08f, 0.1f, 1.0f};
    device.BeginFrame(Screen::width(), Screen::height(), clear);
    RenderWorldObjects(world, device);
    RenderCanvases(device);
    device.EndFrame();
}

void FrameRenderer::RenderWorldObjects(World& world, RenderDevice& device) {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    std::vector<Renderer2D*> renderers;
    world.ForEachComponent([&](Component* c) {
        if (auto* r = dynamic_cast<Renderer2D*>(c); r && r->isActiveAndEnabled() && r->visible())
            renderers.push_back(r);
    });
    // Stable, so renderers with equal sorting orders keep the order the world visited them in and
    // do not swap between frames.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](Renderer2D* a, Renderer2D* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (Renderer2D* r : renderers)
        r->DrawWorld(device, *camera);
}

void FrameRenderer::RenderCanvases(RenderDevice& device) {
    // Must run before the items are collected, so that the walk sees up-to-date canvases.
    Canvas::ForceUpdateCanvases();
    for (Canvas* layer : Canvas::SortedLayers()) {
        for (const CanvasItem& item : CanvasWalker::Collect(*layer)) {
            // Skipped before the clip is pushed, so each PushClip below still meets its PopClip.
            if (!item.drawn || item.alpha <= 0.0f)
                continue;
            if (item.clip)
                device.PushClip(*item.clip);
            // Screen pixels per canvas unit of this element (canvas scale, its own scale, the camera).
            const RectTransform* rt = item.graphic->rectTransform();
            const float localHeight = rt ? rt->rect().height : 0.0f;
            // A rect 50 units high shown 100 pixels high gives 2; a missing or zero-height rect
            // takes the root canvas's factor, avoiding a division by zero.
            const float pixelScale = localHeight > 0.0f ? item.screenRect.height / localHeight
                                                        : layer->rootCanvas()->scaleFactor();
            item.graphic->Draw(UiDrawContext{device, item.screenRect, item.alpha, pixelScale});
            if (item.clip)
                device.PopClip();
        }
    }
    device.ResetClip();
}

}  // namespace engine
