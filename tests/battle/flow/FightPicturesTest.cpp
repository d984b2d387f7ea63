// The fixture fight as a player sees it once shots fly and numbers float: every unit, bar, shot, effect and
// cell is a picture (none falls back to a named panel); the frame is written as a screenshot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/flow/FightSimulation.h"
#include "battle/units/Projectile.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "support/Screenshots.h"

namespace {

TEST(FightPicturesTest, AFightMidWayDrawsOnlyPictures) {
    std::string error;
    auto scenario = FightSimulation::Scenario::Load(FightSimulation::Scenario::DefaultPath(), error);
    ASSERT_TRUE(scenario) << error;
    engine::Screen::SetSize(540, 960);
    engine::Random::Seed(1);
    engine::World world;
    FightSimulation fight(*scenario);
    ASSERT_TRUE(fight.Build(error)) << error;
    engine::GameObject* view = engine::GameObject::Create("FightCamera", fight.root());
    view->transform()->SetPosition({0.0f, -1.5f, -10.0f});
    view->AddComponent<engine::Camera>()->SetOrthographicSize(7.5f);
    world.Step(engine::World::kFixedStep);
    ASSERT_TRUE(fight.Start());
    // On to a moment with shots in flight and floating numbers up.
    const auto busy = [&world] {
        int shots = 0, numbers = 0;
        world.ForEachComponent([&](engine::Component* c) {
            if (!c->isActiveAndEnabled())
                return;
            if (dynamic_cast<Projectile*>(c))
                ++shots;
            else if (auto* text = dynamic_cast<engine::WorldText*>(c); text && !text->text().empty())
                ++numbers;
        });
        return shots > 0 && numbers > 0;
    };
    int frame = 0;
    for (; frame < 900 && !fight.Finished() && (frame < 150 || !busy()); ++frame)
        world.Step(engine::World::kFixedStep);
    ASSERT_TRUE(busy()) << "no shots and numbers at once by frame " << frame;
    EXPECT_THAT(testing_support::PanelsDrawn(world), testing::IsEmpty());
    EXPECT_TRUE(testing_support::WriteScreenshot(world, testing_support::ScreenshotPath("battle.png")));
}

}  // namespace
