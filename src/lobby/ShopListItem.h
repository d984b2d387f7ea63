// One product row of the shop page: name, picture, contents, price, buy limit, label and countdown; its
// buy button asks, pays and credits. A locked daily slot shows the account level that opens it.
#pragma once

#include <string>

#include "core/ButtonUtil.h"
#include "core/CostItemView.h"
#include "core/CostList.h"
#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/ShopData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using ShopList = CustomList<ShopListData>;

class ShopListItem : public ListItem<ShopListData> {
public:
    engine::ObjectRef<engine::Text> nameText, nameText2, rewardAmountText, limitText, saleText, timeText,
        unlockText;
    engine::ObjectRef<engine::Image> iconImage, frameImage;
    engine::ObjectRef<CostList> rewardList, dailyList;
    engine::ObjectRef<CostItemView> purchaseCostItem;
    engine::ObjectRef<engine::GameObject> saleObj, timeObj, goldObj, gemObj, iconEffectObj;
    engine::ObjectRef<ButtonUtil> purchaseButton;

    void SetData(Record record) override;
    void Purchase();
    void DoPurchase();
    void ShowPopup();
    // The row's buy limit is reached.
    bool IsLimitReached() const;

protected:
    void OnDisable() override;

private:
    void SetLocked(int level);
    void SetGray(bool gray);
    void StartCountdown();
    engine::Routine Countdown(int seconds, bool adsFree);
    void StopCountdown();

    engine::RoutineHandle countdown_;
};
