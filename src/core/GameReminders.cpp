// The game reminders scheduled when the app is paused.
#include "core/GameReminders.h"

#include <utility>

#include "core/GameManager.h"
#include "core/LocalNotificationManager.h"
#include "core/OptionManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/tables/Item.h"

namespace {

// Works out when up to three local notifications should fire and hands those times to the
// notification manager. Schedule takes the game clock once, then for each option that is on
// gathers the inputs, passes them to a fire-time function and sends a notification only if a time
// comes back. Ticket inputs are read from the data store, while roulette and random box inputs
// come from callbacks that must be registered beforehand. An empty optional means "no reminder"
// throughout, so missing data for one reminder does not stop the others.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Integer division drops the fraction of a second, so comparisons made through this helper treat
// two times within the same second as equal.
int64_t WholeSeconds(const engine::DateTime& time) {
    return time.Ticks() / kTicksPerSecond;
}

engine::DateTime ToWholeSeconds(const engine::DateTime& time) {
    return engine::DateTime(WholeSeconds(time) * kTicksPerSecond, time.Kind());
}

// A stored date text; none when it is empty or unreadable (the device's now would mean nothing here).
std::optional<engine::DateTime> ReadStored(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    // The second parser is tried only when the first yields nothing; its own empty result is
    // passed on to the caller.
    if (auto parsed = engine::DateTime::Parse(text))
        return parsed;
    return engine::DateTime::ParseDateTimeText(text);
}

// The function-local static is built on first use, so a setter may run before this file's other
// statics exist. The reference lets the setter replace the stored callback.
std::function<std::optional<GameReminders::Roulette>()>& rouletteSource() {
    static std::function<std::optional<GameReminders::Roulette>()> source;
    return source;
}

std::function<std::vector<std::string>()>& randomBoxSource() {
    static std::function<std::vector<std::string>()> source;
    return source;
}

bool Option(OptionManager::Type type) {
    OptionManager* options = OptionManager::Instance();
    return options && options->Get(type);
}

}  // namespace

void GameReminders::SetRouletteSource(std::function<std::optional<Roulette>()> source) {
    rouletteSource() = std::move(source);
}

void GameReminders::SetRandomBoxSource(std::function<std::vector<std::string>()> finishDates) {
    randomBoxSource() = std::move(finishDates);
}

std::optional<engine::DateTime> GameReminders::TicketFireTime(const Tickets& tickets,
                                                              const engine::DateTime& clock) {
    // The checks on the charge values also protect the division below from a zero chargeCount.
    if (tickets.held >= tickets.countMax || tickets.chargeCount <= 0 || tickets.chargeTime <= 0)
        return std::nullopt;
    const int missing = tickets.countMax - tickets.held;
    // Rounds up, since a partly used charge still has to be waited for: 7 missing at 3 per charge
    // gives (7 + 2) / 3 = 3 charges.
    const int charges = (missing + tickets.chargeCount - 1) / tickets.chargeCount;
    const int remain = tickets.remainSeconds > 0 ? tickets.remainSeconds : 0;
    // The first charge arrives after the remaining seconds, so only the later ones cost a full
    // period: 3 charges, 40 seconds remaining and 600 per charge give 40 + 600 x 2 = 1240.
    const double seconds =
        static_cast<double>(remain) + static_cast<double>(tickets.chargeTime) * (charges - 1);
    return clock.AddSeconds(seconds);
}

std::optional<engine::DateTime> GameReminders::RouletteFireTime(const Roulette& roulette,
                                                                const engine::DateTime& clock) {
    if (roulette.count >= roulette.dailyLimit)
        return std::nullopt;
    const std::optional<engine::DateTime> lastShow = ReadStored(roulette.lastShowTime);
    if (!lastShow)
        return std::nullopt;
    const engine::DateTime fire = lastShow->AddSeconds(roulette.resetIntervalMinutes * 60.0);
    // A turn due within the current second counts as already available and gets no reminder.
    if (WholeSeconds(clock) >= WholeSeconds(fire))
        return std::nullopt;
    return fire;
}

std::optional<engine::DateTime> GameReminders::RandomBoxFireTime(const std::vector<std::string>& finishDates,
                                                                 const engine::DateTime& clock) {
    // Starting from the clock means past finish times can never win, and an empty or unreadable
    // list ends up equal to the clock, which the check after the loop turns into no reminder.
    engine::DateTime latest = ToWholeSeconds(clock);
    for (const std::string& text : finishDates) {
        const std::optional<engine::DateTime> finish = ReadStored(text);
        if (finish && *finish > latest)
            latest = *finish;
    }
    if (WholeSeconds(latest) <= WholeSeconds(clock))
        return std::nullopt;
    return latest;
}

std::optional<GameReminders::Tickets> GameReminders::ReadTickets() {
    DataManager* store = DataManager::Current();
    if (!store)
        return std::nullopt;
    Item* items = store->GetChart<Item>();
    CoinData* coins = store->GetTable<CoinData>();
    const ItemInfo* row = items ? items->GetFirst(ItemType::Ticket_Stage) : nullptr;
    if (!coins || !row)
        return std::nullopt;
    // The values fill Tickets by position, and its fields are all int, so reordering the struct
    // would swap them without a compile error.
    return Tickets{coins->GetValue(ItemType::Ticket_Stage), row->count_max, row->charge_count,
                   row->charge_time, coins->RemainChargeTime(ItemType::Ticket_Stage)};
}

void GameReminders::Schedule() {
    if (!GameManager::HasInstance())
        return;
    const engine::DateTime clock = GameManager::Instance()->dateTime;
    LocalNotificationManager* notifications = LocalNotificationManager::Instance();
    if (!notifications)
        return;
    if (Option(OptionManager::Type::ALERT_TICKET)) {
        if (auto tickets = ReadTickets()) {
            if (auto fire = TicketFireTime(*tickets, clock))
                notifications->SimpleNotification(kTicketId, kTitle, "Notification/Message/TicketStage",
                                                  *fire);
        }
    }
    // Calling an empty std::function throws, so the source is tested before it is invoked.
    if (Option(OptionManager::Type::ALERT_ROULETTE) && rouletteSource()) {
        if (auto roulette = rouletteSource()()) {
            if (DataManager* store = DataManager::Current()) {
                // The constants replace whatever limit and interval the source supplied; without a
                // data store the source's own numbers stand.
                roulette->dailyLimit = static_cast<int>(store->GetConstValue("roulette_ad_daily_limit"));
                roulette->resetIntervalMinutes =
                    static_cast<int>(store->GetConstValue("roulette_ad_reset_Interval"));
            }
            if (auto fire = RouletteFireTime(*roulette, clock))
                notifications->SimpleNotification(kRouletteId, kTitle, "Notification/Message/Roulette",
                                                  *fire);
        }
    }
    if (Option(OptionManager::Type::ALERT_RANDOMBOX) && randomBoxSource()) {
        if (auto fire = RandomBoxFireTime(randomBoxSource()(), clock))
            notifications->SimpleNotification(kRandomBoxId, kTitle, "Notification/Message/Randombox", *fire);
    }
}

void GameManager::ScheduleNoti() {
    GameReminders::Schedule();
}
