// The first-start script played twice on fresh folders under one seed: once ending the game in-process
// at its kill-and-restart steps, once with each part in a game process of its own killed there (SIGKILL).
// Both end with the same account tables: nothing a kill interrupted is lost or granted twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoplayCommand.h"
#include "core/CoreWorldTest.h"

namespace {

constexpr const char* kScript = "tests/road/first-start.txt";

// The tables a run wrote. A new account's free nickname comes from the account id the service draws at
// random for every account, so it is checked for its form and then left out.
nlohmann::json ReadTables(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json tables = nlohmann::json::parse(in, nullptr, false);
    if (!tables.is_object() || !tables.contains("PlayerData"))
        return tables;
    nlohmann::json& nickname = tables["PlayerData"]["nickName"];
    EXPECT_TRUE(std::regex_match(nickname.value("S", ""), std::regex("User[0-9a-f]{6}"))) << nickname.dump();
    nickname = "the account's free nickname";
    return tables;
}

TEST(FirstStartKillsTest, KillsAtTheRestartsEndWithTheTablesOfTheRunWithoutKills) {
    core_test::PrivateDataFolder data;
    auto play = [&](const std::string& variant, bool kills) {
        std::vector<std::string> args{"kestrava",   "autoplay",
                                      "--script",   kScript,
                                      "--seed",     "5",
                                      "--data-dir", (data.root / variant).string(),
                                      "--tables",   (data.root / (variant + ".json")).string()};
        if (kills)
            args.push_back("--kills");
        std::ostringstream out, err;
        EXPECT_EQ(AutoplayCommand::Run(args, out, err, nullptr), 0) << variant << "\n" << err.str();
        return out.str();
    };
    play("plain", false);
    const std::string killed = play("killed", true);
    EXPECT_NE(killed.find("killed the game process"), std::string::npos) << killed;

    const nlohmann::json plain = ReadTables(data.root / "plain.json");
    const nlohmann::json afterKills = ReadTables(data.root / "killed.json");
    ASSERT_TRUE(plain.is_object());
    ASSERT_TRUE(afterKills.is_object());
    EXPECT_FALSE(plain.empty());
    for (const auto& [name, row] : plain.items()) {
        ASSERT_TRUE(afterKills.contains(name)) << name;
        EXPECT_EQ(afterKills[name], row)
            << name << "\nwith kills: " << afterKills[name].dump() << "\nwithout: " << row.dump();
    }
    EXPECT_EQ(afterKills.size(), plain.size());
}

}  // namespace
