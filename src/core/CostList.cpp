// The list of cost and reward rows.
#include "core/CostList.h"

#include <algorithm>

#include "base/Yielders.h"
#include "engine/Log.h"
#include "engine/Time.h"

// Fills the rows, then either finishes at once or starts ShowDelay, which hides them and activates
// one more each time delay has passed. Setting completeShow ends the reveal at the next frame end.
// The closing ShowRows then shows every row that has a record.
void CostList::UpdateList(const std::vector<Record>& datas) {
    currentDatas = datas;
    CustomList::UpdateList(datas);
    StopRoutine(showRoutine);
    if (!isShowDelay) {
        completeShow = true;
        return;
    }
    completeShow = false;
    showRoutine = StartRoutine(ShowDelay());
}

engine::Routine CostList::ShowDelay() {
    engine::Log::Info("ShowDelay : {}", listItems.size());
    ShowRows(0);
    if (!listItems.empty() && !currentDatas.empty())
        listItems.front()->gameObject()->SetActive(true);
    float clock = 0.0f;
    int index = 0;
    while (!completeShow) {
        co_await Yielders::EndOfFrame();
        if (completeShow)
            break;
        clock += engine::Time::deltaTime();
        if (clock < delay)
            continue;
        // The excess is dropped, not carried over: with a delay of 0.1 and frames of 0.06 seconds,
        // a row appears every 0.12 seconds.
        clock = 0.0f;
        ++index;
        if (index < static_cast<int>(currentDatas.size()) && index < static_cast<int>(listItems.size()))
            listItems[index]->gameObject()->SetActive(true);
        else
            completeShow = true;
    }
    ShowRows(std::min(static_cast<int>(listItems.size()), static_cast<int>(currentDatas.size())));
}

void CostList::ShowRows(int count) {
    for (int i = 0; i < static_cast<int>(listItems.size()); ++i)
        listItems[i]->gameObject()->SetActive(i < count);
}
