// The base row of the grade tables: percent bonuses of one grade, its damage spread and grade roll.
#pragma once

struct CharacterRatingInfo {
    int hp_inc = 0;
    int atk_inc = 0;
    int spd_move_inc = 0;
    int spd_attack_inc = 0;
    int mp_charge_inc = 0;
    float dmg_random_inc = 0.0f;
    int ratingup_inc = 0;
};
