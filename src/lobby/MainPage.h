// One page of the lobby's bottom menu: made live the first time the lobby switches to it, refreshed at
// every switch to it and after changes of what it shows. The base keeps the fonts of its texts in the
// current language and tells whether a swipe may start at the pointer.
#pragma once

#include <vector>

#include "base/Locale.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"

class MainPage : public engine::Component {
public:
    bool isInit = false;
    // Areas in which a swipe may not begin (a carousel that scrolls sideways itself).
    // (the objects whose rectangles they are)
    std::vector<engine::ObjectRef<engine::GameObject>> noneSwipeRTs;
    std::vector<engine::ObjectRef<engine::Text>> fontUpdateTexts;
    Locale lastUpdateLocale = Locale::EN;

    virtual void Init() { isInit = true; }
    // Keeps the fonts in the current language; pages call it first, then redraw their content.
    virtual void Refresh();
    // False while the pointer lies inside one of the no-swipe areas (edges included).
    virtual bool IsAvailableSwipe();
    engine::RectTransform* GetRT();

protected:
    // The first time the page is live.
    void Awake() override;

private:
    engine::RectTransform* rt_ = nullptr;
};
