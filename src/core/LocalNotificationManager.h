// Local notifications: the daily reminders and cancelling what is scheduled.
#pragma once

#include "engine/Singleton.h"

class LocalNotificationManager : public engine::Singleton<LocalNotificationManager> {
public:
    // Schedules the daily reminders.
    virtual void ScheduleNoti() {}
    // Cancels every scheduled local notification.
    virtual void CancelAll() {}
};
