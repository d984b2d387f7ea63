// The snapping horizontal pager.
#include "engine/ui/SnapPager.h"

#include <algorithm>
#include <cmath>

#include "engine/TweenShortcuts.h"

namespace engine {

// Keeps a current page and places the scroll view on it. Page changes meet in Settle, whether they
// come from a call, a smaller page count or a released drag that LateUpdate notices.
void SnapPager::SetPageCount(int count) {
    pageCount_ = std::max(count, 1);
    if (currentPage_ >= pageCount_)
        Settle(pageCount_ - 1, false);
}

int SnapPager::NearestPage(float normalized, int pageCount) {
    if (pageCount <= 1)
        return 0;
    const float clamped = std::clamp(normalized, 0.0f, 1.0f);
    // With 4 pages, 0.4 gives 1.2 and page 1, while 0.5 gives 1.5 and rounds up to page 2.
    return static_cast<int>(std::lround(clamped * static_cast<float>(pageCount - 1)));
}

void SnapPager::GoToPage(int page, bool animate) {
    Settle(std::clamp(page, 0, pageCount_ - 1), animate);
}

void SnapPager::Settle(int page, bool animate) {
    ScrollRect* view = scroll.get();
    const bool changed = page != currentPage_;
    currentPage_ = page;
    if (view) {
        // Leftover velocity and an older slide are both stopped first, or they would move the view
        // against the new target.
        view->StopMovement();
        const float target =
            pageCount_ <= 1 ? 0.0f : static_cast<float>(page) / static_cast<float>(pageCount_ - 1);
        slide_.Kill();
        if (animate && snapDuration > 0.0f) {
            const float from = view->horizontalNormalizedPosition();
            // The slide can outlast the view, so each step asks the reference whether it is still
            // there.
            ObjectRef<ScrollRect> ref = view;
            slide_ = TweenShortcuts::Value(this, from, target, snapDuration, [ref](float value) {
                if (ScrollRect* live = ref.get())
                    live->SetHorizontalNormalizedPosition(value);
            });
        } else {
            view->SetHorizontalNormalizedPosition(target);
        }
    }
    // Raised as the slide starts, not when it arrives, and also when there is no view.
    if (changed)
        onPageChanged_.Invoke(page);
}

void SnapPager::LateUpdate() {
    ScrollRect* view = scroll.get();
    if (!view)
        return;
    const bool dragging = view->isDragging();
    // A release is a frame without dragging right after one with it.
    if (wasDragging_ && !dragging)
        Settle(NearestPage(view->horizontalNormalizedPosition(), pageCount_), true);
    wasDragging_ = dragging;
}

void SnapPager::OnDestroy() {
    slide_.Kill();
}

}  // namespace engine
