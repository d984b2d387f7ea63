// The teleporting unit's swing, jump and strikes.
#include "battle/units/CharacterTeleportSkill.h"

#include <algorithm>

#include "battle/units/BattleBoard.h"
#include "battle/units/CharacterMove.h"
#include "battle/units/Effect.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "data/tables/AttackInfo.h"
#include "engine/GameObject.h"
#include "engine/render/SkeletonAnimation.h"

namespace {

PathGrid* Field() {
    BattleBoard* board = BattleBoard::Current();
    return board ? board->BattleGrid() : nullptr;
}

}  // namespace

Character* CharacterTeleportSkill::Create(engine::GameObject& root) {
    return root.AddComponent<CharacterTeleportSkill>();
}

// On a missing or inactive object nothing is started and the handle is empty.
engine::RoutineHandle CharacterTeleportSkill::Run(engine::Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy())
        return {};
    return StartRoutine(std::move(routine));
}

// Each way out of the skill ends here, whether it was cancelled, found no landing cell or struck,
// so the cooldown counts from the skill's end and not from its swing.
void CharacterTeleportSkill::IdleAndCool(AttackData& attackData) {
    Idle();
    Run(AttackCool(attackData));
}

engine::Routine CharacterTeleportSkill::Attack(AttackData& attackData, Node* attackNode,
                                               Direction direction) {
    state = State::ATTACK;
    BeginSwing(attackData, attackNode);
    if (attackData.IsSkill())
        co_await SkillSwing(attackData, attackNode);
    else
        co_await NormalSwing(attackData, attackNode, direction);
}

// Mana is spent as the swing begins, so a skill cancelled by a stun or the target's death has
// still used it.
engine::Routine CharacterTeleportSkill::SkillSwing(AttackData& attackData, Node* attackNode) {
    SetMana(0);
    Character* target = attackNode ? attackNode->character() : nullptr;
    if (!attackData.effectPath.empty()) {
        // No target cells are passed: the struck area lies around the landing cell, which Teleport
        // picks only after the delay.
        Run(EffectDelay(attackData.effectDelay, attackData.effectPath, attackData.effectTarget,
                        attackData.effectOffset, {}, attackData.effectRotate));
    }
    co_await engine::Wait(attackData.delay / AttackSpeed());
    // Checked after the wait, since either can change during it.
    if (IsStun() || !target || !target->IsAlive()) {
        IdleAndCool(attackData);
        co_return;
    }
    // The jump outlives the swing: the fight loop sees the unit busy (ATTACK) until the strikes end.
    Run(Teleport(attackData, target));
}

engine::Routine CharacterTeleportSkill::NormalSwing(AttackData& attackData, Node* attackNode,
                                                    Direction direction) {
    // Fixed before the delay and not computed again, so the cells highlighted are the cells
    // struck, even if the target walks off.
    const std::vector<Node*> cells = ShapeArea(attackData, attackNode, direction);
    BattleBoard* board = BattleBoard::Current();
    if (board && !attackData.tileEffect.empty()) {
        for (Node* cell : cells) {
            if (cell->tile)
                board->TileEffect(*cell->tile, attackData.tileEffect);
        }
    }
    if (!attackData.effectPath.empty()) {
        Run(EffectDelay(attackData.effectDelay, attackData.effectPath, attackData.effectTarget,
                        attackData.effectOffset, EffectTargets(attackData, cells), attackData.effectRotate));
    }
    co_await engine::Wait(attackData.delay / AttackSpeed());
    co_await ActualAttack(attackData, cells);
    // With the buff, a skillCount divisible by 3, such as 3 or 6 and also 0, skips the start of
    // the cooldown for this swing.
    const bool secondUse = buff.HasBuff(BuffType::Third_Skill_Double_Use_Val) && skillCount % 3 == 0;
    if (!secondUse)
        Run(AttackCool(attackData));
    Idle();
}

// The area is searched from where the unit stands, so Teleport must move it first. Target types
// other than Enemy and Ally affect no one.
void CharacterTeleportSkill::Strike(AttackData& attackData) {
    PathGrid* field = Field();
    if (!field || !attackData.info)
        return;
    const AttackTargetType targetType = attackData.info->target_type;
    for (Node* cell : field->GetRangeNodes(*this, attackData, Direction::None)) {
        Character* unit = cell->character();
        if (!unit || !unit->IsAlive())
            continue;
        if (targetType == AttackTargetType::Enemy && unit->side != side)
            unit->Damage(attackData);
        else if (targetType == AttackTargetType::Ally && unit->side == side)
            unit->Heal(attackData);
    }
}

engine::Routine CharacterTeleportSkill::Teleport(AttackData& attackData, Character* target) {
    // Raised before a landing cell is looked for, so it comes even if none is free. The leading
    // colons pick the enum, because the method of the same name hides it here.
    BuffTrigger(::BuffTrigger::Skill_Success);
    PathGrid* field = Field();
    // The target may have lost its cell since the swing, hence the check on its node. The search
    // uses the position before the jump.
    Node* landing = field && target && target->node
                        ? field->GetEmptyNodeTargetSide(position(), *target->node, false)
                        : nullptr;
    if (!landing) {
        IdleAndCool(attackData);
        co_return;
    }
    if (move) {
        move->TeleportNode(landing);
    } else {
        // The old cell is emptied only if it still holds this unit; otherwise another unit
        // standing there would be wiped from the board.
        if (node && node->character() == this)
            node->SetCharacter(nullptr);
        // Cell and position change together, as the strikes and the effect below rely on the new
        // place.
        landing->SetCharacter(this);
        SetPosition(landing->worldPosition);
    }
    BattleBoard* board = BattleBoard::Current();
    if (board && !attackData.attackEffectPath.empty()) {
        // The position is already the landing cell's. A duration of 0 lets the effect keep its
        // template's own.
        if (Effect* effect = board->GetEffect(attackData.attackEffectPath))
            effect->Play(position(), Direction::Right, 1.0f, 1.0f, 0.0f, 0.0f, depth);
    }
    // With 0 hits the loop is skipped, along with its division, and the unit goes straight to the
    // cooldown.
    const int hits = GetHitCount(attackData);
    for (int i = 0; i < hits; ++i) {
        // Read afresh per hit: units walk in and out of the area between strikes.
        Strike(attackData);
        // Duration 1.4, delay 0.4 and 4 hits at attack speed 1 give 0.25 seconds per hit. The wait
        // also follows the last hit, so the unit stays busy for the whole swing.
        co_await engine::Wait((attackData.duration - attackData.delay) / static_cast<float>(hits) /
                              AttackSpeed());
    }
    IdleAndCool(attackData);
}
