// The battle's damage meter rows: one per player unit cell at fight start, damage taken and dealt.
#pragma once

#include <string>

class DamageList {
public:
    struct Data {
        std::string id;  // the unit's deploy cell ID, also the unit's own ID
        std::string resName;
        int skinIdx = 0;
        std::string heroName;
        float damage = 0;  // taken
        float deal = 0;    // dealt
    };
};
