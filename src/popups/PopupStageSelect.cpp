// The stage and dungeon selection's views, line-up, entry and sweep.
#include "popups/PopupStageSelect.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/DateExtensions.h"
#include "base/EnumNames.h"
#include "base/Util.h"
#include "battle/flow/LastData.h"
#include "battle/flow/StageRounds.h"
#include "core/CoreLinks.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "core/UnitRowTemplates.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerClock.h"
#include "data/player/RandomBoxData.h"
#include "data/player/SpiritData.h"
#include "data/player/StageData.h"
#include "data/tables/Battle.h"
#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonInfor.h"
#include "data/tables/DungeonRuin.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/GridLayoutGroup.h"

namespace {

using TableLookup::Chart;
using TableLookup::Table;

// Shows the text stored under a key. Without a popup manager the message is dropped, and the
// caller carries on as if it had been shown.
void Toast(const char* key) {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get(key));
}

// Widget references may be unset, so an absent object is skipped and the view code can switch
// everything on or off without a check of its own.
void SetActive(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get())
        target->SetActive(shown);
}

// A missing coin table counts as a balance of 0, which makes ShowActions disable both buttons.
int Balance(ItemType ticket) {
    const CoinData* coins = Table<CoinData>();
    return coins ? coins->GetValue(ticket) : 0;
}

// The lowest and highest level among a dungeon table's rows; {0, 0} without rows.
template <typename T>
std::pair<int, int> LevelRange() {
    const T* table = Chart<T>();
    // The empty test has to come before the search: on an empty range minmax_element returns the
    // end iterator, which must not be dereferenced.
    if (!table || table->rows.empty())
        return {0, 0};
    // The rows need not be sorted, as only their `stage` values are compared. Rows with stages 3,
    // 1, 2 give {1, 3}.
    const auto [low, high] =
        std::minmax_element(table->rows.begin(), table->rows.end(),
                            [](const auto& a, const auto& b) { return a.stage < b.stage; });
    return {low->stage, high->stage};
}

// Each dungeon kind keeps its levels in a table of its own. Any other type gives {0, 0}, which
// SetDungeon then raises to the single level 1.
std::pair<int, int> DungeonLevels(DungeonType type) {
    switch (type) {
        case DungeonType::Gold:
            return LevelRange<DungeonGold>();
        case DungeonType::EXP_Hero:
            return LevelRange<DungeonBreak>();
        case DungeonType::Artifact:
            return LevelRange<DungeonRuin>();
        default:
            return {0, 0};
    }
}

// The message for a refused sweep. Stages have no case of their own and take the default text.
const char* NoSweepKey(DungeonType type) {
    switch (type) {
        case DungeonType::Gold:
            return "DungeonGold/DoNotSweep/Notify";
        case DungeonType::EXP_Hero:
            return "DungeonBreak/DoNotSweep/Notify";
        case DungeonType::Artifact:
            return "DungeonRuin/DoNotSweep/Notify";
        default:
            return "Popup/StageSelect/Message/NoSweepCondition";
    }
}

// The rewards to display, as opposed to those Sweep pays out. `row` must come from the table that
// belongs to `type`, because the Artifact branch casts it without a check.
std::vector<CostItem::Data> DungeonRewards(DungeonType type, const StageInfo* row) {
    if (!row)
        return {};
    if (type == DungeonType::Artifact)
        return static_cast<const DungeonRuinInfo*>(row)->GetMaxRewardDatas();
    // The qualified call switches off virtual dispatch, so the base class's list is shown even if
    // the row's own type overrides GetRewardDatas. Sweep makes the virtual call instead.
    return row->StageInfo::GetRewardDatas();
}

}  // namespace

int PopupStageSelect::LastStageOfChapter(BattleType battleType, int chapter) {
    const Battle* battles = Chart<Battle>();
    int last = 0;
    if (!battles)
        return last;
    // The whole table is scanned, so row order does not matter and a stage that takes several rows
    // does no harm: stages 1, 1, 3, 2 give 3.
    for (const BattleInfo& row : battles->rows) {
        if (row.dungeon_type == DungeonType::Stage && row.battle_type == battleType && row.chapter == chapter)
            last = std::max(last, row.stage);
    }
    return last;
}

float PopupStageSelect::StageScrollPosition(int stage, int lastStage) {
    // A chapter of one stage has nothing to scroll (and the ratio would divide by zero).
    if (lastStage <= 1)
        return 0.0f;
    // Stage 3 of 5 gives 2 / 4 = 0.5. The casts prevent an integer division, which would give 0
    // for every stage before the last, and the clamp holds a stage outside the chapter at one of
    // the ends.
    return std::clamp(static_cast<float>(stage - 1) / static_cast<float>(lastStage - 1), 0.0f, 1.0f);
}

// ---- set-up

void PopupStageSelect::Init() {
    // SetChapter and SetDungeon both call this on every use, so the flag has to stop repeats: a
    // second pass would start another pager routine and overwrite the level range of a dungeon.
    if (init)
        return;
    currentBattleType = BattleType::Easy;
    FeaturePopup::Init();
    if (HeroPresetTabList* tabs = presetTabList.get())
        tabs->SetEvent([this](const HeroPresetTabList::Record& tab) { ClickPresetTab(tab); });
    chapterMin = chapterMax = 0;
    // The range takes in every row of the table, whatever its difficulty or kind. It stays {0, 0}
    // without rows, and UpdateStage compares against it to show or hide the chapter arrows.
    if (const Battle* battles = Chart<Battle>(); battles && !battles->rows.empty()) {
        const auto [low, high] = std::minmax_element(
            battles->rows.begin(), battles->rows.end(),
            [](const BattleInfo& a, const BattleInfo& b) { return a.chapter < b.chapter; });
        chapterMin = low->chapter;
        chapterMax = high->chapter;
    }
    if (StageSelectList* stages = stageList.get())
        stages->SetEvent([this](const StageSelectList::Record& row) { ClickStage(row); });
    // The displayed price has to match the single ticket that GoBattle and Sweep take with Use.
    if (CostItemView* ticket = ticketCostItem.get())
        ticket->SetNeedCost(1);
    // The handle is kept so that OpenComplete can tell whether the routine is still waiting.
    pagerRoutine_ = StartRoutine(FollowPagerLater());
}

engine::Routine PopupStageSelect::FollowPagerLater() {
    // Page changes during this delay do not reach ChangeChapterPage, so the carousel's first
    // positioning cannot change the chosen chapter or stage.
    co_await engine::Wait(kPagerDelay);
    engine::SnapPager* pager = chapterScroll.get();
    if (!pager)
        co_return;
    // The listener holds a reference that it checks on each call, so a page change arriving after
    // the popup is gone does nothing.
    engine::ObjectRef<PopupStageSelect> self(this);
    pager->onPageChanged().AddListener([self](int page) {
        if (PopupStageSelect* popup = self.get())
            popup->ChangeChapterPage(page);
    });
    // Set only once the listener is attached. If the routine ends earlier, the flag stays false
    // and OpenComplete tries again.
    pagerFollowed_ = true;
    // Pages count from 0 and chapters from 1, so chapter 3 is page 2. A popup that has only shown
    // a dungeon still has chapter 0 and skips this.
    if (currentChapter > 0)
        pager->GoToPage(currentChapter - 1);
}

// The type, difficulty and chapter are set first because everything after them reads these fields:
// FillChapters picks the page from the chapter, and UpdatePopup picks the view from the type.
void PopupStageSelect::SetChapter(int chapter) {
    engine::Log::Info("SetChapter : {}", chapter);
    currentDungeonType = DungeonType::Stage;
    currentBattleType = BattleType::Easy;
    currentChapter = chapter;
    Init();
    if (CostItemView* ticket = ticketCostItem.get())
        ticket->Set(ItemType::Ticket_Stage);
    FillChapters();
    const StageData* stages = Table<StageData>();
    const int cleared = stages ? stages->GetClearStage(currentBattleType, chapter) : 0;
    // Picks the stage after the last cleared one, but not past the chapter's end. With 10 stages,
    // 4 cleared gives 5, and 10 cleared gives min(11, 10) = 10. A chapter without rows gives 0,
    // which max raises to 1.
    currentStage = std::max(1, std::min(cleared + 1, LastStageOfChapter(currentBattleType, chapter)));
    UpdatePopup();
}

// Rebuilds the carousel with one entry per chapter, in the order in which the chapters first
// appear in the table. That order also decides which page a chapter is on.
void PopupStageSelect::FillChapters() {
    std::vector<ChapterSelectListData> chapters;
    const StageData* stages = Table<StageData>();
    if (const Battle* battles = Chart<Battle>()) {
        for (const BattleInfo& row : battles->rows) {
            // A chapter has many rows in the table, and only the first one met adds an entry.
            const bool known =
                std::any_of(chapters.begin(), chapters.end(),
                            [&row](const ChapterSelectListData& c) { return c.chapter == row.chapter; });
            if (known)
                continue;
            // A chapter counts as open when its first Easy stage may be entered. Without stage
            // data every chapter is marked as closed.
            const bool open =
                stages && stages->IsEnterStage(DungeonType::Stage, BattleType::Easy, row.chapter, 1);
            chapters.push_back({row.chapter, !open});
        }
    }
    if (ChapterSelectList* list = chapterList.get())
        list->UpdateList(chapters);
    if (engine::SnapPager* pager = chapterScroll.get()) {
        // The pager gets at least one page even when the table yields no chapter.
        pager->SetPageCount(std::max(1, static_cast<int>(chapters.size())));
        // Finding the page by `currentChapter - 1` relies on the table listing its chapters from 1
        // upwards without gaps. ChangeChapterPage goes the other way by reading the record on the
        // page.
        pager->GoToPage(currentChapter - 1, false);
    }
}

void PopupStageSelect::SetDungeon(DungeonType type) {
    // Must run before the range is set below: on first use Init fills chapterMin and chapterMax
    // with the chapter range, which would otherwise replace the dungeon's levels.
    Init();
    currentDungeonType = type;
    const StageData* stages = Table<StageData>();
    // May be 0 when nothing is cleared or there is no stage data. The clamp further down lifts it
    // to the lowest level.
    currentStage = stages ? stages->GetClearDungeon(type) : 0;
    if (engine::Image* image = dungeonImage.get())
        image->SetSprite("Graphic/Dungeon/" + EnumNames::ToString(type));
    std::tie(chapterMin, chapterMax) = DungeonLevels(type);
    // A dungeon without rows still shows its first level (with empty rewards).
    chapterMin = std::max(1, chapterMin);
    // Applied after the minimum has been raised, so that min never exceeds max, as std::clamp
    // requires. A range of {0, 0} becomes {1, 1}.
    chapterMax = std::max(chapterMin, chapterMax);
    if (CostItemView* ticket = ticketCostItem.get())
        ticket->Set(StageRounds::TicketOf(type));
    // With levels 1 to 20, a cleared level of 0 opens on level 1 and a cleared level of 20 stays
    // on 20.
    currentStage = std::clamp(currentStage, chapterMin, chapterMax);
    UpdatePopup();
    CoreLinks& links = CoreLinks::Current();
    // The guide moves on only if it is at step 1 of a dungeon mission. Opening a dungeon at any
    // other time leaves its step alone.
    if (links.HasGuide() && links.GuideMissionType() == MissionType::Dungeon_Clear && links.GuideStep() == 1)
        links.GuideNextStep();
}

void PopupStageSelect::OpenComplete() {
    FeaturePopup::OpenComplete();
    // Opening the selection gives up any interrupted battle.
    DataHandler::DeleteData(LastData::fileName);
    // Starts the pager routine again if it ended before attaching its listener. Both tests are
    // needed: without them a second listener could be added, and each page change would be handled
    // twice.
    if (!pagerFollowed_ && !pagerRoutine_.IsRunning())
        pagerRoutine_ = StartRoutine(FollowPagerLater());
    if (currentDungeonType == DungeonType::Stage)
        ScrollToStage();
}

// ---- views

void PopupStageSelect::UpdatePopup() {
    // The common redraw after a new selection, a preset change, a sweep or the end of the
    // countdown. It works purely from the current fields, so callers must set those first.
    FeaturePopup::UpdatePopup();
    if (currentDungeonType == DungeonType::Stage)
        UpdateStage();
    else
        UpdateDungeon();
    UpdatePreset();
}

// The row's real type follows from currentDungeonType: BattleInfo for stages, the dungeon's own
// row type otherwise. Callers rely on that when they cast the result.
const StageInfo* PopupStageSelect::LastRoundRow() const {
    const int round =
        StageRounds::LastRound(currentDungeonType, currentBattleType, currentChapter, currentStage);
    // A round of 0 or less means that the table has no rounds for this selection. Callers then
    // show empty rewards.
    if (round <= 0)
        return nullptr;
    return StageRounds::Row(currentDungeonType, currentBattleType, currentChapter, currentStage, round).row;
}

void PopupStageSelect::UpdateStage() {
    SetActive(stageObj, true);
    SetActive(dungeonObj, false);
    // Chapter 2, stage 5 reads as the chapter's name followed by "2-5".
    if (engine::Text* name = chapterNameText.get())
        name->SetText(TextManager::Get(ChapterSelectListItem::ChapterNameKey(currentChapter)) + " " +
                      std::to_string(currentChapter) + "-" + std::to_string(currentStage));
    // The cast is valid because UpdatePopup calls this method only while the type is Stage, so the
    // row comes from the Battle table.
    const auto* row = static_cast<const BattleInfo*>(LastRoundRow());
    if (CostList* rewards = roundRewardList.get())
        rewards->UpdateList(row ? row->GetCurrencyRewardDatas() : std::vector<CostItem::Data>());
    const std::vector<CostItem::Data> boxes =
        row ? row->GetRandomboxRewardDatas() : std::vector<CostItem::Data>();
    // The box list and the "no box" text occupy the same place. Both are switched by the same
    // emptiness test, so exactly one of them is visible.
    if (CostList* list = randomboxRewardList.get()) {
        list->gameObject()->SetActive(!boxes.empty());
        list->UpdateList(boxes);
    }
    SetActive(noRewardRandombox, boxes.empty());
    const StageData* stages = Table<StageData>();
    if (StageSelectList* list = stageList.get()) {
        list->UpdateList(stages ? stages->GetStageSelectList(currentBattleType, currentChapter)
                                : std::vector<StageSelectListData>());
        // The list counts from 0 and stages from 1, so stage 5 focuses entry 4. The list is filled
        // first so that the entry exists.
        list->Focus(currentStage - 1);
    }
    // Each arrow disappears at its end of the range, where there is no further chapter to go to.
    SetActive(leftChapterButton, chapterMin < currentChapter);
    SetActive(rightChapterButton, currentChapter < chapterMax);
    const bool canEnter =
        stages && stages->IsEnterStage(DungeonType::Stage, currentBattleType, currentChapter, currentStage);
    const bool canSweep =
        stages && stages->IsSweepStage(DungeonType::Stage, currentBattleType, currentChapter, currentStage);
    ShowActions(canEnter, canSweep, ItemType::Ticket_Stage);
    const CoinData* coins = Table<CoinData>();
    // A negative time means that there is no recharge to wait for, and the countdown is hidden. A
    // missing coin table is treated the same way.
    const int remain = coins ? coins->RemainChargeTime(ItemType::Ticket_Stage) : -1;
    engine::Log::Info("PopupStageSelect.UpdateStage  remainTime : {}", remain);
    // The earlier countdown is stopped even when no new one follows. Otherwise it would go on
    // writing its time and trigger a redraw when it ran out.
    countdown.Stop();
    SetActive(ticketRemainTimeobj, remain >= 0);
    if (remain >= 0)
        StartCountdown(remain, false);
}

void PopupStageSelect::UpdateDungeon() {
    SetActive(stageObj, false);
    SetActive(dungeonObj, true);
    const DungeonInfor* dungeons = Chart<DungeonInfor>();
    // A dungeon without an information row still opens, with an empty name and description.
    const DungeonInfo* info = dungeons ? dungeons->Get(currentDungeonType) : nullptr;
    if (engine::Text* name = dungeonNameText.get())
        name->SetText(info ? TextManager::Get(info->dungeon_name) : "");
    if (engine::Text* desc = dungeonDescText.get())
        desc->SetText(info ? TextManager::Get(info->dungeon_desc_1) : "");
    if (engine::Text* level = dungeonStageText.get())
        level->SetText("Lv." + std::to_string(currentStage));
    if (CostList* rewards = dungeonRewardList.get())
        rewards->UpdateList(DungeonRewards(currentDungeonType, LastRoundRow()));
    // In this view the range holds levels, so the arrows compare it with the stage, not with the
    // chapter as UpdateStage does.
    SetActive(dungeonStageLeft, chapterMin < currentStage);
    SetActive(dungeonStageRight, currentStage < chapterMax);
    const StageData* stages = Table<StageData>();
    const bool canEnter =
        stages && stages->IsEnterStage(currentDungeonType, currentBattleType, currentChapter, currentStage);
    const bool canSweep =
        stages && stages->IsSweepStage(currentDungeonType, currentBattleType, currentChapter, currentStage);
    ShowActions(canEnter, canSweep, StageRounds::TicketOf(currentDungeonType));
    countdown.Stop();
    // Always shown here, unlike in the stage view, since there is always a next midnight to count
    // down to.
    SetActive(ticketRemainTimeobj, true);
    // Dungeon tickets are renewed at the game clock's midnight.
    StartCountdown(DateExtensions::GetRemainTimeNextDay(PlayerClock::Now()), true);
}

// A button is enabled only if its action is allowed and at least one ticket is left. With one
// ticket, entry allowed and sweep not, only the enter button lights up. This is just the display:
// GoBattle and Sweep still have to pay through Use.
void PopupStageSelect::ShowActions(bool canEnter, bool canSweep, ItemType ticket) {
    const bool hasTicket = Balance(ticket) >= 1;
    for (auto [button, can] :
         {std::pair{enterButton.get(), canEnter}, std::pair{swipeButton.get(), canSweep}}) {
        if (!button)
            continue;
        if (can && hasTicket)
            button->Enable();
        else
            button->Disable();
    }
}

void PopupStageSelect::StartCountdown(int remain, bool hours) {
    // No countdown starts while the popup's object is inactive, so a later redraw has to start it.
    if (!gameObject()->activeInHierarchy())
        return;
    // At zero the popup redraws itself, which reads the tickets again and starts the next
    // countdown if one is due. `hours` only selects the time format: dungeons count down to the
    // next day, stages to the next recharge.
    countdown.Start(
        *this, remain,
        [this, hours](int seconds) {
            if (engine::Text* text = ticketRemainTimeText.get())
                text->SetText(hours ? Util::GetTimeHourString(seconds) : Util::GetTimeString(seconds));
        },
        [this] { UpdatePopup(); });
}

void PopupStageSelect::UpdatePreset() {
    HeroData* heroes = Table<HeroData>();
    const StageData* stages = Table<StageData>();
    if (!heroes)
        return;
    const int count = heroes->GetPresetCount();
    const int remembered =
        stages ? stages->GetPreset(currentDungeonType, currentBattleType, currentChapter, currentStage) : 0;
    // A remembered preset the player no longer has falls back to the first.
    heroes->PresetNumberLast = remembered >= 0 && remembered < count ? remembered : 0;
    std::vector<HeroPresetTabListData> tabs;
    // The index stored here comes back as `tab->idx` when the tab is tapped.
    for (int i = 0; i < count; ++i)
        tabs.push_back({i, false});
    if (SpiritListItem* spirit = spiritItem.get()) {
        const SpiritData* spirits = Table<SpiritData>();
        // An id of 0 stands for a preset without a spirit, and its slot is hidden. An id above 0
        // also proves that `spirits` is not null, which the dereference below depends on.
        const int id = spirits ? spirits->GetIdByPreset(heroes->PresetNumberLast) : 0;
        spirit->gameObject()->SetActive(id > 0);
        spirit->SetData(id > 0 ? std::make_shared<SpiritListData>(spirits->GetSpiritData(id)) : nullptr);
    }
    if (HeroList* list = heroPresetList.get())
        list->UpdateList(heroes->GetPresetHeroDatas(-1));
    if (HeroPresetTabList* list = presetTabList.get()) {
        list->UpdateList(tabs);
        // Comes after the update, so that the focus applies to the tabs just filled in.
        list->Focus(heroes->PresetNumberLast);
    }
}

void PopupStageSelect::ScrollToStage() {
    if (engine::ScrollRect* bar = stageScrollBar.get())
        bar->SetHorizontalNormalizedPosition(
            StageScrollPosition(currentStage, LastStageOfChapter(currentBattleType, currentChapter)));
}

// ---- taps

void PopupStageSelect::ClickPresetTab(const std::shared_ptr<HeroPresetTabListData>& tab) {
    HeroData* heroes = Table<HeroData>();
    StageData* stages = Table<StageData>();
    if (!tab || !heroes || !stages)
        return;
    // The choice is stored for this stage before the redraw, because UpdatePreset reads it back
    // from the stage data. Without SetPreset the redraw would return to the preset remembered
    // earlier.
    heroes->PresetNumberLast = tab->idx;
    stages->SetPreset(currentDungeonType, currentBattleType, currentChapter, currentStage, tab->idx);
    stages->SaveData(false, true);
    UpdatePopup();
}

void PopupStageSelect::ClickStage(const std::shared_ptr<StageSelectListData>& row) {
    if (!row)
        return;
    // A stage that cannot be chosen only gives a message, and the previous selection stays as it
    // was.
    if (!row->isSelectable) {
        Toast("Stage/Notify/Cannot/Move");
        return;
    }
    // Here `idx` is the stage number itself, counting from 1, and not a position in the list.
    currentStage = row->idx;
    UpdatePopup();
}

void PopupStageSelect::ChangeChapterPage(int page) {
    ChapterSelectList* list = chapterList.get();
    // The page comes from the pager and is checked against the list's current count before it is
    // used as an index.
    if (!list || page < 0 || page >= list->currentCount)
        return;
    const auto records = list->GetDatas();
    const int chapter = records[static_cast<size_t>(page)] ? records[static_cast<size_t>(page)]->chapter : 0;
    // The pager may report the page of the chapter already shown, for example after GoToPage.
    // Returning here keeps the stage chosen by SetChapter or by a tap.
    if (chapter == currentChapter)
        return;
    currentChapter = chapter;
    const StageData* stages = Table<StageData>();
    const bool easy = currentBattleType == BattleType::Easy;
    const int lastChapter = stages ? (easy ? stages->lastChapterEasy : stages->lastChapterHard) : 0;
    // The chapter last recorded for this difficulty reopens on its last recorded stage. Any other
    // opens on its highest cleared stage, or on 1: with 4 cleared that is stage 4, whereas
    // SetChapter would choose 5.
    if (stages && chapter == lastChapter)
        currentStage = easy ? stages->lastStageEasy : stages->lastStageHard;
    else
        currentStage = std::max(1, stages ? stages->GetClearStage(currentBattleType, chapter) : 0);
    UpdatePopup();
    ScrollToStage();
}

// The arrows only turn the page. The chapter itself changes when the pager reports the new page
// and ChangeChapterPage handles it.
void PopupStageSelect::ClickScrollNext() {
    if (engine::SnapPager* pager = chapterScroll.get())
        pager->NextPage();
}

void PopupStageSelect::ClickScrollPre() {
    if (engine::SnapPager* pager = chapterScroll.get())
        pager->PreviousPage();
}

void PopupStageSelect::ClickDungeonLeft() {
    // At the lowest level the clamp leaves the stage where it is, so a tap there changes nothing.
    // ClickDungeonRight does the same at the highest.
    currentStage = std::clamp(currentStage - 1, chapterMin, chapterMax);
    UpdateDungeon();
}

void PopupStageSelect::ClickDungeonRight() {
    currentStage = std::clamp(currentStage + 1, chapterMin, chapterMax);
    UpdateDungeon();
}

// ---- entry and sweep

void PopupStageSelect::AskBoxFull(std::function<void()> onNo, std::function<void()> onYes) {
    // Without a popup manager the question cannot be asked and neither callback runs, so no battle
    // or sweep starts.
    if (!PopupManager::HasInstance())
        return;
    PopupManager* popups = PopupManager::Instance();
    popups->Message(
        TextManager::Get("Warning/BoxFull/AskContinueBattle"), true,
        [onNo = std::move(onNo), onYes = std::move(onYes)](bool isYes) {
            // Either callback may be empty, in which case that answer does nothing more. Calling
            // an empty std::function would throw, hence the test.
            const auto& answer = isYes ? onYes : onNo;
            if (answer)
                answer();
        },
        nullptr);
    popups->MessageButtonText("", TextManager::Get("Stage/Randomboxfull/Btn/Cancle"),
                              TextManager::Get("Stage/Randomboxfull/Btn/Confirm"));
}

bool PopupStageSelect::BoxSlotsFull() {
    const RandomBoxData* boxes = Table<RandomBoxData>();
    // A negative slot number means that none is free. Missing box data counts as not full, so the
    // question is skipped.
    return boxes && boxes->GetEmptySlot() < 0;
}

// Runs the checks in order, an incomplete line-up first and then full box slots. Only GoBattle
// takes the ticket, so leaving at either question costs nothing.
void PopupStageSelect::ClickBattle() {
    HeroData* heroes = Table<HeroData>();
    const std::optional<std::vector<int>> preset = heroes ? heroes->GetPreset() : std::nullopt;
    // A hero id of 0 marks an empty slot: {12, 0, 7} counts as incomplete, and so does a missing
    // preset.
    const bool emptySlot = !preset || std::find(preset->begin(), preset->end(), 0) != preset->end();
    engine::ObjectRef<PopupStageSelect> self(this);
    if (emptySlot) {
        if (PopupManager::HasInstance())
            PopupManager::Instance()->Message(
                TextManager::Get("Popup/StageSelect/Message/EmptyHeroSlot"), true,
                [self](bool isYes) {
                    PopupStageSelect* popup = self.get();
                    if (!popup || !isYes)
                        return;
                    // "Yes" leads to the hero page, not into the battle. The last step goes
                    // through CoreLinks and does not need the popup once it is closed.
                    popup->Close();
                    CoreLinks::Current().GoHeroPage(0);
                },
                nullptr);
        return;
    }
    // Only stages ask about box slots; dungeons go straight on.
    if (currentDungeonType == DungeonType::Stage && BoxSlotsFull()) {
        // The answers are reversed from what one might expect: the "no" button starts the battle,
        // while "yes" just leaves the selection open.
        AskBoxFull(
            [self] {
                if (PopupStageSelect* popup = self.get())
                    popup->GoBattle();
            },
            nullptr);
        return;
    }
    GoBattle();
}

void PopupStageSelect::GoBattle() {
    StageData* stages = Table<StageData>();
    CoinData* coins = Table<CoinData>();
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!stages || !coins || !game)
        return;
    // Checked before the payment, so a refused entry takes no ticket.
    if (!stages->IsEnterStage(currentDungeonType, currentBattleType, currentChapter, currentStage)) {
        Toast("Stage/Notify/Cannot/Move");
        return;
    }
    CoreLinks::Current().HideFinger();
    const ItemType ticket = StageRounds::TicketOf(currentDungeonType);
    // Must be read before Use, or it would hold the balance after the payment. With 5 tickets it
    // keeps 5 while the balance drops to 4.
    game->lastTicket = coins->GetValue(ticket);
    // A failed payment ends the entry before the last stage is recorded or the scene changes.
    if (!coins->Use(ticket, 1)) {
        Toast("Common/Notify/Lack/Ticket");
        return;
    }
    if (currentDungeonType == DungeonType::Stage) {
        stages->SetLastChapterStage(currentBattleType, currentChapter, currentStage);
    } else {
        stages->SetLastDungeonStage(currentDungeonType, currentStage);
        stages->SaveData(false, true);
    }
    // These four fields carry the selection over to the battle, so they are set before the scene
    // change is requested.
    game->CurrentDungeonType = currentDungeonType;
    game->CurrentBattleType = currentBattleType;
    game->CurrentChapter = currentChapter;
    game->CurrentStage = currentStage;
    if (CustomSceneManager* scenes = CustomSceneManager::Instance())
        scenes->GoScene(CustomSceneManager::Scene::Battle);
}

void PopupStageSelect::ClickSwipe() {
    const StageData* stages = Table<StageData>();
    // The message depends on the kind of dungeon, and nothing has been paid at this point.
    if (!stages ||
        !stages->IsSweepStage(currentDungeonType, currentBattleType, currentChapter, currentStage)) {
        Toast(NoSweepKey(currentDungeonType));
        return;
    }
    engine::ObjectRef<PopupStageSelect> self(this);
    if (currentDungeonType == DungeonType::Stage && BoxSlotsFull()) {
        // As in ClickBattle, "no" means carry on. Here "yes" also closes the popup.
        AskBoxFull(
            [self] {
                if (PopupStageSelect* popup = self.get())
                    popup->Sweep();
            },
            [self] {
                if (PopupStageSelect* popup = self.get())
                    popup->Close();
            });
        return;
    }
    Sweep();
}

void PopupStageSelect::Sweep() {
    CoinData* coins = Table<CoinData>();
    DataManager* store = DataManager::Current();
    // Use stands last in the condition, so a ticket is taken only when the coin data and the store
    // are both present. If the payment fails, the method ends without a message.
    if (!coins || !store || !coins->Use(StageRounds::TicketOf(currentDungeonType), 1))
        return;
    const StageInfo* row = LastRoundRow();
    // The virtual form: a stage draws one box, the Artifact dungeon rolls each item.
    const std::vector<CostItem::Data> rewards = row ? row->GetRewardDatas() : std::vector<CostItem::Data>();
    // The list was drawn once above, and the same one is credited and shown. A second call to
    // GetRewardDatas could roll other items than the player received.
    store->ChargeCost(rewards, false);
    if (PopupManager::HasInstance())
        PopupManager::Instance()->Open<PopupReward>([rewards](PopupReward* popup) {
            if (popup)
                popup->SetData(rewards, nullptr, "");
        });
    if (MissionData* missions = Table<MissionData>()) {
        if (currentDungeonType == DungeonType::Stage) {
            // Stage missions count under the battle id of the last round's row, or 0 without a
            // row. Dungeon missions count under the number of the dungeon type.
            const int battleId = row ? static_cast<const BattleInfo*>(row)->battle_id : 0;
            missions->UpdateMission(MissionType::Stage_Clear, battleId, 1);
        } else {
            missions->UpdateMission(MissionType::Dungeon_Clear, static_cast<int>(currentDungeonType), 1);
        }
    }
    // The sweep has used up a ticket, so the buttons and the countdown must be worked out again.
    UpdatePopup();
}

// ---- template

namespace {

using namespace ui_widgets;
using engine::Vector2;

constexpr Vector2 kFrame{1040.0f, 1800.0f};
constexpr Vector2 kViewSize{1040.0f, 900.0f};
constexpr float kViewY = 300.0f;  // the views' centre on the panel
// Three columns take 3 * 150 + 2 * 12 = 474 of the stage view's 480, and five take 798 of the
// dungeon view's 900. A wider cell would no longer fit the stage view's boxes.
constexpr Vector2 kRewardCell{150.0f, 185.0f};

// Builds a list that runs sideways in a single row.
template <typename List>
List* HorizontalList(engine::GameObject* content, const std::string& rowTemplate, Vector2 cell,
                     float spacing) {
    auto* list =
        GridList<List>(content, rowTemplate, cell, {spacing, 0.0f}, 1, engine::TextAnchor::MiddleLeft);
    // GridList was given a count of 1; fixing the rows instead of the columns makes it mean one
    // row of any length. The content then grows in width with its entries.
    list->grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
    list->isContentSizeFitHorizontal = true;
    return list;
}

CostList* RewardGrid(const char* name, engine::GameObject* parent, Vector2 position, Vector2 size,
                     int columns, const char* rowTemplate = FeaturePopup::kRewardItemTemplate) {
    engine::GameObject* box = Box(name, parent, position, size);
    return GridList<CostList>(box, rowTemplate, kRewardCell, {12.0f, 12.0f}, columns);
}

void BuildStageView(PopupStageSelect* popup, engine::GameObject* panel) {
    engine::GameObject* view = Box("StageView", panel, {0.0f, kViewY}, kViewSize);
    popup->stageObj = view;
    popup->chapterNameText = Text("ChapterName", view, {0.0f, 410.0f}, {960.0f, 70.0f}, "", 44);
    Scroll carousel = ScrollView("ChapterScroll", view, {0.0f, 235.0f}, {760.0f, 260.0f}, true, false);
    // The cell is exactly as large as the scroll view and has no spacing, so each chapter fills
    // one page for the pager to snap to.
    popup->chapterList = HorizontalList<ChapterSelectList>(
        carousel.content, ChapterSelectListItem::kTemplateKey, {760.0f, 260.0f}, 0.0f);
    auto* pager = carousel.view->gameObject()->AddComponent<engine::SnapPager>();
    pager->scroll = carousel.view;
    popup->chapterScroll = pager;
    popup->leftChapterButton = Button(
        PopupStageSelect::kChapterLeft, view, {-445.0f, 235.0f}, {90.0f, 160.0f}, "<",
        [popup] { popup->ClickScrollPre(); }, kPanelLight, 60);
    popup->rightChapterButton = Button(
        PopupStageSelect::kChapterRight, view, {445.0f, 235.0f}, {90.0f, 160.0f}, ">",
        [popup] { popup->ClickScrollNext(); }, kPanelLight, 60);
    Scroll path = ScrollView(PopupStageSelect::kStages, view, {0.0f, 30.0f}, {980.0f, 160.0f}, true, false);
    // The strip is 980 wide and its cells 150, so about six and a half stages are visible at a
    // time.
    popup->stageList = HorizontalList<StageSelectList>(path.content, StageSelectListItem::kTemplateKey,
                                                       {150.0f, 150.0f}, 0.0f);
    popup->stageScrollBar = path.view;
    Text("RewardTitle", view, {-260.0f, -85.0f}, {480.0f, 50.0f},
         TextManager::Get("Popup/StageSelect/Rewards"), 32, kMuted);
    Text("BoxTitle", view, {260.0f, -85.0f}, {480.0f, 50.0f}, TextManager::Get("Popup/StageSelect/Boxes"), 32,
         kMuted);
    popup->roundRewardList = RewardGrid("RoundRewards", view, {-260.0f, -200.0f}, {480.0f, 190.0f}, 3);
    // The boxes show their drop chance.
    popup->randomboxRewardList =
        RewardGrid("BoxRewards", view, {260.0f, -200.0f}, {480.0f, 190.0f}, 3, CostItemView::kTemplateKey);
    // Same position and size as the box list above, since UpdateStage shows one or the other. The
    // reference is to the text's object, which is what gets switched.
    popup->noRewardRandombox = Text("NoBox", view, {260.0f, -200.0f}, {480.0f, 190.0f},
                                    TextManager::Get("Popup/StageSelect/NoBox"), 32, kMuted)
                                   ->gameObject();
}

void BuildDungeonView(PopupStageSelect* popup, engine::GameObject* panel) {
    // Shares its place and size with the stage view, which is why each update method hides the
    // other view.
    engine::GameObject* view = Box("DungeonView", panel, {0.0f, kViewY}, kViewSize);
    popup->dungeonObj = view;
    popup->dungeonNameText = Text("DungeonName", view, {0.0f, 410.0f}, {960.0f, 70.0f}, "", 48);
    // Built without a picture; SetDungeon supplies the one for the dungeon's type.
    popup->dungeonImage = Picture("DungeonImage", view, {0.0f, 230.0f}, {390.0f, 260.0f}, "");
    popup->dungeonDescText = Text("DungeonDesc", view, {0.0f, 55.0f}, {940.0f, 90.0f}, "", 30, kMuted);
    popup->dungeonStageLeft = Button(
        PopupStageSelect::kDungeonLeft, view, {-220.0f, -35.0f}, {100.0f, 90.0f}, "<",
        [popup] { popup->ClickDungeonLeft(); }, kPanelLight, 56);
    popup->dungeonStageText = Text("DungeonLevel", view, {0.0f, -35.0f}, {300.0f, 80.0f}, "", 52, kAccent);
    popup->dungeonStageRight = Button(
        PopupStageSelect::kDungeonRight, view, {220.0f, -35.0f}, {100.0f, 90.0f}, ">",
        [popup] { popup->ClickDungeonRight(); }, kPanelLight, 56);
    Text("RewardTitle", view, {0.0f, -110.0f}, {900.0f, 50.0f}, TextManager::Get("Popup/StageSelect/Rewards"),
         32, kMuted);
    popup->dungeonRewardList = RewardGrid("DungeonRewards", view, {0.0f, -235.0f}, {900.0f, 190.0f}, 5);
}

void BuildLineup(PopupStageSelect* popup, engine::GameObject* panel) {
    engine::Image* lineup = Panel("Lineup", panel, {0.0f, -290.0f}, {1000.0f, 380.0f}, kPanel);
    engine::GameObject* object = lineup->gameObject();
    popup->heroObj = object;
    engine::GameObject* tabs = Box(PopupStageSelect::kPresetTabs, object, {-180.0f, 130.0f}, {600.0f, 80.0f});
    // The 600 wide box holds five tabs, at 5 * 96 + 4 * 10 = 520; a sixth would need 626.
    popup->presetTabList =
        HorizontalList<HeroPresetTabList>(tabs, UnitRowTemplates::kPresetTab, {96.0f, 80.0f}, 10.0f);
    Text("LineupTitle", object, {290.0f, 130.0f}, {380.0f, 60.0f},
         TextManager::Get("Popup/StageSelect/Lineup"), 32, kMuted, engine::TextAnchor::MiddleRight);
    engine::GameObject* spiritSlot = Box("Spirit", object, {-400.0f, -45.0f}, {150.0f, 180.0f}, {0.5f, 0.5f});
    spiritSlot->transform()->SetLocalScale({0.75f, 0.75f, 1.0f});
    // Created here at once, so the spirit template must already be registered when the popup is
    // built. If creation fails, the reference stays empty and UpdatePreset skips the spirit.
    engine::GameObject* spirit = engine::Templates::Instantiate(UnitRowTemplates::kSpirit, spiritSlot);
    popup->spiritItem = spirit ? spirit->GetComponent<SpiritListItem>() : nullptr;
    engine::GameObject* heroes = Box("Heroes", object, {90.0f, -45.0f}, {800.0f, 170.0f});
    // Six small heroes fit the 800 wide box: 6 * 126 + 5 * 8 = 796.
    popup->heroPresetList =
        GridList<HeroList>(heroes, UnitRowTemplates::kHeroSmall, {126.0f, 161.0f}, {8.0f, 0.0f}, 6);
}

void BuildActions(PopupStageSelect* popup, engine::GameObject* panel) {
    popup->ticketCostItem = Currency("Ticket", panel, {-300.0f, -540.0f}, {300.0f, 70.0f});
    engine::GameObject* remain = Box("TicketRemainTime", panel, {-20.0f, -540.0f}, {240.0f, 70.0f});
    // The time text sits inside this box, so hiding the box hides the text with it.
    popup->ticketRemainTimeobj = remain;
    popup->ticketRemainTimeText =
        Text("Time", remain, {0.0f, 0.0f}, {240.0f, 70.0f}, "", 36, kAccent, engine::TextAnchor::MiddleLeft);
    popup->swipeButton = PriceButton(
        PopupStageSelect::kSweepButton, panel, {-250.0f, -660.0f}, {440.0f, 130.0f},
        TextManager::Get("Popup/StageSelect/Sweep"), [popup] { popup->ClickSwipe(); }, kBlue);
    popup->enterButton = PriceButton(
        PopupStageSelect::kEnterButton, panel, {250.0f, -660.0f}, {440.0f, 130.0f},
        TextManager::Get("Lobby/Button/Battle"), [popup] { popup->ClickBattle(); }, kAccent);
    // Moves both labels to the origin of their buttons; the ticket price has its own display above
    // them. Both buttons and their texts must exist by now, as neither is checked.
    for (ButtonUtil* button : {popup->swipeButton.get(), popup->enterButton.get()})
        button->text->gameObject()->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

// The row templates are registered along with the popup because its lists refer to them by key.
// The function passed to Register does the building; nothing is built at this point.
void PopupStageSelect::RegisterTemplate() {
    FeaturePopup::RegisterRewardItem();
    UnitRowTemplates::Register();
    StageSelectListItem::RegisterTemplate();
    ChapterSelectListItem::RegisterTemplate();
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupStageSelect", [](engine::GameObject* parent) {
            auto [popup, frame] =
                BuildWith<PopupStageSelect>(parent, "PopupStageSelect", "Popup/StageSelect/Title", kFrame);
            // The frame's description line is not used by this popup.
            popup->descText->gameObject()->SetActive(false);
            BuildStageView(popup, frame.panel);
            BuildDungeonView(popup, frame.panel);
            BuildLineup(popup, frame.panel);
            BuildActions(popup, frame.panel);
            // Appended rather than assigned, so that texts already in the list are kept.
            popup->fontUpdateTexts.insert(
                popup->fontUpdateTexts.end(),
                {popup->chapterNameText, popup->dungeonNameText, popup->dungeonDescText,
                 popup->dungeonStageText, popup->ticketRemainTimeText});
            return frame.root;
        });
}
