// The commander's stat totals.
#include "battle/units/CommanderManager.h"

#include "base/Rand.h"
#include "battle/units/Character.h"

void CommanderManager::AddStat(StatType stat, float value) {
    // A new entry starts at 0, so the first value added becomes the total.
    currentStat[stat] += value;
}

float CommanderManager::GetStat(StatType stat) const {
    // Looked up with find because the index operator would insert an entry, which a const read
    // must not do.
    auto found = currentStat.find(stat);
    const float total = found == currentStat.end() ? 0.0f : found->second;
    if (stat != StatType::RatingUP)
        return total;
    const float bonus = commander ? commander->buff.GetBuffVal(BuffType::RatingUp_INC) : 0.0f;
    return ExtensionMethods::AddPercent(total, bonus);
}
