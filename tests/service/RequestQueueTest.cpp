/*
 * Checks when a queued answer reaches its callback. Add takes a finished Result, also before
 * Start, and the callback runs in a later Poll of a started queue that is not paused. Pause keeps
 * the waiting answers for after Resume, while Stop drops them for good.
 */
#include "service/RequestQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using service::RequestQueue;
using service::Result;

namespace {

Result Numbered(int n) {
    return Result::Ok(n);
}

}  // namespace

TEST(RequestQueue, CallbacksRunAtThePollInTheOrderQueued) {
    RequestQueue queue;
    std::vector<int> order;
    queue.Start();
    for (int i = 0; i < 3; ++i)
        queue.Add(Numbered(i), [&](const Result& r) { order.push_back(r.json.get<int>()); });
    EXPECT_TRUE(order.empty());
    queue.Poll();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(RequestQueue, AnswersQueuedByACallbackWaitForTheNextPoll) {
    RequestQueue queue;
    queue.Start();
    int second = 0;
    // A poll runs only the answers that were waiting when it began. Otherwise a callback that
    // always queues another request would keep one poll going forever.
    queue.Add(Numbered(1), [&](const Result&) { queue.Add(Numbered(2), [&](const Result&) { ++second; }); });
    queue.Poll();
    EXPECT_EQ(second, 0);
    queue.Poll();
    EXPECT_EQ(second, 1);
}

TEST(RequestQueue, PausedOrStoppedQueueDeliversNothing) {
    RequestQueue queue;
    int delivered = 0;
    queue.Add(Numbered(1), [&](const Result&) { ++delivered; });
    queue.Poll();  // not started
    EXPECT_EQ(delivered, 0);
    queue.Start();
    queue.Pause();
    queue.Poll();
    EXPECT_EQ(delivered, 0);
    queue.Resume();
    queue.Poll();
    EXPECT_EQ(delivered, 1);
    queue.Add(Numbered(2), [&](const Result&) { ++delivered; });
    queue.Stop();
    queue.Start();
    queue.Poll();
    EXPECT_EQ(delivered, 1);
}

TEST(RequestQueue, AThrowingCallbackGoesToTheHandlerAndThePollGoesOn) {
    RequestQueue queue;
    std::string caught;
    int after = 0;
    queue.Start([&](const std::exception& e) { caught = e.what(); });
    queue.Start([&](const std::exception&) { caught = "second handler"; });  // running: ignored
    queue.Add(Numbered(1), [](const Result&) { throw std::runtime_error("broken answer"); });
    queue.Add(Numbered(2), [&](const Result&) { ++after; });
    // Both callbacks run in this one poll: the first one's exception goes to the handler given at
    // the first Start, and the second still gets its answer.
    queue.Poll();
    EXPECT_EQ(caught, "broken answer");
    EXPECT_EQ(after, 1);
}
