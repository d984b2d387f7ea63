// The smelt between rounds: three items of a tier to choose one from. The chosen equipment may rise a
// tier by the world tree's and the spirit's smelt bonus; the item is shown in the reward popup and paid
// out to the battle. It can be minimised to the battle screen's marker and restored.
#pragma once

#include <optional>
#include <vector>

#include "battle/flow/BattleOfferPopup.h"
#include "data/player/CostItem.h"
#include "engine/Object.h"

class ButtonUtil;
class CostList;
namespace engine {
class Text;
}

class PopupSmelt : public BattleOfferPopup {
public:
    static constexpr const char* kClassName = "PopupSmelt";
    static constexpr int itemCount = 3;
    static constexpr int ShowCount = 3;

    engine::ObjectRef<engine::Text> tierText;
    engine::ObjectRef<CostList> itemList;
    engine::ObjectRef<engine::GameObject> refreshButton;
    engine::ObjectRef<engine::Text> refreshCountText;
    engine::ObjectRef<ButtonUtil> smeltButton;
    int refreshCount = 0;
    int currentCount = 0;
    int currentTier = 0;
    std::optional<CostItem::Data> currentRewardData;
    // The items shown.
    std::vector<CostItem::Data> rewards;

    // A tier of 0 shows tier 1.
    void SetTier(int tier, int refreshCount);
    // Three new items of the current tier, none chosen.
    void Refresh();
    // A tap on an item chooses it.
    void SelectReward(const CostItem::Data& reward);
    void ClickRefresh();
    // The chosen item (nothing without one): its tier roll, the reward popup, the payout, the close.
    void ClickSmelt();
    void Minimize();
    // Draws the current items again.
    void ReturnMinimize() override;

    // Up to three distinct items of the tier's rows.
    static std::vector<CostItem::Data> DrawRewards(int tier);
    // The reward raised to the next tier of its equipment kind when the smelt bonus rolls and that row
    // exists; any other reward as it is.
    static CostItem::Data RollTierUp(const CostItem::Data& reward);

    static void RegisterTemplate();

protected:
    MissionType GuideMission() const override { return MissionType::Smelt_Use; }

private:
    void ShowList();
};
