// A scrolling list whose rows may appear one after another: with isShowDelay, a fill shows the first row
// at once and each further one `delay` seconds of game time later; CancelDelay shows them all next frame.
#pragma once

#include <algorithm>
#include <vector>

#include "base/Yielders.h"
#include "core/CustomList.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"

template <typename T>
class DelayedList : public CustomList<T> {
public:
    using Record = typename CustomList<T>::Record;

    bool isShowDelay = false;
    float delay = 0.25f;
    bool completeShow = false;
    std::vector<Record> currentDatas;

    using CustomList<T>::UpdateList;
    void UpdateList(const std::vector<Record>& datas) override {
        currentDatas = datas;
        CustomList<T>::UpdateList(datas);
        this->StopRoutine(showRoutine);
        if (!isShowDelay) {
            completeShow = true;
            return;
        }
        completeShow = false;
        showRoutine = this->StartRoutine(ShowDelay());
    }
    // Ends a running reveal with every row shown.
    void CancelDelay() { completeShow = true; }

private:
    engine::Routine ShowDelay() {
        auto& rows = this->listItems;
        engine::Log::Info("ShowDelay : {}", rows.size());
        ShowRows(0);
        if (!rows.empty() && !currentDatas.empty())
            rows.front()->gameObject()->SetActive(true);
        float clock = 0.0f;
        int index = 0;
        while (!completeShow) {
            co_await Yielders::EndOfFrame();
            if (completeShow)
                break;
            clock += engine::Time::deltaTime();
            if (clock < delay)
                continue;
            clock = 0.0f;
            ++index;
            if (index < static_cast<int>(currentDatas.size()) && index < static_cast<int>(rows.size()))
                rows[index]->gameObject()->SetActive(true);
            else
                completeShow = true;
        }
        ShowRows(std::min(static_cast<int>(rows.size()), static_cast<int>(currentDatas.size())));
    }
    void ShowRows(int count) {
        for (int i = 0; i < static_cast<int>(this->listItems.size()); ++i)
            this->listItems[i]->gameObject()->SetActive(i < count);
    }

    engine::RoutineHandle showRoutine;
};
