// The scrolling list of cost and reward rows, with an optional one-by-one reveal for reward popups.
#pragma once

#include <vector>

#include "core/CustomList.h"
#include "data/player/CostItem.h"
#include "engine/Routine.h"

class CostList : public CustomList<CostItem::Data> {
public:
    bool isShowDelay = false;
    float delay = 0.25f;
    bool completeShow = false;
    std::vector<Record> currentDatas;

    using CustomList::UpdateList;
    void UpdateList(const std::vector<Record>& datas) override;
    // Ends a running reveal with every row shown.
    void CancelDelay() { completeShow = true; }

private:
    engine::Routine ShowDelay();
    void ShowRows(int count);

    engine::RoutineHandle showRoutine;
};
