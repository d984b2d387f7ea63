// The popup layer: the back key's close, the message box, toasts and the canvas fit.
#pragma once

#include <deque>
#include <string>

#include "core/PopupMessage.h"
#include "engine/Math.h"
#include "engine/Singleton.h"

class PopupManager : public engine::Singleton<PopupManager> {
public:
    static constexpr int simpleMessageMaxCount = 5;

    // Reference resolution of the popup canvas (scene value).
    engine::Vector2 referenceResolution{1080.0f, 1920.0f};

    // The back key's close: true when it was used up (the message box was shown and is closed now).
    bool ClosePopup();

    // Message box with one confirm button and no callback.
    void Message(const std::string& msg);
    // The same with an answer callback.
    void Message(const std::string& msg, PopupMessage::MessageCallback callback);
    // With a title; showButton asks yes or no.
    void Message(const std::string& title, const std::string& msg, bool showButton,
                 PopupMessage::MessageCallback callback);
    PopupMessage& messageBox() { return message; }

    // A toast: at most five at once, no immediate repeat of the newest text, the oldest recycled.
    void SimpleMessage(const std::string& text);
    const std::deque<std::string>& currentSimpleMessages() const { return simpleMessages; }

    // Fits the popup canvas: match height (1) when the screen is wider than the reference, else width (0).
    void UpdateCanvasScale();
    float matchWidthOrHeight() const { return match; }

private:
    PopupMessage message;
    std::deque<std::string> simpleMessages;
    float match = 0.0f;
};
