// Local notifications: the reminder times (tickets, roulette, boxes, daily), the night rule, the option
// filters, one notification per reminder while scheduled, and pause scheduling what resume cancels.
#include "core/LocalNotificationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/CoreWorldTest.h"
#include "core/FakeCoreLinks.h"
#include "core/GameClockUtc.h"
#include "core/GameManager.h"
#include "core/GameReminders.h"
#include "core/NotificationScheduler.h"
#include "core/OptionManager.h"
#include "core/TextManager.h"

namespace {

using engine::DateTime;

// Checks when reminders fire and which of them reach the scheduler. The pure time rules are tested
// first against this fixed clock and return either an instant or nothing. The fixture then joins
// the game clock, the options and the notification manager: game time runs nine hours ahead of
// UTC, night and option filters use that local hour, and the scheduler stores the UTC instant.
// Expected times are therefore nine hours below the requested ones.
const DateTime kClock{2026, 12, 27, 10, 0, 0};

TEST(GameReminderTimes, TicketsFireWhenTheStackIsFullAgain) {
    struct Case {
        GameReminders::Tickets tickets;
        std::optional<int> seconds;
    };
    // The first charge takes the remaining time and further ones a full interval: 3 of 5 lacks
    // two, so 600 + 1800 = 2400, and three charges make 600 + 2 * 1800 = 4200. A full or overfull
    // stack has nothing to wait for, and a charge size or interval of 0 could not fill one, so
    // these give no time.
    const Case cases[] = {
        {{3, 5, 1, 1800, 600}, 2400},  // two charges: the next one, then one more
        {{4, 5, 1, 1800, 600}, 600},          {{0, 5, 2, 1800, 600}, 4200},  // ceil(5 / 2) = 3 charges
        {{5, 5, 1, 1800, -1}, std::nullopt},  {{7, 5, 1, 1800, -1}, std::nullopt},
        {{3, 5, 0, 1800, 600}, std::nullopt}, {{3, 5, 1, 0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto fire = GameReminders::TicketFireTime(c.tickets, kClock);
        ASSERT_EQ(fire.has_value(), c.seconds.has_value()) << c.tickets.held << "/" << c.tickets.countMax;
        if (fire) {
            EXPECT_EQ((*fire - kClock).TotalSeconds(), *c.seconds)
                << c.tickets.held << "/" << c.tickets.countMax;
        }
    }
}

TEST(GameReminderTimes, RouletteFiresAfterTheIntervalOnlyWhileTurnsRemain) {
    // Two of five turns are used and the interval is 30 minutes, so 09:45 leads to 10:15.
    GameReminders::Roulette roulette{2, 5, 30, "2026-12-27 09:45:00"};
    EXPECT_EQ(GameReminders::RouletteFireTime(roulette, kClock), DateTime(2026, 12, 27, 10, 15, 0));
    roulette.count = 5;
    EXPECT_FALSE(GameReminders::RouletteFireTime(roulette, kClock));
    roulette.count = 2;
    roulette.lastShowTime = "2026-12-27 09:30:00";  // ready exactly now
    // 09:30 plus 30 minutes equals the clock, and an instant that is not later than now gives no
    // reminder.
    EXPECT_FALSE(GameReminders::RouletteFireTime(roulette, kClock));
    roulette.lastShowTime = "";  // never shown
    EXPECT_FALSE(GameReminders::RouletteFireTime(roulette, kClock));
}

TEST(GameReminderTimes, BoxesFireWhenTheLastOneFinishes) {
    // The latest finish decides, not the first, so the player hears once when all boxes are done.
    // Empty entries are skipped.
    EXPECT_EQ(GameReminders::RandomBoxFireTime({"2026-12-27 11:00:00", "", "2026-12-27 13:30:00"}, kClock),
              DateTime(2026, 12, 27, 13, 30, 0));
    // One box finished earlier and the other finishes exactly at the clock; neither lies ahead, so
    // there is nothing to announce.
    EXPECT_FALSE(GameReminders::RandomBoxFireTime({"2026-12-27 09:00:00", "2026-12-27 10:00:00"}, kClock));
    EXPECT_FALSE(GameReminders::RandomBoxFireTime({"", "", ""}, kClock));
    EXPECT_FALSE(GameReminders::RandomBoxFireTime({}, kClock.AddMilliseconds(500)));
}

TEST(DailyReminderTimes, TheTimeOfDayIsLaidOnTheUtcPlusNineDay) {
    LocalNotificationManager::Noti noon{"10", "Kestrava/Title", "Daily", 12, 0, 0};
    LocalNotificationManager::Noti lateEvening{"11", "Kestrava/Title", "Daily", 23, 30, 0};
    const DateTime clockUtc{2026, 12, 27, 14, 0, 0};  // 23:00 of the 27th in UTC+9
    // At 23:00 local time noon has passed and moves to the 28th, while 23:30 is still to come and
    // stays on the 27th. The result is in UTC+9 wall time, not in UTC.
    EXPECT_EQ(LocalNotificationManager::DailyTarget(noon, clockUtc), DateTime(2026, 12, 28, 12, 0, 0));
    EXPECT_EQ(LocalNotificationManager::DailyTarget(lateEvening, clockUtc),
              DateTime(2026, 12, 27, 23, 30, 0));
}

class LocalNotificationManagerTest : public core_test::CoreWorldTest {
protected:
    // Templates are registered before the first Instance() calls, which build from them. Both push
    // options start switched on, so a test that turns one off sees the effect of that one alone.
    void SetUp() override {
        GameManager::RegisterTemplate();
        OptionManager::RegisterTemplate();
        game = GameManager::Instance();
        options = OptionManager::Instance();
        TextManager::Instance();
        TextManager::SetInit(true);
        notifications = LocalNotificationManager::Instance();
        // Sets a night from 22 to 8 explicitly, so the filter tests do not depend on the
        // configured hours.
        notifications->nightTimeStart = 22;
        notifications->nightTimeEnd = 8;
        // The clock runs on UTC+9 wall time, and far enough ahead that nothing has fired yet.
        GameClockUtc::SetConverter([](const DateTime& t) { return t.AddHours(-9); });
        // Cuts the date to midnight before setting 10:00, so the hour is the same whenever the
        // tests run and the At() hours after 10 lie ahead of the clock.
        game->dateTime = DateTime::UtcNow().AddHours(9).AddDays(30).Date().AddHours(10);
        options->Set(OptionManager::Type::DAY_PUSH, true);
        options->Set(OptionManager::Type::NIGHT_PUSH, true);
        // The channel is registered on the manager's first frame, so every test starts with it in
        // place.
        Frames(1);
    }
    // The converter and the box source are static and would otherwise carry over into later tests.
    void TearDown() override {
        GameClockUtc::SetConverter({});
        GameReminders::SetRandomBoxSource({});
    }

    // An hour on the game clock's current day, in UTC+9. It also serves for expected UTC instants:
    // a reminder for At(14) is stored as At(5).
    DateTime At(int hour) const { return game->dateTime.Date().AddHours(hour); }

    GameManager* game = nullptr;
    OptionManager* options = nullptr;
    LocalNotificationManager* notifications = nullptr;
};

TEST_F(LocalNotificationManagerTest, TheChannelIsRegisteredOnTheFirstFrame) {
    const auto channels = NotificationScheduler::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "kestrava_channel");
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].importance, 3);
    EXPECT_TRUE(NotificationScheduler::HasPermission());
}

// The channel, registered at every start, costs no write of its own: it reaches the file with the first
// reminder; a cancel with nothing scheduled writes nothing either.
TEST_F(LocalNotificationManagerTest, TheChannelWaitsForTheFirstReminderToBeWritten) {
    // The first frame has already registered the channel, so a missing file here shows that
    // neither the registration nor an idle cancel wrote one.
    NotificationScheduler::CancelAll();
    EXPECT_FALSE(std::filesystem::exists(NotificationScheduler::File()));
    notifications->SimpleNotification("0", "Kestrava/Title", "Notification/Message/TicketStage", At(14));
    ASSERT_TRUE(std::filesystem::exists(NotificationScheduler::File()));
    std::ifstream file(NotificationScheduler::File());
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("kestrava_channel"), std::string::npos);
    const auto written = std::filesystem::last_write_time(NotificationScheduler::File());
    // Registering the identical channel again must neither touch the file nor add a second entry.
    NotificationScheduler::RegisterChannel(
        {"kestrava_channel", "Default Channel", 3, "Generic notifications"});
    EXPECT_EQ(std::filesystem::last_write_time(NotificationScheduler::File()), written);
    ASSERT_EQ(NotificationScheduler::Channels().size(), 1u);
    EXPECT_EQ(NotificationScheduler::Channels()[0].id, "kestrava_channel");
}

TEST_F(LocalNotificationManagerTest, NightWrapsMidnight) {
    // The start hour belongs to the night and the end hour does not. As 22 is greater than 8, a
    // plain test for start <= hour < end would hold for no hour at all.
    const std::pair<int, bool> hours[] = {{21, false}, {22, true}, {23, true}, {0, true},
                                          {7, true},   {8, false}, {12, false}};
    for (const auto& [hour, night] : hours)
        EXPECT_EQ(notifications->isNightTime(At(hour)), night) << hour;
}

TEST_F(LocalNotificationManagerTest, AReminderIsSentWithItsTextsIconsAndInstant) {
    notifications->SimpleNotification("0", "Kestrava/Title", "Notification/Message/TicketStage", At(14));
    const auto pending = NotificationScheduler::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, "kestrava_channel");
    // Compared with a lookup and not a literal, since the reminder is given text keys and has to
    // carry the resolved texts.
    EXPECT_EQ(pending[0].title, TextManager::Get("Kestrava/Title"));
    EXPECT_EQ(pending[0].text, TextManager::Get("Notification/Message/TicketStage"));
    EXPECT_EQ(pending[0].smallIcon, "icon_small");
    EXPECT_EQ(pending[0].largeIcon, "icon_large");
    EXPECT_EQ(pending[0].fireTimeUtc, At(5));
}

TEST_F(LocalNotificationManagerTest, TheDayAndNightOptionsFilter) {
    options->Set(OptionManager::Type::NIGHT_PUSH, false);
    notifications->SimpleNotification("0", "Kestrava/Title", "Notification/Message/TicketStage", At(23));
    EXPECT_TRUE(NotificationScheduler::Pending().empty());
    notifications->SimpleNotification("0", "Kestrava/Title", "Notification/Message/TicketStage", At(13));
    EXPECT_EQ(NotificationScheduler::Pending().size(), 1u);

    options->Set(OptionManager::Type::NIGHT_PUSH, true);
    options->Set(OptionManager::Type::DAY_PUSH, false);
    // Night pushes are on again, yet the reminder at 23 is refused: the day option governs the
    // night as well. It uses id 1 because id 0 is still scheduled and would be refused for that
    // reason alone.
    notifications->SimpleNotification("1", "Kestrava/Title", "Notification/Message/Roulette", At(23));
    EXPECT_EQ(NotificationScheduler::Pending().size(), 1u);
}

TEST_F(LocalNotificationManagerTest, AStillScheduledReminderIsNotSentAgainUntilCancelled) {
    notifications->SimpleNotification("2", "Kestrava/Title", "Notification/Message/Randombox", At(14));
    // The second call has the same id and a later time. It is dropped and does not move the first
    // one, so the pending instant stays at 14 - 9 = 5 UTC.
    notifications->SimpleNotification("2", "Kestrava/Title", "Notification/Message/Randombox", At(15));
    ASSERT_EQ(NotificationScheduler::Pending().size(), 1u);
    EXPECT_EQ(NotificationScheduler::Pending()[0].fireTimeUtc, At(5));

    notifications->CancelAll();
    EXPECT_TRUE(NotificationScheduler::Pending().empty());
    // Once cancelled the id is free again, and the new time of 15 is stored as 6 UTC.
    notifications->SimpleNotification("2", "Kestrava/Title", "Notification/Message/Randombox", At(15));
    ASSERT_EQ(NotificationScheduler::Pending().size(), 1u);
    EXPECT_EQ(NotificationScheduler::Pending()[0].fireTimeUtc, At(6));
}

TEST_F(LocalNotificationManagerTest, DailyRemindersAreFilteredByTheirUtcPlusNineHour) {
    // 23:00 in UTC+9 is 14:00 in UTC, so a filter that looked at the UTC hour would let the second
    // reminder through.
    notifications->notiDatas = {{"10", "Kestrava/Title", "Kestrava/Title", 12, 0, 0},
                                {"11", "Kestrava/Title", "Kestrava/Title", 23, 0, 0}};
    options->Set(OptionManager::Type::NIGHT_PUSH, false);
    notifications->ScheduleNoti();
    const auto pending = NotificationScheduler::Pending();
    ASSERT_EQ(pending.size(), 1u);
    // The clock is 10:00 in UTC+9, so noon is today: 03:00 UTC.
    EXPECT_EQ(pending[0].fireTimeUtc, At(3));
}

TEST_F(LocalNotificationManagerTest, PauseSchedulesTheGameRemindersAndResumeCancelsThem) {
    core_test::FakeCoreLinks links;
    // Marks the player's data as loaded before the pause collects its reminders.
    links.state = BackendState::COMPLETE;
    const std::string finish = At(12).ToDateTimeText();
    // The text is captured by value, as the source is called later, when a pause collects the
    // finish times. The empty entry stands for a box without a finish time.
    GameReminders::SetRandomBoxSource([finish] { return std::vector<std::string>{"", finish}; });

    world.SendApplicationPause(true);
    auto pending = NotificationScheduler::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].text, TextManager::Get("Notification/Message/Randombox"));
    EXPECT_EQ(pending[0].fireTimeUtc, At(3));

    world.SendApplicationPause(false);
    EXPECT_TRUE(NotificationScheduler::Pending().empty());

    // The box source is still set and the resume has cleared the list, so an empty result after
    // the next pause comes from this option alone.
    options->Set(OptionManager::Type::ALERT_RANDOMBOX, false);
    world.SendApplicationPause(true);
    EXPECT_TRUE(NotificationScheduler::Pending().empty());
}

}  // namespace
