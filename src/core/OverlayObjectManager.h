// Keeps at most one floating menu shown and closes it when the next touch that begins after it was shown
// is lifted, wherever that touch was (except while the tutorial steps through the account settings).
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"

class OverlayObject;

class OverlayObjectManager : public engine::Singleton<OverlayObjectManager> {
public:
    // Every floating menu it manages (only these are hidden).
    std::vector<engine::ObjectRef<OverlayObject>> overlayObjs;
    // A touch began while a menu was shown.
    bool isTouch = false;

    // Shows obj and hides every other listed menu.
    void Show(OverlayObject* obj);
    // Keeps the menus open through the touch in progress (a menu that opens a further menu calls it).
    void IsExtendMenu() { isTouch = false; }
    void HideAll();
    bool IsAnyShown() const;

protected:
    void Update() override;

private:
    static bool FirstTouchBegan();
    static bool TutorialKeepsMenus();
};
