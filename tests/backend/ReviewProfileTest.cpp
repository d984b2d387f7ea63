// A release newer than the service moves to the test profile once, and on it goes on: the start-up
// that met the same older version on the test profile used to start again for ever.
#include "backend/ReviewProfile.h"

#include <gtest/gtest.h>

namespace {

using Type = GameManager::ServerType;

TEST(ReviewProfile, AReleaseNewerThanTheServiceMovesToTheTestProfileOnce) {
    struct Case {
        bool release;
        Type current;
        int compared;
        bool switches;
    };
    const Case cases[] = {
        {true, Type::Live, 1, true},   {true, Type::Test, 1, false},  {true, Type::Live, 0, false},
        {true, Type::Live, -1, false}, {false, Type::Live, 1, false}, {true, Type::Dev, 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReviewProfile::SwitchesToTest(c.release, c.current, c.compared), c.switches)
            << c.release << " " << static_cast<int>(c.current) << " " << c.compared;
    }
}

}  // namespace
