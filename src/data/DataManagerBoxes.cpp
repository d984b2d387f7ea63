// A random box credited with force and no opening time: opened at once, each box rolled on its own.
#include <algorithm>

#include "base/Rand.h"
#include "data/DataManager.h"
#include "data/tables/Randombox.h"
#include "data/tables/RandomboxContain.h"
#include "engine/Log.h"

// Opens random boxes on the spot and credits what they contain. ChargeRandomBox asks OpensAtOnce
// first and then hands over to OpenRandomBoxes, which rolls once per box through RollRandomBox.
// Each roll is credited through ChargeCost straight away and also collected, so that the whole
// batch ends in one show and one mission report.
bool DataManager::OpensAtOnce(int boxId) {
    if (auto* boxes = GetChart<Randombox>()) {
        for (const auto& row : boxes->rows) {
            if (row.randombox_id == boxId)
                return row.unlock_time == 0;
        }
    }
    engine::Log::Warning("Randombox {} has no row: it goes to the slots", boxId);
    return false;
}

std::optional<std::vector<CostItem::Data>> DataManager::RollRandomBox(int boxId) {
    auto* contains = GetChart<RandomboxContain>();
    std::vector<const RandomboxContainInfo*> rows;
    std::vector<float> rates;
    if (contains != nullptr) {
        for (const auto& row : contains->rows) {
            if (row.randombox_id != boxId)
                continue;
            // rows and rates grow together, so an index into one fits the other. If the box's rows
            // sit at table positions 3 and 8, a pick of 1 means position 8.
            rows.push_back(&row);
            rates.push_back(row.randomboxcontain_rate);
        }
    }
    if (rows.empty())
        return std::nullopt;
    const int pick = Rand::GetIdxFromRates(rates);
    // An index outside the collected rows counts as no pick, which the caller treats like a box
    // without contents.
    if (pick < 0 || pick >= static_cast<int>(rows.size()))
        return std::nullopt;
    return rows[static_cast<std::size_t>(pick)]->GetRewardDatas();
}

void DataManager::OpenRandomBoxes(const CostItem::Data& cost) {
    auto* contains = GetChart<RandomboxContain>();
    const bool hasContents = contains != nullptr && std::any_of(contains->rows.begin(), contains->rows.end(),
                                                                [&cost](const auto& row) {
                                                                    return row.randombox_id == cost.typeId;
                                                                });
    if (!hasContents) {
        engine::Log::Error("Randombox {} has no RandomboxContain rows: nothing opened", cost.typeId);
        return;
    }
    // Every box is opened and rolled on its own (a count of 0 or 1 opens one).
    const int boxes = std::max(1, cost.amount);
    std::vector<CostItem::Data> shown;
    for (int i = 0; i < boxes; ++i) {
        std::optional<std::vector<CostItem::Data>> rewards = RollRandomBox(cost.typeId);
        if (!rewards) {
            engine::Log::Error("Randombox {}: no content picked", cost.typeId);
            continue;
        }
        // Credited with force, so a reward that is itself a box without opening time is opened
        // within this call and brings up its own show first.
        ChargeCost(*rewards, true);
        shown.insert(shown.end(), rewards->begin(), rewards->end());
    }
    Feedback().OpenBoxReward(cost.typeId, shown);
    // Reports the number of boxes requested, including those whose roll picked nothing.
    Feedback().UpdateMission(MissionType::Box_Open, cost.typeId, boxes);
}
