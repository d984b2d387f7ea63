// One sub-category group of the shop page: its title, its own row list, a countdown to the next daily or
// weekly renewal, and on the daily tab the re-roll of the daily offers (by video, then by an item).
#pragma once

#include <string>
#include <vector>

#include "core/ButtonUtil.h"
#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/ShopData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "lobby/ShopListItem.h"

using ShopGroupList = CustomList<ShopGroupListData>;

class ShopGroupListItem : public ListItem<ShopGroupListData> {
public:
    struct SubCategoryInfo {
        ShopSubCategory subCategory = ShopSubCategory::None;
        // The title frame's colour for this sub-category.
        engine::Color frameColor;
        engine::ObjectRef<ShopList> shopList;
    };

    // Which re-roll button the daily group offers after r re-rolls of the day.
    struct RefreshOffer {
        bool video = true;
        bool enabled = true;
        std::string text;
    };

    std::vector<SubCategoryInfo> subCategoryInfos;
    engine::ObjectRef<engine::Image> titleFrameImage;
    engine::ObjectRef<engine::Text> titleText1, titleText2, timeText, refreshText;
    engine::ObjectRef<engine::GameObject> timeObj, refreshObj, randomboxRateIcon;
    engine::ObjectRef<ButtonUtil> refreshButton, refreshButtonAd;
    // The group's height in its page's column: the title and a line per `columns` rows.
    engine::ObjectRef<engine::LayoutElement> layout;
    float titleHeight = 110.0f;
    float lineHeight = 460.0f;
    int columns = 3;

    // With A video re-rolls and L re-rolls in all per day.
    static RefreshOffer RefreshOfferOf(int refreshCount, int adLimit, int itemLimit);
    // Seconds to the group's next renewal (midnight, or Monday 00:00), 0 for groups that do not renew.
    static int RenewSeconds(ShopSubCategory subCategory, const engine::DateTime& now);

    void SetData(Record record) override;
    void ClickRefresh();
    void ClickRefreshAd();
    void ClickRandomboxRate();

protected:
    void OnDisable() override;

private:
    engine::Routine Countdown(int seconds);
    void StopCountdown();
    static void Rerolled();

    engine::RoutineHandle countdown_;
};
