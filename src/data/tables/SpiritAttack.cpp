// The SpiritAttack table's columns and look-ups.
#include "data/tables/SpiritAttack.h"

#include "data/tables/ResourceName.h"

#include "data/tables/TableLookup.h"

// Ties the SpiritAttack column names to the SpiritAttackInfo members, scales an attack's value and
// duration by level, and finds the attacks of a spirit. A caller first selects rows with Get, then
// asks each row for its numbers at a level. The load hook passes every icon name through the
// resource name check.
const TableColumns<SpiritAttackInfo>& SpiritAttackInfo::Columns() {
    static const TableColumns<SpiritAttackInfo> columns{
        {"spiritattack_id", &SpiritAttackInfo::spiritattack_id},
        {"attack_mom_id", &SpiritAttackInfo::attack_mom_id},
        {"unlock_spirit_lv", &SpiritAttackInfo::unlock_spirit_lv},
        {"attack_grade", &SpiritAttackInfo::attack_grade},
        {"target_type", &SpiritAttackInfo::target_type},
        {"target_priority", &SpiritAttackInfo::target_priority},
        {"target_range_type", &SpiritAttackInfo::target_range_type},
        {"target_range", &SpiritAttackInfo::target_range},
        {"target_count", &SpiritAttackInfo::target_count},
        {"attack_type", &SpiritAttackInfo::attack_type},
        {"buff_type", &SpiritAttackInfo::buff_type},
        {"attack_time", &SpiritAttackInfo::attack_time},
        {"attack_time_lv_plus", &SpiritAttackInfo::attack_time_lv_plus},
        {"attack_val", &SpiritAttackInfo::attack_val},
        {"attack_val_lv_plus", &SpiritAttackInfo::attack_val_lv_plus},
        {"attack_splash_rate", &SpiritAttackInfo::attack_splash_rate},
        {"attack_hit_count", &SpiritAttackInfo::attack_hit_count},
        {"cooltime", &SpiritAttackInfo::cooltime},
        {"attack_name", &SpiritAttackInfo::attack_name},
        {"attack_desc", &SpiritAttackInfo::attack_desc},
        {"spiritattack_icon", &SpiritAttackInfo::spiritattack_icon},
        {"slot", &SpiritAttackInfo::slot},
    };
    return columns;
}

// Level is used as given, so level 1 already includes one increment: with attack_val 10 and
// attack_val_lv_plus 2, level 0 gives 10, level 1 gives 12 and level 3 gives 16.
float SpiritAttackInfo::GetVal(int level) const {
    return attack_val + attack_val_lv_plus * static_cast<float>(level);
}

// Linear like GetVal and not clamped: a negative attack_time_lv_plus shortens the duration with
// each level.
float SpiritAttackInfo::GetDuration(int level) const {
    return attack_time + attack_time_lv_plus * static_cast<float>(level);
}

// The pointers refer to elements of rows, so they hold only while the table lives and rows is not
// changed. unlock_spirit_lv takes no part in the match; a caller that cares about it must compare
// it on the returned rows.
std::vector<const SpiritAttackInfo*> SpiritAttack::Get(int spiritId, AttackGrade grade, int slot) const {
    return TableLookup::All(rows, [&](const SpiritAttackInfo& row) {
        return row.attack_mom_id == spiritId && row.attack_grade == grade && row.slot == slot;
    });
}

void SpiritAttack::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.spiritattack_icon, kTableName, row.spiritattack_id, "spiritattack_icon");
    }
}
