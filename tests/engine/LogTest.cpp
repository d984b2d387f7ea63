/*
 * Subscribes callbacks to the log and checks that formatted entries arrive in order with their
 * type until the handle is given back.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Log;
using engine::LogType;

TEST(Log, ListenersReceiveEntriesUntilUnsubscribed) {
    std::vector<std::pair<std::string, LogType>> seen;
    int handle = Log::Subscribe([&](const std::string& c, const std::string&, LogType t) { seen.push_back({c, t}); });
    Log::Warning("low {}", 3);
    Log::Error("broken");
    Log::Unsubscribe(handle);
    Log::Info("unheard");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "low 3");
    EXPECT_EQ(seen[0].second, LogType::Warning);
    EXPECT_EQ(seen[1].second, LogType::Error);
}

TEST(Log, ListenerThatLogsDoesNotRecurse) {
    int calls = 0;
    int handle = Log::Subscribe([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // Logging from inside the callback must not call it again, or calls would climb past 1.
        Log::Info("from listener");
    });
    Log::Info("outer");
    Log::Unsubscribe(handle);
    EXPECT_EQ(calls, 1);
}
