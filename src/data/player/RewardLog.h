// Reward merging and crediting: rewards of one kind merged into one item, and the crediting of a reward
// list that answers what was paid and how much of each thing the player held before and after, for the
// analytics event of the feature that paid it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/player/CostItem.h"

// The analytics record of one payment: four comma lists (", " between entries), sent as "reward_type",
// "before_quan", "reward_quan" and "after_quan".
struct RewardLog {
    std::string types;
    std::string before;
    std::string amount;
    std::string after;
};

namespace ExtensionMethods {

// One item per distinct (category, itemType, typeId), in order of first appearance, amounts summed.
// AdsFree (days, 0 meaning for good) and SeasonPass (the track) are not counts and stay apart.
std::vector<CostItem::Data> Summary(const std::vector<CostItem::Data>& list);

// Equipment options: the first buff of each option id, raised in place by the levels of the later ones.
template <typename BuffPtr>
requires requires(BuffPtr buff) {
    buff->optionId;
    buff->level;
}
std::vector<BuffPtr> Summary(const std::vector<BuffPtr>& buffs) {
    std::vector<BuffPtr> merged;
    for (const BuffPtr& buff : buffs) {
        BuffPtr* same = nullptr;
        for (BuffPtr& kept : merged) {
            if (kept->optionId == buff->optionId) {
                same = &kept;
                break;
            }
        }
        if (same != nullptr) {
            (*same)->level += buff->level;
        } else {
            merged.push_back(buff);
        }
    }
    return merged;
}

// White space removed, split on ',', repeats dropped (first kept), joined with ", ".
std::string Summary(const std::string& text);
// value alone when text is empty, else text + ", " + value.
std::string AddParam(const std::string& text, const std::string& value);

template <typename Key, typename Value>
void AddData(std::map<Key, std::vector<Value>>& data, const Key& key, const Value& value) {
    data[key].push_back(value);
}

// Credits every item (force; box items left to the caller when noChargeRandombox) and describes it:
// every before value is read before any credit, every after value once all are credited.
RewardLog ToRewardLog(const std::vector<CostItem::Data>& reward, bool noChargeRandombox);

// The number of random boxes held, as the random-box table counts them (none installed: 0).
void SetRandomBoxCounter(std::function<int()> counter);

}  // namespace ExtensionMethods
