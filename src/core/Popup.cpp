// Base of every popup window.
#include "core/Popup.h"

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/TweenShortcuts.h"

// Carries a popup from set-up through its two-step slide to its close, which goes through the
// manager. Subclasses override the virtual steps, and tab changes end in UpdatePopup, which reruns
// the lock checks and fonts.
void Popup::Init() {
    init = true;
}

void Popup::GoTab(int tabNum) {
    Init();
    if (!tabObjs.empty())
        ChangeTab(tabNum);
}

// An index outside the list hides every tab but is still kept in currentTab.
void Popup::ChangeTab(int index) {
    currentTab = index;
    for (std::size_t i = 0; i < tabObjs.size(); ++i) {
        if (engine::GameObject* tabObject = tabObjs[i].get())
            tabObject->SetActive(static_cast<int>(i) == index);
    }
    UpdatePopup();
}

void Popup::Open() {
    if (!init)
        Init();
    engine::GameObject* panel = showObj.get();
    if (!panel || !panel->rectTransform())
        return;
    openTween = true;
    engine::RectTransform* rect = panel->rectTransform();
    rect->SetAnchoredPosition(showInitPos);
    // Ends a slide left from an earlier Open, which would otherwise fight the new one.
    engine::TweenShortcuts::Kill(rect);
    engine::TweenShortcuts::AnchorPos(rect, stepInitPos, showDuration)
        .SetEase(showEase)
        .SetIgnoreTimeScale()
        .OnComplete([this, rect] {
            // The second step starts only when the first ends, so openTween stays true for 0.3 +
            // 0.125 = 0.425 seconds by default.
            engine::TweenShortcuts::AnchorPos(rect, engine::Vector2(), stepDuration)
                .SetEase(stepEase)
                .SetIgnoreTimeScale()
                .OnComplete([this] { OpenComplete(); });
        });
}

void Popup::OpenComplete() {
    openTween = false;
}

void Popup::UpdatePopup() {
    for (const auto& checkLock : contentsLocks) {
        if (checkLock)
            checkLock();
    }
    TextManager::FollowFont(fontUpdateTexts, lastUpdateLocale);
}

void Popup::Close() {
    CloseComplete();
}

void Popup::CloseComplete() {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->CloseComplete(this);
}
