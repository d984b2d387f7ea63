// The base row of the grade tables: percent bonuses of one grade, its damage spread and grade roll.
#pragma once

#include "data/tables/TableColumns.h"

struct CharacterRatingInfo {
    // The columns every derived record reads, for TableColumns' inherited form.
    template <typename Record>
    static std::vector<Column<Record>> ColumnsOf() {
        return {
            {"hp_inc", &CharacterRatingInfo::hp_inc},
            {"atk_inc", &CharacterRatingInfo::atk_inc},
            {"spd_move_inc", &CharacterRatingInfo::spd_move_inc},
            {"spd_attack_inc", &CharacterRatingInfo::spd_attack_inc},
            {"mp_charge_inc", &CharacterRatingInfo::mp_charge_inc},
            {"dmg_random_inc", &CharacterRatingInfo::dmg_random_inc},
            {"ratingup_inc", &CharacterRatingInfo::ratingup_inc},
        };
    }

    int hp_inc = 0;
    int atk_inc = 0;
    int spd_move_inc = 0;
    int spd_attack_inc = 0;
    int mp_charge_inc = 0;
    float dmg_random_inc = 0.0f;
    int ratingup_inc = 0;
};
