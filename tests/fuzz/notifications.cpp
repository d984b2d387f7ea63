// Any notifications.json answers every reader without a crash, and scheduling goes on after it with a
// valid id.
#include "FuzzInput.h"

#include "core/NotificationScheduler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput("notifications.json", fuzz::Text(data, size));
    NotificationScheduler::HasPermission();
    NotificationScheduler::Channels();
    NotificationScheduler::Pending();
    NotificationScheduler::GetStatus(1);
    NotificationScheduler::Notification reminder;
    reminder.title = "t";
    reminder.fireTimeUtc = engine::DateTime::UtcNow().AddDays(1);
    const int id = NotificationScheduler::Schedule(reminder);
    fuzz::Require(id > 0);
    return 0;
}
