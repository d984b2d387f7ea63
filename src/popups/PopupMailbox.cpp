// The mailbox.
#include "popups/PopupMailbox.h"

#include "backend/BackendManager.h"
#include "core/AnalyticsManager.h"
#include "core/CostItemView.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "data/player/MailData.h"
#include "data/player/RewardLog.h"
#include "engine/Templates.h"
#include "popups/FeaturePopup.h"
#include "popups/PopupLinks.h"

namespace {

// Joins the backend's mails and the locally stored ones into one list, shows a chosen mail in a
// second view and passes claims on. Open and each claim of all mails redraw through UpdatePopup,
// which reads both sources again. A tap on a row stores the mail in currentData, which the detail
// view and its receive button then work from. Claiming everything starts at the backend, and
// ReceiveAllUserMail adds the local mails to the result. Either source may be absent, so its
// pointer is tested before use.
MailData* LocalMails() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<MailData>() : nullptr;
}

BackendManager* Backend() {
    return BackendManager::HasInstance() ? BackendManager::Instance() : nullptr;
}

// Does nothing for an unset reference, so a view without one of these parts still works.
void SetActive(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get())
        target->SetActive(shown);
}

constexpr engine::Vector2 kFrame{1000.0f, 1600.0f};

}  // namespace

void PopupMailbox::Init() {
    FeaturePopup::Init();
    if (MailRows* list = mailList.get())
        list->SetEvent([this](const MailRows::Record& mail) {
            if (mail)
                ClickMailItem(*mail);
        });
}

void PopupMailbox::Open() {
    FeaturePopup::Open();
    // Forgets the mail of the last visit, so the popup starts on the list and the detail claim has
    // nothing to act on until a row is tapped.
    currentData.reset();
    CloseDetail();
    // The mails already at hand are drawn first; the request for fresh ones follows.
    UpdatePopup();
    if (BackendManager* backend = Backend())
        backend->RefreshMailData();
}

void PopupMailbox::UpdatePopup() {
    FeaturePopup::UpdatePopup();
    // Without a backend or a local table the rows of the other source are still listed; without
    // both the list is empty.
    std::vector<MailList::Data> rows;
    if (BackendManager* backend = Backend())
        rows = backend->GetMailDatas();
    if (const MailData* mails = LocalMails()) {
        const std::vector<MailList::Data> local = mails->GetDatas();
        rows.insert(rows.end(), local.begin(), local.end());
    }
    if (MailRows* list = mailList.get()) {
        list->gameObject()->SetActive(!rows.empty());
        // The list is updated even when it is hidden, so rows of mails that are gone do not stay
        // in it.
        list->UpdateList(rows);
    }
    SetActive(noMailObj, rows.empty());
    // Runs on every redraw, so the lobby's red dot is refreshed after mails have been received as
    // well.
    PopupLinks::Current().UpdateAlert(ContentsCategory::MailBox, ContentsSubCategory::Main);
}

void PopupMailbox::ClickMailItem(const MailList::Data& data) {
    // Keeps a copy, so the detail view does not depend on the row or on the list being rebuilt.
    currentData = data;
    ClickDetail();
}

void PopupMailbox::ClickDetail() {
    SetActive(listObj, false);
    SetActive(detailObj, true);
    // With no mail chosen an empty record is shown instead of reading an unset value.
    const MailList::Data mail = currentData.value_or(MailList::Data{});
    if (engine::Text* title = titleText.get())
        title->SetText(TextManager::Get(mail.title));
    if (engine::Text* content = contentText.get())
        content->SetText(TextManager::Get(mail.content));
    const std::vector<CostItem::Data> rewards = mail.GetRewardDatas();
    // A mail without rewards hides the whole reward area.
    SetActive(rewardObj, !rewards.empty());
    if (CostList* list = rewardList.get())
        list->UpdateList(rewards);
}

// Switches the views back but keeps currentData; ClickDetailReceive relies on that only before it
// gets here.
void PopupMailbox::CloseDetail() {
    SetActive(listObj, true);
    SetActive(detailObj, false);
}

// Claims through the mail's row in the list instead of claiming here, so both ways of receiving
// one mail run the same code.
void PopupMailbox::ClickDetailReceive() {
    if (!currentData)
        return;
    MailListItem* row = nullptr;
    if (MailRows* list = mailList.get()) {
        for (auto* item : list->GetList()) {
            // The date alone is not enough: a server mail and a local mail may carry the same
            // inDate, so the origin must match too.
            if (item->data && item->data->inDate == currentData->inDate &&
                item->data->IsLocal() == currentData->IsLocal())
                row = static_cast<MailListItem*>(item);
        }
    }
    CloseDetail();
    // The mail may have left the list since it was opened; then the detail view just closes.
    if (row)
        row->ClickReceive();
}

void PopupMailbox::ClickReceiveAll() {
    if (BackendManager* backend = Backend())
        backend->ReceiveMailAll();
}

void PopupMailbox::ReceiveAllUserMail(const std::vector<CostItem::Data>& rewards, const std::string& types,
                                      const std::string& idxs) {
    std::vector<CostItem::Data> all = rewards;
    std::string allTypes = types;
    std::string allIdxs = idxs;
    MailData* mails = LocalMails();
    if (mails) {
        for (const MailList::Data& mail : mails->GetDatas()) {
            const std::vector<CostItem::Data> some = mail.GetRewardDatas();
            all.insert(all.end(), some.begin(), some.end());
            // Each local mail adds one entry to both strings, so types and idxs stay in step: two
            // local mails add two entries to each.
            allTypes = ExtensionMethods::AddParam(allTypes, "2");
            allIdxs = ExtensionMethods::AddParam(allIdxs, std::to_string(mail.idx));
        }
    }
    const std::vector<CostItem::Data> merged = ExtensionMethods::Summary(all);
    // Mails without rewards leave merged empty but still add their ids, so they are received and
    // logged; the method stops only when both are empty.
    if (merged.empty() && allIdxs.empty())
        return;  // nothing at all to receive
    if (PopupManager::HasInstance())
        PopupManager::Instance()->Open<PopupReward>([merged](PopupReward* popup) {
            if (popup)
                popup->SetData(merged, nullptr, "");
        });
    // The loop above must have read the mails first, because this empties the local mailbox.
    if (mails)
        mails->ReceiveAll();
    const RewardLog log = ExtensionMethods::ToRewardLog(merged, false);
    if (AnalyticsManager::HasInstance())
        AnalyticsManager::Instance()->Log("log_mail", {{"type", allTypes},
                                                       {"idx", allIdxs},
                                                       {"reward_type", log.types},
                                                       {"before_quan", log.before},
                                                       {"reward_quan", log.amount},
                                                       {"after_quan", log.after}});
    UpdatePopup();
}

void PopupMailbox::RegisterTemplate() {
    using namespace ui_widgets;
    // The list creates its rows from this template by key, so it is registered along with the
    // popup.
    MailListItem::RegisterTemplate();
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupMailbox", [](engine::GameObject* parent) {
            auto [popup, frame] =
                BuildWith<PopupMailbox>(parent, "PopupMailbox", "Popup/Mailbox/Title", kFrame);
            const float top = kFrame.y / 2.0f;
            popup->descText->gameObject()->SetActive(false);

            engine::GameObject* listView = Box("MailListView", frame.panel, {0.0f, 0.0f}, kFrame);
            popup->listObj = listView;
            // 1600 - 160 - 330 leaves 1110. Centred at 800 - 160 - 555 = 85, the list spans 640
            // down to -470, which leaves 45 above the receive-all button, whose top edge is at
            // -515.
            const float listHeight = kFrame.y - 160.0f - 330.0f;
            Scroll scroll = ScrollView("MailScroll", listView, {0.0f, top - 160.0f - listHeight / 2.0f},
                                       {960.0f, listHeight}, false, true);
            StackRows(scroll.content, 14.0f);
            auto* list = scroll.content->AddComponent<MailRows>();
            list->listParent = scroll.content;
            list->itemObj = MailListItem::kTemplateKey;
            list->itemSize = {940.0f, 170.0f};
            popup->mailList = list;
            popup->noMailObj = Text("NoMail", listView, {0.0f, 120.0f}, {840.0f, 100.0f},
                                    TextManager::Get("Popup/Mailbox/NoMail"), 40, kMuted)
                                   ->gameObject();
            Button(
                kReceiveAllButton, listView, {0.0f, 230.0f - top}, {520.0f, 110.0f},
                TextManager::Get("Popup/Mailbox/ReceiveAll"), [popup] { popup->ClickReceiveAll(); }, kGood,
                40);

            // Takes the same place and size as the list view, so the two must be switched
            // together, as ClickDetail and CloseDetail do.
            engine::GameObject* detail = Box("MailDetailView", frame.panel, {0.0f, 0.0f}, kFrame);
            popup->detailObj = detail;
            popup->titleText = Text("MailTitle", detail, {0.0f, top - 230.0f}, {880.0f, 80.0f}, "", 44);
            popup->contentText =
                Text("MailContent", detail, {0.0f, top - 480.0f}, {860.0f, 380.0f}, "", 34, kMuted);
            engine::GameObject* rewards = Box("MailRewards", detail, {0.0f, -120.0f}, {840.0f, 240.0f});
            auto* rewardList = GridList<CostList>(rewards, FeaturePopup::kRewardItemTemplate,
                                                  {180.0f, 220.0f}, {20.0f, 20.0f}, 4);
            popup->rewardList = rewardList;
            popup->rewardObj = rewards;
            // At x 180 and -180 with a width of 320, this button and the back button leave a gap
            // of 40 between them.
            popup->rewardButton = Button(
                "MailDetailReceive", detail, {180.0f, 230.0f - top}, {320.0f, 110.0f},
                TextManager::Get("Popup/Mailbox/Receive"), [popup] { popup->ClickDetailReceive(); }, kGood,
                40);
            Button(
                "MailDetailBack", detail, {-180.0f, 230.0f - top}, {320.0f, 110.0f},
                TextManager::Get("Popup/Mailbox/Back"), [popup] { popup->CloseDetail(); }, kPanelLight, 40);
            popup->fontUpdateTexts.push_back(popup->titleText);
            popup->fontUpdateTexts.push_back(popup->contentText);
            return frame.root;
        });
}
