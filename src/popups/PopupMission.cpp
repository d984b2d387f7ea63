// The missions popup.
#include "popups/PopupMission.h"

#include <algorithm>

#include "base/DateExtensions.h"
#include "base/EnumNames.h"
#include "base/Util.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerClock.h"
#include "data/player/RewardLog.h"
#include "data/player/ShopData.h"
#include "data/tables/Mission.h"
#include "data/tables/TableLookup.h"
#include "engine/Templates.h"
#include "popups/MissionClaim.h"
#include "popups/PopupLinks.h"

namespace {

using TableLookup::Table;

// Shows the missions of one tab, sorted, with the time left for daily and weekly ones, and claims
// the claimable ones in one go. Opening, changing tab, claiming and the end of the countdown all
// lead to UpdatePopup, which reads the mission data again and redraws everything from it.
// currentTab is the shared state: it picks the category and decides whether a countdown runs. The
// checks and the taking of rewards are left to MissionClaim.
constexpr engine::Vector2 kFrame{1000.0f, 1720.0f};
constexpr float kRowHeight = 190.0f;
constexpr float kRowSpace = 14.0f;

}  // namespace

void PopupMission::Sort(std::vector<MissionListData>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const MissionListData& a, const MissionListData& b) {
        if (a.receive != b.receive)
            return !a.receive;
        const float ra = MissionClaim::Ratio(a);
        const float rb = MissionClaim::Ratio(b);
        if (ra != rb)
            return ra > rb;
        const MissionInfo* ia = a.info;
        const MissionInfo* ib = b.info;
        if (ia && ib) {
            if (ia->category != ib->category)
                return ia->category < ib->category;
            if (ia->sort_index != ib->sort_index)
                return ia->sort_index < ib->sort_index;
        }
        // The id settles rows that are equal so far, so the order does not change between redraws.
        return a.id < b.id;
    });
}

void PopupMission::Open() {
    FeaturePopup::Open();
    UpdatePopup();
}

void PopupMission::GoTab(int tabNum) {
    // A tab can be asked for before the popup was initialised.
    if (!init)
        Init();
    currentTab = tabNum;
    if (TabButtons* tabs = tabButtons.get())
        tabs->ClickIdx(tabNum, false);
    UpdatePopup();
}

void PopupMission::UpdatePopup() {
    FeaturePopup::UpdatePopup();
    const MissionData* missions = Table<MissionData>();
    // The tab number is used directly as the category, so the order of the tabs must match the
    // values of MissionCategory. Without mission data the list is empty.
    std::vector<MissionListData> rows =
        missions ? missions->GetMissionDatas(static_cast<MissionCategory>(currentTab))
                 : std::vector<MissionListData>{};
    Sort(rows);
    if (MissionList* list = missionList.get())
        list->UpdateList(rows);
    ShowRemainTime();
    if (ButtonUtil* button = receiveAllButton.get()) {
        const bool any = std::any_of(rows.begin(), rows.end(), [](const MissionListData& row) {
            return MissionClaim::IsClaimable(row);
        });
        if (any)
            button->Enable();
        else
            button->Disable();
    }
    PopupLinks::Current().UpdateAlert(ContentsCategory::Mission, ContentsSubCategory::Main);
}

void PopupMission::ShowRemainTime() {
    // Stopped before any early return, so a countdown started for the daily tab cannot go on
    // writing its time under another tab.
    countdown.Stop();
    const auto tab = static_cast<MissionCategory>(currentTab);
    const bool timed = tab == MissionCategory::Daily || tab == MissionCategory::Weekly;
    if (engine::GameObject* shown = remainTimeObj.get())
        shown->SetActive(timed);
    // The countdown runs as a routine on this popup, so none is started while its object is
    // inactive; the redraw in Open gets here again.
    if (!timed || !gameObject()->activeInHierarchy())
        return;
    const engine::DateTime now = PlayerClock::Now();
    const int remain = tab == MissionCategory::Daily ? DateExtensions::GetRemainTimeNextDay(now)
                                                     : DateExtensions::GetRemainTimeNextWeek(now);
    // With 2 seconds left it shows 2, 1 and 0, and a second later UpdatePopup reloads the missions
    // and comes back here to start on the next day or week.
    countdown.Start(
        *this, remain,
        [this](int seconds) {
            if (engine::Text* text = remainTimeText.get())
                text->SetText(Util::GetTimeDaySecString(seconds));
        },
        [this] { UpdatePopup(); });
}

// Takes the rewards row by row but shows and credits them once, merged. Rows that ask for a video
// are left out unless the player is free of ads.
void PopupMission::ClickReceiveAll() {
    MissionList* list = missionList.get();
    if (!list)
        return;
    const ShopData* shop = Table<ShopData>();
    const bool adsFree = shop && shop->IsAdsFree();
    std::vector<CostItem::Data> rewards;
    std::string types;
    std::string idxs;
    for (const auto& shown : list->GetDatas()) {
        if (!shown)
            continue;
        // The shown row may be older than the player's data, so the checks and the claim use a
        // newly read one; a row that no longer exists is skipped.
        const std::optional<MissionListData> row = MissionClaim::Fresh(*shown);
        if (!row || !MissionClaim::IsClaimable(*row) || (MissionClaim::AsksForVideo(*row) && !adsFree))
            continue;
        const std::vector<CostItem::Data> some = MissionClaim::Take(*row);
        rewards.insert(rewards.end(), some.begin(), some.end());
        // Types and ids grow together, one entry per mission taken, so their positions match in
        // the log.
        types = ExtensionMethods::AddParam(types, MissionClaim::CategoryName(*row));
        idxs = ExtensionMethods::AddParam(idxs, std::to_string(row->id));
    }
    // Tests the ids and not the rewards, so a mission taken without any reward is still logged.
    if (idxs.empty())
        return;
    MissionClaim::ShowAndCredit(ExtensionMethods::Summary(rewards), "log_mission",
                                {{"type", types}, {"idx", idxs}}, std::nullopt);
    // The rows just claimed are read again, which moves them to the end and updates the button and
    // the red dot.
    UpdatePopup();
}

void PopupMission::RegisterTemplate() {
    using namespace ui_widgets;
    // The list refers to its row template by key, so the row is registered with the popup.
    MissionListItem::RegisterTemplate();
    engine::Templates::Register(std::string(PopupManager::POPUP_PATH) + "PopupMission", [](engine::GameObject*
                                                                                               parent) {
        auto [popup, frame] = BuildWith<PopupMission>(parent, "PopupMission", "Popup/Mission/Title", kFrame);
        const float top = kFrame.y / 2.0f;
        popup->descText->gameObject()->SetActive(false);
        // The position of each label is the number passed to GoTab and cast to a category; adding
        // or moving a tab means checking MissionCategory.
        TabButtons* tabs =
            Tabs("MissionTabs", frame.panel, {0.0f, top - 205.0f}, {940.0f, 90.0f},
                 {TextManager::Get("Popup/Mission/Tab/All"), TextManager::Get("Mission/category/Daily"),
                  TextManager::Get("Mission/category/Weekly"), TextManager::Get("Mission/category/Repeat")});
        tabs->SetEventCallback([popup](int idx) { popup->GoTab(idx); });
        tabs->ClickIdx(0, false);
        popup->tabButtons = tabs;
        engine::GameObject* remain = Box("RemainTime", frame.panel, {0.0f, top - 290.0f}, {940.0f, 60.0f});
        Text("Label", remain, {-200.0f, 0.0f}, {500.0f, 60.0f}, TextManager::Get("Popup/Mission/RemainTime"),
             32, kMuted, engine::TextAnchor::MiddleRight);
        popup->remainTimeText = Text("Time", remain, {230.0f, 0.0f}, {340.0f, 60.0f}, "", 34, kAccent,
                                     engine::TextAnchor::MiddleLeft);
        popup->remainTimeObj = remain;
        // 1720 - 340 - 330 leaves 1050. Centred at 860 - 340 - 525 = -5, the list spans 520 down
        // to -530, which leaves 45 above the receive-all button, whose top edge is at -575.
        const float listHeight = kFrame.y - 340.0f - 330.0f;
        Scroll scroll = ScrollView("MissionScroll", frame.panel, {0.0f, top - 340.0f - listHeight / 2.0f},
                                   {960.0f, listHeight}, false, true);
        StackRows(scroll.content, kRowSpace);
        auto* list = scroll.content->AddComponent<MissionList>();
        list->listParent = scroll.content;
        list->scroll = scroll.view;
        list->itemObj = MissionListItem::kTemplateKey;
        list->itemSize = {940.0f, kRowHeight};
        popup->missionList = list;
        popup->receiveAllButton =
            PriceButton(kReceiveAllButton, frame.panel, {0.0f, 230.0f - top}, {520.0f, 110.0f},
                        TextManager::Get("Popup/Mission/ReceiveAll"), [popup] { popup->ClickReceiveAll(); });
        popup->receiveAllButton->text->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
        popup->fontUpdateTexts.push_back(popup->remainTimeText);
        return frame.root;
    });
}
