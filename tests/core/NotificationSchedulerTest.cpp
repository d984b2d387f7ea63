// The notification store read back from a damaged file: members of the wrong type read as their
// defaults, an unreadable file is kept aside, and scheduling goes on either way.
#include "core/NotificationScheduler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/CoreWorldTest.h"

namespace {

void WriteStoreFile(const std::string& text) {
    std::ofstream(NotificationScheduler::File(), std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

NotificationScheduler::Notification Reminder() {
    NotificationScheduler::Notification n;
    n.channel = "kestrava_channel";
    n.title = "Title";
    n.fireTimeUtc = engine::DateTime::UtcNow().AddDays(1);
    return n;
}

class NotificationSchedulerTest : public ::testing::Test {
protected:
    core_test::PrivateDataFolder data;
};

TEST_F(NotificationSchedulerTest, MembersOfTheWrongTypeReadAsTheirDefaults) {
    struct Case {
        const char* file;
        size_t pending;
        std::string firstTitle;
        int nextId;  // the id the next reminder gets
    };
    const Case cases[] = {
        {R"({"nextId": 5, "permission": 1, "channels": [], "scheduled": []})", 0, "", 5},
        {R"({"nextId": 3, "channels": [{"id": 4, "importance": "high"}],
             "scheduled": [{"platformId": "x", "title": 7, "fireTimeUtc": 1}]})",
         1, "", 3},
        {R"({"nextId": 2, "scheduled": [{"platformId": 1, "title": "Kept", "channel": []}]})", 1, "Kept", 2},
        {R"({"nextId": 1.5, "channels": {}, "scheduled": "none"})", 0, "", 1},
        {R"({"nextId": null, "permission": null})", 0, "", 1},
    };
    for (const auto& c : cases) {
        WriteStoreFile(c.file);
        EXPECT_TRUE(NotificationScheduler::HasPermission()) << c.file;
        for (const auto& channel : NotificationScheduler::Channels())
            EXPECT_EQ(channel.importance, 3) << c.file;
        const auto pending = NotificationScheduler::Pending();
        ASSERT_EQ(pending.size(), c.pending) << c.file;
        if (!pending.empty()) {
            EXPECT_EQ(pending[0].title, c.firstTitle) << c.file;
        }
        EXPECT_EQ(NotificationScheduler::GetStatus(12345), NotificationScheduler::Status::Unknown) << c.file;
        EXPECT_EQ(NotificationScheduler::Schedule(Reminder()), c.nextId) << c.file;
        EXPECT_EQ(NotificationScheduler::GetStatus(c.nextId), NotificationScheduler::Status::Scheduled)
            << c.file;
        EXPECT_FALSE(std::filesystem::exists(NotificationScheduler::File().string() + ".broken")) << c.file;
    }
}

// Platform ids are ints: the next id is read wide, and one out of range starts again at 1.
TEST_F(NotificationSchedulerTest, TheNextIdStaysWithinTheRangeOfPlatformIds) {
    struct Case {
        const char* nextId;
        int first, second;
    };
    const Case cases[] = {
        {"2147483646", 2147483646, 2147483647},
        {"2147483647", 2147483647, 1},
        {"2147483648", 1, 2},
        {"99999999999999999999", 1, 2},
        {"-5", 1, 2},
        {"0", 1, 2},
    };
    for (const auto& c : cases) {
        WriteStoreFile(std::string(R"({"nextId": )") + c.nextId + "}");
        EXPECT_EQ(NotificationScheduler::Schedule(Reminder()), c.first) << c.nextId;
        EXPECT_EQ(NotificationScheduler::Schedule(Reminder()), c.second) << c.nextId;
        for (const auto& pending : NotificationScheduler::Pending())
            EXPECT_GT(pending.platformId, 0) << c.nextId;
    }
}

TEST_F(NotificationSchedulerTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsAgain) {
    const std::string cases[] = {"not json", "[1, 2]", "\"text\"", "{\"nextId\": 4,"};
    for (const auto& text : cases) {
        WriteStoreFile(text);
        EXPECT_TRUE(NotificationScheduler::Pending().empty()) << text;
        const std::filesystem::path aside = NotificationScheduler::File().string() + ".broken";
        ASSERT_TRUE(std::filesystem::exists(aside)) << text;
        EXPECT_EQ(ReadText(aside), text);
        EXPECT_EQ(NotificationScheduler::Schedule(Reminder()), 1) << text;
        EXPECT_EQ(NotificationScheduler::Pending().size(), 1u) << text;
        std::filesystem::remove(aside);
    }
}

}  // namespace
