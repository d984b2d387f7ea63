// The battle scene's values: the shipped file reads cleanly, and a value of the wrong kind keeps its
// default and is named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleSceneValues.h"

namespace {

// Reads the real content file from DefaultPath, so a change to that file alone can fail this test.
TEST(BattleSceneValuesTest, TheShippedFileReadsWithoutComplaint) {
    std::string error;
    auto values = BattleSceneValues::Load(BattleSceneValues::DefaultPath(), error);
    // Has to stop the test here, since the checks below dereference the result.
    ASSERT_TRUE(values) << error;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_FALSE(values->extraAttackBulletPath.empty());
    EXPECT_GT(values->deployCount, 0);
}

TEST(BattleSceneValuesTest, WrongKindsKeepTheirDefaultsAndAreNamed) {
    std::string error;
    // The text is valid JSON, so the faults lie in single values: each refused key falls back
    // alone while its neighbours are still read.
    const BattleSceneValues values = BattleSceneValues::FromJson(
        nlohmann::json::parse(R"({"extraAttack": {"bulletPath": 3, "bulletOffset": [1, "x"]},
                                  "hpLineSize": [0.5, 2], "deployCount": "many",
                                  "dopplegangerData": {"resName": "copy"}, "trashVal": [1, -2]})"),
        error);
    const BattleSceneValues defaults;
    EXPECT_EQ(values.extraAttackBulletPath, defaults.extraAttackBulletPath);
    EXPECT_EQ(values.extraAttackBulletOffset, defaults.extraAttackBulletOffset);
    EXPECT_EQ(values.deployCount, defaults.deployCount);
    // Two numbers are enough here: x and y come from the file, and z reads 1.
    EXPECT_EQ(values.hpLineSize, engine::Vector3(0.5f, 2.0f, 1.0f));
    EXPECT_EQ(values.doppleName, "copy");
    // Both entries are numbers, yet [1, -2] is refused as a whole: the 1 isn't kept either.
    EXPECT_EQ(values.trashVal, defaults.trashVal);
    for (const char* key : {"bulletPath", "bulletOffset", "deployCount", "trashVal"})
        EXPECT_NE(error.find(key), std::string::npos) << key << " in " << error;

    std::string missing;
    EXPECT_FALSE(BattleSceneValues::Load("/no/such/battle_scene.json", missing));
    EXPECT_FALSE(missing.empty());
}

}  // namespace
