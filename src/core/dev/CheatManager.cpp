// The developer console: the toggle, the tutorial controls, the clock, the switches, the test
// notification and the offer unlock (the grants, stage clears and battle commands are in their own files).
#include "core/dev/CheatManager.h"

#include "core/CheatSwitches.h"
#include "core/CoreLinks.h"
#include "core/GameManager.h"
#include "core/LocalNotificationManager.h"
#include "core/PopupManager.h"
#include "core/dev/CheatPanel.h"
#include "data/player/MissionData.h"
#include "data/player/ShopData.h"
#include "data/player/StageData.h"
#include "data/tables/InvariantNumber.h"
#include "data/tables/Shop.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"

// Drives the developer panel's visibility and its tutorial, clock, switch, notification and offer
// commands. Awake builds the panel if none is attached, connects its lists and hides both panel
// and button; Update then shows the button only while the player's data is loaded. Tutorial
// commands change the mission table in memory and raise isChangeGuide. When ShowToggle hides the
// panel it acts on that flag, aligning the stage road, refreshing the linked screens and saving.
// Commands look up the tables and managers at each press and do nothing when these are absent.
void CheatManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (!cheatObjs)
        CheatPanel::Build(*this);
    SetListHandlers();
    if (engine::GameObject* panel = cheatObjs.get())
        panel->SetActive(false);
    if (engine::GameObject* toggle = toggleObj.get())
        toggle->SetActive(false);
}

void CheatManager::Update() {
    const bool loaded = CoreLinks::Current().GetBackendState() == BackendState::COMPLETE;
    // Comparing with the current state first means SetActive is called on a change and not in
    // every frame.
    if (engine::GameObject* toggle = toggleObj.get(); toggle && toggle->activeSelf() != loaded)
        toggle->SetActive(loaded);
    // Back at the title (a sign-out) the panel goes with its button.
    if (engine::GameObject* panel = cheatObjs.get(); panel && !loaded && panel->activeSelf())
        panel->SetActive(false);
    if (engine::Text* clock = timeText.get(); clock && GameManager::HasInstance())
        clock->SetText(GameManager::Instance()->dateTime.Format(kTimeFormat));
}

std::optional<int> CheatManager::ParseNumber(std::string_view text) {
    int value = 0;
    // Returning none keeps bad input apart from a typed 0, which is a valid number.
    if (!InvariantNumber::ParseInt(text, value))
        return std::nullopt;
    return value;
}

std::string CheatManager::FieldText(const engine::ObjectRef<engine::InputField>& field) {
    const engine::InputField* input = field.get();
    // A missing field reads as empty text, so callers treat it like a field left blank.
    return input ? input->text() : std::string();
}

void CheatManager::Toast(const std::string& text) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->SimpleMessage(text);
}

// ---- the toggle and the tutorial

bool CheatManager::isShown() const {
    const engine::GameObject* panel = cheatObjs.get();
    return panel && panel->activeSelf();
}

void CheatManager::ShowToggle() {
    CoreLinks& links = CoreLinks::Current();
    engine::GameObject* panel = cheatObjs.get();
    // Before loading completes the toggle neither shows nor hides; closing a panel left open after
    // a sign-out is Update's work.
    if (!panel || links.GetBackendState() != BackendState::COMPLETE)
        return;
    const bool show = !panel->activeSelf();
    panel->SetActive(show);
    if (show) {
        links.HideFinger();
        if (PopupManager::HasInstance())
            PopupManager::Instance()->CloseAll();
        // This also clears isChangeGuide, so only changes made while the panel is open count when
        // it is hidden.
        InitGuide();
        return;
    }
    // Opening and closing the panel without touching the tutorial writes nothing.
    if (!isChangeGuide)
        return;
    isChangeGuide = false;
    StageData* stages = Table<StageData>();
    const MissionData* missions = Table<MissionData>();
    // The stage road is set one past the tutorial index, so index 4 gives 5. It comes before the
    // refresh calls and the save below, which would otherwise work with the old stage.
    if (stages && missions)
        stages->lastStageEasy = missions->guideIdx + 1;
    links.GuideUpdateIdx();
    if (links.HasContentsLock())
        links.UpdateContents();
    SaveGuide();
}

void CheatManager::InitGuide() {
    ShowGuideIdx();
    const MissionData* missions = Table<MissionData>();
    if (engine::GameObject* check = guideSkipCheckObj.get())
        check->SetActive(missions && missions->isSkipGuide);
    isChangeGuide = false;
}

void CheatManager::ShowGuideIdx() {
    const MissionData* missions = Table<MissionData>();
    // Set without notifying, so that filling the field from code does not count as an edit by the
    // user.
    if (engine::InputField* field = guideInputField.get())
        field->SetTextWithoutNotify(missions ? std::to_string(missions->guideIdx) : std::string());
}

// A tutorial jump is kept across a restart: the missions and the stage road are written at once.
void CheatManager::SaveGuide() {
    if (MissionData* missions = Table<MissionData>())
        missions->SaveData(false, true);
    if (StageData* stages = Table<StageData>())
        stages->SaveData(true, true);
}

void CheatManager::ClickSkipGuide() {
    MissionData* missions = Table<MissionData>();
    if (!missions)
        return;
    missions->isSkipGuide = !missions->isSkipGuide;
    missions->isCurrentGuideComplete = false;
    if (engine::GameObject* check = guideSkipCheckObj.get())
        check->SetActive(missions->isSkipGuide);
    // Raised for the skip switch too, so hiding the panel saves it just like a change of index.
    isChangeGuide = true;
}

void CheatManager::ClickGuideUp() {
    MissionData* missions = Table<MissionData>();
    if (!missions)
        return;
    // The step stays in memory until the panel is hidden, so several presses lead to a single
    // save.
    missions->guideIdx += 1;
    ShowGuideIdx();
    missions->isCurrentGuideComplete = false;
    isChangeGuide = true;
}

void CheatManager::ClickGuideDown() {
    MissionData* missions = Table<MissionData>();
    if (!missions)
        return;
    missions->guideIdx -= 1;
    // The index does not go below zero: a step down from 0 gives -1 and is put back to 0.
    if (missions->guideIdx < 0) {
        missions->guideIdx = 0;
        missions->isCurrentGuideComplete = false;
    }
    ShowGuideIdx();
    isChangeGuide = true;
}

// ---- the clock

void CheatManager::AddSeconds(double seconds) {
    // Added to the game clock's present value, so presses accumulate: one day and one hour move it
    // on by 90000 seconds.
    if (GameManager::HasInstance())
        GameManager::Instance()->AddSeconds(seconds);
}

void CheatManager::ClickAdd1Sec() {
    AddSeconds(1);
}

void CheatManager::ClickAdd1Min() {
    AddSeconds(60);
}

void CheatManager::ClickAdd1Hour() {
    AddSeconds(3600);
}

void CheatManager::ClickAdd1Day() {
    AddSeconds(86400);
}

// ---- the switches

void CheatManager::ClickRoulette() {
    CheatSwitches::SetRouletteCheat(!CheatSwitches::isRouletteCheat());
    // The mark is set from the switch as read back, so it shows the state actually in force.
    if (engine::GameObject* check = rouletteCheckObj.get())
        check->SetActive(CheatSwitches::isRouletteCheat());
}

void CheatManager::ClickSpiritCool() {
    CheatSwitches::SetSpiritCoolIgnore(!CheatSwitches::isSpiritCoolIgnore());
    if (engine::GameObject* check = spiritCoolIgnoreObj.get())
        check->SetActive(CheatSwitches::isSpiritCoolIgnore());
}

// ---- the test notification and the offer unlock

void CheatManager::ClickAlert() {
    const std::optional<int> seconds = ParseNumber(FieldText(alertTimeField));
    if (!seconds) {
        Toast("wrong time");
        return;
    }
    if (!GameManager::HasInstance())
        return;
    // Counted from the game clock, including any time added with the buttons above: at 10:00:00 an
    // entry of 90 is due at 10:01:30.
    const engine::DateTime due = GameManager::Instance()->dateTime.AddSeconds(*seconds);
    if (LocalNotificationManager* notifications = LocalNotificationManager::Instance())
        notifications->SimpleNotification("0", FieldText(alertTitleField), FieldText(alertDescField), due);
}

void CheatManager::ClickUnlockShopItem() {
    const std::optional<int> id = ParseNumber(FieldText(unlockShopIdField));
    const Shop* shops = TableLookup::Chart<Shop>();
    ShopData* shop = Table<ShopData>();
    // A bad number, a missing chart and a missing player table all end the command without a
    // message.
    if (!id || !shops || !shop)
        return;
    const ShopInfo* row = TableLookup::First(
        shops->rows, [&id](const ShopInfo& candidate) { return candidate.shop_id == *id; });
    // An unknown id finds no row, and a row not marked for the recommendation popup is left
    // locked.
    if (!row || !row->recommend_popup)
        return;
    // The unlock is recorded first and does not depend on the display: without a contents lock the
    // offer is unlocked but not shown.
    shop->UnlockRecommendMission(row->shop_id);
    CoreLinks& links = CoreLinks::Current();
    if (links.HasContentsLock())
        links.ShowUnlockedOffer(*row);
}
