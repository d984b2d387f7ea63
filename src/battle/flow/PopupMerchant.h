// The merchant between rounds: three slots of goods for battle silver, one of them possibly free for a
// rewarded video, a refresh for silver when opened from the battle screen's button, and the description
// of the tapped slot. A round's merchant rolls its own stock each time; the screen's merchant keeps the
// battle's stock (on the battle controller) from its first opening until it is refreshed.
#pragma once

#include <memory>
#include <vector>

#include "battle/flow/BattleOfferPopup.h"
#include "battle/flow/MerchantList.h"
#include "engine/Object.h"

class CostItemView;
class ButtonUtil;
namespace engine {
class Text;
}

class PopupMerchant : public BattleOfferPopup {
public:
    static constexpr const char* kClassName = "PopupMerchant";
    static constexpr int rewardCount = 3;

    engine::ObjectRef<CostItemView> costItem;
    engine::ObjectRef<MerchantList> merchantList;
    engine::ObjectRef<engine::GameObject> refreshButtonObj;
    engine::ObjectRef<ButtonUtil> refreshCostItem;
    engine::ObjectRef<engine::Text> descText;
    int currentTier = 0;
    // Opened from the battle screen's button: the stock is the battle's.
    bool showRefresh = false;
    // The slots shown.
    std::vector<std::shared_ptr<MerchantListData>> slots;

    void SetTier(int tier, bool showRefresh, bool init);
    // New slots for the current tier.
    void Refresh();
    void ClickRefresh();
    void Minimize();
    // Draws the current slots again.
    void ReturnMinimize() override;
    void Open() override;

    // Up to three slots of the tier's rows: the video slot by its roll, else the row's price less the
    // spirit's discount.
    static std::vector<MerchantListData> RollSlots(int tier);
    // "merchant_reset_silver", truncated.
    static int RefreshCost();

    static void RegisterTemplate();

protected:
    MissionType GuideMission() const override { return MissionType::Merchant_Use; }

private:
    void ShowDesc(const MerchantList::Record& slot);
};
