// The commander's stat totals: values added per stat kind, read back with the commander's rating bonus.
#pragma once

#include <map>

#include "data/tables/CombatEnums.h"
#include "engine/Singleton.h"

class Character;

class CommanderManager : public engine::Singleton<CommanderManager> {
public:
    // The summed value of each stat kind added so far.
    std::map<StatType, float> currentStat;
    // The commanding unit whose buffs raise the rating total; none in every battle so far.
    Character* commander = nullptr;

    // Adds value to the stat's total, creating the entry when missing.
    void AddStat(StatType stat, float value);
    // The stat's total (0 when missing); RatingUP is raised by the commander's RatingUp_INC percent, and
    // without a commander that bonus counts as 0.
    float GetStat(StatType stat) const;
};
