// The UI test kit: the screen driver's actions, each missing element a test failure.
#include "support/ui/UiTestKit.h"

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace testing_support {

using engine::GameObject;

bool UiTestKit::Click(std::string_view pathOrName) {
    // The qualified name reaches the driver's version; a plain Click here would call this method
    // again without end.
    if (UiDriver::Click(pathOrName))
        return true;
    ADD_FAILURE() << "no element " << pathOrName << " to click";
    return false;
}

bool UiTestKit::Drag(std::string_view from, std::string_view to, int steps) {
    if (UiDriver::Drag(from, to, steps))
        return true;
    ADD_FAILURE() << "no element to drag between " << from << " and " << to;
    return false;
}

bool UiTestKit::Type(std::string_view pathOrName, std::string_view text) {
    if (UiDriver::Type(pathOrName, text))
        return true;
    ADD_FAILURE() << "no element " << pathOrName << " to type into";
    return false;
}

// Tests the object before its children, so `within` itself wins over a descendant of the same
// name.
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
    // Clicks the found object's centre rather than its name, so a namesake outside `within` is not
    // picked. True means the target was found, not that it reacted.
    ClickAt(CenterOf(*target));
    return true;
}

namespace {

// Unlike FindUnder, this leaves out the starting object and skips an inactive child's whole
// subtree.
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
    // The climb goes past `root` to the top of the hierarchy: for Ok in Panel in Screen, searched
    // from Panel, the path grows from "Ok" to "Panel/Ok" to "Screen/Panel/Ok".
    for (const GameObject* up = found->parent(); up; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

bool UiTestKit::Retype(std::string_view pathOrName, std::string_view text) {
    GameObject* element = Resolve(pathOrName);
    const engine::InputField* field = element ? element->GetComponent<engine::InputField>() : nullptr;
    // Counts decoded characters, not bytes, to send one backspace for each. Retyping "abc" as "xy"
    // types three backspaces, then "xy". A missing element counts as zero and is left for Type to
    // report.
    const std::size_t held = field ? engine::TextLayouter::Decode(field->text()).size() : 0;
    return Type(pathOrName, std::string(held, '\b') + std::string(text));
}

bool UiTestKit::ScrollIntoView(std::string_view pathOrName, std::string_view scrollView) {
    GameObject* target = Resolve(pathOrName);
    GameObject* view = Resolve(scrollView);
    if (!target || !view || !target->rectTransform() || !view->rectTransform())
        return false;
    constexpr int kMaxTurns = 100;
    constexpr float kTurn = 120.0f;
    for (int turn = 0; turn <= kMaxTurns; ++turn) {
        // Each scroll moves the content, so layout is brought up to date before the rectangles are
        // measured again.
        engine::Canvas::ForceUpdateCanvases();
        const engine::Rect shown = engine::Canvas::ScreenRectOf(*view->rectTransform());
        const engine::Rect element = engine::Canvas::ScreenRectOf(*target->rectTransform());
        // Only the vertical extent is compared, so an element taller than the view uses up the
        // turns and gives false.
        if (element.y >= shown.y && element.yMax() <= shown.yMax())
            return true;
        // The last pass only checks the result of the hundredth turn.
        if (turn == kMaxTurns)
            break;
        // Screen y grows upwards: an element below the view needs the content moved up.
        Scroll({shown.x + shown.width * 0.5f, shown.y + shown.height * 0.5f},
               {0.0f, element.y < shown.y ? -kTurn : kTurn});
    }
    return false;
}

}  // namespace testing_support
