// The message box: a text with a confirm button or yes and no, answered through one callback.
#pragma once

#include <functional>
#include <string>

class PopupMessage {
public:
    // The answer: true for yes, false for no or confirm.
    using MessageCallback = std::function<void(bool isYes)>;

    // Shows the box with the texts; showButton asks yes or no, otherwise one confirm button. A new
    // message replaces the one shown, and its callback replaces the old one, which then never runs.
    void SetData(const std::string& title, const std::string& msg, bool showButton, MessageCallback callback);
    void ClickYes();
    void ClickNo();
    // Hides the box and answers the callback with the current choice (no, unless yes was clicked).
    void Close();

    bool isShown() const { return shown; }
    const std::string& title() const { return titleText; }
    const std::string& message() const { return messageText; }
    bool asksYesNo() const { return choiceButtons; }

private:
    bool shown = false;
    bool isYes = false;
    bool choiceButtons = false;
    std::string titleText;
    std::string messageText;
    MessageCallback messageCallback;
};
