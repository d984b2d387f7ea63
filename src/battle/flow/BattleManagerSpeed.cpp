// The battle's game speed and pause, the spirit skill's aiming, the teleport jump and the Gold timer.
#include <cmath>

#include "base/PrefsKey.h"
#include "base/Util.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopups.h"
#include "battle/flow/Tile.h"
#include "battle/flow/UIManager.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "data/DataManager.h"
#include "data/player/RouletteData.h"
#include "data/player/ShopData.h"
#include "data/tables/AttackInfo.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

// ---- Game speed and pause ----

int BattleManager::currentTimeScaleIdx() const {
    return SpeedIndex();
}

// The saved index may lie outside the present list, so it is checked on each read. With three
// scales, a saved 2 stays 2, while 3 or -1 reads as 0. Callers index the list with the result, so
// it must hold at least one scale.
int BattleManager::SpeedIndex() const {
    const int index = engine::Settings::GetInt(PrefsKey::LastBattleSpeedIdx, 0);
    return index >= 0 && index < static_cast<int>(sceneValues.gameTimeScales.size()) ? index : 0;
}

// Saves the index and redraws the speed label, but leaves the running time scale alone; a caller
// that wants the new speed at once must also call TimeScale.
void BattleManager::SetCurrentTimeScaleIdx(int index) {
    engine::Settings::SetInt(PrefsKey::LastBattleSpeedIdx, index);
    if (index >= 0 && index < static_cast<int>(sceneValues.gameTimeScales.size())) {
        if (UIManager* screen = Screen())
            screen->UpdateTimeScaleText(sceneValues.gameTimeScales[static_cast<size_t>(index)]);
    }
}

// Either grant is enough: the ad-free purchase or time left from the roulette. A missing store or
// table counts as no grant.
bool BattleManager::IsGameFast() const {
    DataManager* store = DataManager::Current();
    if (!store)
        return false;
    const ShopData* shop = store->GetTable<ShopData>();
    if (shop && shop->IsAdsFree())
        return true;
    const RouletteData* roulette = store->GetTable<RouletteData>();
    return roulette && roulette->GetGameFastRemainTime() > 0;
}

float BattleManager::CurrentGameTimeScale() const {
    return sceneValues.gameTimeScales[static_cast<size_t>(SpeedIndex())];
}

// Outside a battle the first scale applies, while the player's saved choice stays in the settings
// for the next fight.
float BattleManager::RunningTimeScale() const {
    return isBattle_ ? CurrentGameTimeScale() : sceneValues.gameTimeScales.front();
}

void BattleManager::SetBattle(bool running) {
    // Must be set before RunningTimeScale below, which picks the scale by this flag.
    isBattle_ = running;
    // A fast speed saved while it was allowed must not carry over into a battle once the grant has
    // run out.
    if (running && !IsGameFast() && engine::Settings::GetInt(PrefsKey::LastBattleSpeedIdx, 0) >= 1)
        SetCurrentTimeScaleIdx(0);
    // Replaces whatever scale was in force, including a pause's 0 or the aiming's slow motion.
    TimeScale(RunningTimeScale());
}

void BattleManager::ToggleFast() {
    if (!IsGameFast()) {
        SetCurrentTimeScaleIdx(0);
        BattlePopups::Current().OpenGameFast();
        return;
    }
    // Steps through the scales in a circle: with three of them the index goes 0, 1, 2, then 0
    // again.
    int next = SpeedIndex() + 1;
    if (next >= static_cast<int>(sceneValues.gameTimeScales.size()))
        next = 0;
    SetCurrentTimeScaleIdx(next);
    // During a pause or aiming only the choice is saved. Pause(false) or FinishSkillTargeting
    // applies it later through RunningTimeScale.
    if (isBattle_ && !isPause() && !isSkillTargeting)
        TimeScale(CurrentGameTimeScale());
}

void BattleManager::Pause(bool pause) {
    // Resuming works the scale out afresh instead of restoring a remembered one, so a speed chosen
    // during the pause takes effect. If a drag is still aiming, SkillTargeting brings its slow
    // motion back on its next call.
    TimeScale(pause ? 0.0f : RunningTimeScale());
}

bool BattleManager::isPause() const {
    // There is no separate pause flag: an engine time scale of 0 is the pause, whoever set it.
    return engine::Time::timeScale() == 0.0f;
}

void BattleManager::TimeScale(float scale) {
    // Both values must match before the call is skipped. With the stored one alone, a scale set
    // directly on the engine would go unnoticed and stay.
    if (scale == currentTimeScale && engine::Time::timeScale() == scale)
        return;
    engine::Time::SetTimeScale(scale);
    currentTimeScale = scale;
}

// ---- Skill aiming ----

void BattleManager::PressSkillButton() {
    if (!spirit || !spirit->active)
        return;
    const Character::AttackData* attack = spirit->active;
    // A skill that needs no target is cast at once; the others wait for the finger in
    // CheckSkillTarget.
    if (!attack->info || attack->info->target_type == AttackTargetType::None) {
        spirit->DoSkill();
        return;
    }
    // Only one aiming routine may run, or a single release would cast twice.
    if (skillTargetRoutine_.IsRunning())
        StopRoutine(skillTargetRoutine_);
    skillTargetRoutine_ = StartRoutine(CheckSkillTarget(attack));
}

// Looks at the finger once per frame until the touch ends. A short tap casts without a point; a
// long enough hold or move becomes a drag, which casts at a point. The attack is kept by pointer
// across frames, so it must outlive the routine.
engine::Routine BattleManager::CheckSkillTarget(const Character::AttackData* attack) {
    engine::Vector2 last = engine::Input::mousePosition();
    float distance = 0;
    float held = 0;
    bool dragging = false;
    bool first = true;
    while (true) {
        // The first pass has no earlier frame to measure from, and once dragging has begun the
        // sums no longer matter.
        if (!first && !dragging) {
            const engine::Vector2 now = engine::Input::mousePosition();
            // Adds up the path, not the straight line from the start: 30 pixels right and 30 back
            // count as 60.
            distance += std::hypot(now.x - last.x, now.y - last.y);
            // The hold counts real time: the aiming's own slow motion must not stretch it.
            held += engine::Time::unscaledDeltaTime();
        }
        first = false;
        // A second finger ends the aiming just as lifting the only one does.
        if (engine::Input::touchCount() != 1) {
            FinishSkillTargeting();
            if (spirit) {
                if (dragging && cam) {
                    // Uses the position stored on the last frame with one finger down, since the
                    // touch is already over here.
                    const engine::Vector3 world = cam->ScreenToWorldPoint({last.x, last.y, 0.0f});
                    spirit->DoSkill(world);
                } else {
                    spirit->DoSkill();
                }
            }
            co_return;
        }
        if (!dragging && (held >= dragStartTime || distance >= dragStartDistance))
            dragging = true;
        if (dragging)
            SkillTargeting(*attack, last);
        last = engine::Input::mousePosition();
        co_await engine::EndOfFrame();
    }
}

void BattleManager::SkillTargeting(const Character::AttackData& attack, engine::Vector2 screenPoint) {
    isSkillTargeting = true;
    // A pause holds the time still while the finger keeps aiming.
    if (!isPause() && currentTimeScale != skillTargetingTimeScale)
        TimeScale(skillTargetingTimeScale);
    // Comes after the slow motion is set, so time slows even without a grid or camera.
    if (!battleGrid_ || !cam)
        return;
    const engine::Vector3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    Node* centre = battleGrid_->NodeFromWorldPoint(world);
    // The finger may have moved since the last call, so the whole grid is cleared before the new
    // area is marked.
    for (Node* cell : battleGrid_->nodeList()) {
        if (cell->tile && !attack.tileEffect.empty())
            cell->tile->ClearEffect(attack.tileEffect);
    }
    // Off the field no area is shown; the slow motion stays until the release.
    skillTargetNodes.clear();
    if (!centre)
        return;
    // The centre is put in first, so it is part of the area even when the attack has no info to
    // take a range from.
    std::vector<Node*> area{centre};
    if (attack.info) {
        for (Node* cell :
             battleGrid_->GetRangeNodes(centre->gridX, centre->gridY, attack.info->target_range_type,
                                        attack.GetRange(), Util::GetDirectionArr(Character::Direction::None)))
            area.push_back(cell);
    }
    for (Node* cell : area) {
        if (cell->tile && !attack.tileEffect.empty())
            cell->tile->Effect(attack.tileEffect);
    }
    skillTargetNodes = std::move(area);
}

void BattleManager::FinishSkillTargeting() {
    // Read before the reset, because a plain tap never slowed the time and must leave the scale
    // alone.
    const bool wasAiming = isSkillTargeting;
    isSkillTargeting = false;
    const Character::AttackData* attack = spirit ? spirit->active : nullptr;
    if (battleGrid_ && attack && !attack->tileEffect.empty()) {
        for (Node* cell : battleGrid_->nodeList()) {
            if (cell->tile)
                cell->tile->ClearEffect(attack->tileEffect);
        }
    }
    skillTargetNodes.clear();
    // In a pause the 0 stays; Pause(false) then picks the running scale.
    if (wasAiming && !isPause())
        TimeScale(RunningTimeScale());
}

// ---- Teleport and the Gold timer ----

engine::Routine BattleManager::TeleportCharacters() {
    // Copies, because the member lists could change during the waits. The two are paired by index,
    // so there must be a target for each start node.
    const std::vector<Node*> from = telNodes;
    const std::vector<Node*> to = telTargetNodes;
    // Keeps just the units that faded out; a null entry is skipped after the wait.
    std::vector<Character*> jumping(from.size(), nullptr);
    for (size_t i = 0; i < from.size(); ++i) {
        Character* unit = from[i]->character();
        if (!unit || !unit->data())
            continue;
        // A target taken or blocked since the round began: the unit fights where it stands.
        if (!to[i]->isWalkable()) {
            unit->StartBattle();
            continue;
        }
        jumping[i] = unit;
        unit->FadeOut(telDuration);
    }
    co_await engine::Wait(telDuration);
    const float cost = SpiritBuffTotal(BuffType::Teleport_Cost_HP);
    for (size_t i = 0; i < from.size(); ++i) {
        Character* unit = jumping[i];
        // Checked again because the fight went on during the fade: the unit may have left its node
        // or the target may have been taken.
        if (!unit || from[i]->character() != unit || !to[i]->isWalkable()) {
            if (unit && unit->IsAlive() && !unit->isBattle)
                unit->StartBattle();
            continue;
        }
        from[i]->SetCharacter(nullptr);
        to[i]->SetCharacter(unit);
        unit->SetPosition(to[i]->worldPosition);
        unit->FadeIn(telDuration);
        if (HPObject* hp = unit->GetHp()) {
            // Set takes a share of the maximum, so a cost of 30 gives 0.7 of full health, whatever
            // the unit had before.
            hp->Set(1.0f - cost * 0.01f);
            // A cost of 100 % or more leaves the unit standing with 1 HP.
            if (hp->currentHP() < 1 && hp->maxHP() > 0)
                hp->Set(1.0f / static_cast<float>(hp->maxHP()));
        }
    }
    co_await engine::Wait(telDuration);
    // Marks go from all pairs, including those whose unit stayed where it was.
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i]->tile)
            from[i]->tile->ClearEffect();
        if (to[i]->tile)
            to[i]->tile->ClearEffect();
    }
}

engine::Routine BattleManager::CheckRemainTime() {
    while (true) {
        // A fight won in its last second stays won.
        if (!isBattle_)
            co_return;
        // Zero still counts as time left: from 2 the counter goes 1, 0, -1, and the loss comes
        // after three waits.
        if (remainTime < 0) {
            Lose();
            co_return;
        }
        co_await engine::Wait(1.0f);
        --remainTime;
        if (UIManager* screen = Screen())
            screen->UpdateRemainTime(remainTime);
    }
}
