// The deal between rounds.
#include "battle/flow/PopupDeal.h"

#include "base/ExtensionMethods.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopupLayout.h"
#include "battle/flow/OfferDraw.h"
#include "battle/units/BattleItem.h"
#include "core/AnalyticsManager.h"
#include "core/TextManager.h"
#include "data/tables/Deal.h"
#include "data/tables/DescriptionFormat.h"
#include "engine/ui/Text.h"

namespace {

// Draws one deal of a tier, shows its item and its handicap, and applies both to the battle if the
// player accepts. SetTier must have returned true first: it fills reward, costBuff and costRound,
// which the texts, the answers and the log all read. Either answer is logged and then closes the
// popup.
constexpr engine::Vector2 kPanelSize{900.0f, 940.0f};

BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

// Empty when the buff table is not loaded or has no entry for the row; the callers treat that as a
// deal without a handicap.
std::optional<BuffInfo> CostBuffOf(const DealInfo& row) {
    const Buff* buffs = TableLookup::Chart<Buff>();
    return buffs ? buffs->Get(row.cost_buff_id, static_cast<float>(row.cost_buff_val)) : std::nullopt;
}

}  // namespace

std::vector<const DealInfo*> PopupDeal::Candidates(int tier, int lives) {
    return OfferDraw::Candidates<Deal>([tier, lives](const DealInfo& row) {
        if (row.deal_tier != tier)
            return false;
        // The handicap never takes the last life.
        const std::optional<BuffInfo> buff = CostBuffOf(row);
        // The comparison is strict: with 2 lives a cost of 1 passes, with 1 life it does not. Rows
        // with another kind of handicap, or none found, pass whatever the lives are.
        return !buff || buff->buff_type != BuffType::Life_Decrease_Val || row.cost_buff_val < lives;
    });
}

bool PopupDeal::SetTier(int tier) {
    const BattleManager* battle = Battle();
    // Without a battle the lives count as 0, which rules out each deal that costs a life or more.
    const auto drawn = OfferDraw::Draw(Candidates(tier, battle ? battle->currentLife() : 0), 1);
    // Returning here leaves the fields and texts of a former deal unchanged, so the caller has to
    // heed the result.
    if (drawn.empty())
        return false;
    const DealInfo& row = *drawn.front();
    reward = CostItem::Data(row);
    if (BattleItem* view = rewardItem.get())
        view->SetData(reward);
    costBuff = CostBuffOf(row);
    costRound = row.cost_buff_round;
    // A deal without a handicap writes empty texts, or those of the deal before would stay on
    // screen.
    if (engine::Text* name = conditionText1.get())
        name->SetText(costBuff ? TextManager::Get(costBuff->buff_name) : std::string());
    if (engine::Text* desc = conditionText2.get())
        desc->SetText(
            costBuff ? DescriptionFormat::Apply(TextManager::Get(costBuff->buff_desc), {costBuff->buff_val})
                     : std::string());
    // A round count of 0 or less shows no duration line, though costRound itself is still passed
    // on to the battle with the handicap.
    if (engine::Text* rounds = roundText.get())
        rounds->SetText(costRound <= 0
                            ? std::string()
                            : ExtensionMethods::FormatPlaces(TextManager::Get("Deal/RoundCondition"),
                                                             {std::to_string(costRound)}));
    return true;
}

// The index tells the answers apart: "0" for an accepted deal, "1" for a refused one. The reward
// is logged in both cases, so a refusal records what was turned down.
void PopupDeal::LogAnswer(const char* idx) const {
    const BattleManager* battle = Battle();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->Log("log_transaction", {{"idx", idx},
                                           {"type", battle ? battle->CurrentDungeonStageInfoIdx() : ""},
                                           {"reward_type", reward.GetLog()},
                                           {"reward_quan", std::to_string(reward.amount)}});
}

// Without a battle nothing is applied, yet the answer is still logged and the popup closes.
void PopupDeal::ClickYes() {
    if (BattleManager* battle = Battle()) {
        if (costBuff)
            battle->CostBuff(*costBuff, costRound);
        battle->RewardBattleItem(reward);
    }
    LogAnswer("0");
    Close();
}

void PopupDeal::ClickNo() {
    LogAnswer("1");
    Close();
}

void PopupDeal::RegisterTemplate() {
    BattlePopupLayout::Register<PopupDeal>(
        kPanelSize, "Deal/Title", [](PopupDeal* popup, engine::GameObject* panel) {
            popup->rewardItem =
                BattlePopupLayout::ItemView("RewardItem", panel, {0.0f, 180.0f}, {260.0f, 280.0f});
            BattlePopupLayout::KeyText("ConditionLabel", panel, {0.0f, -10.0f}, {800.0f, 60.0f}, 32,
                                       "Deal/Condition", {0.8f, 0.8f, 0.85f, 1.0f});
            // The condition's name, its description and its duration are separate texts, so
            // SetTier can blank each one without moving the others.
            popup->conditionText1 = BattlePopupLayout::Text("ConditionText1", panel, {0.0f, -70.0f},
                                                            {800.0f, 60.0f}, 40, {1.0f, 0.55f, 0.5f, 1.0f});
            popup->conditionText2 =
                BattlePopupLayout::Text("ConditionText2", panel, {0.0f, -150.0f}, {800.0f, 100.0f}, 32);
            popup->roundText = BattlePopupLayout::Text("RoundText", panel, {0.0f, -230.0f}, {800.0f, 50.0f},
                                                       32, BattlePopupLayout::kAccent);
            BattlePopupLayout::Button("NoButton", panel, {-200.0f, -360.0f}, {340.0f, 120.0f}, "Deal/Refuse",
                                      BattlePopupLayout::kMuted, [popup] { popup->ClickNo(); });
            BattlePopupLayout::Button("YesButton", panel, {200.0f, -360.0f}, {340.0f, 120.0f}, "Deal/Accept",
                                      BattlePopupLayout::kPositive, [popup] { popup->ClickYes(); });
        });
}
