// The commander's stat totals: sums per kind, missing kinds as 0, and the rating bonus with and without
// a commander.
#include <gtest/gtest.h>

#include "battle/units/Character.h"
#include "battle/units/CommanderManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// Feeds hand-picked amounts to the manager and reads the totals back, first with no commander and
// then with one who carries a buff. The world is declared before the manager pointer because
// members are initialised in that order, so Instance() runs with a world already in place.
class CommanderManagerTest : public ::testing::Test {
protected:
    engine::World world;
    CommanderManager* manager = CommanderManager::Instance();
};

TEST_F(CommanderManagerTest, TotalsSumPerKindAndMissingKindsAreZero) {
    ASSERT_NE(manager, nullptr);
    // The totals must start empty, or the sums below would include amounts from elsewhere: 2.5 +
    // 4.0 = 6.5 for ATK.
    EXPECT_TRUE(manager->currentStat.empty());
    EXPECT_EQ(manager->GetStat(StatType::ATK), 0.0f);
    EXPECT_EQ(manager->GetStat(StatType::RatingUP), 0.0f);
    manager->AddStat(StatType::ATK, 2.5f);
    manager->AddStat(StatType::ATK, 4.0f);
    manager->AddStat(StatType::HP, -1.0f);
    EXPECT_FLOAT_EQ(manager->GetStat(StatType::ATK), 6.5f);
    EXPECT_FLOAT_EQ(manager->GetStat(StatType::HP), -1.0f);
    EXPECT_EQ(manager->GetStat(StatType::CRI), 0.0f);
}

TEST_F(CommanderManagerTest, RatingTotalIsRaisedOnlyByACommandersRatingBuff) {
    manager->AddStat(StatType::RatingUP, 10.0f);
    EXPECT_FLOAT_EQ(manager->GetStat(StatType::RatingUP), 10.0f);  // no commander: no bonus

    Character* commander = engine::GameObject::Create("commander")->AddComponent<Character>();
    manager->commander = commander;
    EXPECT_FLOAT_EQ(manager->GetStat(StatType::RatingUP), 10.0f);
    // The buff's 50 works as a percentage of the total: 10 + 10 * 50 / 100 = 15.
    commander->buff.ReceiveBuff(BuffType::RatingUp_INC, 50.0f, 0.0f);
    EXPECT_FLOAT_EQ(manager->GetStat(StatType::RatingUP), 15.0f);
    // Only the rating total takes the bonus.
    manager->AddStat(StatType::ATK, 10.0f);
    EXPECT_FLOAT_EQ(manager->GetStat(StatType::ATK), 10.0f);
    // The commander's object belongs to this test's world, so the manager is not left pointing at
    // it.
    manager->commander = nullptr;
}

}  // namespace
