// The HeroRating table's columns and look-ups.
#include "data/tables/HeroRating.h"

#include "data/tables/TableLookup.h"

const TableColumns<HeroRatingInfo>& HeroRatingInfo::Columns() {
    static const TableColumns<HeroRatingInfo> columns{
        {"hp_inc", &CharacterRatingInfo::hp_inc},
        {"atk_inc", &CharacterRatingInfo::atk_inc},
        {"spd_move_inc", &CharacterRatingInfo::spd_move_inc},
        {"spd_attack_inc", &CharacterRatingInfo::spd_attack_inc},
        {"mp_charge_inc", &CharacterRatingInfo::mp_charge_inc},
        {"dmg_random_inc", &CharacterRatingInfo::dmg_random_inc},
        {"ratingup_inc", &CharacterRatingInfo::ratingup_inc},
        {"herorating_id", &HeroRatingInfo::herorating_id},
    };
    return columns;
}

const HeroRatingInfo* HeroRating::Get(int grade) const {
    return TableLookup::First(rows,
                              [grade](const HeroRatingInfo& row) { return row.herorating_id == grade; });
}
