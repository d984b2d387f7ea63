// The Enemy table's columns and look-ups.
#include "data/tables/Enemy.h"

#include "data/tables/ResourceName.h"

#include "data/tables/EnemyAttack.h"
#include "data/tables/TableLookup.h"

// Serves enemy rows by id and leads from a row to its attacks. Loading ends in OnLoaded, which
// checks the resource names and then builds byId_, the index that Get depends on. A row stores
// just attack ids; the attack look-ups pair them with enemy_id to search the EnemyAttack table.
const TableColumns<EnemyInfo>& EnemyInfo::Columns() {
    static const TableColumns<EnemyInfo> columns{CharacterInfo::ColumnsOf<EnemyInfo>(),
                                                 {
                                                     {"enemy_id", &EnemyInfo::enemy_id},
                                                     {"enemy_type", &EnemyInfo::enemy_type},
                                                     {"enemy_name", &EnemyInfo::enemy_name},
                                                     {"enemy_resource", &EnemyInfo::enemy_resource},
                                                     {"enemy_story", &EnemyInfo::enemy_story},
                                                     {"enemy_class", &EnemyInfo::enemy_class},
                                                 }};
    return columns;
}

// The level is ignored, so an enemy has the same attack at every level. Null means either no
// EnemyAttack chart or no matching row.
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
    // Positions from an earlier load would point at the wrong rows, so the index starts afresh.
    byId_.clear();
    // emplace keeps the first entry: if rows 0 and 4 share an id, Get returns row 0.
    for (size_t i = 0; i < rows.size(); ++i)
        byId_.emplace(rows[i].enemy_id, i);
}

const EnemyInfo* Enemy::Get(int enemyId) const {
    auto it = byId_.find(enemyId);
    // The pointer leads into rows and is good until a later Load replaces them.
    return it != byId_.end() ? &rows[it->second] : nullptr;
}
