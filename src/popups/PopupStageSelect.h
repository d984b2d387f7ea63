// The stage and dungeon selection, the one popup every battle is started through from the lobby. The
// stage view shows a chapter carousel, the chapter's stages and the chosen stage's rewards; the dungeon
// view one dungeon kind with a level stepper and its rewards. Both share the line-up (preset tabs, the
// preset's heroes and spirit), the ticket with its recharge countdown, and the two actions: enter (one
// ticket, then the battle scene) and sweep (one ticket, the last round's rewards at once, no battle).
// Opening it gives up an interrupted battle (the resume file goes).
#pragma once

#include <functional>
#include <memory>

#include "core/ButtonUtil.h"
#include "core/CostItemView.h"
#include "core/CostList.h"
#include "core/HeroListItem.h"
#include "core/HeroPresetTabListItem.h"
#include "core/SpiritListItem.h"
#include "data/tables/StageEnums.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapPager.h"
#include "engine/ui/Text.h"
#include "popups/ChapterSelectListItem.h"
#include "popups/FeaturePopup.h"
#include "popups/PopupCountdown.h"
#include "popups/StageSelectListItem.h"

struct StageInfo;

class PopupStageSelect : public FeaturePopup {
public:
    // Elements a player taps, by name.
    static constexpr const char* kEnterButton = "StageSelectEnter";
    static constexpr const char* kSweepButton = "StageSelectSweep";
    static constexpr const char* kChapterLeft = "StageSelectChapterLeft";
    static constexpr const char* kChapterRight = "StageSelectChapterRight";
    static constexpr const char* kDungeonLeft = "StageSelectDungeonLeft";
    static constexpr const char* kDungeonRight = "StageSelectDungeonRight";
    static constexpr const char* kPresetTabs = "StageSelectPresetTabs";
    static constexpr const char* kStages = "StageSelectStages";
    // Seconds after the first set-up before the carousel's own page changes are followed.
    static constexpr float kPagerDelay = 0.5f;

    // Stage view.
    engine::ObjectRef<engine::GameObject> stageObj;
    engine::ObjectRef<engine::Text> chapterNameText;
    engine::ObjectRef<engine::SnapPager> chapterScroll;
    engine::ObjectRef<ChapterSelectList> chapterList;
    engine::ObjectRef<engine::GameObject> leftChapterButton, rightChapterButton;
    engine::ObjectRef<StageSelectList> stageList;
    engine::ObjectRef<CostList> roundRewardList, randomboxRewardList;
    engine::ObjectRef<engine::GameObject> noRewardRandombox;
    engine::ObjectRef<engine::ScrollRect> stageScrollBar;
    // Dungeon view.
    engine::ObjectRef<engine::GameObject> dungeonObj;
    engine::ObjectRef<engine::Image> dungeonImage;
    engine::ObjectRef<engine::Text> dungeonNameText, dungeonDescText, dungeonStageText;
    engine::ObjectRef<engine::GameObject> dungeonStageLeft, dungeonStageRight;
    engine::ObjectRef<CostList> dungeonRewardList;
    // Line-up, ticket and actions.
    engine::ObjectRef<SpiritListItem> spiritItem;
    engine::ObjectRef<engine::GameObject> heroObj;
    engine::ObjectRef<HeroList> heroPresetList;
    engine::ObjectRef<HeroPresetTabList> presetTabList;
    engine::ObjectRef<ButtonUtil> enterButton, swipeButton;
    engine::ObjectRef<CostItemView> ticketCostItem;
    engine::ObjectRef<engine::GameObject> ticketRemainTimeobj;
    engine::ObjectRef<engine::Text> ticketRemainTimeText;

    DungeonType currentDungeonType = DungeonType::Stage;
    BattleType currentBattleType = BattleType::Easy;
    int currentChapter = 0;
    int currentStage = 1;
    // Stage view: the lowest and highest chapter of the Battle table; dungeon view: the lowest and
    // highest level of the dungeon's table.
    int chapterMin = 0;
    int chapterMax = 0;
    PopupCountdown countdown;

    // Once per popup instance.
    void Init() override;
    void OpenComplete() override;
    // Redraws the open view and the line-up.
    void UpdatePopup() override;

    // The stage view on that chapter, on the stage after the last cleared one.
    void SetChapter(int chapter);
    // The dungeon view of Gold, EXP_Hero or Artifact, on the highest cleared level.
    void SetDungeon(DungeonType type);

    // Enter: asks first about an empty preset slot and, for stages, full box slots.
    void ClickBattle();
    // The entry itself, after the questions: the stage must be open and one ticket of its kind is paid
    // (the balance before it kept in the game manager); the stage is remembered and the battle scene
    // takes over.
    void GoBattle();
    // Sweep: one ticket for the rewards of the stage's last round, without a battle.
    void ClickSwipe();
    void ClickScrollNext();
    void ClickScrollPre();
    void ClickDungeonLeft();
    void ClickDungeonRight();
    void ClickPresetTab(const std::shared_ptr<HeroPresetTabListData>& tab);
    void ClickStage(const std::shared_ptr<StageSelectListData>& row);
    // The carousel settled on page p.
    void ChangeChapterPage(int page);

    // The highest stage of the chapter among the Stage rows of that difficulty; 0 without rows.
    static int LastStageOfChapter(BattleType battleType, int chapter);
    // The stage scroll position of a stage: (stage - 1) / (last stage - 1); 0 for a one-stage chapter.
    static float StageScrollPosition(int stage, int lastStage);
    // Whether every random-box slot holds a box (a won box would be lost).
    static bool BoxSlotsFull();
    // The question asked before a battle or a sweep while every box slot is full; `onNo` runs on its no
    // button ("continue"), `onYes` on its yes button ("stop").
    static void AskBoxFull(std::function<void()> onNo, std::function<void()> onYes);

    // Registers the popup's template and its rows.
    static void RegisterTemplate();

private:
    void UpdateStage();
    void UpdateDungeon();
    void UpdatePreset();
    void ShowActions(bool canEnter, bool canSweep, ItemType ticket);
    void StartCountdown(int remain, bool hours);
    void ScrollToStage();
    void FillChapters();
    // The row of the current stage's last round in its table; none without one.
    const StageInfo* LastRoundRow() const;
    void Sweep();
    engine::Routine FollowPagerLater();

    bool pagerFollowed_ = false;
    engine::RoutineHandle pagerRoutine_;
};
