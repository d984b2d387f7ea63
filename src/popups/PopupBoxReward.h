// The box-opening show: the box opens and reveals its rewards one at a time (each close request shows
// the reveal's result at once, or starts the next reveal), then lists them all; the skip button jumps to
// the list. The rewards were rolled and credited before the show: it only presents them.
#pragma once

#include <string>
#include <vector>

#include "core/CostItemView.h"
#include "core/CostList.h"
#include "data/player/CostItem.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "popups/FeaturePopup.h"
#include "popups/PopupValues.h"

class PopupBoxReward : public FeaturePopup {
public:
    static constexpr const char* kSkipButton = "BoxRewardSkip";
    static constexpr const char* kBoxAsset = "Randombox/randombox";
    static constexpr const char* kEffectAsset = "BoxEffect/boxeffect";

    std::vector<PopupValues::BoxReward::BoxId> boxIds;
    engine::ObjectRef<engine::SkeletonGraphic> boxSkeleton, effectSkeleton, effectLoopSkeleton;
    std::string boxOpenAnimation = "open";
    std::string rewardStartAnimationHigh = "reward_high";
    std::string effectLoopAnimation = "loop";
    engine::ObjectRef<CostItemView> openingRewardItem;
    engine::ObjectRef<engine::CanvasGroup> openingRewardItemCG;
    float openingRewardDelay = 0.3f;
    float rewardShowDelay = 0.1f;
    float openingRewardDuration = 0.4f;
    std::string rewardItemStartSoundPath = "BoxRewardStart";
    std::string rewardItemResultSoundPath = "BoxRewardResult";
    engine::ObjectRef<engine::Text> rewardRemainCount;
    engine::ObjectRef<engine::GameObject> skipObj;
    engine::ObjectRef<CostList> rewardList;

    int boxId = 0;
    std::vector<CostItem::Data> rewards;
    int currentIdx = 0;
    bool isShowing = false;
    bool isComplete = false;

    void Init() override;
    void Open() override;
    void OpenComplete() override;
    // Amounts of 0 dropped and like rewards merged; the show (re)starts from the first reward, or goes
    // straight to the empty list when nothing is left.
    void SetData(int box, const std::vector<CostItem::Data>& boxRewards);
    // During a reveal: its result at once; after a result: the next reveal, or the list after the last;
    // once the list shows: the popup closes.
    void Close() override;
    void ClickSkip();

    // Registers the popup's template.
    static void RegisterTemplate();

private:
    void ShowReward();
    engine::Routine RevealAfterDelay();
    void StepResult();
    void CompleteShow();
    void StopReveal();
    void PlaySound(const std::string& path) const;

    engine::RoutineHandle revealRoutine_;
    engine::Tween rewardShowTweener_;
};
