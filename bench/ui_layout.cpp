// Per-frame cost of laying out and drawing, headless, a screen of 500 UI elements (rows of images and
// texts in layout groups inside a scroll view).
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// 1 canvas + 1 view + 1 content + 50 rows x (1 row + 4 images + 4 texts) + ... = about 500 elements.
void BuildScreen() {
    // A root without a parent comes first because the later CreateUI calls hang their objects
    // under it or under its descendants.
    GameObject* root = GameObject::CreateUI("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    GameObject* view = GameObject::CreateUI("View", root);
    // Anchors at both corners with a zero size delta make the view as large as the canvas,
    // whatever size the scaler works out.
    view->rectTransform()->SetAnchorMin({0, 0});
    view->rectTransform()->SetAnchorMax({1, 1});
    view->rectTransform()->SetSizeDelta({0, 0});
    view->AddComponent<Image>()->SetColor({0, 0, 0, 0.3f});
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("Content", view);
    // Both anchors and the pivot sit on the view's top edge, so the list grows downwards from
    // there as the fitter changes its height.
    content->rectTransform()->SetAnchorMin({0, 1});
    content->rectTransform()->SetAnchorMax({1, 1});
    content->rectTransform()->SetPivot({0.5f, 1});
    content->AddComponent<VerticalLayoutGroup>()->SetSpacing(8);
    // The height comes from the layout group: 55 rows of 110 plus 54 gaps of 8 is 6482 before any
    // padding, far more than the 1920 reference height, so much of the list lies outside the view.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content->rectTransform());
    // A row adds 9 objects (itself, 4 cells, 4 labels), so 55 rows give 495, and with canvas, view
    // and content the screen holds 498.
    for (int r = 0; r < 55; ++r) {
        GameObject* row = GameObject::CreateUI("Row", content);
        row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(6);
        row->AddComponent<LayoutElement>()->SetPreferredHeight(110);
        for (int i = 0; i < 4; ++i) {
            GameObject* cell = GameObject::CreateUI("Cell", row);
            cell->AddComponent<Image>()->SetSprite("icon_" + std::to_string(i));
            GameObject* label = GameObject::CreateUI("Label", cell);
            label->rectTransform()->SetAnchorMin({0, 0});
            label->rectTransform()->SetAnchorMax({1, 1});
            label->rectTransform()->SetSizeDelta({0, 0});
            auto* text = label->AddComponent<Text>();
            // The running number makes each label's text different: row 2, cell 3 reads "Hero 11
            // Lv.3".
            text->SetText("Hero " + std::to_string(r * 4 + i) + " Lv." + std::to_string(r + 1));
            text->SetFontSize(28);
            text->SetAlignment(TextAnchor::MiddleCenter);
        }
    }
}

// The world must exist before BuildScreen, which receives no world and returns nothing; the
// objects are reached later through the world.
void BM_LayoutAndDraw500(benchmark::State& state) {
    World world;
    BuildScreen();
    // Two frames run before timing, which keeps their start-up work out of the measured loop.
    world.RunFrames(2);
    SoftwareRenderDevice device;
    for (auto _ : state) {
        FrameRenderer::Render(world, device);  // lays out every canvas, then draws it
        // Using the pixel pointer keeps the compiler from dropping the drawing as a result nobody
        // reads.
        benchmark::DoNotOptimize(device.image().pixels().data());
    }
}
BENCHMARK(BM_LayoutAndDraw500)->Unit(benchmark::kMillisecond);

// The same screen without a device, so the difference from BM_LayoutAndDraw500 shows roughly what
// drawing costs.
void BM_LayoutOnly500(benchmark::State& state) {
    World world;
    BuildScreen();
    world.RunFrames(2);
    for (auto _ : state)
        Canvas::ForceUpdateCanvases();
}
BENCHMARK(BM_LayoutOnly500)->Unit(benchmark::kMillisecond);

}  // namespace
