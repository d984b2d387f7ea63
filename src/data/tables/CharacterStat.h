// The ten fighting stats of a unit, as the hero and enemy rows give them for a level and a strength.
#pragma once

struct CharacterStat {
    float hp = 0.0f;                // maximum HP
    float atk = 0.0f;               // attack power
    float moveSpeed = 0.0f;         // factor of the battle's default move speed
    float atkSpeed = 0.0f;          // attack animation time scale; delays and cooldowns are divided by it
    float manaChargeTime = 0.0f;    // mana gained on every one-second tick
    float manaChargeDamage = 0.0f;  // mana gained per point of damage dealt or HP healed
    float dodge = 0.0f;             // percent chance to avoid a hit
    float resistance = 0.0f;        // percent chance to shrug off a debuff
    float cri = 0.0f;               // percent chance of a critical hit
    float criDamage = 0.0f;         // percent added to a critical hit

    bool operator==(const CharacterStat&) const = default;
};
