// Drives screens in tests the way a player would: find elements by path or name, click, drag, type,
// read the texts on screen, step frames, and capture a screenshot.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class UiTestKit {
public:
    explicit UiTestKit(engine::World& world) : world_(world) {}

    // A root object's descendant by path ("Canvas/Panel/Ok"); the first part names a root object.
    engine::GameObject* Find(std::string_view path) const;
    // The first active object of that name anywhere in the loaded scenes (depth first, roots in order).
    engine::GameObject* FindByName(std::string_view name) const;
    // The first active descendant of that name under root (depth first), as a path Find resolves; "" when
    // there is none. Names a screen's element where another screen may use the same name.
    static std::string PathIn(const engine::GameObject& root, std::string_view name);
    // The first active object of that name at or below `within` (depth first).
    static engine::GameObject* FindUnder(engine::GameObject& within, std::string_view name);
    // Centre of the element on the screen (after laying out the canvases).
    engine::Vector2 CenterOf(const engine::GameObject& element) const;

    // Press and release on the element's centre, then one frame; false when it is not found.
    bool Click(std::string_view pathOrName);
    void ClickAt(engine::Vector2 screen);
    // Clicks the first active element of that name at or below `within`; false when there is none.
    bool ClickUnder(engine::GameObject& within, std::string_view name);
    // Press on one element, move in steps to the other, release; a frame per step.
    bool Drag(std::string_view fromPathOrName, std::string_view toPathOrName, int steps = 5);
    void DragBetween(engine::Vector2 from, engine::Vector2 to, int steps = 5);
    // Clicks the input field, types the text and presses Return.
    bool Type(std::string_view pathOrName, std::string_view text);
    // The same after deleting what the field holds, as a player clears it with backspace first.
    bool Retype(std::string_view pathOrName, std::string_view text);
    void Scroll(engine::Vector2 screen, engine::Vector2 delta);
    // Turns the wheel over the scroll view until the element lies wholly inside it (or the view can move
    // no further); false when either is not found or it stays outside.
    bool ScrollIntoView(std::string_view pathOrName, std::string_view scrollView);
    void Frames(int n = 1) { world_.RunFrames(n); }
    engine::World& world() const { return world_; }

    // The texts of every active Text on the screen, in drawing order.
    std::vector<std::string> TextsOnScreen() const;
    bool IsTextOnScreen(std::string_view text) const;
    // The text of the element's own Text (or of its first Text child).
    std::string TextOf(std::string_view pathOrName) const;
    // Draws the frame headless and writes it; false when writing fails.
    bool Screenshot(const std::filesystem::path& path) const;

private:
    engine::GameObject* Resolve(std::string_view pathOrName) const;

    engine::World& world_;
};

}  // namespace testing_support
