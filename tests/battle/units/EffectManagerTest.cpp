// Effects: template durations across plays, completion and the pool each effect returns to, buff auras
// and the floating numbers' text and colours.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/units/Effect.h"
#include "battle/units/EffectDamageNum.h"
#include "battle/units/EffectManager.h"
#include "battle/units/EffectTemplates.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// Registers a few small templates, takes effects from the manager, plays them and steps the world
// at 50 frames a second to see when they finish. An effect goes from the manager to the caller,
// completes by time, by call or by being disabled, and goes back to a pool from which the next
// request gets the same instance. Several tests therefore compare pointers to tell a reused effect
// from a new one.
constexpr float kFrame = 1.0f / 50.0f;

class EffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates are registered before the manager is fetched, so they are in place when
        // the first effect is asked for. "timed" lasts 2 s, while "aura" names no duration and
        // goes to the pool "buff".
        EffectTemplates::RegisterEffect({{"name", "timed"}, {"duration", 2.0}});
        EffectTemplates::RegisterEffect({{"name", "aura"}, {"pool", "buff"}});
        EffectTemplates::RegisterEffect({{"name", "hp_damage"},
                                         {"class", "EffectDamageNum"},
                                         {"clip", {{"length", 0.5}}},
                                         {"damageColor", "#FFFFFF"},
                                         {"criColor", "#FFD200"},
                                         {"criOutlineColor", "#7A2800"},
                                         {"healColor", "#00FF00"}});
        EffectTemplates::RegisterManager({{"buffEffects", {{"HP_INC", "aura"}}}});
        manager = EffectManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void Seconds(float seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame: 4.9 s gives 245 steps even if the
        // division comes out just below 245.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            world.Step(kFrame);
    }
    Effect* PlayTimed(float duration) {
        Effect* effect = manager->GetEffect("timed");
        // A duration of 0 leaves the template's 2 s in force; a larger value replaces it for this
        // play.
        effect->Play({1, 2, 0}, Character::Direction::Right, 1.0f, 1.0f, 0.0f, duration, 0);
        return effect;
    }

    engine::World world;
    EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, CallerDurationHoldsForOnePlayOnly) {
    Effect* effect = PlayTimed(5.0f);
    Seconds(4.9f);
    EXPECT_FALSE(effect->isComplete);
    // 4.9 + 0.2 = 5.1 s, just past the caller's 5 s and far beyond the template's 2 s.
    Seconds(0.2f);
    EXPECT_TRUE(effect->isComplete);
    EXPECT_FALSE(effect->gameObject()->activeSelf());

    // The pooled instance comes back with its template's duration.
    Effect* again = PlayTimed(0.0f);
    ASSERT_EQ(again, effect);
    EXPECT_FLOAT_EQ(again->duration, 2.0f);
    Seconds(1.9f);
    EXPECT_FALSE(again->isComplete);
    Seconds(0.2f);
    EXPECT_TRUE(again->isComplete);
    // A second timed play stores nothing of the first caller's value.
    EXPECT_FLOAT_EQ(PlayTimed(3.0f)->defaultDuration, 2.0f);
}

TEST_F(EffectManagerTest, CompletingTwiceReturnsToThePoolOnce) {
    Effect* first = PlayTimed(0.0f);
    first->Complete();
    // If the second call put the effect into the pool again, the two requests below would both
    // receive it and two callers would drive one object.
    first->Complete();
    Effect* a = manager->GetEffect("timed");
    Effect* b = manager->GetEffect("timed");
    EXPECT_EQ(a, first);
    EXPECT_NE(b, first);
}

TEST_F(EffectManagerTest, AuraReturnsToTheBuffPoolAndUnknownKindsGetNone) {
    engine::GameObject* unit = engine::GameObject::Create("unit");
    // HP_INC leads to "aura" through the buffEffects table; Stun has no entry there and so yields
    // null.
    Effect* aura = manager->GetEffect(BuffType::HP_INC, unit);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->gameObject()->parent(), unit);
    aura->Play();
    Seconds(1.0f);
    EXPECT_FALSE(aura->isComplete);  // untimed: lasts until its buff ends
    aura->Complete();
    EXPECT_EQ(manager->GetEffect(BuffType::HP_INC, unit), aura);
    EXPECT_EQ(manager->GetEffect(BuffType::Stun, unit), nullptr);
    EXPECT_EQ(manager->GetEffect("missing_effect"), nullptr);
}

TEST_F(EffectManagerTest, DisablingAnEffectCompletesIt) {
    engine::GameObject* unit = engine::GameObject::Create("unit");
    Effect* aura = manager->GetEffect(BuffType::HP_INC, unit);
    aura->Play();
    // Switching off the parent disables the aura under it, which must count as completion even
    // though nobody called Complete.
    unit->SetActive(false);
    EXPECT_TRUE(aura->isComplete);
}

TEST_F(EffectManagerTest, FloatingNumbersShowSignMarkerAndColours) {
    struct Case {
        float value;
        bool cri;
        const char* text;
        bool marker;
        engine::Color fill;
    };
    const engine::Color white{1, 1, 1, 1}, gold{1, 210 / 255.0f, 0, 1}, green{0, 1, 0, 1};
    // A critical hit gets the marker and gold when the value is negative; a critical heal keeps
    // plain green without a marker. Zero is shown as a heal.
    for (const Case& c : {Case{-120, true, "-120", true, gold}, Case{35, true, "35", false, green},
                          Case{-13, false, "-13", false, white}, Case{0, false, "0", false, green}}) {
        EffectDamageNum* number = manager->GetHPEffect();
        ASSERT_NE(number, nullptr);
        number->SetDamage(c.value, {3, 4, 0}, c.cri);
        EXPECT_EQ(number->text, c.text);
        EXPECT_EQ(number->criObj->activeSelf(), c.marker) << c.text;
        // Green and blue are enough to tell the three fills apart: white is (1, 1), gold about
        // (0.82, 0) and green (1, 0).
        EXPECT_NEAR(number->textColor.g, c.fill.g, 0.01f) << c.text;
        EXPECT_NEAR(number->textColor.b, c.fill.b, 0.01f) << c.text;
        EXPECT_FLOAT_EQ(number->transform()->position().x, 3.0f);
        Seconds(0.6f);  // the clip ends and the number goes back to the pool
        EXPECT_TRUE(number->isComplete);
    }
    // The fraction is kept when there is one, while whole values such as -120 are written without
    // a decimal point.
    EXPECT_EQ(EffectDamageNum::FormatNumber(-12.5f), "-12.5");
}

}  // namespace
