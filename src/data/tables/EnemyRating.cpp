// The EnemyRating table's columns and look-ups.
#include "data/tables/EnemyRating.h"

#include "data/tables/TableLookup.h"

const TableColumns<EnemyRatingInfo>& EnemyRatingInfo::Columns() {
    static const TableColumns<EnemyRatingInfo> columns{
        {"hp_inc", &CharacterRatingInfo::hp_inc},
        {"atk_inc", &CharacterRatingInfo::atk_inc},
        {"spd_move_inc", &CharacterRatingInfo::spd_move_inc},
        {"spd_attack_inc", &CharacterRatingInfo::spd_attack_inc},
        {"mp_charge_inc", &CharacterRatingInfo::mp_charge_inc},
        {"dmg_random_inc", &CharacterRatingInfo::dmg_random_inc},
        {"ratingup_inc", &CharacterRatingInfo::ratingup_inc},
        {"enemyrating_id", &EnemyRatingInfo::enemyrating_id},
    };
    return columns;
}

const EnemyRatingInfo* EnemyRating::Get(int grade) const {
    return TableLookup::First(rows,
                              [grade](const EnemyRatingInfo& row) { return row.enemyrating_id == grade; });
}
