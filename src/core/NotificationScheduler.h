// The device's notification scheduler, stand-in: the channels, the permission (always granted) and each
// scheduled notification (platform id, title, text, icons, fire time as a UTC instant) kept in
// <data folder>/notifications.json, which answers a notification's status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/DateTime.h"

class NotificationScheduler {
public:
    struct Channel {
        std::string id;
        std::string name;
        int importance = 3;
        std::string description;
    };
    struct Notification {
        int platformId = 0;
        std::string channel;
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        engine::DateTime fireTimeUtc;
    };
    enum class Status { Unknown, Scheduled, Delivered };

    static bool HasPermission();
    static void RequestPermission();
    static void RegisterChannel(const Channel& channel);
    static std::vector<Channel> Channels();

    // Records the notification and answers its new platform id (0, logged, when it cannot be stored).
    static int Schedule(Notification notification);
    // Scheduled until its fire time passes, then Delivered; Unknown once cancelled or never seen.
    static Status GetStatus(int platformId);
    static void CancelAll();
    // The notifications recorded, in the order scheduled.
    static std::vector<Notification> Pending();
    static std::filesystem::path File();
};
