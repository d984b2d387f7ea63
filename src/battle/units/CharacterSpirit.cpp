// The spirit unit: binding, spirit values, fight timers and the active skill.
#include "battle/units/CharacterSpirit.h"

#include <algorithm>
#include <string>

#include "battle/units/BattleBoard.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/Buff.h"
#include "data/tables/Spirit.h"
#include "data/tables/SpiritAttack.h"
#include "data/tables/TableLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SkeletonAnimation.h"

namespace {

// The skeleton's size per unit of the Spirit row's res_scale.
constexpr float skeletonScale = 0.35f;

// A missing board counts as no fight, so the timers that ask this each frame also end when the
// board is gone.
bool FightRuns() {
    BattleBoard* board = BattleBoard::Current();
    return board && board->isBattle();
}

// Null without a current board; callers then treat the field as empty or cast without a cell.
PathGrid* Field() {
    BattleBoard* board = BattleBoard::Current();
    return board ? board->BattleGrid() : nullptr;
}

// The presentation of an attack (the slot keeps its own row, owner and buff values).
void TakeLook(Character::AttackData& slot, const Character::AttackData& look) {
    slot.aniKey = look.aniKey;
    slot.delay = look.delay;
    slot.duration = look.duration;
    slot.isTargetting = look.isTargetting;
    slot.bulletPath = look.bulletPath;
    slot.bulletOffset = look.bulletOffset;
    slot.bulletOffsetTarget = look.bulletOffsetTarget;
    slot.effectRotate = look.effectRotate;
    slot.effectDelay = look.effectDelay;
    slot.effectPath = look.effectPath;
    slot.effectOffset = look.effectOffset;
    slot.effectTarget = look.effectTarget;
    slot.attackEffectPath = look.attackEffectPath;
    slot.hitEffectPath = look.hitEffectPath;
    slot.tileEffect = look.tileEffect;
}

// One of these fields is enough. Offsets, target flags and hit effects do not count alone, since a
// look made only of them would overwrite the slot's swing with blanks.
bool HasLook(const Character::AttackData& look) {
    return !look.aniKey.empty() || look.delay > 0 || look.duration > 0 || !look.effectPath.empty() ||
           !look.tileEffect.empty() || !look.bulletPath.empty();
}

std::string ArtifactText(const std::optional<ArtifactListData>& artifact) {
    if (!artifact)
        return "none";
    return std::to_string(artifact->id) + " (uid " + std::to_string(artifact->uid) + ")";
}

// The SpiritAttack row of that id; none for an id of 0 or less (no attack) or without a row (logged).
const SpiritAttackInfo* SpiritAttackRow(int attackId) {
    if (attackId <= 0)
        return nullptr;
    auto* table = TableLookup::Chart<SpiritAttack>();
    const SpiritAttackInfo* row =
        table ? TableLookup::First(table->rows,
                                   [&](const SpiritAttackInfo& r) { return r.spiritattack_id == attackId; })
              : nullptr;
    if (!row)
        engine::Log::Error("Spirit attack {} has no SpiritAttack row", attackId);
    return row;
}

}  // namespace

// The slot owns the built row through row_, and info is only a view into it, so the two must
// change together. A pointer taken from info holds until the next SetInfo or ClearInfo on the
// slot.
void CharacterSpirit::SpiritAttack::SetInfo(const SpiritAttackInfo& row, int level) {
    row_ = std::make_shared<const AttackInfo>(row, level);
    info = row_.get();
    buffType = row.buff_type;
    buffTime = row.GetDuration(level);
    buffVal = row.GetVal(level);
}

// A null info is what marks a slot as empty: DoSkill and StartBattle test it. The look fields and
// the owner stay as they were.
void CharacterSpirit::SpiritAttack::ClearInfo() {
    row_.reset();
    info = nullptr;
    buffType = BuffType::None;
    buffTime = 0;
    buffVal = 0;
}

CharacterSpirit::CharacterSpirit() : Character(Kind::Spirit) {
    side = Side::PLAYER;
    // Binding and clearing leave the owner alone, so setting it once here lasts through every
    // later SetData.
    for (SpiritAttack* slot : {&active1, &active2, &passive1, &passive2})
        slot->owner = this;
}

Character* CharacterSpirit::Create(engine::GameObject& root) {
    return root.AddComponent<CharacterSpirit>();
}

// Gives an empty handle when the object is missing or inactive, and the routine is not started.
// StopTimers asks IsRunning first, so such handles can sit in its list.
engine::RoutineHandle CharacterSpirit::Run(engine::Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy())
        return {};
    return StartRoutine(std::move(routine));
}

// Clearing comes first so that an id without a row leaves an empty slot, not the skill of the
// previous binding.
void CharacterSpirit::BindSlot(int attackId, int level, SpiritAttack& slot) {
    slot.ClearInfo();
    if (const SpiritAttackInfo* row = SpiritAttackRow(attackId))
        slot.SetInfo(*row, level);
}

// Can be called again for another record: slots are rebound and artifact buffs rebuilt. Timers
// already running are not touched here; StartBattle replaces them.
void CharacterSpirit::SetData(const SpiritListData& spirit) {
    spiritData = spirit;

    const SpiritAttackInfo* activeRow = SpiritAttackRow(spirit.activeAttackId);
    if (!activeRow) {
        // The pointer stays on its slot and only the content goes, so active is never null and
        // readers need to check just active->info.
        active->ClearInfo();
    } else {
        // The slot is picked before it is filled because SetInfo writes through the pointer. An
        // unlock level of 1 or less uses active1, 2 and above uses active2.
        active = activeRow->unlock_spirit_lv > 1 ? &active2 : &active1;
        active->SetInfo(*activeRow, spirit.level);
        // The swing's look comes with the spirit's object, as the skill look of its template.
        if (HasLook(skillAttack))
            TakeLook(*active, skillAttack);
    }
    BindSlot(spirit.passive1AttackId, spirit.level, passive1);
    BindSlot(spirit.passive2AttackId, spirit.level, passive2);

    if (skeletonAnimation && skeletonAnimation->transform() && spirit.info) {
        // A res_scale of 2 gives 0.7 on x and y, while z keeps the plain 0.35.
        const float s = spirit.info->res_scale * skeletonScale;
        skeletonAnimation->transform()->SetLocalScale({s, s, skeletonScale});
    }

    // The loop below appends, so without this a second binding would stack the old artifacts'
    // buffs on the new ones.
    artifactBuffs.clear();
    engine::Log::Info("SetSpiritData : {} | {}", ArtifactText(spirit.artifactData1),
                      ArtifactText(spirit.artifactData2));
    // The order matters to GetBuffInfo: when both artifacts carry the same kind, the first one's
    // buff is found.
    for (const std::optional<ArtifactListData>* artifact : {&spirit.artifactData1, &spirit.artifactData2}) {
        if (!*artifact || !(*artifact)->info)
            continue;
        std::vector<BuffInfo> buffs = (*artifact)->GetBuffInfos();
        artifactBuffs.insert(artifactBuffs.end(), buffs.begin(), buffs.end());
    }
}

// Values of the same kind add up across both passives and all artifact buffs. The maximum is
// summed from artifact buffs alone and matters only for the two placement kinds.
float CharacterSpirit::GetBuffs(BuffType type) const {
    float total = 0;
    for (const SpiritAttack* passive : {&passive1, &passive2}) {
        if (passive->buffType == type)
            total += passive->buffVal;
    }
    float maxTotal = 0;
    for (const BuffInfo& artifactBuff : artifactBuffs) {
        if (artifactBuff.buff_type != type)
            continue;
        total += artifactBuff.buff_val;
        maxTotal += artifactBuff.buff_val_max;
    }
    // Other kinds are plain sums and never look at the field.
    if (type != BuffType::Place_Many_DMG_INC && type != BuffType::Place_Few_DMG_INC)
        return total;
    PathGrid* field = Field();
    // Without a field the count is 0. For Place_Few_DMG_INC with value 5 and maximum 30, that
    // gives the full 30, four units leave 10 and eight give -10.
    const float units = field ? static_cast<float>(field->GetCharacterNodes(Side::PLAYER).size()) : 0.0f;
    // With value 5 and maximum 30, four units give 20, and eight give 30 instead of 40.
    if (type == BuffType::Place_Many_DMG_INC)
        return std::min(maxTotal, total * units);
    // No floor: a crowded field turns the bonus into a reduction.
    return maxTotal - total * units;
}

// Passives are not searched. The pointer leads into artifactBuffs, so it must not be kept across a
// SetData, which refills that list.
const BuffInfo* CharacterSpirit::GetBuffInfo(BuffType type) const {
    auto found = std::find_if(artifactBuffs.begin(), artifactBuffs.end(),
                              [type](const BuffInfo& b) { return b.buff_type == type; });
    return found == artifactBuffs.end() ? nullptr : &*found;
}

// Timers that already ended by themselves are skipped, and the list is emptied so that it holds
// only the handles of one fight.
void CharacterSpirit::StopTimers() {
    for (engine::RoutineHandle& timer : timers_) {
        if (timer.IsRunning())
            StopRoutine(timer);
    }
    timers_.clear();
}

void CharacterSpirit::StartBattle() {
    // A timer left from an earlier fight would hand out its buff twice.
    StopTimers();
    for (SpiritAttack* passive : {&passive1, &passive2}) {
        // These two kinds are never handed out by a timer; their value still counts in GetBuffs,
        // which reads the slot directly.
        if (!passive->info || passive->buffType == BuffType::Equip_RatingUP_Smelt ||
            passive->buffType == BuffType::Hero_RatingUP_Merge) {
            continue;
        }
        timers_.push_back(Run(PassiveRoutine(*passive)));
    }
    for (const BuffInfo& artifactBuff : artifactBuffs) {
        // A buff without a cooltime gets no routine, so units do not receive it from here; it acts
        // only through GetBuffs and GetBuffInfo.
        if (artifactBuff.cooltime > 0)
            timers_.push_back(Run(ArtifactRoutine(artifactBuff)));
    }
}

// Gives the buff once at the start, then again each time the cooltime runs out, until the fight
// ends. The slot is held by reference, which works because it is a member of this unit.
engine::Routine CharacterSpirit::PassiveRoutine(SpiritAttack& passive) {
    DoBuff(passive);
    const float cooltime = passive.info ? passive.info->cooltime : 0.0f;
    // Without this exit a cooltime of 0 would hand out the buff every frame.
    if (cooltime <= 0)
        co_return;
    passive.currentCool = cooltime;
    while (true) {
        co_await engine::EndOfFrame();
        // Asked after the wait and before time is counted, so a fight that ended during the frame
        // gives no further buff.
        if (!FightRuns())
            co_return;
        passive.currentCool -= engine::Time::deltaTime();
        if (passive.currentCool <= 0) {
            // The count restarts from the full cooltime and the overshoot is dropped, so a long
            // frame gives one buff at most. With a cooltime of 2 reached at 2.1 seconds, the next
            // buff is due at 4.1.
            passive.currentCool = cooltime;
            DoBuff(passive);
        }
    }
}

void CharacterSpirit::GiveArtifactBuff(const BuffInfo& artifactBuff) {
    PathGrid* field = Field();
    if (!field)
        return;
    const bool debuff = artifactBuff.buff_effect == BuffEffect::Debuff;
    for (Node* cell : field->GetCharacterNodes(debuff ? Side::ENEMY : Side::PLAYER)) {
        Character* unit = cell->character();
        // The spirit is passed along only with a debuff; other buffs arrive with a null unit.
        if (unit && unit->IsAlive())
            unit->ReceiveBuff(artifactBuff, artifactBuff.buff_val, debuff ? this : nullptr);
    }
}

// The buff is taken by value so that the routine keeps its own copy: SetData clears artifactBuffs,
// and a reference into that list would dangle while the timer waits.
engine::Routine CharacterSpirit::ArtifactRoutine(BuffInfo artifactBuff) {
    GiveArtifactBuff(artifactBuff);
    float remaining = artifactBuff.cooltime;
    while (true) {
        co_await engine::EndOfFrame();
        if (!FightRuns())
            co_return;
        remaining -= engine::Time::deltaTime();
        if (remaining <= 0) {
            remaining = artifactBuff.cooltime;
            GiveArtifactBuff(artifactBuff);
        }
    }
}

// Callers have already checked active->info. The button's cool-down starts with the cast, not when
// the skill lands.
void CharacterSpirit::StartCast(Node* cell, Direction direction) {
    attackRoutine = Run(Attack(*active, cell, direction));
    if (skillCool)
        skillCool();
}

void CharacterSpirit::DoSkill() {
    // A spirit without an active skill has nothing to cast and no cool-down to start.
    if (!active->info)
        return;
    if (BattleBoard* board = BattleBoard::Current())
        board->AdvanceGuide(MissionType::Dungeon_Clear_1, 14);
    PathGrid* field = Field();
    // Stays null without a field or a suitable cell, and the cast goes ahead anyway; Attack checks
    // for a null cell before it reads the target.
    Node* cell = nullptr;
    if (field && active->info)
        cell = field->GetPriorityNode(position(), active->info->target_priority, active->TargetSide());
    StartCast(cell, direction());
}

void CharacterSpirit::DoSkill(engine::Vector3 worldPoint) {
    if (!active->info)
        return;
    PathGrid* field = Field();
    Node* cell = field ? field->NodeFromWorldPoint(worldPoint) : nullptr;
    // The other overload does the whole cast, including the cool-down, so returning here keeps it
    // to one cast.
    if (!cell) {
        DoSkill();
        return;
    }
    StartCast(cell, Direction::None);
}

// Shows the swing and its effects, waits out the delay, follows the target if it moved, then
// applies the result and idles.
engine::Routine CharacterSpirit::Attack(AttackData& attackData, Node* attackNode, Direction direction) {
    state = State::ATTACK;
    // Needed before the wait for the tile highlight and effect targets, and computed again below
    // if the target has moved.
    std::vector<Node*> cells = ShapeArea(attackData, attackNode, direction);
    BattleBoard* board = BattleBoard::Current();
    if (board && !attackData.tileEffect.empty()) {
        for (Node* cell : cells) {
            if (cell->tile)
                board->TileEffect(*cell->tile, attackData.tileEffect);
        }
    }
    BeginSwing(attackData, attackNode);

    // The unit is remembered rather than just its cell, because it may walk away during the delay.
    Character* target = attackNode ? attackNode->character() : nullptr;
    if (!attackData.effectPath.empty()) {
        Run(EffectDelay(attackData.effectDelay, attackData.effectPath, attackData.effectTarget,
                        attackData.effectOffset, EffectTargets(attackData, cells), attackData.effectRotate));
    }

    // A delay of 0.6 at attack speed 2 waits 0.3 seconds.
    co_await engine::Wait(attackData.delay / AttackSpeed());

    // A living target that changed cells takes the aim with it. If it died or left the field, the
    // first area is still used.
    if (target && target->IsAlive() && target->node && target->node != attackNode) {
        attackNode = target->node;
        cells = ShapeArea(attackData, attackNode, direction);
    }
    // A stun received during the delay cancels the cast before any hit or buff.
    if (IsStun())
        co_return;
    // A buff skill strikes no cells. It hands out its buff at the delay and then waits the rest:
    // duration 1 with delay 0.6 leaves 0.4 seconds.
    if (attackData.info && attackData.info->attack_type == AttackType::Buff) {
        DoBuff(attackData);
        co_await engine::Wait(attackData.duration - attackData.delay);
    } else {
        co_await ActualAttack(attackData, cells);
    }
    Idle();
}
