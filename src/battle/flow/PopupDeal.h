// The deal between rounds: one item for a handicap over the next rounds, or a refusal. The handicap that
// takes lives is only offered while the player keeps one after it.
#pragma once

#include <optional>
#include <vector>

#include "battle/flow/BattleOfferPopup.h"
#include "data/player/CostItem.h"
#include "data/tables/Buff.h"
#include "engine/Object.h"

class BattleItem;
struct DealInfo;
namespace engine {
class Text;
}

class PopupDeal : public BattleOfferPopup {
public:
    static constexpr const char* kClassName = "PopupDeal";

    engine::ObjectRef<engine::Text> conditionText1;
    engine::ObjectRef<engine::Text> conditionText2;
    engine::ObjectRef<engine::Text> roundText;
    engine::ObjectRef<BattleItem> rewardItem;
    std::optional<BuffInfo> costBuff;
    int costRound = 0;
    CostItem::Data reward;

    // Draws one deal of the tier; false (nothing shown) when the tier has none the player may take.
    bool SetTier(int tier);
    // Takes the handicap, then the item.
    void ClickYes();
    void ClickNo();

    // The tier's deals the player may take with that many lives.
    static std::vector<const DealInfo*> Candidates(int tier, int lives);

    static void RegisterTemplate();

protected:
    MissionType GuideMission() const override { return MissionType::Deal_Use; }

private:
    void LogAnswer(const char* idx) const;
};
