// The popup layer.
#include "core/PopupManager.h"

#include "engine/Screen.h"

bool PopupManager::ClosePopup() {
    if (message.isShown()) {
        message.Close();
        return true;
    }
    return false;
}

void PopupManager::Message(const std::string& msg) {
    Message(std::string(), msg, false, nullptr);
}

void PopupManager::Message(const std::string& msg, PopupMessage::MessageCallback callback) {
    Message(std::string(), msg, false, std::move(callback));
}

void PopupManager::Message(const std::string& title, const std::string& msg, bool showButton,
                           PopupMessage::MessageCallback callback) {
    message.SetData(title, msg, showButton, std::move(callback));
}

void PopupManager::SimpleMessage(const std::string& text) {
    if (!simpleMessages.empty() && simpleMessages.back() == text)
        return;
    if (static_cast<int>(simpleMessages.size()) >= simpleMessageMaxCount)
        simpleMessages.pop_front();
    simpleMessages.push_back(text);
}

void PopupManager::UpdateCanvasScale() {
    const float referenceRatio = referenceResolution.x / referenceResolution.y;
    const float screenRatio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    match = referenceRatio < screenRatio ? 1.0f : 0.0f;
}
