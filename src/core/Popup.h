// Base of every popup window: one-time set-up, tabs, the slide-in on open, the refresh of its lock
// buttons and fonts, and the close that hands it back to the popup layer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Locale.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class Popup : public engine::Component {
public:
    // The slide: from showInitPos up to stepInitPos, then back to rest at (0, 0).
    engine::ObjectRef<engine::GameObject> showObj;
    engine::Vector2 showInitPos{0.0f, -100.0f};
    float showDuration = 0.3f;
    engine::Ease showEase = engine::Ease::OutQuad;
    engine::Vector2 stepInitPos{0.0f, 100.0f};
    float stepDuration = 0.125f;
    engine::Ease stepEase = engine::Ease::InQuad;

    bool init = false;
    bool openTween = false;
    int currentTab = 0;
    // One content object per tab; only the one of currentTab is shown.
    std::vector<engine::ObjectRef<engine::GameObject>> tabObjs;
    // Lock checks of the lockable buttons inside the popup (lock state, then red dot).
    std::vector<std::function<void()>> contentsLocks;
    std::vector<engine::ObjectRef<engine::Text>> fontUpdateTexts;
    Locale lastUpdateLocale = Locale::EN;

    // The class name the popup layer opened it by ("PopupTerms").
    const std::string& popupClassName() const { return className; }
    void SetPopupClassName(std::string name) { className = std::move(name); }

    virtual void Init();
    virtual void GoTab(int tabNum);
    virtual void Open();
    virtual void OpenComplete();
    virtual void UpdatePopup();
    virtual void Close();
    virtual void CloseComplete();
    virtual int PopupCount() { return 1; }
    virtual void ReturnMinimize() {}

protected:
    // Shows tabObjs[index] alone, then refreshes.
    void ChangeTab(int index);

private:
    std::string className;
};
