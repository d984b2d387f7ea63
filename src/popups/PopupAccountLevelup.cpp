// The account level-up notice.
#include "popups/PopupAccountLevelup.h"

#include "base/ExtensionMethods.h"
#include "core/CostItemView.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "engine/Templates.h"
#include "engine/ui/GridLayoutGroup.h"

namespace {

constexpr engine::Vector2 kPanel{920.0f, 900.0f};

}  // namespace

void PopupAccountLevelup::SetData(int reachedLevel, const std::vector<CostItem::Data>& levelRewards) {
    std::vector<CostItem::Data> shown;
    shown.reserve(levelRewards.size());
    for (const CostItem::Data& reward : levelRewards)
        shown.emplace_back(reward.itemType, reward.amount);
    level = reachedLevel;
    rewards = std::move(shown);
    if (engine::Text* text = levelText.get())
        text->SetText(ExtensionMethods::FormatPlaces("{0} LEVEL UP", {std::to_string(level)}));
    if (CostList* list = rewardList.get())
        list->UpdateList(rewards);
    if (GameManager::HasInstance())
        GameManager::Instance()->waitRewards.clear();
}

void PopupAccountLevelup::RegisterTemplate() {
    using namespace ui_widgets;
    CostItemView::RegisterTemplate();
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupAccountLevelup", [](engine::GameObject* parent) {
            auto [popup, frame] = BuildWith<PopupAccountLevelup>(parent, "PopupAccountLevelup",
                                                                 "Popup/AccountLevelup/Title", kPanel);
            const float top = kPanel.y / 2.0f;
            popup->descText->gameObject()->SetActive(false);
            popup->levelText =
                Text("Level", frame.panel, {0.0f, top - 220.0f}, {840.0f, 110.0f}, "", 72, kAccent);
            Text("RewardsTitle", frame.panel, {0.0f, top - 320.0f}, {840.0f, 50.0f},
                 TextManager::Get("Popup/AccountLevelup/Rewards"), 32, kMuted);
            engine::GameObject* rewards =
                Box("LevelupRewards", frame.panel, {0.0f, top - 500.0f}, {840.0f, 240.0f});
            auto* grid = rewards->AddComponent<engine::GridLayoutGroup>();
            grid->SetCellSize({180.0f, 220.0f});
            grid->SetSpacing({20.0f, 20.0f});
            grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
            grid->SetConstraintCount(4);
            grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
            auto* list = rewards->AddComponent<CostList>();
            list->grid = grid;
            list->itemObj = CostItemView::kTemplateKey;
            popup->rewardList = list;
            popup->fontUpdateTexts.push_back(popup->levelText);
            return frame.root;
        });
}
