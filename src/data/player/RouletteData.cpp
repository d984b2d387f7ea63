// The roulette table: the daily play count, the mission report of a play and the game-speed offer time.
#include "data/player/RouletteData.h"

#include "base/DateExtensions.h"
#include "data/DataManager.h"
#include "data/player/PlayerClock.h"
#include "data/player/TableTime.h"
#include "engine/Log.h"

namespace {

// Create stamps both times with this, so a new table counts as last used yesterday, and UpdateData
// falls back to it for an empty offer time.
std::string DayBefore() {
    return DateExtensions::ToAll(PlayerClock::Now().AddDays(-1));
}

}  // namespace

const TableColumns<RouletteData>& RouletteData::Columns() {
    static const TableColumns<RouletteData> columns{
        {"count", &RouletteData::count},
        {"lastShowTime", &RouletteData::lastShowTime},
        {"lastGameFastShowTime", &RouletteData::lastGameFastShowTime},
    };
    return columns;
}

UserData& RouletteData::Create(const std::string& name) {
    UserData::Create(name);
    count = 0;
    lastShowTime = DayBefore();
    lastGameFastShowTime = DayBefore();
    return *this;
}

// The dates alone are compared and any difference clears the count: a play at 23:59 no longer
// counts at 00:01, though two minutes passed.
void RouletteData::UpdateData() {
    const std::string today = DateExtensions::ToDate(PlayerClock::Now());
    if (DateExtensions::ToDate(TableTime::Read(lastShowTime)) != today)
        count = 0;
    if (lastGameFastShowTime.empty())
        lastGameFastShowTime = DayBefore();
}

// The stamp moves together with the count, since UpdateData keeps the count only while
// lastShowTime is on the current day.
void RouletteData::AddCount() {
    ++count;
    lastShowTime = DateExtensions::ToAll(PlayerClock::Now());
    if (Store() != nullptr)
        Store()->Feedback().UpdateMission(MissionType::Roulette, 0, 1);
    SaveData(true, true);
}

void RouletteData::ShowGameFast() {
    lastGameFastShowTime = DateExtensions::ToAll(PlayerClock::Now());
    SaveData(true, true);
}

int RouletteData::GetGameFastRemainTime() const {
    const engine::DateTime now = PlayerClock::Now();
    engine::Log::Info("GetGameFastRemainTime : {} | {}", lastGameFastShowTime, DateExtensions::ToAll(now));
    const float interval = Store() != nullptr ? Store()->GetConstValue("playspeed_ad_reset_Interval") : 0.0f;
    // The constant is in minutes and the elapsed time in seconds: with 30 and an offer taken 600
    // seconds ago, 30 * 60 - 600 leaves 1200. Without a store the interval is 0.
    const auto since = TableTime::SecondsBetween(TableTime::Read(lastGameFastShowTime), now);
    return static_cast<int>(static_cast<int>(interval) * 60 - since);
}
