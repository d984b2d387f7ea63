// Attack rows: their columns, the spirit and scaled forms and the look-ups of the attack tables.
#include "data/tables/AttackInfo.h"

#include "data/tables/ResourceName.h"
#include "data/tables/SpiritAttack.h"
#include "data/tables/TableLookup.h"

// Binds the attack columns to their fields and builds and finds attack rows. A row comes either
// from the table data through Columns() or from one of the two converting constructors, which fill
// a subset of fields and leave the rest at their defaults. The look-ups filter the loaded rows by
// owner, id, or owner and skill level, and give null when nothing matches.
const TableColumns<AttackInfo>& AttackInfo::Columns() {
    static const TableColumns<AttackInfo> columns{
        {"attack_id", &AttackInfo::attack_id},
        {"attack_name", &AttackInfo::attack_name},
        {"attack_mom_id", &AttackInfo::attack_mom_id},
        {"attack_lv", &AttackInfo::attack_lv},
        {"attack_grade", &AttackInfo::attack_grade},
        {"attack_type", &AttackInfo::attack_type},
        {"attack_buff_id", &AttackInfo::attack_buff_id},
        {"search_range_type", &AttackInfo::search_range_type},
        {"search_range", &AttackInfo::search_range},
        {"target_type", &AttackInfo::target_type},
        {"target_priority", &AttackInfo::target_priority},
        {"target_direct", &AttackInfo::target_direct},
        {"target_count", &AttackInfo::target_count},
        {"target_range_type", &AttackInfo::target_range_type},
        {"target_range", &AttackInfo::target_range},
        {"attack_val", &AttackInfo::attack_val},
        {"attack_splash_rate", &AttackInfo::attack_splash_rate},
        {"attack_hit_count", &AttackInfo::attack_hit_count},
        {"poten01_buff_id", &AttackInfo::poten01_buff_id},
        {"poten01_val", &AttackInfo::poten01_val},
        {"poten02_buff_id", &AttackInfo::poten02_buff_id},
        {"poten02_val", &AttackInfo::poten02_val},
        {"awake01_buff_id", &AttackInfo::awake01_buff_id},
        {"awake01_val", &AttackInfo::awake01_val},
        {"awake02_buff_id", &AttackInfo::awake02_buff_id},
        {"awake02_val", &AttackInfo::awake02_val},
        {"cost_mp", &AttackInfo::cost_mp},
        {"charge_mp", &AttackInfo::charge_mp},
        {"showing_lv_buff", &AttackInfo::showing_lv_buff},
        {"attack_icon", &AttackInfo::attack_icon},
        {"attack_desc", &AttackInfo::attack_desc},
        {"cooltime", &AttackInfo::cooltime},
    };
    return columns;
}

// The level is multiplied as it stands, not less one as in CharacterInfo::GetCharacterStat: a
// value of 100 with 5 per level gives 115 at level 3. Names, icon, mana and buff ids keep their
// defaults, so the result refers to no buff.
AttackInfo::AttackInfo(const SpiritAttackInfo& spiritAttack, int level)
    : attack_id(spiritAttack.spiritattack_id),
      attack_mom_id(spiritAttack.attack_mom_id),
      attack_grade(spiritAttack.attack_grade),
      attack_type(spiritAttack.attack_type),
      target_type(spiritAttack.target_type),
      target_priority(spiritAttack.target_priority),
      target_count(spiritAttack.target_count),
      target_range_type(spiritAttack.target_range_type),
      target_range(spiritAttack.target_range),
      attack_val(spiritAttack.attack_val + spiritAttack.attack_val_lv_plus * static_cast<float>(level)),
      attack_splash_rate(spiritAttack.attack_splash_rate),
      attack_hit_count(spiritAttack.attack_hit_count),
      cooltime(spiritAttack.cooltime) {}

// A percent of 150 turns an attack_val of 80 into 120. The buff ids, mana values and level of the
// source are dropped, so the copy cannot stand in for the full row.
AttackInfo::AttackInfo(const AttackInfo& info, float percent)
    : attack_id(info.attack_id),
      attack_mom_id(info.attack_mom_id),
      attack_grade(info.attack_grade),
      attack_type(info.attack_type),
      target_type(info.target_type),
      target_priority(info.target_priority),
      target_count(info.target_count),
      target_range_type(info.target_range_type),
      target_range(info.target_range),
      attack_val(info.attack_val * percent * 0.01f),
      attack_splash_rate(info.attack_splash_rate),
      attack_hit_count(info.attack_hit_count),
      cooltime(info.cooltime) {}

// Both ids must match; an attack that belongs to another owner gives null.
const AttackInfo* AttackTable::Find(int momId, int attackId) const {
    return TableLookup::First(
        rows, [&](const AttackInfo& row) { return row.attack_mom_id == momId && row.attack_id == attackId; });
}

// Selects by grade and level and ignores attack_id, so each skill level needs its own row under
// the owner.
const AttackInfo* AttackTable::FindSkill(int momId, int level) const {
    return TableLookup::First(rows, [&](const AttackInfo& row) {
        return row.attack_mom_id == momId && row.attack_grade == AttackGrade::Skill && row.attack_lv == level;
    });
}

// Ignores the owner, which relies on attack_id being unique within the table.
const AttackInfo* AttackTable::Get(int attackId) const {
    return TableLookup::First(rows, [&](const AttackInfo& row) { return row.attack_id == attackId; });
}

// The label is fixed because several tables share this base; the row id is passed along to point
// at the row.
void AttackTable::OnLoaded() {
    for (auto& row : rows)
        ResourceName::Refuse(row.attack_icon, "attack table", row.attack_id, "attack_icon");
}
