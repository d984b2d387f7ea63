// The message box.
#include "core/PopupMessage.h"

#include "engine/Log.h"

void PopupMessage::SetData(const std::string& title, const std::string& msg, bool showButton,
                           MessageCallback callback) {
    messageCallback = std::move(callback);
    isYes = false;
    titleText = title;
    messageText = msg;
    choiceButtons = showButton;
    shown = true;
}

void PopupMessage::ClickYes() {
    isYes = true;
    Close();
}

void PopupMessage::ClickNo() {
    isYes = false;
    Close();
}

void PopupMessage::Close() {
    shown = false;
    if (!messageCallback)
        return;
    engine::Log::Info("Message.Close");
    // The callback may show a new message; that one keeps its own callback.
    MessageCallback callback = std::move(messageCallback);
    messageCallback = nullptr;
    callback(isYes);
}
