// The spirit skill slot row and its cooldown.
#include "battle/flow/SpiritAttackListItem.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "battle/flow/BattleManager.h"
#include "core/CheatSwitches.h"
#include "core/CoreLinks.h"
#include "data/tables/SpiritAttack.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/World.h"

// Shows one skill slot and runs its cooldown. SetData draws the icon, lock and selection from the
// record, and ShowSelect animates the selection. Cool sets currentCool and starts a routine that
// lowers and draws it each frame of a running battle, until ClearCool empties the display.
// PressStart reads the same currentCool to decide whether a press reaches the battle. One tweener
// handle covers both stages of the selection, so KillTween stops whichever is running.
std::string SpiritAttackListItem::CoolText(float seconds) {
    // Shown every frame of a cool-down: the format is compiled in.
    return fmt::format(FMT_COMPILE("{:.2f}"), engine::Mathf::RoundHalfEven(static_cast<double>(seconds), 2));
}

void SpiritAttackListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    // The argument has been moved from, so the record is read back from data.
    const SpiritAttackListData* record_ = data.get();
    // Only a record with init set animates its selection; otherwise the line and the highlight are
    // cleared at once.
    const bool animated = record_ != nullptr && record_->init;
    if (!animated) {
        if (engine::Image* line = lineImage.get())
            line->SetFillAmount(0);
        if (engine::CanvasGroup* group = selectCanvasGroup.get())
            group->SetAlpha(0);
    }
    if (engine::GameObject* lock = lockObj.get())
        lock->SetActive(record_ != nullptr && record_->isLock);
    const SpiritAttackInfo* row = record_ != nullptr ? record_->info : nullptr;
    if (engine::Image* icon = iconImage.get()) {
        icon->gameObject()->SetActive(row != nullptr);
        if (row != nullptr) {
            // A row without an icon name falls back to its id: id 7 gives
            // "Graphic/SpiritAttack/Icon_SpiritSkill_7".
            icon->SetSprite(row->spiritattack_icon.empty()
                                ? "Graphic/SpiritAttack/Icon_SpiritSkill_" +
                                      std::to_string(row->spiritattack_id)
                                : "Graphic/SpiritAttack/" + row->spiritattack_icon);
        }
    }
    if (engine::Text* name = nameText.get(); name != nullptr && row != nullptr)
        name->SetText(std::to_string(row->spiritattack_id));
    // A tween started for the previous record would go on writing to the line or the highlight, so
    // it is stopped before the new look is set.
    KillTween();
    if (animated) {
        if (record_->isSelect) {
            ShowSelect();
        } else {
            if (engine::Image* line = lineImage.get())
                line->SetFillAmount(0);
            if (engine::CanvasGroup* group = selectCanvasGroup.get())
                group->SetAlpha(0);
        }
    }
}

// Two tweens run one after the other, each for showSelectDuration: at the default 0.2 the whole
// look takes 0.4 seconds. Each starts from the widget's present value. A locked or unselected
// record does nothing.
void SpiritAttackListItem::ShowSelect() {
    const SpiritAttackListData* record = data.get();
    if (record == nullptr || record->isLock || !record->isSelect)
        return;
    engine::Image* line = lineImage.get();
    if (line == nullptr)
        return;
    engine::TweenEngine& tweens = engine::World::Current().Tweens();
    tweener = tweens.To([line] { return line->fillAmount(); }, [line](float v) { line->SetFillAmount(v); },
                        1.0f, showSelectDuration);
    tweener.SetTarget(this);
    tweener.OnComplete([this] {
        engine::CanvasGroup* group = selectCanvasGroup.get();
        if (group == nullptr)
            return;
        // The second tween takes over the handle, so KillTween can still stop the animation at
        // this stage.
        tweener = engine::World::Current().Tweens().To([group] { return group->alpha(); },
                                                       [group](float v) { group->SetAlpha(v); }, 1.0f,
                                                       showSelectDuration);
        tweener.SetTarget(this);
    });
}

void SpiritAttackListItem::Cool() {
    const SpiritAttackListData* record = data.get();
    if (record == nullptr || record->info == nullptr)
        return;
    currentCool = record->info->cooltime;
    // An earlier routine must stop first, or two of them would lower currentCool in the same frame
    // and the cooldown would run twice as fast.
    StopRoutine(coolRoutine_);
    coolRoutine_ = StartRoutine(CoolRoutine());
}

engine::Routine SpiritAttackListItem::CoolRoutine() {
    while (currentCool > 0) {
        // The wait comes before the battle check, so the continue below still gives up a frame
        // each time round. Outside a battle the time left simply stands still.
        co_await engine::EndOfFrame();
        if (!BattleManager::HasInstance() || !BattleManager::Instance()->isBattle())
            continue;
        currentCool -= engine::Time::deltaTime();
        // The last step may take the time slightly below 0; the loop then ends and ClearCool
        // overwrites what was drawn in the same frame.
        ShowCool();
    }
    ClearCool();
}

void SpiritAttackListItem::ShowCool() {
    const SpiritAttackListData* record = data.get();
    const float cooltime = record != nullptr && record->info != nullptr ? record->info->cooltime : 0.0f;
    // The fill is the share left: 2 seconds of a cooltime of 8 give 0.25 and "2.00". A cooltime of
    // 0 gives 0 instead of a division by zero.
    DrawCool(cooltime > 0 ? currentCool / cooltime : 0.0f, CoolText(currentCool));
}

// Writes only to the widgets and leaves currentCool alone.
void SpiritAttackListItem::DrawCool(float fill, const std::string& text) {
    if (engine::Image* image = coolImage.get())
        image->SetFillAmount(fill);
    if (engine::Text* label = coolText.get())
        label->SetText(text);
}

void SpiritAttackListItem::ClearCool() {
    DrawCool(0, "");
    CoreLinks& links = CoreLinks::Current();
    // The end of a cooldown moves the guide on only in the skill mission and at step 3, so other
    // cooldowns leave it where it is.
    if (links.HasGuide() && links.GuideMissionType() == MissionType::Spirit_Skill_Use &&
        links.GuideStep() == 3)
        links.GuideNextStep();
}

void SpiritAttackListItem::CoolDown() {
    const SpiritAttackListData* record = data.get();
    if (record == nullptr || record->info == nullptr)
        return;
    currentCool = 0;
    ClearCool();
}

void SpiritAttackListItem::PressStart() {
    if (BattleManager::HasInstance() && !BattleManager::Instance()->isBattle())
        return;
    // The cheat switch lets a press through while time is still left.
    if (currentCool > 0 && !CheatSwitches::isSpiritCoolIgnore())
        return;
    if (BattleManager::HasInstance())
        BattleManager::Instance()->PressSkillButton();
}

void SpiritAttackListItem::OnPointerDown(engine::PointerEventData& /*data*/) {
    PressStart();
}

void SpiritAttackListItem::KillTween() {
    tweener.Kill();
    // The handle is replaced by an empty one, so nothing refers to the stopped tween.
    tweener = engine::Tween();
}

void SpiritAttackListItem::OnDestroy() {
    // The tween callbacks hold this item and raw widget pointers, so they must not outlive it.
    KillTween();
}
