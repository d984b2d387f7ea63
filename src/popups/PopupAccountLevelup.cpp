// The account level-up notice.
#include "popups/PopupAccountLevelup.h"

#include "base/ExtensionMethods.h"
#include "core/CostItemView.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "engine/Templates.h"
#include "popups/FeaturePopup.h"

namespace {

constexpr engine::Vector2 kFrame{920.0f, 900.0f};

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
    FeaturePopup::RegisterRewardItem();
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupAccountLevelup", [](engine::GameObject* parent) {
            auto [popup, frame] = BuildWith<PopupAccountLevelup>(parent, "PopupAccountLevelup",
                                                                 "Popup/AccountLevelup/Title", kFrame);
            const float top = kFrame.y / 2.0f;
            popup->descText->gameObject()->SetActive(false);
            popup->levelText =
                Text("Level", frame.panel, {0.0f, top - 220.0f}, {840.0f, 110.0f}, "", 72, kAccent);
            Text("RewardsTitle", frame.panel, {0.0f, top - 320.0f}, {840.0f, 50.0f},
                 TextManager::Get("Popup/AccountLevelup/Rewards"), 32, kMuted);
            engine::GameObject* rewards =
                Box("LevelupRewards", frame.panel, {0.0f, top - 500.0f}, {840.0f, 240.0f});
            auto* list = GridList<CostList>(rewards, FeaturePopup::kRewardItemTemplate, {180.0f, 220.0f},
                                            {20.0f, 20.0f}, 4);
            popup->rewardList = list;
            popup->fontUpdateTexts.push_back(popup->levelText);
            return frame.root;
        });
}
