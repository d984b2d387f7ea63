// A mission row.
#include "popups/MissionListItem.h"

#include "base/EnumNames.h"
#include "base/ExtensionMethods.h"
#include "core/ADManager.h"
#include "core/CostItemView.h"
#include "core/GameLookups.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "data/player/ShopData.h"
#include "data/tables/Mission.h"
#include "data/tables/NewbieMission.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "popups/FeaturePopup.h"
#include "popups/MissionClaim.h"

namespace {

bool IsAdsFree() {
    DataManager* store = DataManager::Current();
    const ShopData* shop = store ? store->GetTable<ShopData>() : nullptr;
    return shop && shop->IsAdsFree();
}

void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get())
        target->SetActive(shown);
}

}  // namespace

std::string MissionListItem::DescOf(const MissionListData& row) {
    const std::string goal = std::to_string(MissionClaim::Target(row));
    if (row.newbieInfo)
        return ExtensionMethods::FormatPlaces(TextManager::Get(row.newbieInfo->newbiemission_desc), {goal});
    if (!row.info)
        return "";
    std::string text;
    if (row.currentPopupCategory == MissionCategory::None) {
        const std::string category =
            TextManager::Get("Mission/category/" + EnumNames::ToString(row.info->category));
        text = "[" + category + "] ";
    }
    return text + ExtensionMethods::FormatPlaces(TextManager::Get(row.info->mission_desc), {goal});
}

void MissionListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const MissionListData row = data ? *data : MissionListData{};
    const int target = MissionClaim::Target(row);
    const bool reached = row.count >= target;
    if (engine::Text* desc = descText.get()) {
        desc->SetText(DescOf(row));
        desc->SetColor(reached ? textColorComplete : textColorNormal);
    }
    if (CostList* rewards = rewardList.get()) {
        if (row.info)
            rewards->UpdateList(row.info->GetRewardDatas());
        else if (row.newbieInfo)
            rewards->UpdateList(row.newbieInfo->GetRewardDatas());
        else
            rewards->UpdateList(std::vector<CostItem::Data>{});
    }
    if (engine::Text* progress = progressText.get())
        progress->SetText(ExtensionMethods::ToCurrency(row.count) + "/" +
                          ExtensionMethods::ToCurrency(target));
    if (engine::Image* bar = progressBarImage.get()) {
        bar->SetFillAmount(MissionClaim::Fill(row));
        bar->SetColor(reached ? progressBarColorComplete : progressBarColorNormal);
    }
    if (engine::Image* frame = frameImage.get())
        frame->SetColor(reached ? frameColorComplete : frameColorNormal);
    const bool claimable = MissionClaim::IsClaimable(row);
    const bool video = MissionClaim::AsksForVideo(row);
    Show(completeObj, row.receive);
    Show(receiveButton, claimable && !video);
    Show(advertiseButton, claimable && video);
    Show(moveButton, !row.receive && !claimable);
}

void MissionListItem::ClickMove() {
    if (!data)
        return;
    if (data->newbieInfo)
        GameLookups::GoMission(*data->newbieInfo);
    else
        GameLookups::GoMission(*data);
}

void MissionListItem::ClickReceive() {
    if (data)
        MissionClaim::Claim(*data);
}

void MissionListItem::ClickAdvertise() {
    ADManager* ads = ADManager::Instance();
    if (!data || !ads)
        return;
    const MissionListData row = *data;
    const std::string from = (row.newbieInfo ? "NewbieMission_" : "Mission_") + std::to_string(row.id);
    ads->ShowRewardVideo(from, [row](ADManager::Result result) {
        if (result != ADManager::Result::SUCCESS)
            return;
        MissionClaim::Claim(row, IsAdsFree() ? "1" : "2");
    });
}

void MissionListItem::RegisterTemplate() {
    using namespace ui_widgets;
    FeaturePopup::RegisterRewardItem();
    engine::Templates::Register(kTemplateKey, [](engine::GameObject* parent) {
        engine::GameObject* root =
            Box("MissionListItem", parent, {0.0f, 0.0f}, {940.0f, 190.0f}, {0.5f, 1.0f});
        root->rectTransform()->SetPivot({0.5f, 1.0f});
        root->AddComponent<engine::LayoutElement>()->SetPreferredHeight(190.0f);
        auto* row = root->AddComponent<MissionListItem>();
        row->frameImage = root->AddComponent<engine::Image>();
        row->frameImage->SetRaycastTarget(false);
        row->descText = Text("Desc", root, {-110.0f, 50.0f}, {680.0f, 80.0f}, "", 30, engine::Color::White(),
                             engine::TextAnchor::MiddleLeft);
        row->progressBarImage =
            Bar("Progress", root, {-245.0f, -10.0f}, {410.0f, 34.0f}, row->progressBarColorNormal);
        row->progressText = Text("ProgressText", root, {-245.0f, -10.0f}, {410.0f, 34.0f}, "", 26);
        engine::GameObject* rewards = Box("Rewards", root, {-245.0f, -62.0f}, {410.0f, 60.0f});
        auto* list = GridList<CostList>(rewards, FeaturePopup::kRewardItemTemplate, {180.0f, 220.0f},
                                        {20.0f, 0.0f}, 1, engine::TextAnchor::MiddleLeft);
        list->grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
        rewards->rectTransform()->SetLocalScale({0.3f, 0.3f, 1.0f});
        rewards->rectTransform()->SetSizeDelta({1360.0f, 220.0f});
        row->rewardList = list;
        MissionListItem* item = row;
        row->moveButton = Button(
            "MissionMove", root, {330.0f, -20.0f}, {220.0f, 100.0f}, TextManager::Get("Popup/Mission/Move"),
            [item] { item->ClickMove(); }, kBlue, 36);
        row->receiveButton = Button(
            "MissionReceive", root, {330.0f, -20.0f}, {220.0f, 100.0f},
            TextManager::Get("Popup/Mission/Receive"), [item] { item->ClickReceive(); }, kGood, 36);
        row->advertiseButton = Button(
            "MissionAdvertise", root, {330.0f, -20.0f}, {220.0f, 100.0f},
            TextManager::Get("Popup/Mission/Advertise"), [item] { item->ClickAdvertise(); }, kAccent, 32);
        engine::Image* done =
            Panel("MissionComplete", root, {330.0f, -20.0f}, {220.0f, 100.0f}, {0.1f, 0.14f, 0.2f, 1.0f});
        done->SetRaycastTarget(false);
        Text("Label", done->gameObject(), {0.0f, 0.0f}, {220.0f, 100.0f},
             TextManager::Get("Popup/Mission/Complete"), 36, kMuted);
        row->completeObj = done->gameObject();
        row->fontUpdateTexts = {row->descText, row->progressText};
        return root;
    });
}
