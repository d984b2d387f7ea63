// The HP holder: rounding of a reset, the shield, clamping, percent buffs, heal over time and
// regeneration on scaled game time.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/units/HPObject.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// Exact in binary, so the one-second ticks of healing and regeneration fall on whole frames.
constexpr float kFrame = 1.0f / 64.0f;

// The callback is registered before a test sets any HP, so events holds each reported pair of
// current and maximum HP in order.
class HPObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder = engine::GameObject::Create("unit")->AddComponent<HPObject>();
        holder->SetCallback([this](int current, int max) { events.emplace_back(current, max); });
        world.Step(kFrame);
    }
    void Seconds(float seconds) {
        // Rounds to the nearest frame: 0.9 s is 57.6 frames and runs 58, still short of the 64
        // that make a second.
        for (int i = 0; i < static_cast<int>(seconds * 64.0f + 0.5f); ++i)
            world.Step(kFrame);
    }

    engine::World world;
    HPObject* holder = nullptr;
    std::vector<std::pair<int, int>> events;
};

// The two halves tell the rounding rules apart: 50.5 goes down to 50 and 51.5 goes up to 52.
// Rounding halves up would give 51 for the first.
TEST_F(HPObjectTest, ResetRoundsHalfToEven) {
    struct Case {
        int max;
        float percent;
        int current;
    };
    for (const Case& c :
         {Case{101, 0.5f, 50}, Case{103, 0.5f, 52}, Case{1000, 1.0f, 1000}, Case{7, 0.0f, 0}}) {
        holder->Set(c.max, c.percent);
        EXPECT_EQ(holder->currentHP(), c.current) << c.max;
        EXPECT_EQ(holder->maxHP(), c.max);
        EXPECT_EQ(holder->defaultHP, c.max);
    }
    holder->Set(200, 1.0f);
    // Raises the maximum to 300 but leaves defaultHP at 200. The reset with one argument therefore
    // yields 200 and half of it.
    holder->Buff(50);
    holder->Set(0.5f);  // back to the default maximum
    EXPECT_EQ(holder->maxHP(), 200);
    EXPECT_EQ(holder->currentHP(), 100);
}

TEST_F(HPObjectTest, ShieldAbsorbsFirstAndIsCappedAtCurrentHp) {
    holder->Set(100, 1.0f);
    holder->ChargeShield(50);
    holder->Damage(30);
    EXPECT_EQ(holder->shield, 20);
    EXPECT_EQ(holder->currentHP(), 100);
    // The shield goes from 20 to 50, so of the 80 damage 30 reach the HP and leave 70. The next
    // charge of 500 is cut to those 70.
    holder->ChargeShield(30);
    holder->Damage(80);
    EXPECT_EQ(holder->shield, 0);
    EXPECT_EQ(holder->currentHP(), 70);
    holder->ChargeShield(500);
    EXPECT_EQ(holder->shield, 70);
    // Removing more than is there stops at zero and does not touch the HP.
    holder->RemoveShield(100);
    EXPECT_EQ(holder->shield, 0);
    EXPECT_EQ(events.back(), std::make_pair(70, 100));
}

TEST_F(HPObjectTest, DamageClampsAtZeroUnlessInfiniteAndNeverHeals) {
    holder->Set(100, 1.0f);
    holder->Damage(-40);  // reductions above 100 % must not heal
    EXPECT_EQ(holder->currentHP(), 100);
    holder->Damage(150);
    EXPECT_EQ(holder->currentHP(), 0);
    // With this flag the lower clamp is off, so 100 - 150 stays at -50.
    holder->isInfinite = true;
    holder->Set(100, 1.0f);
    holder->Damage(150);
    EXPECT_EQ(holder->currentHP(), -50);
}

TEST_F(HPObjectTest, InactiveHolderTakesNoDamage) {
    holder->Set(100, 1.0f);
    holder->gameObject()->SetActive(false);
    holder->Damage(30);
    EXPECT_EQ(holder->currentHP(), 100);
    // The list is empty although Set() ran, so a reset reports nothing through the callback
    // either.
    EXPECT_TRUE(events.empty());
}

TEST_F(HPObjectTest, PercentBuffsRoundUpAndHealsCapAtMax) {
    holder->Set(101, 1.0f);
    holder->Buff(10);  // 111.1 -> 112
    EXPECT_EQ(holder->maxHP(), 112);
    EXPECT_EQ(holder->currentHP(), 112);
    // The debuff takes 10 % of the buffed maximum, not of the default: 112 * 0.9 = 100.8. Rounding
    // up happens to lead back to 101 here.
    holder->DeBuff(10);  // 100.8 -> 101
    EXPECT_EQ(holder->maxHP(), 101);
    holder->DamagePercent(50);  // floor(50.5)
    EXPECT_EQ(holder->currentHP(), 51);
    // 51 + 101 would be 152, so the cap at the maximum decides.
    holder->HealPercent(100);
    EXPECT_EQ(holder->currentHP(), 101);
}

// Starts at 100 HP, and each tick heals 10 % of 1000. The first comes at once and the others after
// 1 s and 2 s, so a duration of 2 gives three ticks and 400 HP.
TEST_F(HPObjectTest, HealOverTimeHealsDurationPlusOneTimes) {
    holder->Set(1000, 0.1f);
    holder->Heal(10.0f, 2.0f);
    EXPECT_EQ(holder->currentHP(), 200);
    Seconds(0.9f);
    EXPECT_EQ(holder->currentHP(), 200);
    Seconds(5.0f);
    EXPECT_EQ(holder->currentHP(), 400);
}

TEST_F(HPObjectTest, HealOverTimeEndsWhenTheUnitDiesOrIsReset) {
    holder->Set(1000, 0.1f);
    holder->Heal(10.0f, 3.0f);
    // The first tick has already healed to 200. The damage kills the unit, and the ticks still due
    // must not bring it back.
    holder->Damage(1000);
    Seconds(4.0f);
    EXPECT_EQ(holder->currentHP(), 0);

    holder->Set(1000, 0.1f);
    holder->Heal(10.0f, 3.0f);
    holder->StopTimers();
    Seconds(4.0f);
    // StopTimers() cancels the later ticks but keeps the 100 HP of the immediate one.
    EXPECT_EQ(holder->currentHP(), 200);
}

// Damage leaves 80 HP and starts the count anew. Two ticks of 5 have come by 2.05 s, making 90,
// and two more reach 100, where the cap holds. The extra 0.05 s keeps the check clear of the tick
// itself.
TEST_F(HPObjectTest, RegenerationRestartsAfterDamage) {
    holder->recoverPerSecond = 5;
    holder->Set(100, 1.0f);
    holder->Damage(20);
    Seconds(2.05f);
    EXPECT_EQ(holder->currentHP(), 90);
    Seconds(3.0f);
    EXPECT_EQ(holder->currentHP(), 100);
    Seconds(2.0f);
    EXPECT_EQ(holder->currentHP(), 100);
}

}  // namespace
