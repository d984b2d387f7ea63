// The message box.
#include "core/PopupMessage.h"

#include "engine/Log.h"

// Fills one reusable box and keeps the callback until Close takes it out and calls it with the
// current choice. The buttons merely set that choice and then go through Close, as the back key
// does, so there is a single path to the answer.
void PopupMessage::SetData(const std::string& title, const std::string& msg, bool showButton,
                           MessageCallback callback, const std::vector<CostItem::Data>* costDatas) {
    Popup::UpdatePopup();
    messageCallback = std::move(callback);
    // Reset for each message, so closing without a click on yes answers no, whatever the last
    // message got.
    isYes = false;
    if (titleText) {
        titleText->gameObject()->SetActive(!title.empty());
        titleText->SetText(title);
    }
    if (messageText)
        messageText->SetText(msg);
    if (noChoiceButtons)
        noChoiceButtons->SetActive(!showButton);
    if (choiceButtons)
        choiceButtons->SetActive(showButton);
    // Copied, so the caller's vector need not outlive the call. A null pointer hides the list,
    // while an empty vector shows it without lines.
    costs = costDatas ? *costDatas : std::vector<CostItem::Data>();
    if (costList) {
        costList->gameObject()->SetActive(costDatas != nullptr);
        std::string lines;
        for (const auto& cost : costs) {
            if (!lines.empty())
                lines += "\n";
            lines += cost.GetName() + " x" + std::to_string(cost.amount);
        }
        costList->SetText(lines);
    }
}

void PopupMessage::SetData(const std::string& msg, bool showButton, MessageCallback callback) {
    SetData(std::string(), msg, showButton, std::move(callback));
}

void PopupMessage::SetButtonText(const std::string& confirm, const std::string& no, const std::string& yes) {
    if (confirmText)
        confirmText->SetText(confirm);
    if (noText)
        noText->SetText(no);
    if (yesText)
        yesText->SetText(yes);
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
    // Hidden before the callback runs; hiding afterwards would also hide a new message shown from
    // inside it.
    gameObject()->SetActive(false);
    if (!messageCallback)
        return;
    engine::Log::Info("Message.Close");
    // Taken before the call: the answer runs once, and a callback that shows a new message keeps that
    // message's callback.
    MessageCallback callback = std::move(messageCallback);
    messageCallback = nullptr;
    callback(isYes);
}

bool PopupMessage::isShown() const {
    return gameObject()->activeSelf();
}

std::string PopupMessage::title() const {
    return titleText ? titleText->text() : std::string();
}

std::string PopupMessage::message() const {
    return messageText ? messageText->text() : std::string();
}

bool PopupMessage::asksYesNo() const {
    return choiceButtons && choiceButtons->activeSelf();
}
