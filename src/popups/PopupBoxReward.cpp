// The box-opening show.
#include "popups/PopupBoxReward.h"

#include <memory>

#include "base/ExtensionMethods.h"
#include "core/CoreLinks.h"
#include "core/PopupManager.h"
#include "core/SkinExtensions.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "data/player/RewardLog.h"
#include "data/tables/Randombox.h"
#include "engine/Templates.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "popups/FeaturePopup.h"

namespace {

// Plays a step-by-step reveal of rewards that are handed in, then lists them together. SetData
// must come first: it resets the state and starts ShowReward, whose routine waits, shows the item
// and fades it in, and the fade's end calls StepResult. Close acts as the "next" input, and
// isShowing, isComplete and currentIdx decide what it does. StopReveal ends the pending routine
// and fade, so a tap and a timer cannot both finish the same reveal.
constexpr engine::Vector2 kFrame{980.0f, 1400.0f};

// Parts are optional: a null one is skipped, so the show runs on without it.
void SetShown(engine::Component* part, bool shown) {
    if (part)
        part->gameObject()->SetActive(shown);
}

}  // namespace

void PopupBoxReward::Init() {
    FeaturePopup::Init();
    const PopupValues::BoxReward& values = PopupValues::Get().boxReward;
    // These values replace the defaults given in the header, so a change of timing there has no
    // effect once Init has run.
    openingRewardDelay = values.openingRewardDelay;
    rewardShowDelay = values.rewardShowDelay;
    openingRewardDuration = values.openingRewardDuration;
    boxIds = values.boxIds;
}

void PopupBoxReward::Open() {
    FeaturePopup::Open();
}

void PopupBoxReward::OpenComplete() {
    FeaturePopup::OpenComplete();
    CoreLinks& links = CoreLinks::Current();
    // A guide message or finger still on screen would cover the show, so both are removed once the
    // popup is open.
    if (links.HasGuide()) {
        links.CloseGuideMessage();
        links.HideFinger();
    }
}

void PopupBoxReward::SetData(int box, const std::vector<CostItem::Data>& boxRewards) {
    // The data can arrive before the popup was initialised, and the skin lookup below needs the
    // boxIds that Init loads.
    if (!init)
        Init();
    // The popup may be reused while a reveal is pending; that reveal would otherwise run on
    // against the new rewards.
    StopReveal();
    boxId = box;
    std::vector<CostItem::Data> kept;
    for (const CostItem::Data& reward : boxRewards) {
        if (reward.amount != 0)
            kept.push_back(reward);
    }
    // Merging comes before the show starts, so currentIdx and the remaining count refer to merged
    // entries, not to the entries passed in.
    rewards = ExtensionMethods::Summary(kept);
    isComplete = false;
    isShowing = false;
    currentIdx = 0;
    SetShown(boxSkeleton.get(), true);
    SetShown(openingRewardItem.get(), true);
    SetShown(rewardList.get(), false);
    if (engine::CanvasGroup* fade = openingRewardItemCG.get())
        fade->SetAlpha(0.0f);
    // A box without an entry in boxIds keeps the skin it had.
    for (const auto& entry : boxIds) {
        if (entry.boxId == box)
            ExtensionMethods::SetSkin(boxSkeleton.get(), entry.skin);
    }
    // The placeholder figure of the box is the box's own picture.
    DataManager* store = DataManager::Current();
    const Randombox* table = store ? store->GetChart<Randombox>() : nullptr;
    if (const RandomboxInfo* row = table ? table->Get(box) : nullptr; row && boxSkeleton)
        boxSkeleton->SetPictureName("Graphic/Randombox/" + row->randombox_Icon);
    // The reveal reads rewards[currentIdx], which would be out of range on an empty list, so this
    // case goes straight to the end state.
    if (rewards.empty()) {
        CompleteShow();
        return;
    }
    ShowReward();
}

// Starts the reveal of rewards[currentIdx]: the box replays its opening while the item stays
// hidden until RevealAfterDelay brings it in. The caller must have checked that currentIdx is in
// range.
void PopupBoxReward::ShowReward() {
    FeaturePopup::UpdatePopup();
    if (engine::GameObject* skip = skipObj.get())
        skip->SetActive(true);
    isShowing = true;
    if (engine::SkeletonGraphic* box = boxSkeleton.get()) {
        box->gameObject()->SetActive(true);
        if (engine::AnimationState* state = box->state()) {
            // The listener runs when the animation ends, so it holds a reference it can test then
            // instead of the raw pointer.
            engine::ObjectRef<engine::SkeletonGraphic> shown(box);
            if (engine::TrackEntry* entry = state->SetAnimation(0, boxOpenAnimation, false))
                entry->Complete.AddListener([shown](engine::TrackEntry*) {
                    if (engine::SkeletonGraphic* view = shown.get())
                        view->gameObject()->SetActive(false);
                });
        }
    }
    if (engine::SkeletonGraphic* effect = effectSkeleton.get()) {
        if (engine::AnimationState* state = effect->state())
            state->SetAnimation(0, rewardStartAnimationHigh, false);
        effect->gameObject()->SetActive(false);
    }
    // The fade's completion calls StepResult; one left over from the previous reward would end
    // this reveal early.
    rewardShowTweener_.Kill();
    SetShown(openingRewardItem.get(), false);
    SetShown(effectLoopSkeleton.get(), false);
    if (engine::Text* count = rewardRemainCount.get()) {
        // Counts the rewards still to come after this one: with three rewards the first reveal
        // shows 2 and the last shows 0.
        const int left = static_cast<int>(rewards.size()) - currentIdx - 1;
        count->SetText(ExtensionMethods::FormatPlaces(TextManager::Get("Popup/BoxReward/Count"),
                                                      {std::to_string(left)}));
    }
    PlaySound(rewardItemStartSoundPath);
    if (revealRoutine_.IsRunning())
        StopRoutine(revealRoutine_);
    revealRoutine_ = StartRoutine(RevealAfterDelay());
}

// The timed half of a reveal. With the header's defaults the item appears after 0.3 seconds, its
// fade begins 0.1 later and lasts 0.4, so StepResult follows about 0.8 seconds after ShowReward.
engine::Routine PopupBoxReward::RevealAfterDelay() {
    co_await engine::Wait(openingRewardDelay);
    // The state may have changed during the wait; a reveal that was finished or skipped must not
    // bring its item back.
    if (!isShowing || isComplete)
        co_return;
    if (engine::SkeletonGraphic* effect = effectSkeleton.get()) {
        effect->gameObject()->SetActive(true);
        if (engine::AnimationState* state = effect->state())
            state->SetAnimation(0, rewardStartAnimationHigh, false);
    }
    if (CostItemView* item = openingRewardItem.get()) {
        item->gameObject()->SetActive(true);
        item->SetData(std::make_shared<CostItem::Data>(rewards[static_cast<size_t>(currentIdx)]));
    }
    engine::CanvasGroup* fade = openingRewardItemCG.get();
    // The item is active from here on but stays invisible through the tween's delay.
    if (fade)
        fade->SetAlpha(0.0f);
    engine::ObjectRef<PopupBoxReward> self(this);
    engine::ObjectRef<engine::CanvasGroup> group(fade);
    // The callbacks test their references when they run, because the fade group or the popup may
    // be gone by then.
    rewardShowTweener_ = engine::TweenShortcuts::Value(this, 0.0f, 1.0f, openingRewardDuration,
                                                       [group](float alpha) {
                                                           if (engine::CanvasGroup* g = group.get())
                                                               g->SetAlpha(alpha);
                                                       })
                             .SetDelay(rewardShowDelay)
                             .OnComplete([self] {
                                 if (PopupBoxReward* popup = self.get())
                                     popup->StepResult();
                             });
}

// Puts the current reveal into its final state, whether the fade ended or Close cut it short. It
// leaves currentIdx alone; the next Close moves it on.
void PopupBoxReward::StepResult() {
    isShowing = false;
    // After a tap the routine or fade may still be pending and would call this again, replaying
    // the result sound.
    StopReveal();
    SetShown(boxSkeleton.get(), false);
    // A tap during the first wait gets here before the routine has filled the item, so it is
    // filled here too.
    if (CostItemView* item = openingRewardItem.get()) {
        item->gameObject()->SetActive(true);
        item->SetData(std::make_shared<CostItem::Data>(rewards[static_cast<size_t>(currentIdx)]));
    }
    if (engine::CanvasGroup* fade = openingRewardItemCG.get())
        fade->SetAlpha(1.0f);
    SetShown(effectSkeleton.get(), false);
    if (engine::SkeletonGraphic* loop = effectLoopSkeleton.get()) {
        loop->gameObject()->SetActive(true);
        if (engine::AnimationState* state = loop->state())
            state->SetAnimation(0, effectLoopAnimation, true);
    }
    PlaySound(rewardItemResultSoundPath);
}

// With two rewards and quick taps: the first shows result one, the second starts reveal two, the
// third shows its result, the fourth opens the list and the fifth closes the popup.
void PopupBoxReward::Close() {
    if (isComplete) {
        StopReveal();
        FeaturePopup::Close();
        CoreLinks& links = CoreLinks::Current();
        // The guide moves on after the popup has closed, and only if its current mission is the
        // box opening.
        if (links.HasGuide() && links.GuideMissionType() == MissionType::Box_Open)
            links.GuideNextStep();
        if (links.HasContentsLock())
            links.UpdateContents();
        return;
    }
    if (isShowing) {
        StepResult();
        return;
    }
    ++currentIdx;
    // With two rewards, index 1 starts another reveal and index 2 equals the size, which ends the
    // show.
    if (currentIdx < static_cast<int>(rewards.size()))
        ShowReward();
    else
        CompleteShow();
}

void PopupBoxReward::ClickSkip() {
    rewardShowTweener_.Kill();
    CompleteShow();
}

// The common end state, reached after the last reward, by the skip button or with no rewards.
// Setting isComplete is what lets the next Close really close.
void PopupBoxReward::CompleteShow() {
    StopReveal();
    isShowing = false;
    isComplete = true;
    if (engine::Text* count = rewardRemainCount.get())
        count->SetText("");
    SetShown(boxSkeleton.get(), false);
    SetShown(openingRewardItem.get(), false);
    SetShown(effectSkeleton.get(), false);
    SetShown(effectLoopSkeleton.get(), false);
    if (engine::GameObject* skip = skipObj.get())
        skip->SetActive(false);
    if (CostList* list = rewardList.get()) {
        list->gameObject()->SetActive(true);
        list->UpdateList(rewards);
    }
}

// Safe to call with nothing pending: the handle is checked before it is stopped, then reset.
void PopupBoxReward::StopReveal() {
    if (revealRoutine_.IsRunning())
        StopRoutine(revealRoutine_);
    revealRoutine_.Reset();
    rewardShowTweener_.Kill();
}

void PopupBoxReward::PlaySound(const std::string& path) const {
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlayEffect(path);
}

void PopupBoxReward::RegisterTemplate() {
    using namespace ui_widgets;
    // Both the reveal cell and the final list use this item template, so it has to be registered
    // as well.
    FeaturePopup::RegisterRewardItem();
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupBoxReward", [](engine::GameObject* parent) {
            auto [popup, frame] =
                BuildWith<PopupBoxReward>(parent, "PopupBoxReward", "Popup/BoxReward/Title", kFrame);
            const float top = kFrame.y / 2.0f;
            popup->descText->gameObject()->SetActive(false);
            auto* loop = Box("BoxEffectLoop", frame.panel, {0.0f, 80.0f}, {560.0f, 560.0f})
                             ->AddComponent<engine::SkeletonGraphic>();
            loop->Load(kEffectAsset);
            popup->effectLoopSkeleton = loop;
            auto* box = Box("BoxSkeleton", frame.panel, {0.0f, 80.0f}, {480.0f, 480.0f})
                            ->AddComponent<engine::SkeletonGraphic>();
            box->Load(kBoxAsset);
            popup->boxSkeleton = box;
            auto* effect = Box("BoxEffect", frame.panel, {0.0f, 80.0f}, {600.0f, 600.0f})
                               ->AddComponent<engine::SkeletonGraphic>();
            effect->Load(kEffectAsset);
            popup->effectSkeleton = effect;
            engine::GameObject* reveal = Box("OpeningReward", frame.panel, {0.0f, 80.0f}, {180.0f, 220.0f});
            // The scale and the fade sit on this holder, so the 180 by 220 cell inside appears as
            // 288 by 352 and fades as a whole. Hiding the item switches off the cell, not the
            // holder.
            reveal->rectTransform()->SetLocalScale({1.6f, 1.6f, 1.0f});
            popup->openingRewardItemCG = reveal->AddComponent<engine::CanvasGroup>();
            engine::GameObject* cell =
                engine::Templates::Instantiate(FeaturePopup::kRewardItemTemplate, reveal);
            popup->openingRewardItem = cell->GetComponent<CostItemView>();
            popup->rewardRemainCount =
                Text("RemainCount", frame.panel, {0.0f, top - 200.0f}, {840.0f, 60.0f}, "", 36, kMuted);
            engine::GameObject* list = Box("BoxRewardList", frame.panel, {0.0f, 60.0f}, {840.0f, 700.0f});
            auto* rewards = GridList<CostList>(list, FeaturePopup::kRewardItemTemplate, {180.0f, 220.0f},
                                               {20.0f, 20.0f}, 4, engine::TextAnchor::UpperCenter);
            popup->rewardList = rewards;
            popup->skipObj = Button(
                kSkipButton, frame.panel, {330.0f, 230.0f - top}, {220.0f, 100.0f},
                TextManager::Get("Popup/BoxReward/Skip"), [popup] { popup->ClickSkip(); }, kPanelLight, 36);
            // The whole backdrop takes the taps that move the show on.
            auto* tap = frame.root->AddComponent<engine::Button>();
            tap->onClick().AddListener([popup] { popup->Close(); });
            popup->fontUpdateTexts.push_back(popup->rewardRemainCount);
            return frame.root;
        });
}
