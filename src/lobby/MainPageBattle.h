// The lobby's battle page: the chapter carousel, the battle button, the random-box slots, the season
// pass's progress, the recommended-package strips, the newbie icon and the side menu's popups.
#pragma once

#include <vector>

#include "core/PopupManager.h"
#include "data/tables/Shop.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapPager.h"
#include "engine/ui/Text.h"
#include "lobby/MainPage.h"
#include "lobby/MainRecommendShopGroupListItem.h"
#include "lobby/MainRecommendShopList.h"
#include "lobby/RandomBoxListItem.h"
#include "popups/ChapterSelectListItem.h"

class MainPageBattle : public MainPage {
public:
    // The season pass's progress as the panel shows it.
    struct PassProgress {
        int step = 0;
        int progress = 0;
        int need = 0;
        // The bar's fill: 1 when the need is not above 0.
        float fill = 1.0f;
    };

    engine::ObjectRef<engine::GameObject> seasonPassObj;
    engine::ObjectRef<engine::Text> seasonNameText, seasonCurrentStepText, seasonProgressText;
    engine::ObjectRef<engine::Image> seasonProgressBar;
    engine::ObjectRef<engine::GameObject> newbieIconObj, newbieAlert;
    engine::ObjectRef<engine::SnapPager> chapterScroll;
    engine::ObjectRef<ChapterSelectList> chapterList;
    engine::ObjectRef<engine::GameObject> leftChapterButton, rightChapterButton;
    engine::ObjectRef<engine::GameObject> menuOverlayObj;
    engine::ObjectRef<RandomBoxList> randomBoxList;
    engine::ObjectRef<MainRecommendShopList> recommendPassList, recommendAdList;
    engine::ObjectRef<MainRecommendShopGroupList> recommendGroupList;

    int currentChapter = 1;
    int chapterMin = 1;
    int chapterMax = 1;
    bool isOpenPopupStageSelect = false;

    void Init() override;
    void Refresh() override;
    // The battle button: with a free box slot the stage selection opens; with every slot full it asks.
    virtual void ClickBattle();
    void ClickScrollNext();
    void ClickScrollPre();
    void ClickRandomBoxItem(const RandomBoxListData& slot);
    void ClickMenu();
    void ClickMail();
    void ClickOption();
    void ClickMission();
    void ClickAttendance();
    void ClickPass();
    void ClickRoulette();
    void ClickNewbie();
    // Builds and fills the pass, ad and group strips from the recommended packages on show.
    void UpdateRecommendShopList();

    // The pass progress for points p: the first Normal row the points have not reached, else the Repeat
    // row beyond them, less the repeat rewards already received. None without a Repeat row.
    static std::optional<PassProgress> PassProgressOf(int points, int repeatCount);
    // The chapter the carousel shows for a remembered one: the nearest chapter of the table.
    static int NearestChapter(int chapter, const std::vector<int>& chapters);
    // The distinct chapters of the Battle table, in order of first appearance.
    static std::vector<int> Chapters();
    void OpenStageSelect();

private:
    engine::Routine SubscribePager();
    void ChapterChanged(int page);
    void RefreshPass();
    void OpenBoxNow(int idx);
    void AskOpenNow(int idx);
};
