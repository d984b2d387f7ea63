// The day's roulette plays and the time the game-speed offer was last taken.
#pragma once

#include <string>

#include "data/player/UserData.h"

class RouletteData : public ColumnUserData<RouletteData> {
public:
    static constexpr const char* kTableName = "RouletteData";

    int count = 0;                     // plays on the day of lastShowTime
    std::string lastShowTime;          // last play, "yyyy-MM-dd HH:mm:ss"
    std::string lastGameFastShowTime;  // last game-speed offer taken

    static const TableColumns<RouletteData>& Columns();

    UserData& Create(const std::string& name) override;
    // Clears the count on a later day than the last play (not saved).
    void UpdateData() override;
    void AddCount();
    void ShowGameFast();
    // Seconds the faster game speed still runs (negative once over).
    int GetGameFastRemainTime() const;
};
