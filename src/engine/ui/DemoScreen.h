// The engine's demo screen, shown until the game has a screen of its own: buttons, a scrolling list,
// a text field, a toggle and a slider over a small tile map with a skeleton and a particle effect.
#pragma once

namespace engine {

class GameObject;
class World;

class DemoScreen {
public:
    // Builds the screen in the active scene; answers its canvas object.
    static GameObject* Build();
    // From the first frame on: builds the demo when the world shows nothing (no canvas, no camera).
    static void ShowWhenNothingElse(World& world);
};

}  // namespace engine
