// The active and passive attacks of the spirits, by slot.
#pragma once

#include <string>
#include <vector>

#include "data/tables/BuffType.h"
#include "data/tables/CombatEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/RangeType.h"
#include "data/tables/UnitEnums.h"

struct SpiritAttackInfo {
    int spiritattack_id = 0;
    int attack_mom_id = 0;
    int unlock_spirit_lv = 0;
    AttackGrade attack_grade{};
    AttackTargetType target_type{};
    AttackPriority target_priority{};
    RangeType target_range_type{};
    int target_range = 0;
    int target_count = 0;
    AttackType attack_type{};
    BuffType buff_type{};
    float attack_time = 0.0f;
    float attack_time_lv_plus = 0.0f;
    float attack_val = 0.0f;
    float attack_val_lv_plus = 0.0f;
    float attack_splash_rate = 0.0f;
    int attack_hit_count = 0;
    float cooltime = 0.0f;
    std::string attack_name;
    std::string attack_desc;
    std::string spiritattack_icon;
    int slot = 0;

    // attack_val + attack_val_lv_plus x level.
    float GetVal(int level) const;
    // attack_time + attack_time_lv_plus x level.
    float GetDuration(int level) const;

    static const TableColumns<SpiritAttackInfo>& Columns();
};

class SpiritAttack : public GameTable<SpiritAttackInfo> {
public:
    static constexpr const char* kTableName = "SpiritAttack";

    // The rows of that spirit, grade and slot, in table order (possibly none).
    std::vector<const SpiritAttackInfo*> Get(int spiritId, AttackGrade grade, int slot) const;

protected:
    // Refuses unsafe resource names.
    void OnLoaded() override;
};
