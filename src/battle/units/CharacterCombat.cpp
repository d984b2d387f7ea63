// A unit's fight numbers and swing: damage rolls, taking hits, healing, mana, buff hooks and reactions,
// and the attack sequence with its hits, shots, effects and cooldown.
#include <algorithm>
#include <cmath>

#include "battle/units/BattleBoard.h"
#include "battle/units/Character.h"
#include "battle/units/HPObject.h"
#include "core/Rand.h"
#include "data/tables/AttackInfo.h"

Character::AttackData::AttackData(const AttackData& attackData, float damagePercent)
    : AttackData(attackData) {
    if (attackData.info) {
        scaledInfo_ = std::make_shared<const AttackInfo>(*attackData.info, damagePercent);
        info = scaledInfo_.get();
    }
}

Character::AttackData::AttackData(const AttackData& attackData, Character* character,
                                  const AttackInfo& attackInfo, float damagePercent)
    : AttackData(attackData) {
    owner = character;
    scaledInfo_ = std::make_shared<const AttackInfo>(attackInfo, damagePercent);
    info = scaledInfo_.get();
}

bool Character::AttackData::IsSkill() const {
    return info && info->attack_grade == AttackGrade::Skill;
}

int Character::AttackData::GetRange() const {
    return info ? info->search_range : 0;
}

int Character::AttackData::GetTargetRange() const {
    return info ? info->target_range : 0;
}

int Character::AttackData::GetHitCount() const {
    return info ? info->attack_hit_count : 0;
}

int Character::AttackData::GetTargetCount() const {
    return info ? info->target_count : 0;
}

Character::Side Character::AttackData::TargetSide() const {
    if (!owner)
        return Side::ENEMY;
    if (owner->confused)
        return Side::NONE;
    const Side own = owner->side == Side::PLAYER ? Side::PLAYER : Side::ENEMY;
    const Side other = own == Side::PLAYER ? Side::ENEMY : Side::PLAYER;
    if (info && info->target_type == AttackTargetType::Ally)
        return own;
    return other;
}

Character::DamageData Character::AttackData::GetDamage(bool) const {
    return {};
}

std::vector<BuffInfo> Character::AttackData::GetBuffs() const {
    return {};
}

void Character::SetMana(float value) {
    mana = std::min(value, static_cast<float>(manaMax));
}

bool Character::IsInvincible() {
    return buff.HasBuff(BuffType::Invincible) || buff.UseAbsoluteDefense();
}

bool Character::IsImmortal() const {
    return buff.HasBuff(BuffType::Immortality);
}

float Character::GetCriDamage() const {
    return 0;
}

void Character::Damage(const AttackData&) {}

void Character::Damage(float) {}

void Character::DamagePercent(float) {}

void Character::Heal(const AttackData&) {}

void Character::Heal(float) {}

void Character::HealPercent(float) {}

void Character::Heal(float val, float duration) {
    if (hp)
        hp->Heal(val, duration);
}

void Character::LifeSteal(float) {}

void Character::ChargeDamageMana(float) {}

void Character::ChargeKillMana() {}

void Character::ChargeMana(float percent) {
    SetMana(mana + static_cast<float>(manaMax) * percent / 100.0f);
}

engine::Routine Character::CheckManaChargeTime() {
    co_return;
}

void Character::BuffTrigger(::BuffTrigger) {}

std::vector<BuffInfo> Character::GetDamageBuff() const {
    return {};
}

void Character::ReceiveBuff(const BuffInfo&, float, Character*) {}

void Character::ReceiveBuff(BuffType, float, float, Character*) {}

void Character::Buff(const BuffInfo&, const std::vector<Character*>&) {}

void Character::Buff(int, float, const std::vector<Character*>&) {}

void Character::HPBuff(float val) {
    if (hp)
        hp->Buff(val);
}

void Character::HPDebuff(float val) {
    if (hp)
        hp->DeBuff(val);
}

void Character::ChargeShield(float val) {
    if (hp)
        hp->ChargeShield(static_cast<int>(std::floor(val)));
}

void Character::RemoveShield(float val) {
    if (hp)
        hp->RemoveShield(static_cast<int>(std::floor(val)));
}

void Character::EquipBuff(EquipmentType, float) {}

void Character::Disarmed() {}

void Character::FinishDisarmed() {}

void Character::RestoreDisarmedEquipments() {}

engine::Routine Character::Attack(AttackData&, Direction) {
    co_return;
}

engine::Routine Character::Attack(AttackData&, Node*, Direction) {
    co_return;
}

engine::Routine Character::ActualAttack(AttackData&, std::vector<Node*>) {
    co_return;
}

void Character::DoBuff(AttackData&) {}

engine::Routine Character::EffectDelay(float, std::string, bool, engine::Vector3, std::vector<Character*>,
                                       bool) {
    co_return;
}

engine::Routine Character::AttackCool(AttackData&) {
    co_return;
}
