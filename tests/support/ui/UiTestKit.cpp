// The UI test kit: input goes through the engine's one input path, like a player's.
#include "support/ui/UiTestKit.h"

#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

using engine::GameObject;
using engine::Vector2;

GameObject* UiTestKit::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : world_.rootObjects()) {
        if (root->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (GameObject* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

GameObject* UiTestKit::FindByName(std::string_view name) const {
    return engine::SceneManager::FindActiveObject(name);
}

GameObject* UiTestKit::FindUnder(GameObject& within, std::string_view name) {
    if (within.name() == name && within.activeInHierarchy())
        return &within;
    for (GameObject* child : within.children()) {
        if (GameObject* found = FindUnder(*child, name))
            return found;
    }
    return nullptr;
}

bool UiTestKit::ClickUnder(GameObject& within, std::string_view name) {
    GameObject* target = FindUnder(within, name);
    if (!target)
        return false;
    ClickAt(CenterOf(*target));
    return true;
}

GameObject* UiTestKit::Resolve(std::string_view pathOrName) const {
    if (pathOrName.find('/') != std::string_view::npos)
        return Find(pathOrName);
    return FindByName(pathOrName);
}

namespace {

const GameObject* FindActive(const GameObject& parent, std::string_view name) {
    for (const GameObject* child : parent.children()) {
        if (!child->activeInHierarchy())
            continue;
        if (child->name() == name)
            return child;
        if (const GameObject* found = FindActive(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

std::string UiTestKit::PathIn(const GameObject& root, std::string_view name) {
    const GameObject* found = FindActive(root, name);
    if (!found)
        return {};
    std::string path(found->name());
    for (const GameObject* up = found->parent(); up; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

Vector2 UiTestKit::CenterOf(const GameObject& element) const {
    engine::Canvas::ForceUpdateCanvases();
    if (!element.rectTransform())
        return element.transform()->position().xy();
    const engine::Rect r = engine::Canvas::ScreenRectOf(*element.rectTransform());
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void UiTestKit::ClickAt(Vector2 screen) {
    engine::Input::PointerDown(screen);
    engine::Input::PointerUp(screen);
    Frames(1);
}

bool UiTestKit::Click(std::string_view pathOrName) {
    GameObject* element = Resolve(pathOrName);
    if (!element) {
        ADD_FAILURE() << "no element " << pathOrName << " to click";
        return false;
    }
    ClickAt(CenterOf(*element));
    return true;
}

void UiTestKit::DragBetween(Vector2 from, Vector2 to, int steps) {
    engine::Input::PointerDown(from);
    Frames(1);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        engine::Input::PointerMove(
            Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    engine::Input::PointerUp(to);
    Frames(1);
}

bool UiTestKit::Drag(std::string_view from, std::string_view to, int steps) {
    GameObject* a = Resolve(from);
    GameObject* b = Resolve(to);
    if (!a || !b) {
        ADD_FAILURE() << "no element to drag between " << from << " and " << to;
        return false;
    }
    DragBetween(CenterOf(*a), CenterOf(*b), steps);
    return true;
}

bool UiTestKit::Type(std::string_view pathOrName, std::string_view text) {
    if (!Click(pathOrName))
        return false;
    for (std::uint32_t c : engine::TextLayouter::Decode(text)) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Text;
        e.character = c;
        engine::Input::Inject(e);
    }
    Frames(1);
    engine::Input::PressKey(engine::KeyCode::Return);
    Frames(1);
    return true;
}

bool UiTestKit::Retype(std::string_view pathOrName, std::string_view text) {
    GameObject* element = Resolve(pathOrName);
    const engine::InputField* field = element ? element->GetComponent<engine::InputField>() : nullptr;
    const std::size_t held = field ? engine::TextLayouter::Decode(field->text()).size() : 0;
    return Type(pathOrName, std::string(held, '\b') + std::string(text));
}

void UiTestKit::Scroll(Vector2 screen, Vector2 delta) {
    engine::EventSystem::InjectScroll(screen, delta);
    Frames(1);
}

bool UiTestKit::ScrollIntoView(std::string_view pathOrName, std::string_view scrollView) {
    GameObject* target = Resolve(pathOrName);
    GameObject* view = Resolve(scrollView);
    if (!target || !view || !target->rectTransform() || !view->rectTransform())
        return false;
    constexpr int kMaxTurns = 100;
    constexpr float kTurn = 120.0f;
    for (int turn = 0; turn <= kMaxTurns; ++turn) {
        engine::Canvas::ForceUpdateCanvases();
        const engine::Rect shown = engine::Canvas::ScreenRectOf(*view->rectTransform());
        const engine::Rect element = engine::Canvas::ScreenRectOf(*target->rectTransform());
        if (element.y >= shown.y && element.yMax() <= shown.yMax())
            return true;
        if (turn == kMaxTurns)
            break;
        // Screen y grows upwards: an element below the view needs the content moved up.
        Scroll({shown.x + shown.width * 0.5f, shown.y + shown.height * 0.5f},
               {0.0f, element.y < shown.y ? -kTurn : kTurn});
    }
    return false;
}

std::vector<std::string> UiTestKit::TextsOnScreen() const {
    std::vector<std::string> out;
    engine::Canvas::ForceUpdateCanvases();
    for (engine::Canvas* layer : engine::Canvas::SortedLayers())
        for (const engine::CanvasItem& item : engine::CanvasWalker::Collect(*layer))
            if (auto* text = dynamic_cast<engine::Text*>(item.graphic);
                text && item.drawn && item.alpha > 0.0f && text->rendererAlpha() > 0.0f &&
                !text->text().empty())
                out.push_back(text->text());
    return out;
}

bool UiTestKit::IsTextOnScreen(std::string_view text) const {
    for (const auto& t : TextsOnScreen())
        if (t.find(text) != std::string::npos)
            return true;
    return false;
}

std::string UiTestKit::TextOf(std::string_view pathOrName) const {
    GameObject* element = Resolve(pathOrName);
    if (!element)
        return {};
    if (auto* text = element->GetComponentInChildren<engine::Text>())
        return text->text();
    return {};
}

bool UiTestKit::Screenshot(const std::filesystem::path& path) const {
    engine::SoftwareRenderDevice device;
    engine::FrameRenderer::Render(world_, device);
    return device.SaveScreenshot(path);
}

}  // namespace testing_support
