// The base row of heroes and enemies: stats with their growth per level, attacks and look.
#pragma once

#include "data/tables/TableColumns.h"

#include <string>

#include "data/tables/CharacterStat.h"
#include "data/tables/UnitEnums.h"

struct AttackInfo;

struct CharacterInfo {
    // The columns every derived record reads, for TableColumns' inherited form.
    template <typename Record>
    static std::vector<Column<Record>> ColumnsOf() {
        return {
            {"tier", &CharacterInfo::tier},
            {"attribute", &CharacterInfo::attribute},
            {"lv_max", &CharacterInfo::lv_max},
            {"hp", &CharacterInfo::hp},
            {"hp_lv_add", &CharacterInfo::hp_lv_add},
            {"atk", &CharacterInfo::atk},
            {"atk_lv_add", &CharacterInfo::atk_lv_add},
            {"spd_move", &CharacterInfo::spd_move},
            {"spd_attack", &CharacterInfo::spd_attack},
            {"mp_charge", &CharacterInfo::mp_charge},
            {"mp_dmg", &CharacterInfo::mp_dmg},
            {"dodge", &CharacterInfo::dodge},
            {"dodge_lv_add", &CharacterInfo::dodge_lv_add},
            {"resistance", &CharacterInfo::resistance},
            {"resistance_lv_add", &CharacterInfo::resistance_lv_add},
            {"cri", &CharacterInfo::cri},
            {"cri_lv_add", &CharacterInfo::cri_lv_add},
            {"cri_dmg", &CharacterInfo::cri_dmg},
            {"cri_dmg_lv_add", &CharacterInfo::cri_dmg_lv_add},
            {"basic_attack_id", &CharacterInfo::basic_attack_id},
            {"skill_attack_id", &CharacterInfo::skill_attack_id},
            {"res_name", &CharacterInfo::res_name},
            {"res_scale", &CharacterInfo::res_scale},
        };
    }

    int tier = 0;
    CharacterAttribute attribute{};
    int lv_max = 0;
    float hp = 0.0f;
    float hp_lv_add = 0.0f;
    float atk = 0.0f;
    float atk_lv_add = 0.0f;
    float spd_move = 0.0f;
    float spd_attack = 0.0f;
    float mp_charge = 0.0f;
    float mp_dmg = 0.0f;
    float dodge = 0.0f;
    float dodge_lv_add = 0.0f;
    float resistance = 0.0f;
    float resistance_lv_add = 0.0f;
    float cri = 0.0f;
    float cri_lv_add = 0.0f;
    float cri_dmg = 0.0f;
    float cri_dmg_lv_add = 0.0f;
    int basic_attack_id = 0;
    int skill_attack_id = 0;
    std::string res_name;
    float res_scale = 0.0f;

    virtual ~CharacterInfo() = default;

    // hp, atk, dodge, resistance, cri and criDamage are (base + growth x (level - 1)) x percent x 0.01 in
    // single precision, in that order; the speeds and mana values are the row's own.
    CharacterStat GetCharacterStat(int level, float percent) const;

    // The unit's normal attack row and its skill row at a level; none in the base.
    virtual const AttackInfo* NormalAttackInfo(int /*level*/) const { return nullptr; }
    virtual const AttackInfo* SkillAttackInfo(int /*level*/) const { return nullptr; }
};
