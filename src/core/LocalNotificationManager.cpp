// Local notifications.
#include "core/LocalNotificationManager.h"

#include "base/PrefsKey.h"
#include "core/GameClockUtc.h"
#include "core/GameManager.h"
#include "core/NotificationScheduler.h"
#include "core/TextManager.h"
#include "engine/Settings.h"

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

// Dropping the fraction lets a reminder due in the clock's current second still count as today's:
// a target of 12:00:00 against a clock of 12:00:00.4 compares equal, not earlier.
int64_t WholeSeconds(const engine::DateTime& time) {
    return time.Ticks() / kTicksPerSecond;
}

}  // namespace

// Without an OptionManager every option reads as off, so nothing is sent.
bool LocalNotificationManager::Option(OptionManager::Type type) {
    OptionManager* options = OptionManager::Instance();
    return options && options->Get(type);
}

void LocalNotificationManager::Start() {
    if (!NotificationScheduler::HasPermission())
        NotificationScheduler::RequestPermission();
    NotificationScheduler::RegisterChannel(
        {kChannelId, kChannelName, kChannelImportance, kChannelDescription});
}

// The two tests are joined by "or" because the night wraps past midnight: with 22 and 8, hours 22
// to 23 and 0 to 7 are night and 8:00 is day. A start below the end, such as 1 and 6, would make
// every hour night.
bool LocalNotificationManager::isNightTime(const engine::DateTime& time) const {
    return time.Hour() >= nightTimeStart || time.Hour() < nightTimeEnd;
}

void LocalNotificationManager::SimpleNotification(const std::string& id, const std::string& title,
                                                  const std::string& text, const engine::DateTime& fireTime) {
    SimpleNotification(id, title, text, fireTime, GameClockUtc::ToUtc(fireTime));
}

void LocalNotificationManager::SimpleNotification(const std::string& id, const std::string& title,
                                                  const std::string& text, const engine::DateTime& fireTime,
                                                  const engine::DateTime& fireTimeUtc) {
    if (!Option(OptionManager::Type::DAY_PUSH))
        return;
    // Title and text are keys looked up below, so the table has to be loaded first.
    if (!TextManager::HasInstance() || !TextManager::IsInit())
        return;
    if (!Option(OptionManager::Type::NIGHT_PUSH) && isNightTime(fireTime))
        return;
    // The platform id is kept in the settings per reminder id, so the check also holds after a
    // restart. A delivered or cancelled reminder no longer has the Scheduled status and can be
    // sent again.
    const std::string key = std::string(PrefsKey::NOTIFICATION_IDS) + id;
    if (engine::Settings::HasKey(key) && NotificationScheduler::GetStatus(engine::Settings::GetInt(key)) ==
                                             NotificationScheduler::Status::Scheduled)
        return;
    NotificationScheduler::Notification notification;
    notification.channel = kChannelId;
    notification.title = TextManager::Get(title);
    notification.text = TextManager::Get(text);
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    notification.fireTimeUtc = fireTimeUtc.SpecifyKind(engine::DateTimeKind::Utc);
    const int platformId = NotificationScheduler::Schedule(notification);
    // Schedule returns 0 when its store could not be written; saving no id then leaves the next
    // call free to try again.
    if (platformId != 0)
        engine::Settings::SetInt(key, platformId);
}

// The saved ids stay in the settings, but their status becomes Unknown once the list is emptied,
// so they don't block new reminders.
void LocalNotificationManager::CancelAll() {
    NotificationScheduler::CancelAll();
}

// With a clock of 23:30 UTC the zoned time is 08:30 of the next day; an 08:00 reminder has passed
// there and moves on one day, while a 09:00 one stays on that date.
engine::DateTime LocalNotificationManager::DailyTarget(const Noti& noti, const engine::DateTime& clockUtc) {
    const engine::DateTime zoned = clockUtc.AddHours(kDailyZoneHours);
    engine::DateTime target = zoned.Date().AddHours(noti.hour).AddMinutes(noti.min).AddSeconds(noti.sec);
    // Both sides in the same zone, so the comparison is of instants.
    if (WholeSeconds(target) < WholeSeconds(zoned))
        target = target.AddDays(1);
    return target.SpecifyKind(engine::DateTimeKind::Unspecified);
}

void LocalNotificationManager::ScheduleNoti() {
    if (!GameManager::HasInstance())
        return;
    const engine::DateTime clockUtc = GameClockUtc::ToUtc(GameManager::Instance()->dateTime);
    const bool nightPush = Option(OptionManager::Type::NIGHT_PUSH);
    const bool dayPush = Option(OptionManager::Type::DAY_PUSH);
    for (const Noti& noti : notiDatas) {
        const engine::DateTime target = DailyTarget(noti, clockUtc);
        const bool night = isNightTime(target);
        if ((nightPush || !night) && (dayPush || night)) {
            // Back from UTC+9 to the instant: 08:00 becomes 23:00 UTC of the day before. The night
            // rule still gets the UTC+9 hour through target.
            const engine::DateTime targetUtc =
                target.AddHours(-kDailyZoneHours).SpecifyKind(engine::DateTimeKind::Utc);
            SimpleNotification(noti.id, noti.title, noti.text, target, targetUtc);
        }
    }
}
