// Touch, pointer and key input of the current frame, fed by the platform (and by tests) through one path.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <set>
#include <vector>

namespace engine {

// Keys the game reads; Escape is the device's back key, Menu its menu key.
enum class KeyCode {
    None = 0,
    Escape,
    Menu,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    BackQuote,
    F1,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen (the mouse is finger 0). Positions are in screen pixels, origin lower left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One injected event, as the platform reports it.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
    Kind kind = Kind::PointerDown;
    int pointerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::uint32_t character = 0;  // Unicode code point of a Text event
};

// Events injected between frames become the next frame's state when it begins (all of them, in order, so
// a press and release within one frame both count).
class Input {
public:
    // --- reading (static: the current world's input) ---
    static int touchCount();
    // The touch at index (0 <= index < touchCount()).
    static Touch GetTouch(int index);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (code points), for input fields.
    static const std::vector<std::uint32_t>& inputString();
    // Every pointer event of this frame in order, for the UI event system.
    static const std::vector<InputEvent>& pointerEvents();

    // --- feeding (the one path for the platform and tests) ---
    static void Inject(const InputEvent& event);
    static void PointerDown(Vector2 position, int pointerId = 0);
    static void PointerMove(Vector2 position, int pointerId = 0);
    static void PointerUp(Vector2 position, int pointerId = 0);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // A key pressed and released within the next frame.
    static void PressKey(KeyCode key);

    void Queue(const InputEvent& event) { queued_.push_back(event); }
    // Turns the queued events into this frame's state (the world calls it at the start of each frame).
    void BeginFrame();

private:
    const Touch* FindTouch(int id) const;
    Touch* FindTouch(int id);
    void Apply(const InputEvent& event);

    std::vector<InputEvent> queued_;
    std::vector<Touch> touches_;
    std::vector<InputEvent> pointerEvents_;
    std::set<KeyCode> held_;
    std::set<KeyCode> down_;
    std::set<KeyCode> up_;
    std::set<int> pressedPointers_;
    std::set<int> releasedPointers_;
    std::vector<std::uint32_t> text_;
    Vector2 mousePosition_;
};

}  // namespace engine
