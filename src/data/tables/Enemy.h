// The enemies: base stats, growth, look and attacks of every enemy.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/tables/CharacterInfo.h"
#include "data/tables/CombatEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/UnitEnums.h"

struct EnemyInfo : CharacterInfo {
    int enemy_id = 0;
    EnemyType enemy_type{};
    std::string enemy_name;
    std::string enemy_resource;
    std::string enemy_story;
    CharacterClass enemy_class{};

    // The EnemyAttack row of this enemy whose attack_id is basic_attack_id.
    const AttackInfo* NormalAttackInfo(int level) const override;
    // The EnemyAttack row of this enemy whose attack_id is skill_attack_id.
    const AttackInfo* SkillAttackInfo(int level) const override;

    static const TableColumns<EnemyInfo>& Columns();
};

class Enemy : public GameTable<EnemyInfo> {
public:
    static constexpr const char* kTableName = "Enemy";

    // The row of that enemy_id, or none.
    const EnemyInfo* Get(int enemyId) const;

protected:
    void OnLoaded() override;

private:
    std::unordered_map<int, size_t> byId_;
};
