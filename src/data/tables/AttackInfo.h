// One attack row of a hero or an enemy (the Attack and EnemyAttack tables share it), and the
// look-ups both tables offer.
#pragma once

#include <string>
#include <vector>

#include "data/tables/CombatEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/RangeType.h"
#include "data/tables/UnitEnums.h"

struct SpiritAttackInfo;

struct AttackInfo {
    int attack_id = 0;
    std::string attack_name;
    int attack_mom_id = 0;
    int attack_lv = 0;
    AttackGrade attack_grade{};
    AttackType attack_type{};
    int attack_buff_id = 0;
    RangeType search_range_type{};
    int search_range = 0;
    AttackTargetType target_type{};
    AttackPriority target_priority{};
    AttackTargetDirection target_direct{};
    int target_count = 0;
    RangeType target_range_type{};
    int target_range = 0;
    float attack_val = 0.0f;
    float attack_splash_rate = 0.0f;
    int attack_hit_count = 0;
    int poten01_buff_id = 0;
    float poten01_val = 0.0f;
    int poten02_buff_id = 0;
    float poten02_val = 0.0f;
    int awake01_buff_id = 0;
    float awake01_val = 0.0f;
    int awake02_buff_id = 0;
    float awake02_val = 0.0f;
    float cost_mp = 0.0f;
    float charge_mp = 0.0f;
    int showing_lv_buff = 0;
    std::string attack_icon;
    std::string attack_desc;
    float cooltime = 0.0f;

    AttackInfo() = default;
    // A spirit attack as an attack row at a level: attack_val + attack_val_lv_plus x level, the shared
    // targeting and timing columns copied, everything else empty.
    AttackInfo(const SpiritAttackInfo& spiritAttack, int level);
    // A copy with attack_val x percent x 0.01; only the targeting and timing columns are copied.
    AttackInfo(const AttackInfo& info, float percent);

    static const TableColumns<AttackInfo>& Columns();
};

// The rows of one attack table and their look-ups.
class AttackTable : public GameTable<AttackInfo> {
public:
    // The row of that owner whose attack_id is attackId, or none.
    const AttackInfo* Find(int momId, int attackId) const;
    // The first row of that owner of grade Skill whose attack_lv is level, or none.
    const AttackInfo* FindSkill(int momId, int level) const;
    // The row of that attack_id, or none.
    const AttackInfo* Get(int attackId) const;

protected:
    // Refuses unsafe icon names.
    void OnLoaded() override;
};
