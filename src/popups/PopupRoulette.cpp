// The roulette.
#include "popups/PopupRoulette.h"

#include <memory>

#include "base/DateExtensions.h"
#include "base/ExtensionMethods.h"
#include "base/Util.h"
#include "core/ADManager.h"
#include "core/CheatSwitches.h"
#include "core/CostItemView.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "data/player/PlayerClock.h"
#include "data/player/RouletteData.h"
#include "data/tables/Roulette.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "popups/FeaturePopup.h"
#include "popups/PopupValues.h"

namespace {

// Runs a spin from the video to the payment on a strip that repeats the prize table listCount
// times. Init lays out the cells; a successful video leads to StartSpin, which draws the prize,
// starts the movement and launches PayWhenStopped, which waits and then calls Pay. isWait is true
// from StartSpin until Pay is nearly done, and blocks closing and a second spin meanwhile.
// UpdatePopup chooses the one visible button from isWait, the cheat switch, the daily count and
// the cooldown.
constexpr engine::Vector2 kFrame{1000.0f, 1100.0f};

DataManager* Store() {
    return DataManager::Current();
}

// Points into the loaded table without copying it; null when the store or the table is missing.
const std::vector<RouletteInfo>* Rows() {
    DataManager* store = Store();
    const Roulette* table = store ? store->GetChart<Roulette>() : nullptr;
    return table ? &table->rows : nullptr;
}

void SetActive(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get())
        target->SetActive(shown);
}

}  // namespace

// Starts in the second copy of the table, so there are cells on both sides of the start. With 8
// prizes, a draw of 3 gives cell 11.
int PopupRoulette::RandomStartCell() const {
    return length > 0 ? engine::Random::Range(0, length) + length : 0;
}

void PopupRoulette::Init() {
    FeaturePopup::Init();
    // Must be at least 2: the start cell lies in the second copy, and an early stop jumps one copy
    // back from the last.
    listCount = PopupValues::Get().roulette.listCount;
    listMovetime = PopupValues::Get().roulette.listMovetime;
    const std::vector<RouletteInfo>* rows = Rows();
    length = rows ? static_cast<int>(rows->size()) : 0;
    Strip* strip = rewardScroll.get();
    if (!strip)
        return;
    // Emptied first, so running Init again replaces the cells instead of adding to them.
    strip->Clear();
    strip->gameObject()->SetActive(length > 0);
    if (length == 0)
        return;
    std::vector<Cell> cells;
    cells.reserve(static_cast<size_t>(length * listCount));
    // Cell i shows table row i % length, a rule the target index in StartSpin depends on. With 8
    // prizes and 10 copies there are 80 cells, and cell 75 shows row 3.
    for (int i = 0; i < length * listCount; ++i) {
        const RouletteInfo& row = (*rows)[static_cast<size_t>(i % length)];
        cells.push_back({i, CostItem::Data(row.reward_category, row.reward_ids, row.reward_count)});
    }
    strip->Insert(cells);
    strip->JumpToCentre(RandomStartCell());
}

void PopupRoulette::Open() {
    FeaturePopup::Open();
    // Comes after the base Open because the cooldown's countdown is started only on an object that
    // is active in the hierarchy.
    UpdatePopup();
}

// The four buttons share one place on the panel, so callers pass true for exactly one of them.
void PopupRoulette::ShowButtons(bool spin, bool remain, bool complete, bool stop) {
    SetActive(buttonAdvertise, spin);
    SetActive(buttonRemainTime, remain);
    SetActive(buttonComplete, complete);
    SetActive(buttonStop, stop);
}

void PopupRoulette::UpdatePopup() {
    FeaturePopup::UpdatePopup();
    // Any earlier countdown ends here, and only the cooldown branch at the bottom starts a new
    // one.
    countdown.Stop();
    // Tested before everything else, so a refresh during a spin keeps the stop button whatever the
    // count or cooldown says.
    if (isWait) {
        ShowButtons(false, false, false, true);
        return;
    }
    // The cheat skips both the daily limit and the cooldown but still needs prizes; the count text
    // is left as it was.
    if (CheatSwitches::isRouletteCheat() && length > 0) {
        ShowButtons(true, false, false, false);
        return;
    }
    DataManager* store = Store();
    const RouletteData* roulette = store ? store->GetTable<RouletteData>() : nullptr;
    const int limit = store ? static_cast<int>(store->GetConstValue("roulette_ad_daily_limit")) : 0;
    const int used = roulette ? roulette->count : 0;
    if (engine::Text* count = remainCountText.get())
        count->SetText(ExtensionMethods::ToProgressText(limit - used, limit));
    // An empty prize table is shown like a used-up day, since there is nothing to spin for.
    if (used >= limit || length == 0) {
        ShowButtons(false, false, true, false);
        return;
    }
    const int interval = store ? static_cast<int>(store->GetConstValue("roulette_ad_reset_Interval")) : 0;
    int elapsed = 0;
    if (roulette && !roulette->lastShowTime.empty()) {
        const engine::DateTime last = DateExtensions::ToDateTime(roulette->lastShowTime);
        elapsed = static_cast<int>((PlayerClock::Now() - last).TotalSeconds());
    }
    // The interval is in minutes and elapsed in seconds: an interval of 10 with 150 seconds gone
    // leaves 600 - 150 = 450.
    const int remaining = interval * 60 - elapsed;
    if (remaining <= 0) {
        ShowButtons(true, false, false, false);
        return;
    }
    ShowButtons(false, true, false, false);
    if (!gameObject()->activeInHierarchy())
        return;
    // The first callback rewrites the time left; the last one runs UpdatePopup again, which finds
    // the cooldown over and swaps in the spin button.
    countdown.Start(
        *this, remaining,
        [this](int seconds) {
            if (engine::Text* text = remainTimeText.get())
                text->SetText(Util::GetTimeHourString(seconds));
        },
        [this] { UpdatePopup(); }, 1);
}

void PopupRoulette::Close() {
    // The payment is made by a routine of this popup, so the popup stays open until the prize has
    // been paid.
    if (isWait)
        return;
    FeaturePopup::Close();
}

void PopupRoulette::ClickAdvertise() {
    if (isWait || length == 0)
        return;
    // The video may outlast the popup, so the callback holds a reference that can be tested
    // instead of a bare this. isWait is tested again there because a spin may have begun in the
    // meantime.
    engine::ObjectRef<PopupRoulette> self(this);
    ADManager::Instance()->ShowRewardVideo("Roulette", [self](ADManager::Result result) {
        PopupRoulette* popup = self.get();
        if (popup && result == ADManager::Result::SUCCESS && !popup->isWait)
            popup->StartSpin();
    });
}

void PopupRoulette::StartSpin() {
    Strip* strip = rewardScroll.get();
    const std::vector<RouletteInfo>* rows = Rows();
    if (!strip || !rows || length == 0)
        return;
    // The last spin left the strip in its final copy; going back to the second gives the new one
    // its full run.
    strip->JumpToCentre(RandomStartCell());
    // One rate per table row in table order, so the picked index is also the row of the prize.
    std::vector<float> rates;
    rates.reserve(rows->size());
    for (const RouletteInfo& row : *rows)
        rates.push_back(row.reward_rate);
    const int prize = Util::RandomPick(rates);
    // The same prize in the last copy: with 8 prizes, 10 copies and prize 3 the target is 3 + 8 *
    // 9 = 75, and 75 % 8 is 3 again.
    targetIdx = prize + length * (listCount - 1);
    strip->MoveToCentre(targetIdx, listMovetime);
    // The reward is settled before the strip has moved; Pay hands out this record and does not
    // look at where the strip stands.
    currentReward = strip->RecordAt(targetIdx).reward;
    isWait = true;
    // The wait equals the travel time, so the payment falls due as the strip arrives.
    rewardDelayTime = listMovetime;
    ShowButtons(false, false, false, true);
    stopClick = false;
    countdown.Stop();
    // At most one payment routine may run, or a single spin could be paid twice.
    if (payRoutine_.IsRunning())
        StopRoutine(payRoutine_);
    payRoutine_ = StartRoutine(PayWhenStopped());
}

void PopupRoulette::ClickStopButton() {
    Strip* strip = rewardScroll.get();
    if (!isWait || stopClick || !strip)
        return;
    stopClick = true;
    // One copy before the target is the same prize, so the strip makes a last full round to an
    // unchanged target: from cell 67 to 75 with 8 prizes.
    strip->JumpToCentre(targetIdx - length);
    strip->MoveToCentre(targetIdx, 1.0f);
    // The running routine reads this field each frame, so it needs no restart. The wait becomes
    // one second even if less was left.
    rewardDelayTime = 1.0f;
}

// Counts time only and does not ask the strip whether it has stopped. The two stay together
// because each move sets the delay to its own duration.
engine::Routine PopupRoulette::PayWhenStopped() {
    while (rewardDelayTime > 0.0f) {
        co_await engine::EndOfFrame();
        rewardDelayTime -= engine::Time::deltaTime();
    }
    Pay();
}

void PopupRoulette::Pay() {
    DataManager* store = Store();
    // The spin is counted before UpdatePopup below reads the count to choose the button.
    if (RouletteData* roulette = store ? store->GetTable<RouletteData>() : nullptr)
        roulette->AddCount();
    // A copy for the callback, independent of the field that the next spin overwrites.
    const CostItem::Data prize = currentReward;
    if (PopupManager::HasInstance())
        PopupManager::Instance()->Open<PopupReward>([prize](PopupReward* popup) {
            if (popup)
                popup->SetData(prize, nullptr);
        });
    // Outside the check for the popup manager, so the prize is credited even when no reward popup
    // can be opened.
    if (store)
        store->ChargeCost(prize, true);
    // Has to be cleared before the refresh, which would otherwise show the stop button again.
    isWait = false;
    UpdatePopup();
}

void PopupRoulette::RegisterTemplate() {
    using namespace ui_widgets;
    // The strip's cells instantiate this template, so it must be registered before any cell is
    // made.
    FeaturePopup::RegisterRewardItem();
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupRoulette", [](engine::GameObject* parent) {
            auto [popup, frame] =
                BuildWith<PopupRoulette>(parent, "PopupRoulette", "Popup/Roulette/Title", kFrame);
            const float top = kFrame.y / 2.0f;
            popup->descText->gameObject()->SetActive(false);
            Scroll scroll =
                ScrollView("RouletteStrip", frame.panel, {0.0f, 60.0f}, {940.0f, 300.0f}, true, false);
            // The strip sets the content's position itself; inertia or limits in the scroll view
            // would work against its movement.
            scroll.view->SetInertia(false);
            scroll.view->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
            scroll.view->SetHorizontal(false);  // the strip moves by itself only
            auto* strip = scroll.view->gameObject()->AddComponent<Strip>();
            strip->scroll = scroll.view;
            strip->cellWidth = kCellWidth;
            // makeCell builds a cell without data and bindCell fills it from a record, so a cell
            // can be reused for another prize as the strip moves. Both must be set before Init
            // inserts the records.
            strip->makeCell = [](engine::GameObject* content) {
                engine::GameObject* cell =
                    Box("RouletteCell", content, {0.0f, 0.0f}, {kCellWidth, 260.0f}, {0.0f, 0.5f});
                engine::GameObject* item =
                    engine::Templates::Instantiate(FeaturePopup::kRewardItemTemplate, cell);
                item->GetComponent<engine::Image>()->SetRaycastTarget(false);
                return cell;
            };
            strip->bindCell = [](engine::GameObject* cell, const Cell& record) {
                if (auto* view = cell->GetComponentInChildren<CostItemView>(true))
                    view->SetData(std::make_shared<CostItem::Data>(record.reward));
            };
            popup->rewardScroll = strip;
            // The marker over the centre cell, where the prize stops.
            engine::Image* marker = Panel("RouletteMarker", frame.panel, {0.0f, 60.0f},
                                          {kCellWidth + 16.0f, 316.0f}, {0.95f, 0.62f, 0.2f, 0.25f});
            marker->SetRaycastTarget(false);
            popup->remainCountText =
                Text("RouletteCount", frame.panel, {0.0f, top - 200.0f}, {840.0f, 60.0f}, "", 40, kMuted);
            const engine::Vector2 buttonAt{0.0f, 230.0f - top};
            const engine::Vector2 buttonSize{520.0f, 110.0f};
            popup->buttonAdvertise = Button(
                kSpinButton, frame.panel, buttonAt, buttonSize, TextManager::Get("Popup/Roulette/Spin"),
                [popup] { popup->ClickAdvertise(); }, kGood, 40);
            popup->buttonStop = Button(
                kStopButton, frame.panel, buttonAt, buttonSize, TextManager::Get("Popup/Roulette/Stop"),
                [popup] { popup->ClickStopButton(); }, kAccent, 40);
            // The cooldown button does nothing when clicked; its label is the text the countdown
            // writes to.
            engine::GameObject* remain = Button(
                kRemainTimeButton, frame.panel, buttonAt, buttonSize, "", [] {}, kPanelLight, 40);
            popup->remainTimeText = remain->Find("Label")->GetComponent<engine::Text>();
            popup->buttonRemainTime = remain;
            popup->buttonComplete = Button(
                kCompleteButton, frame.panel, buttonAt, buttonSize,
                TextManager::Get("Popup/Roulette/Complete"), [] {}, kPanelLight, 36);
            popup->fontUpdateTexts.push_back(popup->remainCountText);
            return frame.root;
        });
}
