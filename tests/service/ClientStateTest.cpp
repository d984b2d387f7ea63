// The client's state file read back from a hand-edited or damaged copy: a member of the wrong type
// reads as its default, a file that is not a state is kept aside, and the guest identity survives both.
#include "service/ClientState.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(ClientStateFile, MembersOfTheWrongTypeReadAsTheirDefaults) {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("kestrava_client_state_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "service_client.json";
    struct Case {
        std::string text;
        bool guest;
        bool registered;
        bool keptAside;
    };
    const Case cases[] = {
        {R"({"guest": {"id": "g1", "secret": "s1", "registered": true}})", true, true, false},
        {R"({"guest": {"id": "g1", "secret": "s1", "registered": "yes"}})", true, false, false},
        {R"({"guest": {"id": "g1", "secret": "s1", "registered": 1}, "refreshToken": 7})", true, false,
         false},
        {R"({"guest": {"id": 5, "secret": "s1"}})", false, false, false},
        {R"([{"guest": {}}])", false, false, true},
        {"{\"guest\": " + std::string(100, '[') + std::string(100, ']') + "}", false, false, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir / "service_client.json.broken");
        std::ofstream(file) << c.text;
        const service::ClientState state(file);
        ASSERT_EQ(state.Guest().has_value(), c.guest) << c.text;
        if (state.Guest()) {
            EXPECT_EQ(state.Guest()->registered, c.registered) << c.text;
        }
        EXPECT_EQ(std::filesystem::exists(dir / "service_client.json.broken"), c.keptAside) << c.text;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
