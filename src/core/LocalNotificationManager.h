// Local notifications: the one channel, the permission, the night-time rule, the sending of a
// reminder (never twice while its earlier one is still scheduled), the daily reminders scheduled on
// quit, and cancelling everything on resume.
#pragma once

#include <string>
#include <vector>

#include "core/OptionManager.h"
#include "engine/DateTime.h"
#include "engine/Singleton.h"

class LocalNotificationManager : public engine::Singleton<LocalNotificationManager> {
public:
    // One daily reminder at a time of day of UTC+9.
    struct Noti {
        std::string id;
        std::string title;  // text keys
        std::string text;
        int hour = 0;
        int min = 0;
        int sec = 0;
    };

    static constexpr const char* kChannelId = "kestrava_channel";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr int kChannelImportance = 3;
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr const char* kSmallIcon = "icon_small";
    static constexpr const char* kLargeIcon = "icon_large";
    static constexpr int kDailyZoneHours = 9;

    int nightTimeStart = 22;
    int nightTimeEnd = 8;
    std::vector<Noti> notiDatas = DefaultDailyReminders();

    // Sends one reminder at a wall time of the game clock's zone.
    void SimpleNotification(const std::string& id, const std::string& title, const std::string& text,
                            const engine::DateTime& fireTime);
    // Sends one reminder: fireTime is the wall time the night rule reads, fireTimeUtc the instant the
    // scheduler takes. Nothing with DAY_PUSH off, without a loaded text table, at night with NIGHT_PUSH
    // off, or while the reminder's earlier notification is still scheduled.
    void SimpleNotification(const std::string& id, const std::string& title, const std::string& text,
                            const engine::DateTime& fireTime, const engine::DateTime& fireTimeUtc);
    // The hour is nightTimeStart or later, or earlier than nightTimeEnd.
    bool isNightTime(const engine::DateTime& time) const;
    // Cancels every scheduled notification of the app.
    virtual void CancelAll();
    // Schedules the daily reminders.
    virtual void ScheduleNoti();

    // The next time of day of a daily reminder as a UTC+9 wall time, not before the clock's instant.
    static engine::DateTime DailyTarget(const Noti& noti, const engine::DateTime& clockUtc);
    // None until the game ships daily texts; a scene supplies its own list.
    static std::vector<Noti> DefaultDailyReminders() { return {}; }

protected:
    // Asks for the permission when it is missing, then registers the channel.
    void Start() override;

private:
    static bool Option(OptionManager::Type type);
};
