// The screen driver: input goes through the engine's one input path, like a player's.
#include "engine/ui/UiDriver.h"

#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

// Finds elements by path or name, turns them into screen points and plays clicks, drags, typing
// and scrolls there, running frames so the game reacts. Queries read back what is shown, as texts
// or as a picture. Input lands on a point and not on an object, so whatever lies on top at that
// point receives it.
GameObject* UiDriver::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : world_.rootObjects()) {
        if (root->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root;
        // "Shop/Panel/Buy" looks for "Panel/Buy" under the root "Shop". If it is not there, the
        // search goes on to other roots of the same name.
        if (GameObject* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

GameObject* UiDriver::FindByName(std::string_view name) const {
    return SceneManager::FindActiveObject(name);
}

// A slash makes it a path from a root; otherwise it is a name searched among active objects.
GameObject* UiDriver::Resolve(std::string_view pathOrName) const {
    if (pathOrName.find('/') != std::string_view::npos)
        return Find(pathOrName);
    return FindByName(pathOrName);
}

Vector2 UiDriver::CenterOf(const GameObject& element) const {
    // Brings the layout up to date first, or the rectangle could be that of an earlier state.
    Canvas::ForceUpdateCanvases();
    // World objects have no rectangle: their position is projected by the main camera, or its x
    // and y are used as they are when there is none.
    if (!element.rectTransform()) {
        const Vector3 position = element.transform()->position();
        if (const Camera* camera = Camera::main())
            return camera->WorldToScreenPoint(position).xy();
        return position.xy();
    }
    const Rect r = Canvas::ScreenRectOf(*element.rectTransform());
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

GameObject* UiDriver::TopmostAt(Vector2 screen) const {
    const EventSystem* events = EventSystem::current();
    if (!events)
        return nullptr;
    Canvas::ForceUpdateCanvases();
    const std::vector<RaycastResult> hits = events->RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void UiDriver::ClickAt(Vector2 screen) {
    // Press and release are both queued before the single frame runs.
    Input::PointerDown(screen);
    Input::PointerUp(screen);
    Frames(1);
}

bool UiDriver::Click(std::string_view pathOrName) {
    GameObject* element = Resolve(pathOrName);
    if (!element)
        return false;
    // True means the element was found, not that it took the click; something covering its centre
    // gets it instead.
    ClickAt(CenterOf(*element));
    return true;
}

void UiDriver::DragBetween(Vector2 from, Vector2 to, int steps) {
    // The press gets a frame of its own, so it is handled before the pointer starts to move.
    Input::PointerDown(from);
    Frames(1);
    // Without at least one step the pointer would never move before the release.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last move land on the end point: 4 steps from 0 to 100 give
        // 25, 50, 75 and 100.
        Input::PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    Input::PointerUp(to);
    Frames(1);
}

bool UiDriver::Drag(std::string_view from, std::string_view to, int steps) {
    GameObject* a = Resolve(from);
    GameObject* b = Resolve(to);
    if (!a || !b)
        return false;
    DragBetween(CenterOf(*a), CenterOf(*b), steps);
    return true;
}

bool UiDriver::Type(std::string_view pathOrName, std::string_view text) {
    // The click comes first to give the field the focus.
    if (!Click(pathOrName))
        return false;
    for (std::uint32_t c : TextLayouter::Decode(text)) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.character = c;
        Input::Inject(e);
    }
    // The characters are handled in this frame, before Return is pressed.
    Frames(1);
    Input::PressKey(KeyCode::Return);
    Frames(1);
    return true;
}

void UiDriver::Scroll(Vector2 screen, Vector2 delta) {
    EventSystem::InjectScroll(screen, delta);
    Frames(1);
}

std::vector<std::string> UiDriver::TextsOnScreen(const GameObject* within) const {
    std::vector<std::string> out;
    Canvas::ForceUpdateCanvases();
    // Texts come out in layer order; undrawn, fully transparent and empty ones are left out.
    for (Canvas* layer : Canvas::SortedLayers())
        for (const CanvasItem& item : CanvasWalker::Collect(*layer))
            if (auto* text = dynamic_cast<Text*>(item.graphic);
                text && item.drawn && item.alpha > 0.0f && text->rendererAlpha() > 0.0f &&
                !text->text().empty() &&
                (!within || text->gameObject() == within || text->gameObject()->IsChildOf(within)))
                out.push_back(text->text());
    return out;
}

// Matches part of a text too: "Play" is found in "Play again".
bool UiDriver::IsTextOnScreen(std::string_view text) const {
    for (const auto& t : TextsOnScreen())
        if (t.find(text) != std::string::npos)
            return true;
    return false;
}

// An empty answer can mean no such element, no text in it, or a text that is empty.
std::string UiDriver::TextOf(std::string_view pathOrName) const {
    GameObject* element = Resolve(pathOrName);
    if (!element)
        return {};
    if (auto* text = element->GetComponentInChildren<Text>())
        return text->text();
    return {};
}

bool UiDriver::Screenshot(const std::filesystem::path& path) const {
    // Draws the world as it stands into a software device, without running a frame first.
    SoftwareRenderDevice device;
    FrameRenderer::Render(world_, device);
    return device.SaveScreenshot(path);
}

}  // namespace engine
