// The game reminders scheduled when the app is paused: a full stack of stage tickets (id "0"), the
// roulette's next turn (id "1") and the last random box finishing (id "2"), each behind its option.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

class GameReminders {
public:
    static constexpr const char* kTitle = "Kestrava/Title";
    static constexpr const char* kTicketId = "0";
    static constexpr const char* kRouletteId = "1";
    static constexpr const char* kRandomBoxId = "2";

    // The stage-ticket stack as the currency table and the Item row describe it.
    struct Tickets {
        int held = 0;
        int countMax = 0;
        int chargeCount = 0;
        int chargeTime = 0;     // seconds per charge
        int remainSeconds = 0;  // to the next charge
    };
    struct Roulette {
        int count = 0;  // turns used today
        int dailyLimit = 0;
        int resetIntervalMinutes = 0;
        std::string lastShowTime;  // "yyyy-MM-dd HH:mm:ss", empty when never shown
    };

    // Where the roulette's count and lastShowTime and the boxes' finish times come from until their
    // tables can be read here; empty functions give no reminder. The limit and interval are the consts.
    static void SetRouletteSource(std::function<std::optional<Roulette>()> source);
    static void SetRandomBoxSource(std::function<std::vector<std::string>()> finishDates);

    // When the stack is full again: clock + remaining + chargeTime x (n - 1), n = ceil(missing /
    // chargeCount); none when full or when the stack never recharges.
    static std::optional<engine::DateTime> TicketFireTime(const Tickets& tickets,
                                                          const engine::DateTime& clock);
    // lastShowTime + interval, when turns remain today and it lies after the clock.
    static std::optional<engine::DateTime> RouletteFireTime(const Roulette& roulette,
                                                            const engine::DateTime& clock);
    // The latest finish time, when it lies after the clock.
    static std::optional<engine::DateTime> RandomBoxFireTime(const std::vector<std::string>& finishDates,
                                                             const engine::DateTime& clock);

    // Sends each reminder whose option is on, at the game clock.
    static void Schedule();

private:
    static std::optional<Tickets> ReadTickets();
};
