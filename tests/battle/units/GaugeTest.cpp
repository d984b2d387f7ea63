// HP bars: tick lines per 100 or 1,000 HP reused through the battle's pool, the fill and its sprite,
// the shield share and the delayed follower.
#include <gtest/gtest.h>

#include "battle/units/HPGaugeLinePool.h"
#include "battle/units/HPGaugeObject.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 100.0f;

// Builds a gauge by hand: a root object with the gauge component and three child sprites for the
// fill, the delayed follower and the shield. The tests call the gauge directly and read the result
// from the sprites' local scales.
class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("gauge");
        bar = engine::GameObject::Create("bar", root)->AddComponent<engine::SpriteRenderer>();
        bar->transform()->SetLocalScale({2.0f, 0.3f, 1.0f});
        preBar = engine::GameObject::Create("pre", root)->AddComponent<engine::SpriteRenderer>();
        shield = engine::GameObject::Create("shield", root)->AddComponent<engine::SpriteRenderer>();
        gauge = root->AddComponent<HPGaugeObject>();
        gauge->bar = bar;
        gauge->preBar = preBar;
        gauge->shield = shield;
        gauge->maxWidthShield = 2.0f;
        // Lower bounds in falling order; the first one that the fill reaches gives the sprite. A
        // fill of 0.3 misses 0.5 but reaches 0.2, so it is yellow, and 0.7 is green.
        gauge->hpSprites = {{0.5f, "hp_green"}, {0.2f, "hp_yellow"}, {0.0f, "hp_red"}};
        world.Step(kFrame);
        // Set after the first frame, so the tests rely on these numbers whatever that frame wrote
        // to the fields.
        gauge->maxWidth = 2.0f;
        gauge->defaultHeight = 0.3f;
    }
    void Seconds(float seconds) {
        // 1/100 has no exact binary form, so the quotient can land just below a whole number.
        // Adding 0.5 before the cut keeps 0.45 s at 45 frames instead of 44.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            world.Step(kFrame);
    }

    engine::World world;
    HPGaugeLinePool pool;
    HPGaugeObject* gauge = nullptr;
    engine::SpriteRenderer *bar = nullptr, *preBar = nullptr, *shield = nullptr;
};

// Lines stand 100 HP apart as long as that gives at most 30 of them. 3000 HP gives 30 lines, while
// 3100 would give 31 and so switches to steps of 1000, leaving 3. A maximum below one step, or
// zero, gives none.
TEST(GaugeLines, HundredsBelowThirtyOneLinesThousandsFromThere) {
    struct Case {
        int max;
        size_t count;
        float first;
    };
    for (const Case& c : {Case{2500, 25, 0.04f}, Case{3000, 30, 100.0f / 3000}, Case{3100, 3, 1000.0f / 3100},
                          Case{99, 0, 0}, Case{0, 0, 0}, Case{12000, 12, 1000.0f / 12000}}) {
        const std::vector<float> x = HPGaugeObject::LinePositions(c.max, 0.0f);
        ASSERT_EQ(x.size(), c.count) << c.max;
        if (!x.empty()) {
            EXPECT_FLOAT_EQ(x.front(), c.first) << c.max;
            EXPECT_FLOAT_EQ(x.back(), c.first * static_cast<float>(c.count)) << c.max;
        }
    }
    // The second argument is the left edge to which the shares are added: -0.5 + 3000/3100 is
    // about 0.468.
    EXPECT_FLOAT_EQ(HPGaugeObject::LinePositions(3100, -0.5f)[2], -0.5f + 3000.0f / 3100);
}

TEST_F(GaugeTest, TickLinesComeFromAndGoBackToThePool) {
    gauge->SetDepth(40);
    // 2500 HP needs 25 lines, the first at 100/2500 = 0.04. The drop to 3 lines below must keep
    // the front object and hand the surplus back.
    gauge->SetMaxHP(2500);
    ASSERT_EQ(gauge->currentLineObj.size(), 25u);
    engine::GameObject* first = gauge->currentLineObj.front();
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 0.04f);
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 0.02f);
    gauge->SetMaxHP(3100);
    ASSERT_EQ(gauge->currentLineObj.size(), 3u);
    EXPECT_EQ(gauge->currentLineObj.front(), first);  // reused, not made again
    EXPECT_FLOAT_EQ(gauge->currentLineObj[2]->transform()->localPosition().x, 3000.0f / 3100);
    EXPECT_FLOAT_EQ(preBar->transform()->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(gauge->current, 1.0f);
}

TEST_F(GaugeTest, FillSpriteAndShieldShare) {
    // The fill is 300/1000 of the width 2, so 0.6, and the height stays as it was. The shield is
    // measured against current HP, not the maximum: 150/300 of its width 2 is 1.
    gauge->Show(300, 1000, 150);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.6f);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().y, 0.3f);
    EXPECT_EQ(gauge->GetSprite(0.3f), "hp_yellow");
    EXPECT_FLOAT_EQ(shield->transform()->localScale().x, 1.0f);  // half of current HP
    // With no HP left the shield share would divide by zero; the bar has to be empty instead.
    gauge->Show(0, 1000, 150);
    EXPECT_FLOAT_EQ(shield->transform()->localScale().x, 0.0f);
    EXPECT_EQ(gauge->GetSprite(0.7f), "hp_green");
    EXPECT_EQ(gauge->GetSprite(-0.1f), "");
    // An overfull value widens the bar but is remembered as full.
    gauge->Set(1.5f);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(gauge->current, 1.0f);
}

// After the wait of 0.5 s and the slide of 0.25 s the follower arrives at 0.75 s. It has not moved
// at 0.45 s, and at 0.85 s it stands at 0.25 * 2 = 0.5.
TEST_F(GaugeTest, FollowerWaitsHalfASecondThenCatchesUpInAQuarter) {
    preBar->transform()->SetLocalScale({2.0f, 0.3f, 1.0f});
    gauge->Set(0.25f);
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(preBar->transform()->localScale().x, 2.0f);
    Seconds(0.4f);
    EXPECT_NEAR(preBar->transform()->localScale().x, 0.5f, 1e-4f);
    // A new value restarts the wait.
    gauge->Set(0.1f);
    Seconds(0.3f);
    gauge->Set(0.05f);
    Seconds(0.3f);
    // 0.6 s have passed since the first new value but only 0.3 s since the second, so the follower
    // is still waiting. After another 0.5 s it has reached 0.05 * 2 = 0.1.
    EXPECT_NEAR(preBar->transform()->localScale().x, 0.5f, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(preBar->transform()->localScale().x, 0.1f, 1e-4f);
}

}  // namespace
