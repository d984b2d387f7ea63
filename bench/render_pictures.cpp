// Drawing with picture stand-ins in the software renderer: a full battle frame (the field's tiles, 20
// moving units with HP bars, 30 effects) and the first drawing of every picture description.
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/art/Pictures.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"

#include <benchmark/benchmark.h>

namespace {

// Indexed by i % 8 in BuildBattle, so the length and that modulo must change together. With 20
// units the first four names appear three times and the rest twice.
const char* const kUnits[] = {"Skeleton/Aria",       "Skeleton/Levi",      "Skeleton/Bram",
                              "Skeleton/Selene",     "Skeleton/Goblin",    "Skeleton/Slime",
                              "Skeleton/OrcCaptain", "Skeleton/EmberDrake"};
// Indexed by i % 6, which gives each name five of the 30 effects.
const char* const kEffects[] = {"hit_normal", "hit_arrow", "hit_magic", "tile_attack", "aura_stun", "arrow"};

// The objects are made through static calls and the world parameter is left unnamed, so the caller
// must have constructed its world first.
void BuildBattle(engine::World&) {
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetPosition({0, -1.5f, -10});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(7.5f);
    engine::GameObject* grid = engine::GameObject::Create("Grid");
    grid->AddComponent<engine::Grid>();
    auto* floor = engine::GameObject::Create("Floor", grid)->AddComponent<engine::Tilemap>();
    // Seven columns by ten rows make 70 field tiles; the loop below adds 14 bench tiles in rows -9
    // and -8.
    for (int y = -5; y < 5; ++y)
        for (int x = -3; x < 4; ++x)
            floor->SetTile({x, y, 0}, "floor_field");
    for (int y = -9; y < -7; ++y)
        for (int x = -3; x < 4; ++x)
            floor->SetTile({x, y, 0}, "floor_bench");
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* unit = engine::GameObject::Create("unit");
        // Seven units to a row, with rows 2 apart. The division i / 7 is done on integers before
        // the cast, which keeps rows level: unit 9 stands at (-1, -2) and unit 19 at (2, 0).
        unit->transform()->SetPosition(
            {static_cast<float>(i % 7) - 3.0f, static_cast<float>(i / 7) * 2.0f - 4.0f, 0});
        auto* skeleton =
            engine::GameObject::Create("skeleton", unit)->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(engine::SkeletonData::Load("Character/Bench"));
        skeleton->SetPictureName(kUnits[i % 8]);
        // Seven units attack, seven move and six idle, all looping. The asset, picture and
        // animation are set before Initialize is called.
        skeleton->SetStartingAnimation(i % 3 == 0 ? "attack" : i % 3 == 1 ? "move" : "idle", true);
        skeleton->Initialize(true);
        // The first value cycles through 1 to 4; the flag is true only for units 7 and 15, the
        // ones that draw the last name in kUnits.
        skeleton->SetMarks({i % 4 + 1, i % 8 == 7, engine::Color{1, 0.3f, 0.3f, 1}});
        // Units take orders 10 to 29, each its own, below the bars at 100 and the effects at 200.
        skeleton->SetSortingOrder(10 + i);
        for (float width : {0.8f, 0.6f}) {
            auto* bar = engine::GameObject::Create("hp", unit)->AddComponent<engine::SpriteRenderer>();
            bar->SetSprite("hp_bar");
            bar->transform()->SetLocalPosition({0, 1.2f, 0});
            bar->transform()->SetLocalScale({width, 0.08f, 1});
            bar->SetSortingOrder(100);
        }
    }
    for (int i = 0; i < 30; ++i) {
        auto* effect = engine::GameObject::Create("fx")->AddComponent<engine::SpriteRenderer>();
        effect->SetSprite(kEffects[i % 6]);
        // A grid of six columns and five rows: effect 13 sits at (-1.5, 0), turned by 299 degrees.
        // Later angles pass a full turn, up to 667.
        effect->transform()->SetPosition(
            {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2.0f, 0});
        effect->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(i * 23)});
        effect->SetSortingOrder(200);
    }
}

void BM_BattleFrame(benchmark::State& state) {
    engine::World world;
    BuildBattle(world);
    world.Step(engine::World::kFixedStep);
    engine::SoftwareRenderDevice device;
    engine::FrameRenderer::Render(world, device);  // pictures painted once, outside the measure
    for (auto _ : state) {
        world.Step(engine::World::kFixedStep);
        engine::FrameRenderer::Render(world, device);
        benchmark::DoNotOptimize(device.image().pixels().data());
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

void BM_FirstDrawingOfEveryPicture(benchmark::State& state) {
    int painted = 0;
    for (auto _ : state) {
        // Emptying the store on each pass makes PaintAll start from nothing again; without it,
        // later passes could find pictures already painted. The clearing is part of the measured
        // time.
        engine::Pictures::Clear();
        painted = engine::Pictures::PaintAll(static_cast<int>(state.range(0)));
    }
    state.counters["pictures"] = painted;
}
BENCHMARK(BM_FirstDrawingOfEveryPicture)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
