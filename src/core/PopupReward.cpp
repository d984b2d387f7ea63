// The common reward popup.
#include "core/PopupReward.h"

#include "core/CoreLinks.h"
#include "core/CostItemView.h"
#include "core/CostList.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/player/RewardLog.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/GridLayoutGroup.h"

// Shows received items as a titled list and runs one stored action when the popup closes. The
// SetData and SetDataArray calls store that action, set the title and fill the list, either merged
// by kind or as given. Close then settles the follow-up: the action or a contents update, and
// after it the guide's next step. The template builder wires the title, list and button these
// methods rely on.
void PopupReward::SetData(const CostItem::Data& data, std::function<void()> callback) {
    SetData(std::vector<CostItem::Data>{data}, std::move(callback), "");
}

void PopupReward::SetData(const std::vector<CostItem::Data>& rewardDatas, std::function<void()> callback,
                          const std::string& message) {
    closeCallback = std::move(callback);
    SetTitle(message);
    SetRewardData(rewardDatas);
}

void PopupReward::SetDataArray(const std::vector<CostItem::Data>& rewardDatas, std::function<void()> callback,
                               const std::string& message) {
    closeCallback = std::move(callback);
    SetTitle(message);
    SetRewardDataArray(rewardDatas);
}

void PopupReward::SetRewardData(const std::vector<CostItem::Data>& rewardDatas) {
    if (CostList* list = rewardList.get())
        list->UpdateList(ExtensionMethods::Summary(rewardDatas));
}

void PopupReward::SetRewardDataArray(const std::vector<CostItem::Data>& rewardDatas) {
    if (CostList* list = rewardList.get())
        list->UpdateArray(rewardDatas);
}

// A given message is shown as it is; just the default title is looked up as a text key.
void PopupReward::SetTitle(const std::string& message) {
    if (engine::Text* view = title.get())
        view->SetText(message.empty() ? TextManager::Get("Common/Reward") : message);
}

void PopupReward::Open() {
    Popup::Open();
    CoreLinks& links = CoreLinks::Current();
    // A running guide's message and finger are put away as the reward popup opens; Close moves the
    // guide on.
    if (links.HasGuide()) {
        links.CloseGuideMessage();
        links.HideFinger();
    }
    Popup::UpdatePopup();
}

void PopupReward::OpenComplete() {
    engine::Log::Info("PopupReward.OpenComplete   {}", CoreLinks::Current().HasGuide());
    Popup::OpenComplete();
}

void PopupReward::Close() {
    Popup::Close();
    CoreLinks& links = CoreLinks::Current();
    if (closeCallback) {
        // Moved out and cleared before the call, so a Close from inside the action does not run it
        // again.
        const std::function<void()> action = std::move(closeCallback);
        closeCallback = nullptr;
        action();
    } else if (links.HasContentsLock()) {
        links.UpdateContents();
    }
    closeCallback = nullptr;
    // Asked after the action has run, so a guide that the action started or ended is taken into
    // account.
    if (links.HasGuide())
        links.RewardNext(0);
}

void PopupReward::RegisterTemplate() {
    // The list creates its rows from this template, so it is registered along with the popup.
    CostItemView::RegisterTemplate();
    engine::Templates::Register("Prefabs/Popup/PopupReward", [](engine::GameObject* parent) {
        engine::GameObject* root = ui_build::Stretched("PopupReward", parent);
        auto* popup = root->AddComponent<PopupReward>();
        // Added before the panel, so it is drawn behind it.
        ui_build::Panel("Dim", root, {0.0f, 0.0f, 0.0f, 0.6f});
        engine::GameObject* panel = ui_build::Box("Panel", root, {0.0f, 0.0f}, {900.0f, 900.0f});
        panel->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.26f, 1.0f});
        popup->showObj = panel;
        engine::GameObject* titleBox = ui_build::Box("Title", panel, {0.0f, 360.0f}, {800.0f, 100.0f});
        popup->title = ui_build::Label(titleBox, "", 52);
        engine::GameObject* listBox = ui_build::Box("RewardList", panel, {0.0f, 20.0f}, {820.0f, 520.0f});
        auto* grid = listBox->AddComponent<engine::GridLayoutGroup>();
        // Four cells and three gaps take 4 x 180 + 3 x 20 = 780 of the box's 820 width. Two rows
        // take 460 of its 520 height; a third would need 700.
        grid->SetCellSize({180.0f, 220.0f});
        grid->SetSpacing({20.0f, 20.0f});
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(4);
        grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
        auto* list = listBox->AddComponent<CostList>();
        list->grid = grid;
        list->itemObj = CostItemView::kTemplateKey;
        // Has to match the grid's constraint count of 4 set above; change both together.
        list->itemCountInRow = 4;
        popup->rewardList = list;
        ui_build::LabelledButton("Confirm", panel, {0.0f, -360.0f}, {360.0f, 110.0f}, "OK",
                                 [popup] { popup->Close(); });
        return root;
    });
}
