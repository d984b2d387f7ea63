// The lobby screen: start flow, page switching, swipes and the player header.
#include "lobby/MainManager.h"

#include <cmath>

#include "base/ExtensionMethods.h"
#include "battle/flow/LastData.h"
#include "battle/flow/StageRounds.h"
#include "core/CoreLinks.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/AttendanceData.h"
#include "data/player/CoinData.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerData.h"
#include "data/tables/Account.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TweenShortcuts.h"
#include "lobby/GuideManager.h"
#include "lobby/LobbyTables.h"
#include "lobby/MainPageHero.h"
#include "popups/MainPlayerListItem.h"
#include "popups/PopupAccountLevelup.h"
#include "popups/PopupAttendance.h"
#include "popups/PopupFriend.h"
#include "popups/PopupMainPlayer.h"

namespace {

using lobby_tables::Chart;
using lobby_tables::Table;

// Answers null when there is no popup manager; callers test for it and drop their request.
PopupManager* Popups() {
    return PopupManager::HasInstance() ? PopupManager::Instance() : nullptr;
}

}  // namespace

void MainManager::Start() {
    // Comes before the resume check, so the header is filled and the start page is on its way in
    // before a question about the last battle can appear.
    Initialize();
    // No resume offer during the tutorial: the file stays for the first lobby start after it.
    if (GuideManager::IsTutorialRunning())
        return;
    StartResumeCheck();
}

void MainManager::Update() {
    UpdateSwipe();
}

void MainManager::Initialize() {
    if (isInit)
        return;
    // Set before the work starts, so a second call returns at once instead of repeating the music,
    // the popups and the page switch.
    isInit = true;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBGM(bgmPath, false);
    if (CostItemView* widget = costItem1.get())
        widget->Set(ItemType::Ticket_Stage);
    if (CostItemView* widget = costItem2.get())
        widget->Set(ItemType::Gem);
    if (CostItemView* widget = costItem3.get())
        widget->Set(ItemType::Gold);
    // With currentIdx still -1 the start page 2 counts as lying to the right, so it slides in from
    // there. Until that slide ends CurrentPage answers null.
    ClickBottomMenu(kStartPage);
    UpdatePlayer();
    const MissionData* missions = Table<MissionData>();
    const AttendanceData* attendance = Table<AttendanceData>();
    // Attendance opens by itself only after all guide missions are cleared and while it has not
    // been received.
    if (missions && missions->IsClearGuideAll() && attendance && !attendance->received)
        OpenAttendanceOnce();
    if (GuideManager::HasInstance())
        GuideManager::Instance()->UpdateMission();
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (game && !game->waitRewards.empty()) {
        const PlayerData* player = Table<PlayerData>();
        const int level = player ? player->level : 1;
        // Copied, as is the level, because the popup's callback may run after this method has
        // returned.
        const std::vector<CostItem::Data> rewards = game->waitRewards;
        if (PopupManager* popups = Popups()) {
            popups->Open<PopupAccountLevelup>([level, rewards](PopupAccountLevelup* popup) {
                if (popup)
                    popup->SetData(level, rewards);
            });
        }
    }
    if (PopupManager* popups = Popups())
        popups->Block(false);
}

void MainManager::OpenAttendanceOnce() {
    PopupManager* popups = Popups();
    if (!popups)
        return;
    // The tutorial's clear branch opens it too: one open or opening popup is enough.
    if (popups->GetCurrentPopup<PopupAttendance>() || popups->currentOpeningPopups.count("PopupAttendance"))
        return;
    popups->Open<PopupAttendance>();
}

MainPage* MainManager::CurrentPage() const {
    // Covers the -1 that holds before the first switch has ended; callers must be ready for null.
    if (currentIdx < 0 || currentIdx >= pageCount())
        return nullptr;
    return mainPages[static_cast<std::size_t>(currentIdx)].get();
}

void MainManager::RefreshAll() {
    if (MainPage* page = CurrentPage())
        page->Refresh();
}

void MainManager::ClickBottomMenu(int idx) {
    // A click during a slide is dropped, not queued. GoPage comes through here as well, so it can
    // answer a page without having switched to it.
    if (idx == currentIdx || isTweening || idx < 0 || idx >= pageCount())
        return;
    pageTweener.Kill();
    // Raised here and lowered in ShowMain, either when the slide completes or at once if the page
    // is gone. Any new way out of ShowMain must lower it too, or the menu stops answering.
    isTweening = true;
    // Restyles the whole row and not just the old and new buttons, so it also works on the first
    // switch, when there is no old index.
    for (int i = 0; i < static_cast<int>(bottomButtons.size()); ++i) {
        MainBottomButton* button = bottomButtons[static_cast<std::size_t>(i)].get();
        if (!button)
            continue;
        if (i == idx)
            button->Tween(tweenDuration, bottomFrameColorExtend, bottomWidthExtend, bottomHeightExtend,
                          bottomGrayScaleExtend, bottomIconScaleExtend);
        else
            button->Tween(tweenDuration, bottomFrameColorDefault, bottomWidthDefault, bottomHeightDefault,
                          bottomGrayScaleDefault, bottomIconScaleDefault);
    }
    if (GuideManager::HasInstance())
        GuideManager::Instance()->MainBottomClickNext(idx);
    ShowMain(idx);
}

void MainManager::ShowMain(int idx) {
    MainPage* next = mainPages[static_cast<std::size_t>(idx)].get();
    MainPage* current = CurrentPage();
    if (!next) {
        isTweening = false;
        return;
    }
    // Going live comes first: on a page's first showing Awake runs Init, and Refresh then draws
    // with what Init has set up.
    next->gameObject()->SetActive(true);
    next->Refresh();
    // Leaving the hero page runs its Initialize before the slide. The exact class match is what
    // makes the cast valid.
    if (current && typeid(*current) == typeid(MainPageHero))
        static_cast<MainPageHero*>(current)->Initialize();
    // Going from page 2 to 3, the new page starts at x 1080 and the old one leaves towards -1080
    // with the default anchors; from 2 to 1 both are mirrored.
    const bool fromRight = currentIdx < idx;
    next->GetRT()->SetAnchoredPosition(fromRight ? rightAnchorPosition : leftAnchorPosition);
    // With isCurrentTween off the old page stays in place and the new one slides in, until the
    // completion below hides the old one.
    if (isCurrentTween && current && current != next)
        engine::TweenShortcuts::AnchorPos(
            current->GetRT(), fromRight ? leftAnchorPosition : rightAnchorPosition, tweenDuration);
    // The completion runs a whole tweenDuration later, when the lobby or either page may be gone,
    // so all three are held as references and looked up again.
    engine::ObjectRef<MainManager> self = this;
    engine::ObjectRef<MainPage> old = current;
    pageTweener = engine::TweenShortcuts::AnchorPos(next->GetRT(), {0.0f, 0.0f}, tweenDuration)
                      .OnComplete([self, old, next = engine::ObjectRef<MainPage>(next), idx] {
                          MainManager* lobby = self.get();
                          if (!lobby)
                              return;
                          // The old page is hidden only now because it is visible during the
                          // slide. The comparison keeps a page listed twice from hiding itself.
                          if (MainPage* leaving = old.get(); leaving && leaving != next.get())
                              leaving->gameObject()->SetActive(false);
                          lobby->isTweening = false;
                          // The index moves only at the end, so during a slide CurrentPage,
                          // RefreshAll and Refresh still reach the page that is leaving.
                          lobby->currentIdx = idx;
                      });
}

bool MainManager::IsSwipeFrame() const {
    if (CoreLinks::Current().GetBackendState() < BackendState::COMPLETE)
        return false;
    if (GuideManager::IsTutorialRunning())
        return false;
    PopupManager* popups = Popups();
    if (popups && popups->GetCurrentPopup() != nullptr)
        return false;
    MainPage* page = CurrentPage();
    // No current page, as during the very first slide, closes no gate here; ClickBottomMenu still
    // refuses the change while isTweening is set.
    return !page || page->IsAvailableSwipe();
}

float MainManager::ScreenSwipeDistance() const {
    const engine::Canvas* canvas = cam.get();
    // At a canvas scale of 1.5 the default 150 units become 225 on screen. Without a canvas the
    // distance is used unscaled.
    return swipeDistance * (canvas ? canvas->scaleFactor() : 1.0f);
}

void MainManager::UpdateSwipe() {
    if (!IsSwipeFrame())
        return;
    const int touches = engine::Input::touchCount();
    // The first frame with a finger down records where and when the press began, then falls
    // through to store the same point as the last one, so a plain tap measures a distance of 0.
    if (!isPress) {
        if (touches == 0)
            return;
        isPress = true;
        swipeStartPosition = engine::Input::GetTouch(0).position;
        swipeStartTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    }
    if (touches > 0) {
        // Remembered each frame because on the frame of the release there is no touch left to ask
        // for its position.
        swipeLastPosition = engine::Input::GetTouch(0).position;
        return;
    }
    isPress = false;
    const float moved = std::fabs(swipeStartPosition.x - swipeLastPosition.x);
    const float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup()) - swipeStartTime;
    // Both limits are strict. With the defaults at scale 1, a move of 200 in 0.3 seconds turns the
    // page; a move of exactly 150, or one lasting exactly 0.5 seconds, does not. Vertical movement
    // is not measured.
    if (!(moved > ScreenSwipeDistance() && elapsed < swipeDuration))
        return;
    // A finger moving right brings in the page on the left, which has the lower index. At either
    // end of the row the swipe does nothing.
    if (swipeStartPosition.x < swipeLastPosition.x) {
        if (currentIdx > 0)
            ClickBottomMenu(currentIdx - 1);
    } else if (currentIdx < pageCount() - 1) {
        ClickBottomMenu(currentIdx + 1);
    }
}

void MainManager::UpdatePlayer() {
    const PlayerData* player = Table<PlayerData>();
    if (!player)
        return;
    if (MainPlayerListItem* portrait = mainPlayerItem.get()) {
        // Without a main hero the portrait is hidden and its data is left as it was.
        portrait->gameObject()->SetActive(!player->mainHeroName.empty());
        if (!player->mainHeroName.empty()) {
            auto record = std::make_shared<MainPlayerListData>();
            record->has = true;
            record->heroName = player->mainHeroName;
            portrait->SetData(record);
        }
    }
    if (engine::Text* level = playerLevelText.get())
        level->SetText("Lv." + std::to_string(player->level));
    if (engine::Text* nickname = playerNicknameText.get())
        nickname->SetText(player->nickName);
    DataManager* store = DataManager::Current();
    const Account* accounts = store ? store->GetChart<Account>() : nullptr;
    const AccountInfo* row = accounts ? accounts->Get(player->level) : nullptr;
    const int required = row ? row->required_exp : 0;
    // No row for the level reads as the last level.
    if (required <= 0) {
        // The early return in this branch also keeps the division further down away from a need of
        // 0.
        if (engine::Text* exp = playerExpText.get())
            exp->SetText("MAX");
        if (engine::Image* gauge = playerExpGauge.get())
            gauge->SetFillAmount(1.0f);
        return;
    }
    if (engine::Text* exp = playerExpText.get())
        exp->SetText(ExtensionMethods::ToProgressText(player->exp, required));
    if (engine::Image* gauge = playerExpGauge.get())
        gauge->SetFillAmount(static_cast<float>(player->exp) / static_cast<float>(required));
}

void MainManager::SetMainCost(ItemType type) {
    // Only the first widget changes its currency; the other two keep the gems and gold that
    // Initialize gave them.
    if (CostItemView* widget = costItem1.get())
        widget->Set(type);
}

void MainManager::SetMainCost(ItemType type, int value) {
    if (CostItemView* widget = costItem1.get())
        widget->Set(type, value);
}

void MainManager::ClickFriend() {
    if (PopupManager* popups = Popups())
        popups->Open<PopupFriend>();
}

void MainManager::ClickMainPlayer() {
    if (PopupManager* popups = Popups())
        popups->Open<PopupMainPlayer>();
}

void MainManager::StartResumeCheck() {
    // The file is read in a routine that hands its text to the callback, so code after this call
    // must not count on the answer being there.
    StartRoutine(DataHandler::LoadData(LastData::fileName,
                                       [this](std::optional<std::string> text) { CheckLastBattle(text); }));
}

void MainManager::CheckLastBattle(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return;
    LastData::Loaded loaded = LastData::Load(*text);
    // An unusable record is logged with its reason and the file is left where it is.
    if (!loaded.record) {
        engine::Log::Warning("The lobby offers no battle to continue: {}", loaded.reason);
        return;
    }
    PopupManager* popups = Popups();
    if (!popups)
        return;
    // A copy for the answer's callback, since the loaded record ends with this method while the
    // question is still open.
    const LastData record = *loaded.record;
    popups->Message(
        TextManager::Get("Popup/AskContinueBattle"), true,
        [record](bool isYes) {
            if (!isYes) {
                // Only a no deletes the file; a yes leaves it in place here.
                DataHandler::DeleteData(LastData::fileName);
                return;
            }
            GameManager* game = GameManager::Instance();
            if (!game)
                return;
            // These fields carry the choice over to the battle, so they must be filled before the
            // scene change below.
            game->CurrentDungeonType = record.dungeonType;
            game->CurrentBattleType = record.battleType;
            game->CurrentChapter = record.chapter;
            game->CurrentStage = record.stage;
            if (record.dungeonType != DungeonType::Stage) {
                // Outside the Stage type, lastTicket takes the present balance of that dungeon's
                // ticket, and no ticket is spent here. For Stage it keeps its earlier value.
                if (const CoinData* coins = Table<CoinData>())
                    game->lastTicket = coins->GetValue(StageRounds::TicketOf(record.dungeonType));
            }
            if (CustomSceneManager* scenes = CustomSceneManager::Instance())
                scenes->GoScene(CustomSceneManager::Scene::Battle);
        },
        nullptr);
}
