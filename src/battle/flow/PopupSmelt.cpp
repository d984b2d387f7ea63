// The smelt between rounds.
#include "battle/flow/PopupSmelt.h"

#include "base/ExtensionMethods.h"
#include "base/Rand.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopupLayout.h"
#include "battle/flow/OfferDraw.h"
#include "battle/flow/UIManager.h"
#include "core/AnalyticsManager.h"
#include "core/ButtonUtil.h"
#include "core/CostList.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/tables/Equip.h"
#include "data/tables/Smelt.h"
#include "engine/ui/Text.h"

namespace {

// Runs one round of choosing an item: SetTier sets the tier and the refresh allowance, then
// Refresh draws items and ShowList puts them on screen. A tap stores a copy of the item in
// currentRewardData, which also decides whether the smelt button works. ClickSmelt takes that
// choice, may raise its tier, shows and pays the result, and closes. The drawn items and the
// choice live in the popup, not in the list widget, so a minimised popup can be drawn again as it
// was.
constexpr engine::Vector2 kPanelSize{900.0f, 960.0f};

BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

}  // namespace

// The filter keeps the rows whose smelt_tier equals the tier, and at most itemCount of them are
// turned into items. A tier with fewer rows gives a shorter list, so callers go by the size of the
// result.
std::vector<CostItem::Data> PopupSmelt::DrawRewards(int tier) {
    std::vector<CostItem::Data> drawn;
    for (const SmeltInfo* row : OfferDraw::Draw(
             OfferDraw::Candidates<Smelt>([tier](const SmeltInfo& row) { return row.smelt_tier == tier; }),
             itemCount))
        drawn.emplace_back(*row);
    return drawn;
}

// The world tree's and the spirit's bonuses are added and rolled once as a single chance. Without
// a battle the chance stays 0 and the reward comes back unchanged.
CostItem::Data PopupSmelt::RollTierUp(const CostItem::Data& reward) {
    if (reward.category != ItemCategory::BattleEquipment)
        return reward;
    const BattleManager* battle = Battle();
    float chance = battle ? battle->GetWorldTreeStat(WorldTreeStatusType::Equip_RatingUP_Smelt) : 0.0f;
    if (battle && battle->HasSpirit())
        chance += battle->SpiritBuffTotal(BuffType::Equip_RatingUP_Smelt);
    const Equip* equips = TableLookup::Chart<Equip>();
    const EquipInfo* row = equips ? equips->Get(reward.typeId) : nullptr;
    // No bonus draws no roll.
    if (!row || !(chance > 0) || !ExtensionMethods::IsSuccess(chance))
        return reward;
    // The next tier is looked up within the same equip_type: a tier 2 item looks for the tier 3
    // row of its kind. The roll has already been made here, so an item with no higher row still
    // uses one up.
    const EquipInfo* next = equips->Find(row->equip_type, row->tier + 1);
    if (!next)
        return reward;
    if (PopupManager* popups = PopupManager::Instance())
        popups->SimpleMessage(TextManager::Get(BattleManager::gradeUpToastKey));
    // Only the type id changes; the copy keeps every other field of the reward.
    CostItem::Data raised = reward;
    raised.typeId = next->equip_id;
    return raised;
}

// Starts a new offer: the used count goes back to 0 before anything is drawn. With 2 refreshes the
// button shows and its text is built from 2 left of 2; with 0 the button is hidden and the text is
// left alone.
void PopupSmelt::SetTier(int tier, int refreshes) {
    currentCount = 0;
    currentTier = tier == 0 ? 1 : tier;
    refreshCount = refreshes;
    Refresh();
    if (engine::GameObject* refresh = refreshButton.get())
        refresh->SetActive(refreshCount > 0);
    if (engine::Text* count = refreshCountText.get(); count && refreshCount > 0)
        count->SetText(ExtensionMethods::ToProgressText(refreshCount - currentCount, refreshCount));
}

void PopupSmelt::Refresh() {
    rewards = DrawRewards(currentTier);
    // The old choice must go before ShowList runs, or the text and the smelt button would still
    // follow an item that may no longer be offered.
    currentRewardData.reset();
    ShowList();
}

// Draws everything from rewards and currentRewardData without changing either, so it serves both a
// fresh draw and a restored popup.
void PopupSmelt::ShowList() {
    if (engine::Text* text = tierText.get()) {
        text->SetText(currentRewardData ? currentRewardData->GetDesc()
                                        : ExtensionMethods::FormatPlaces(TextManager::Get("Smelt/Desc01"),
                                                                         {std::to_string(currentTier)}));
    }
    if (CostList* list = itemList.get()) {
        list->UpdateList(rewards);
        BattlePopupLayout::AddFocusMarks(*list);
        // No row has index -1, so this leaves nothing focused until the loop finds the chosen item
        // again. The match is by value and stops at the first equal item.
        list->Focus(-1);
        for (int i = 0; currentRewardData && i < static_cast<int>(rewards.size()); ++i) {
            if (rewards[static_cast<size_t>(i)] == *currentRewardData) {
                list->Focus(i);
                break;
            }
        }
    }
    if (ButtonUtil* button = smeltButton.get()) {
        if (currentRewardData)
            button->Enable();
        else
            button->Disable();
    }
}

void PopupSmelt::SelectReward(const CostItem::Data& reward) {
    currentRewardData = reward;
    if (engine::Text* text = tierText.get())
        text->SetText(reward.GetDesc());
    if (ButtonUtil* button = smeltButton.get())
        button->Enable();
}

// The limit rests on hiding the button. With 2 refreshes the first press leaves 1 of 2, and the
// second leaves 0 of 2 and hides it.
void PopupSmelt::ClickRefresh() {
    ++currentCount;
    if (engine::GameObject* refresh = refreshButton.get(); refresh && currentCount >= refreshCount)
        refresh->SetActive(false);
    if (engine::Text* count = refreshCountText.get(); count && refreshCount > 0)
        count->SetText(ExtensionMethods::ToProgressText(refreshCount - currentCount, refreshCount));
    Refresh();
}

void PopupSmelt::ClickSmelt() {
    if (!currentRewardData)
        return;
    // The result is copied into a local before the choice is cleared. The same item, raised or
    // not, is then shown, paid out and logged.
    const CostItem::Data reward = RollTierUp(*currentRewardData);
    // With the choice gone, another press returns at the top, so one choice is paid once.
    currentRewardData.reset();
    if (PopupManager* popups = PopupManager::Instance())
        popups->Open<PopupReward>([reward](PopupReward* shown) {
            if (shown)
                shown->SetData(reward, nullptr);
        });
    BattleManager* battle = Battle();
    if (battle)
        battle->RewardBattleItem(reward);
    Close();
    // From here on only locals are read, since the popup has been closed. Without a battle the
    // stage is logged as an empty string.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->Log("log_refine", {{"idx", reward.GetLog()},
                                      {"stage", battle ? battle->CurrentDungeonStageInfoIdx() : ""}});
}

// Nothing is cleared, so the items, the choice and the refresh count are still there for
// ReturnMinimize.
void PopupSmelt::Minimize() {
    if (UIManager::HasInstance())
        UIManager::Instance()->MinimizePopup(this, RoundBonusType::Smelt);
}

void PopupSmelt::ReturnMinimize() {
    ShowList();
}

void PopupSmelt::RegisterTemplate() {
    BattlePopupLayout::Register<
        PopupSmelt>(kPanelSize, "Smelt/Title", [](PopupSmelt* popup, engine::GameObject* panel) {
        popup->tierText = BattlePopupLayout::Text("TierText", panel, {0.0f, 290.0f}, {820.0f, 130.0f}, 34);
        CostList* list = BattlePopupLayout::CostGrid("ItemList", panel, {0.0f, 40.0f}, {820.0f, 300.0f},
                                                     {220.0f, 260.0f}, itemCount);
        list->SetEvent([popup](const CostList::Record& reward) {
            // An empty list record is ignored, so only a real item can become the choice.
            if (reward)
                popup->SelectReward(*reward);
        });
        popup->itemList = list;
        // This box holds both the button and its count, and refreshButton refers to the box, so
        // hiding it hides the two together.
        engine::GameObject* refresh =
            ui_build::Box("RefreshButton", panel, {-300.0f, -200.0f}, {220.0f, 90.0f});
        BattlePopupLayout::Button("Button", refresh, {0.0f, 0.0f}, {220.0f, 90.0f}, "Smelt/Refresh",
                                  BattlePopupLayout::kNeutral, [popup] { popup->ClickRefresh(); });
        popup->refreshCountText =
            BattlePopupLayout::Text("Count", refresh, {0.0f, -70.0f}, {220.0f, 40.0f}, 28);
        // Starts hidden; SetTier shows it when the offer has refreshes.
        refresh->SetActive(false);
        popup->refreshButton = refresh;
        popup->smeltButton =
            BattlePopupLayout::Button("SmeltButton", panel, {0.0f, -300.0f}, {420.0f, 120.0f}, "Smelt/Button",
                                      BattlePopupLayout::kPositive, [popup] { popup->ClickSmelt(); });
        BattlePopupLayout::Button("MinimizeButton", panel, {0.0f, -420.0f}, {300.0f, 80.0f},
                                  "Battle/Popup/Minimize", BattlePopupLayout::kMuted,
                                  [popup] { popup->Minimize(); });
    });
}
