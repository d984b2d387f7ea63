// Drives the live screen the way a player does: finds elements by path or name, clicks, drags and types
// through the engine's one input path, reads the texts on screen, steps frames and draws a screenshot.
// The UI test kit and the scripted player both act through it.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UiDriver {
public:
    explicit UiDriver(World& world) : world_(world) {}

    // A root object's descendant by path ("Canvas/Panel/Ok"); the first part names a root object.
    GameObject* Find(std::string_view path) const;
    // The first active object of that name anywhere in the loaded scenes (depth first, roots in order).
    GameObject* FindByName(std::string_view name) const;
    // A path when the text has a slash, else a name.
    GameObject* Resolve(std::string_view pathOrName) const;
    // Centre of the element on the screen: a UI element's rectangle after laying out the canvases, any
    // other object's position seen through the main camera.
    Vector2 CenterOf(const GameObject& element) const;
    // The topmost raycast target under the screen point; null when there is none.
    GameObject* TopmostAt(Vector2 screen) const;

    // Press and release on the element's centre, then one frame; false when it is not found.
    bool Click(std::string_view pathOrName);
    void ClickAt(Vector2 screen);
    // Press on one element, move in steps to the other, release; a frame per step. False when either
    // is not found.
    bool Drag(std::string_view fromPathOrName, std::string_view toPathOrName, int steps = 5);
    void DragBetween(Vector2 from, Vector2 to, int steps = 5);
    // Clicks the input field, types the text and presses Return; false when it is not found.
    bool Type(std::string_view pathOrName, std::string_view text);
    void Scroll(Vector2 screen, Vector2 delta);
    void Frames(int n = 1) { world_.RunFrames(n); }
    World& world() const { return world_; }

    // The texts of every active Text drawn on the screen, in drawing order; with `within`, only those
    // of that object and its descendants.
    std::vector<std::string> TextsOnScreen(const GameObject* within = nullptr) const;
    bool IsTextOnScreen(std::string_view text) const;
    // The text of the element's own Text (or of its first Text child).
    std::string TextOf(std::string_view pathOrName) const;
    // Draws the frame headless and writes it as a PNG; false when writing fails.
    bool Screenshot(const std::filesystem::path& path) const;

private:
    World& world_;
};

}  // namespace engine
