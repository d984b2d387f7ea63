// The lobby's battle page.
#include "lobby/MainPageBattle.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "base/ExtensionMethods.h"
#include "base/Yielders.h"
#include "core/GameLookups.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/MissionData.h"
#include "data/player/NewbieData.h"
#include "data/player/PassData.h"
#include "data/player/RandomBoxData.h"
#include "data/player/StageData.h"
#include "data/tables/Battle.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/Randombox.h"
#include "data/tables/ShopPass.h"
#include "engine/Log.h"
#include "lobby/ContentsLockManager.h"
#include "lobby/GuideManager.h"
#include "lobby/LobbyTables.h"
#include "lobby/MainManager.h"
#include "popups/PopupAttendance.h"
#include "popups/PopupMailbox.h"
#include "popups/PopupMission.h"
#include "popups/PopupNewbie.h"
#include "popups/PopupOption.h"
#include "popups/PopupPass.h"
#include "popups/PopupRandombox.h"
#include "popups/PopupRoulette.h"
#include "popups/PopupStageSelect.h"

namespace {

using lobby_tables::Chart;
using lobby_tables::Table;

// Answers null when no popup manager exists; the button handlers then do nothing.
PopupManager* Popups() {
    return PopupManager::HasInstance() ? PopupManager::Instance() : nullptr;
}

// For popups that need no data handed over after loading; those that do call Open with a callback
// of their own.
template <typename T>
void OpenPopup() {
    if (PopupManager* popups = Popups())
        popups->Open<T>();
}

// The free pass row inside its sale window, or none.
const ShopInfo* FreePassRow() {
    // The first matching row in table order wins. The result points into the chart's own rows, so
    // use it at once and do not keep it.
    const Shop* shops = Chart<Shop>();
    if (!shops)
        return nullptr;
    for (const ShopInfo& row : shops->rows) {
        if (row.category_sub == ShopSubCategory::Pass && row.cost_category == ItemCategory::Free &&
            GameLookups::IsCurrentDate(row))
            return &row;
    }
    return nullptr;
}

}  // namespace

// Lists each chapter once, in the order of its first row: rows of chapters 1, 1, 2, 3, 3 give 1,
// 2, 3. The position in this list is also the pager's page number, so the list, the pager and
// ChapterChanged must all take their order from here.
std::vector<int> MainPageBattle::Chapters() {
    std::vector<int> chapters;
    if (const Battle* battles = Chart<Battle>()) {
        for (const BattleInfo& row : battles->rows) {
            if (std::find(chapters.begin(), chapters.end(), row.chapter) == chapters.end())
                chapters.push_back(row.chapter);
        }
    }
    return chapters;
}

// A tie goes to the earlier entry, because only a strictly smaller distance replaces the best:
// chapter 4 among 3 and 5 gives 3. With no chapters at all the wanted number comes back unchanged.
int MainPageBattle::NearestChapter(int chapter, const std::vector<int>& chapters) {
    if (chapters.empty())
        return chapter;
    int best = chapters.front();
    for (int candidate : chapters) {
        if (std::abs(candidate - chapter) < std::abs(best - chapter))
            best = candidate;
    }
    return best;
}

void MainPageBattle::Init() {
    // Must come before the base Init, which sets this very flag.
    if (isInit)
        return;
    MainPage::Init();
    const std::vector<int> chapters = Chapters();
    // With an empty list the minimum and maximum searches would answer the end position, which
    // must not be dereferenced.
    if (!chapters.empty()) {
        chapterMin = *std::min_element(chapters.begin(), chapters.end());
        chapterMax = *std::max_element(chapters.begin(), chapters.end());
    }
    const StageData* stages = Table<StageData>();
    // The saved chapter need not be in the battle table, so the closest one that is there is
    // taken. Without stage data the search starts from 1.
    currentChapter = NearestChapter(stages ? stages->lastChapterEasy : 1, chapters);
    if (RandomBoxList* slots = randomBoxList.get())
        slots->SetEvent([this](const RandomBoxList::Record& slot) {
            if (slot)
                ClickRandomBoxItem(*slot);
        });
    StartRoutine(SubscribePager());
}

engine::Routine MainPageBattle::SubscribePager() {
    // The lobby calls Refresh right after the page goes live, so by the end of this wait the pager
    // already knows its page count and can be sent to a page.
    co_await engine::Wait(0.5f);
    engine::SnapPager* pager = chapterScroll.get();
    if (!pager)
        co_return;
    pager->onPageChanged().AddListener([this](int page) { ChapterChanged(page); });
    const std::vector<int> chapters = Chapters();
    auto at = std::find(chapters.begin(), chapters.end(), currentChapter);
    // The page is the chapter's position in the list: with chapters 1, 2, 3 and chapter 3 wanted,
    // page 2. A chapter that is not listed falls back to page 0.
    const int page = at == chapters.end() ? 0 : static_cast<int>(at - chapters.begin());
    pager->GoToPage(page, false);
    // Called directly so that the arrows are set even if the jump raises no page event. A second
    // call with the same page changes nothing.
    ChapterChanged(page);
}

void MainPageBattle::ChapterChanged(int page) {
    const std::vector<int> chapters = Chapters();
    // A page outside the list keeps the current chapter, and the arrows are still brought up to
    // date.
    if (page >= 0 && page < static_cast<int>(chapters.size()))
        currentChapter = chapters[static_cast<std::size_t>(page)];
    // With chapters 1 to 5 the left arrow is hidden on 1 and the right one on 5; with a single
    // chapter both are hidden.
    if (engine::GameObject* left = leftChapterButton.get())
        left->SetActive(chapterMin < currentChapter);
    if (engine::GameObject* right = rightChapterButton.get())
        right->SetActive(currentChapter < chapterMax);
}

void MainPageBattle::Refresh() {
    if (MainManager::HasInstance())
        MainManager::Instance()->SetMainCost(ItemType::Ticket_Stage);
    MainPage::Refresh();
    std::vector<ChapterSelectListData> chapters;
    for (int chapter : Chapters())
        chapters.push_back({chapter, false});
    if (ChapterSelectList* list = chapterList.get())
        list->UpdateList(chapters);
    // The page count comes from the same list as the rows, which keeps page numbers and chapters
    // in step.
    if (engine::SnapPager* pager = chapterScroll.get())
        pager->SetPageCount(static_cast<int>(chapters.size()));
    if (RandomBoxList* slots = randomBoxList.get()) {
        if (const RandomBoxData* boxes = Table<RandomBoxData>())
            slots->UpdateList(boxes->GetDatas());
    }
    RefreshPass();
    UpdateRecommendShopList();
    if (engine::GameObject* icon = newbieIconObj.get()) {
        const NewbieData* newbie = Table<NewbieData>();
        const bool shown = newbie && !newbie->IsClearAll();
        icon->SetActive(shown);
        // shown is true only when the newbie data exists, so the order of this test keeps the
        // pointer from being used when it is null.
        if (engine::GameObject* dot = newbieAlert.get())
            dot->SetActive(shown && newbie->IsAlert());
    }
}

// Turns a total of pass points into the current step. Say the Normal rows need 10 and 20 and the
// Repeat row 50. 15 points pay the first step and leave 5 of 20, a fill of 0.25. 95 points with
// one repeat counted leave 95 - 30 - 50 = 15 of 50, a fill of 0.3.
std::optional<MainPageBattle::PassProgress> MainPageBattle::PassProgressOf(int points, int repeatCount) {
    const ShopPass* passes = Chart<ShopPass>();
    if (!passes)
        return std::nullopt;
    auto repeat = std::find_if(passes->rows.begin(), passes->rows.end(),
                               [](const ShopPassInfo& row) { return row.pass_type == PassType::Repeat; });
    // The Repeat row is required even for a player still within the Normal steps; without it there
    // is no result and RefreshPass hides the panel.
    if (repeat == passes->rows.end())
        return std::nullopt;
    PassProgress out;
    out.step = repeat->step;
    out.need = repeat->required_pp_count;
    int p = points;
    bool beyond = true;
    // Walks the rows in table order and pays each step from what is left. The Normal rows must
    // therefore stand in step order, and required_pp_count is the cost of one step, not a running
    // total.
    for (const ShopPassInfo& row : passes->rows) {
        if (row.pass_type != PassType::Normal)
            continue;
        // Exactly enough points finish a step: 10 points against a need of 10 move on to the next
        // one with 0 progress.
        if (p < row.required_pp_count) {
            out.step = row.step;
            out.need = row.required_pp_count;
            beyond = false;
            break;
        }
        p -= row.required_pp_count;
    }
    // Only past the last Normal step are the counted repeats taken off.
    out.progress = beyond ? p - repeatCount * repeat->required_pp_count : p;
    // A need that is not above 0 reads as a full bar.
    out.fill = out.need <= 0 ? 1.0f : static_cast<float>(out.progress) / static_cast<float>(out.need);
    return out;
}

void MainPageBattle::RefreshPass() {
    engine::GameObject* panel = seasonPassObj.get();
    const ShopInfo* freePass = FreePassRow();
    // Without a free pass on sale the panel is hidden and the rest is skipped, the pass alert at
    // the end included.
    if (!freePass) {
        if (panel)
            panel->SetActive(false);
        return;
    }
    const CoinData* coins = Table<CoinData>();
    const PassData* pass = Table<PassData>();
    // Missing coin or pass data counts as 0 points and 0 repeats.
    const auto progress =
        PassProgressOf(coins ? coins->GetValue(ItemType::PP) : 0, pass ? pass->repeatCount : 0);
    if (!progress) {
        engine::Log::Warning("The season pass has no Repeat row; its panel is hidden");
        if (panel)
            panel->SetActive(false);
        return;
    }
    if (panel)
        panel->SetActive(true);
    if (engine::Text* step = seasonCurrentStepText.get())
        step->SetText(std::to_string(progress->step));
    if (engine::Image* bar = seasonProgressBar.get())
        bar->SetFillAmount(progress->fill);
    if (engine::Text* text = seasonProgressText.get())
        text->SetText(ExtensionMethods::ToProgressText(progress->progress, progress->need));
    if (engine::Text* name = seasonNameText.get())
        name->SetText(TextManager::Get(freePass->product_name));
    if (ContentsLockManager::HasInstance())
        ContentsLockManager::Instance()->UpdatePassAlert();
}

// Gathers the shop rows by sub-category in the order each one first appears, then deals the groups
// out to three strips. Rows of Club, Pass, AdsFree and Pass give the ad strip Club and AdsFree,
// and the pass strip both Pass rows; any other sub-category stays a group of its own.
void MainPageBattle::UpdateRecommendShopList() {
    std::vector<ShopInfo> rows;
    if (ContentsLockManager::HasInstance())
        rows = ContentsLockManager::Instance()->GetMainShopItems();
    std::vector<MainRecommendShopGroup> groups;
    for (const ShopInfo& row : rows) {
        auto group = std::find_if(groups.begin(), groups.end(), [&row](const MainRecommendShopGroup& g) {
            // Reading the first row is valid because a group is only ever created together with
            // one.
            return g.rows.front().category_sub == row.category_sub;
        });
        if (group == groups.end())
            groups.push_back({{row}});
        else
            group->rows.push_back(row);
    }
    std::vector<ShopInfo> passRows, adRows;
    std::vector<MainRecommendShopGroup> others;
    for (const MainRecommendShopGroup& group : groups) {
        const ShopSubCategory sub = group.rows.front().category_sub;
        if (sub == ShopSubCategory::AdsFree || sub == ShopSubCategory::Club)
            adRows.insert(adRows.end(), group.rows.begin(), group.rows.end());
        else if (sub == ShopSubCategory::Pass || sub == ShopSubCategory::Super)
            passRows.insert(passRows.end(), group.rows.begin(), group.rows.end());
        else
            others.push_back(group);
    }
    const auto fill = [](MainRecommendShopList* list, const std::vector<ShopInfo>& strip) {
        if (!list)
            return;
        // An empty strip is hidden and its old rows are left alone. The group list below is
        // updated even when there are no groups.
        list->gameObject()->SetActive(!strip.empty());
        if (!strip.empty())
            list->UpdateList(strip);
    };
    fill(recommendPassList.get(), passRows);
    fill(recommendAdList.get(), adRows);
    if (MainRecommendShopGroupList* list = recommendGroupList.get())
        list->UpdateList(others);
}

void MainPageBattle::ClickBattle() {
    if (!PopupStageSelect::BoxSlotsFull()) {
        OpenStageSelect();
        return;
    }
    // The page may be gone by the time the question is answered, so the callback looks it up
    // again.
    engine::ObjectRef<MainPageBattle> self = this;
    PopupStageSelect::AskBoxFull(
        [self] {
            if (MainPageBattle* page = self.get())
                page->OpenStageSelect();
        },
        nullptr);
}

void MainPageBattle::OpenStageSelect() {
    // Covers the time between the request and the popup's arrival, so a second tap does not ask
    // for another one.
    if (isOpenPopupStageSelect)
        return;
    PopupManager* popups = Popups();
    if (!popups)
        return;
    // Set before the request, because the callback clears it; set afterwards, it would stay on if
    // the callback ran within Open.
    isOpenPopupStageSelect = true;
    engine::ObjectRef<MainPageBattle> self = this;
    const bool taken = popups->Open<PopupStageSelect>([self](PopupStageSelect* popup) {
        MainPageBattle* page = self.get();
        if (!page)
            return;
        if (popup)
            popup->SetChapter(page->currentChapter);
        // In the tutorial the last easy stage follows the guide: guideIdx 0 gives stage 1. The
        // guide moves on even if the stage or mission data is absent.
        if (GuideManager::IsTutorialRunning()) {
            StageData* stages = Table<StageData>();
            const MissionData* missions = Table<MissionData>();
            if (stages && missions)
                stages->lastStageEasy = missions->guideIdx + 1;
            GuideManager::Instance()->NextStep();
        }
        // Cleared whether or not a popup arrived, so a failed load does not leave the battle
        // button dead.
        page->isOpenPopupStageSelect = false;
    });
    // A refused request (a fade-out, one already loading) leaves the button working.
    if (!taken)
        isOpenPopupStageSelect = false;
}

void MainPageBattle::ClickScrollNext() {
    // Only the pager is moved here; the chapter and the arrows follow through the page listener
    // added in SubscribePager.
    if (engine::SnapPager* pager = chapterScroll.get())
        pager->NextPage();
}

void MainPageBattle::ClickScrollPre() {
    if (engine::SnapPager* pager = chapterScroll.get())
        pager->PreviousPage();
}

void MainPageBattle::OpenBoxNow(int idx) {
    RandomBoxData* boxes = Table<RandomBoxData>();
    if (!boxes)
        return;
    // The reward changes the slots, so the list is redrawn from the data straight afterwards.
    boxes->RewardBox(idx);
    if (RandomBoxList* slots = randomBoxList.get())
        slots->UpdateList(boxes->GetDatas());
}

void MainPageBattle::AskOpenNow(int idx) {
    const RandomBoxData* boxes = Table<RandomBoxData>();
    PopupManager* popups = Popups();
    if (!boxes || !popups)
        return;
    // Worked out once from the time left at the moment of asking. The callback keeps this number,
    // so the player pays the price shown even if time has passed since.
    const int price = GameLookups::GetRandomBoxUnlockCost(boxes->GetRemainTime(idx));
    engine::ObjectRef<MainPageBattle> self = this;
    popups->Message(
        DescriptionFormat::Apply(TextManager::Get("Message/AskOpenBox"),
                                 std::vector<float>{static_cast<float>(price)}),
        true,
        [self, idx, price](bool isYes) {
            MainPageBattle* page = self.get();
            RandomBoxData* slots = Table<RandomBoxData>();
            if (!isYes || !page || !slots)
                return;
            // The box may have turned ready while the question was open: then it opens free.
            if (slots->GetRemainTime(idx) == 0) {
                page->OpenBoxNow(idx);
                return;
            }
            CoinData* coins = Table<CoinData>();
            // The box opens only once the gems have been taken. Missing coin data ends in the same
            // notice as too few gems.
            if (coins && coins->Use(ItemType::Gem, price)) {
                page->OpenBoxNow(idx);
                return;
            }
            if (PopupManager* toasts = Popups())
                toasts->SimpleMessage(TextManager::Get("Common/Notify/Lack/Curreny"));
        },
        nullptr);
}

void MainPageBattle::ClickRandomBoxItem(const RandomBoxListData& slot) {
    // A slot without a box carries no positive id, and a click on it does nothing.
    if (slot.boxId <= 0)
        return;
    const Randombox* boxes = Chart<Randombox>();
    const RandomboxInfo* box = boxes ? boxes->Get(slot.boxId) : nullptr;
    const RandomBoxData* slots = Table<RandomBoxData>();
    if (box && box->unlock_time > 0 && slots) {
        // The sign decides: below 0 the box's own popup opens, above 0 the player is asked to pay
        // gems for the rest, and 0 falls through to opening it free.
        const int remain = slots->GetRemainTime(slot.idx);
        if (remain < 0) {
            // The row and index are copied because the popup's callback may run after the click
            // has been handled.
            const RandomboxInfo row = *box;
            const int idx = slot.idx;
            if (PopupManager* popups = Popups())
                popups->Open<PopupRandombox>([row, idx](PopupRandombox* popup) {
                    if (popup)
                        popup->SetData(row, idx);
                });
            return;
        }
        if (remain > 0) {
            AskOpenNow(slot.idx);
            return;
        }
    }
    // Reached when no time is left, when the box has no unlock time, or when its table row is
    // unknown. OpenBoxNow checks for the slot data itself.
    OpenBoxNow(slot.idx);
}

void MainPageBattle::ClickMenu() {
    if (engine::GameObject* menu = menuOverlayObj.get())
        menu->SetActive(!menu->activeSelf());
    if (GuideManager::HasInstance()) {
        GuideManager* guide = GuideManager::Instance();
        // The tap advances the guide only at the first step of this one mission; otherwise it just
        // shows or hides the menu.
        if (guide->currentMissionType() == MissionType::Setting_Account_Enter && guide->currentStep == 0)
            guide->NextStep();
    }
}

// This handler and those below only pass their popup class to OpenPopup, which ignores the click
// when there is no popup manager.
void MainPageBattle::ClickMail() {
    OpenPopup<PopupMailbox>();
}

void MainPageBattle::ClickOption() {
    OpenPopup<PopupOption>();
}

void MainPageBattle::ClickMission() {
    OpenPopup<PopupMission>();
}

void MainPageBattle::ClickAttendance() {
    OpenPopup<PopupAttendance>();
}

void MainPageBattle::ClickPass() {
    OpenPopup<PopupPass>();
}

void MainPageBattle::ClickRoulette() {
    OpenPopup<PopupRoulette>();
}

void MainPageBattle::ClickNewbie() {
    OpenPopup<PopupNewbie>();
}
