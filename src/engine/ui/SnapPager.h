// A horizontal pager over a scroll view: the content holds equal pages side by side, a released drag
// settles on the nearest page, and next, previous and go-to-page move there with a short slide. Each
// change of page raises onPageChanged with the new page.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class SnapPager : public Component {
public:
    ObjectRef<ScrollRect> scroll;
    // Seconds of a slide to a page (0: at once).
    float snapDuration = 0.2f;

    // Pages the content is cut into; at least 1.
    int pageCount() const { return pageCount_; }
    void SetPageCount(int count);
    int currentPage() const { return currentPage_; }

    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(currentPage_ + 1); }
    void PreviousPage() { GoToPage(currentPage_ - 1); }

    // Page index nearest to a horizontal normalized position of the scroll view.
    static int NearestPage(float normalized, int pageCount);

    UIEvent<int>& onPageChanged() { return onPageChanged_; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Settle(int page, bool animate);

    UIEvent<int> onPageChanged_;
    Tween slide_;
    int pageCount_ = 1;
    int currentPage_ = 0;
    bool wasDragging_ = false;
};

}  // namespace engine
