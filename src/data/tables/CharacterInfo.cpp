// Level-scaled stats of a hero or enemy row.
#include "data/tables/CharacterInfo.h"

namespace {

// The written order matters: the sum first, then times percent, then times 0.01, all in float.
float Scaled(float base, float growth, int steps, float percent) {
    return (base + growth * static_cast<float>(steps)) * percent * 0.01f;
}

}  // namespace

CharacterStat CharacterInfo::GetCharacterStat(int level, float percent) const {
    const int a = level - 1;
    CharacterStat stat;
    stat.hp = Scaled(hp, hp_lv_add, a, percent);
    stat.atk = Scaled(atk, atk_lv_add, a, percent);
    stat.moveSpeed = spd_move;
    stat.atkSpeed = spd_attack;
    stat.manaChargeTime = mp_charge;
    stat.manaChargeDamage = mp_dmg;
    stat.dodge = Scaled(dodge, dodge_lv_add, a, percent);
    stat.resistance = Scaled(resistance, resistance_lv_add, a, percent);
    stat.cri = Scaled(cri, cri_lv_add, a, percent);
    stat.criDamage = Scaled(cri_dmg, cri_dmg_lv_add, a, percent);
    return stat;
}
