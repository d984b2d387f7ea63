// The message box: a text with a confirm button or yes and no, an optional list of items, answered
// through one callback. One fixed instance in the popup canvas, never pooled, never in the open list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Popup.h"
#include "data/player/CostItem.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class PopupMessage : public Popup {
public:
    // The answer: true for yes, false for no or confirm.
    using MessageCallback = std::function<void(bool isYes)>;

    MessageCallback messageCallback;
    engine::ObjectRef<engine::Text> titleText;
    engine::ObjectRef<engine::Text> messageText;
    engine::ObjectRef<engine::GameObject> noChoiceButtons;
    engine::ObjectRef<engine::GameObject> choiceButtons;
    // The optional item list; shows one line per item.
    engine::ObjectRef<engine::Text> costList;
    engine::ObjectRef<engine::Text> confirmText;
    engine::ObjectRef<engine::Text> noText;
    engine::ObjectRef<engine::Text> yesText;
    bool isYes = false;

    // Fills the box; showButton asks yes or no, otherwise one confirm button. A new message replaces the
    // one shown, and its callback replaces the old one, which then never runs.
    void SetData(const std::string& title, const std::string& msg, bool showButton, MessageCallback callback,
                 const std::vector<CostItem::Data>* costDatas = nullptr);
    void SetData(const std::string& msg, bool showButton, MessageCallback callback);
    void SetButtonText(const std::string& confirm, const std::string& no, const std::string& yes);
    void ClickYes();
    void ClickNo();
    // Hides the box and answers the callback once with the current choice (no, unless yes was clicked).
    void Close() override;

    bool isShown() const;
    std::string title() const;
    std::string message() const;
    bool asksYesNo() const;
    // The items of the list as shown, or empty when the list is hidden.
    std::vector<CostItem::Data> costs;
};
