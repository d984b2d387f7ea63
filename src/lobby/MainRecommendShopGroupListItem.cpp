// A group of recommended packages.
#include "lobby/MainRecommendShopGroupListItem.h"

#include <algorithm>
#include <memory>

#include "engine/TweenShortcuts.h"

namespace {

// Shows a group of packages in one of two forms, chosen by its row count: a lone package drawn
// directly, or a hero or bank button that widens a frame into a strip of rows. SetData puts the
// view back to the closed look, after which Open and Close flip isOpen in turn and ignore a call
// that would not change it. The two share one tween, killed before each new use so that a single
// animation drives the frame's size.
void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.get())
        live->SetActive(shown);
}

}  // namespace

// With the default sizes two rows give 220 + 2 * 200 = 620, while four would give 1020 and are
// capped at 900.
float MainRecommendShopGroupListItem::OpenWidth(int n) const {
    return std::min(frameExtendMax, frameSizeDefault.x + frameExtendPerItem * static_cast<float>(n));
}

// At the default 0.1 seconds a row, three rows take 0.3 seconds, and from four rows on the time
// stays at 0.4.
float MainRecommendShopGroupListItem::AnimationSeconds(int n) const {
    return std::min(frameExtendDurationPerItem * static_cast<float>(n), frameExtendDurationPerItemMax);
}

void MainRecommendShopGroupListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    isOpen = false;
    // A tween left running from the previous record would go on resizing the frame after the reset
    // to frameSizeDefault below.
    tweener.Kill();
    const int n = RowCount();
    Show(heroCloseObj, false);
    Show(bankCloseObj, false);
    if (n == 1) {
        Show(heroObj, false);
        Show(bankObj, false);
        if (MainRecommendShopListItem* single = item.get()) {
            single->gameObject()->SetActive(true);
            // The single view takes a shared record of its own, so the row is copied out of the
            // group.
            single->SetData(std::make_shared<ShopInfo>(data->rows.front()));
        }
    } else if (n >= 2) {
        if (MainRecommendShopListItem* single = item.get())
            single->gameObject()->SetActive(false);
        const ShopSubCategory sub = data->rows.front().category_sub;
        // A group of any other sub-category opens like a hero group.
        const bool bank = sub == ShopSubCategory::Series;
        Show(heroObj, !bank);
        Show(bankObj, bank);
    }
    if (MainRecommendShopList* list = recommendList.get())
        list->gameObject()->SetActive(false);
    if (engine::RectTransform* frame = frameRT ? frameRT->rectTransform() : nullptr)
        frame->SetSizeDelta(frameSizeDefault);
}

void MainRecommendShopGroupListItem::Open(const Button& openButton, const Button& closeButton) {
    if (isOpen || !data)
        return;
    isOpen = true;
    const int n = RowCount();
    Show(openButton, false);
    Show(closeButton, true);
    if (MainRecommendShopList* list = recommendList.get()) {
        list->gameObject()->SetActive(true);
        list->UpdateList(data->rows);
    }
    tweener.Kill();
    if (engine::RectTransform* frame = frameRT ? frameRT->rectTransform() : nullptr)
        tweener =
            engine::TweenShortcuts::SizeDelta(frame, {OpenWidth(n), frameSizeDefault.y}, AnimationSeconds(n));
}

void MainRecommendShopGroupListItem::Close(const Button& openButton, const Button& closeButton) {
    if (!isOpen)
        return;
    isOpen = false;
    Show(openButton, true);
    Show(closeButton, false);
    if (MainRecommendShopList* list = recommendList.get())
        list->gameObject()->SetActive(false);
    tweener.Kill();
    // RowCount gives closing the same duration as opening, and it yields 0 when there is no
    // record.
    if (engine::RectTransform* frame = frameRT ? frameRT->rectTransform() : nullptr)
        tweener = engine::TweenShortcuts::SizeDelta(frame, frameSizeDefault, AnimationSeconds(RowCount()));
}
