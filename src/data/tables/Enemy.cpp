// The Enemy table's columns and look-ups.
#include "data/tables/Enemy.h"

#include "data/tables/ResourceName.h"

#include "data/tables/EnemyAttack.h"
#include "data/tables/TableLookup.h"

const TableColumns<EnemyInfo>& EnemyInfo::Columns() {
    static const TableColumns<EnemyInfo> columns{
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
        {"enemy_id", &EnemyInfo::enemy_id},
        {"enemy_type", &EnemyInfo::enemy_type},
        {"enemy_name", &EnemyInfo::enemy_name},
        {"enemy_resource", &EnemyInfo::enemy_resource},
        {"enemy_story", &EnemyInfo::enemy_story},
        {"enemy_class", &EnemyInfo::enemy_class},
    };
    return columns;
}

const AttackInfo* EnemyInfo::NormalAttackInfo(int /*level*/) const {
    const EnemyAttack* attacks = TableLookup::Chart<EnemyAttack>();
    return attacks != nullptr ? attacks->Find(enemy_id, basic_attack_id) : nullptr;
}

const AttackInfo* EnemyInfo::SkillAttackInfo(int /*level*/) const {
    const EnemyAttack* attacks = TableLookup::Chart<EnemyAttack>();
    return attacks != nullptr ? attacks->Find(enemy_id, skill_attack_id) : nullptr;
}

void Enemy::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.res_name, kTableName, row.enemy_id, "res_name");
        ResourceName::Refuse(row.enemy_resource, kTableName, row.enemy_id, "enemy_resource");
    }
    byId_.clear();
    for (size_t i = 0; i < rows.size(); ++i)
        byId_.emplace(rows[i].enemy_id, i);
}

const EnemyInfo* Enemy::Get(int enemyId) const {
    auto it = byId_.find(enemyId);
    return it != byId_.end() ? &rows[it->second] : nullptr;
}
