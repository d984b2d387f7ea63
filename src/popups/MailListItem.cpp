// A mail row.
#include "popups/MailListItem.h"

#include <charconv>
#include <memory>

#include "backend/BackendManager.h"
#include "core/AnalyticsManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "data/player/MailData.h"
#include "data/player/RewardLog.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "popups/FeaturePopup.h"
#include "popups/PopupMailbox.h"

std::optional<int> MailListItem::LocalId(const std::string& inDate) {
    if (inDate.empty() || inDate.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int id = 0;
    const auto [end, error] = std::from_chars(inDate.data(), inDate.data() + inDate.size(), id);
    if (error != std::errc() || end != inDate.data() + inDate.size())
        return std::nullopt;
    return id;
}

void MailListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const MailList::Data mail = data ? *data : MailList::Data{};
    if (engine::Text* title = titleText.get())
        title->SetText(TextManager::Get(mail.title));
    if (engine::Text* remain = remainText.get())
        remain->SetText(mail.reservationDate);
    if (CostItemView* reward = rewardItem.get()) {
        const std::optional<CostItem::Data> first = mail.GetRewardData();
        reward->gameObject()->SetActive(first.has_value());
        if (first)
            reward->SetData(std::make_shared<CostItem::Data>(*first));
    }
    if (engine::GameObject* receive = buttonReceive.get())
        receive->SetActive(true);
    if (engine::GameObject* detail = buttonDetail.get())
        detail->SetActive(false);
    if (engine::GameObject* advertise = buttonAdvertise.get())
        advertise->SetActive(false);
}

void MailListItem::ClickReceive() {
    if (!data)
        return;
    const MailList::Data mail = *data;
    if (!mail.IsLocal()) {
        if (BackendManager::HasInstance())
            BackendManager::Instance()->ReceiveMail(mail.inDate);
        return;
    }
    DataManager* store = DataManager::Current();
    MailData* mails = store ? store->GetTable<MailData>() : nullptr;
    const std::optional<int> id = LocalId(mail.inDate);
    if (!id) {
        engine::Log::Error("Mailbox: local mail id \"{}\" is unreadable; nothing received", mail.inDate);
        return;
    }
    if (!mails || !mails->ReceiveData(*id)) {
        engine::Log::Warning("Mailbox: local mail {} is gone; nothing received", *id);
        return;
    }
    const std::vector<CostItem::Data> rewards = mail.GetRewardDatas();
    if (PopupManager::HasInstance()) {
        PopupManager::Instance()->Open<PopupReward>([rewards](PopupReward* popup) {
            if (popup)
                popup->SetData(rewards, nullptr, "");
        });
        PopupManager::Instance()->UpdatePopup<PopupMailbox>();
    }
    const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
    if (AnalyticsManager::HasInstance())
        AnalyticsManager::Instance()->Log("log_mail", {{"type", "2"},
                                                       {"idx", std::to_string(mail.idx)},
                                                       {"reward_type", log.types},
                                                       {"before_quan", log.before},
                                                       {"reward_quan", log.amount},
                                                       {"after_quan", log.after}});
}

void MailListItem::RegisterTemplate() {
    using namespace ui_widgets;
    FeaturePopup::RegisterRewardItem();
    engine::Templates::Register(kTemplateKey, [](engine::GameObject* parent) {
        engine::GameObject* root = Box("MailListItem", parent, {0.0f, 0.0f}, {940.0f, 170.0f}, {0.5f, 1.0f});
        root->rectTransform()->SetPivot({0.5f, 1.0f});
        root->AddComponent<engine::LayoutElement>()->SetPreferredHeight(170.0f);
        root->AddComponent<engine::Image>()->SetColor(kPanelLight);
        auto* row = root->AddComponent<MailListItem>();
        root->AddComponent<engine::Button>()->onClick().AddListener([row] { row->ClickItem(); });
        engine::GameObject* rewardBox = Box("Reward", root, {-390.0f, 0.0f}, {180.0f, 220.0f});
        rewardBox->rectTransform()->SetLocalScale({0.65f, 0.65f, 1.0f});
        engine::GameObject* cell =
            engine::Templates::Instantiate(FeaturePopup::kRewardItemTemplate, rewardBox);
        cell->GetComponent<engine::Image>()->SetRaycastTarget(false);
        row->rewardItem = cell->GetComponent<CostItemView>();
        row->titleText = Text("Title", root, {-20.0f, 30.0f}, {500.0f, 60.0f}, "", 36, engine::Color::White(),
                              engine::TextAnchor::MiddleLeft);
        row->remainText = Text("Remain", root, {-20.0f, -32.0f}, {500.0f, 44.0f}, "", 26, kMuted,
                               engine::TextAnchor::MiddleLeft);
        MailListItem* item = row;
        row->buttonReceive = Button(
            "MailReceive", root, {350.0f, 0.0f}, {200.0f, 100.0f}, TextManager::Get("Popup/Mailbox/Receive"),
            [item] { item->ClickReceive(); }, kGood, 36);
        row->buttonDetail = Button(
            "MailDetail", root, {350.0f, 0.0f}, {200.0f, 100.0f}, TextManager::Get("Popup/Mailbox/Detail"),
            [item] { item->ClickItem(); }, kBlue, 36);
        row->buttonAdvertise = Button(
            "MailAdvertise", root, {350.0f, 0.0f}, {200.0f, 100.0f},
            TextManager::Get("Popup/Mission/Advertise"), [] {}, kAccent, 32);
        row->fontUpdateTexts = {row->titleText, row->remainText};
        return root;
    });
}
