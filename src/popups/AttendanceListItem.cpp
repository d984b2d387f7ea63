// An attendance day.
#include "popups/AttendanceListItem.h"

#include <memory>

#include "base/ExtensionMethods.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "popups/FeaturePopup.h"

// Shows one attendance day and registers the template its cell is built from. SetData works on a
// copy of the record, or on a default day if there is none, and sets both marks each time, so a
// cell given another day keeps no old ones. RegisterTemplate's factory creates the widgets and
// stores the references that SetData reads later; the cell's button leads to the row's ClickItem.
void AttendanceListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const AttendanceListData day = data ? *data : AttendanceListData{};
    if (engine::Text* text = dateText.get())
        text->SetText(ExtensionMethods::FormatPlaces(TextManager::Get("Popup/Attendance/Day"),
                                                     {std::to_string(day.date)}));
    if (CostItemView* reward = rewardItem.get()) {
        // Only the first reward is shown. The cell is hidden for a day without rewards, where
        // front() would have nothing to return.
        reward->gameObject()->SetActive(!day.rewardDatas.empty());
        if (!day.rewardDatas.empty())
            reward->SetData(std::make_shared<CostItem::Data>(day.rewardDatas.front()));
    }
    if (engine::GameObject* received = receivedObj.get())
        received->SetActive(day.isReceived);
    if (engine::GameObject* today = todayObj.get())
        today->SetActive(day.dateType == AttendanceListData::Type::Today);
}

void AttendanceListItem::RegisterTemplate() {
    using namespace ui_widgets;
    // The factory below instantiates the reward cell by its key, so that template has to be
    // registered before a day is built.
    FeaturePopup::RegisterRewardItem();
    engine::Templates::Register(kTemplateKey, [](engine::GameObject* parent) {
        engine::GameObject* root = Box("AttendanceListItem", parent, {0.0f, 0.0f}, {124.0f, 176.0f});
        root->AddComponent<engine::Image>()->SetColor(kPanelLight);
        auto* row = root->AddComponent<AttendanceListItem>();
        // Button and row sit on the same object, which is why the handler can hold a plain pointer
        // to the row.
        root->AddComponent<engine::Button>()->onClick().AddListener([row] { row->ClickItem(); });
        engine::Image* today =
            Panel("Today", root, {0.0f, 0.0f}, {124.0f, 176.0f}, {0.95f, 0.62f, 0.2f, 0.55f});
        // The mark covers the whole cell and would otherwise take the taps meant for the button on
        // the root.
        today->SetRaycastTarget(false);
        row->todayObj = today->gameObject();
        row->dateText = Text("Date", root, {0.0f, 66.0f}, {124.0f, 40.0f}, "", 24);
        engine::GameObject* rewardBox = Box("Reward", root, {0.0f, -18.0f}, {180.0f, 220.0f});
        // Shrinks the 180 by 220 box to 108 by 132, which fits the 124 by 176 day.
        rewardBox->rectTransform()->SetLocalScale({0.6f, 0.6f, 1.0f});
        engine::GameObject* cell =
            engine::Templates::Instantiate(FeaturePopup::kRewardItemTemplate, rewardBox);
        row->rewardItem = cell->GetComponent<CostItemView>();
        // The day takes the taps, not the reward's own tooltip.
        cell->GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::Image* received =
            Panel("Received", root, {0.0f, 0.0f}, {124.0f, 176.0f}, {0.05f, 0.08f, 0.05f, 0.7f});
        // Covers the full cell like the today mark, so it too must let taps through.
        received->SetRaycastTarget(false);
        Text("Label", received->gameObject(), {0.0f, -10.0f}, {124.0f, 50.0f},
             TextManager::Get("Popup/Attendance/Received"), 24, kGood);
        row->receivedObj = received->gameObject();
        row->fontUpdateTexts = {row->dateText};
        return root;
    });
}
