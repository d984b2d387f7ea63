// Cost of one frame of the battle screen with a full board: 21 heroes on the field's deploy rows and
// enemies above them, 14 heroes on the bench, the damage meter open with a row per field hero; the frame
// is the world's step (the screen's read-outs, the scroll handler, the meter's rows), with or without the
// headless draw of every canvas and sprite.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/UIManager.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/GameManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerTableHandlers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"
#include "service/ServiceSeed.h"

namespace {

// Fills every empty deploy cell of both grids with a hero of the preset's kinds, and as many field rows
// above the deploy rows with enemies.
void FillBoard(BattleManager& battle) {
    int kind = 0;
    for (PathGrid* grid : {battle.BattleGrid(), battle.DeployGrid()}) {
        for (Node* cell : grid->nodeList()) {
            if (cell->character() || cell->battleItem)
                continue;
            const bool deployRow = cell->gridY <= grid->deployLineNum;
            if (!deployRow && (grid == battle.DeployGrid() || cell->gridY > 2 * grid->deployLineNum))
                continue;
            ++kind;
            Character::DataPtr record =
                deployRow ? std::make_shared<Character::Data>(1001 + kind % 3, 1, 1 + kind % 4)
                          : Character::Data::RoundEnemy(2001 + kind % 5, 1, {});
            battle.DeployCharacter(record, *cell, !deployRow);
        }
    }
}

void BM_BattleScreenFrame(benchmark::State& state) {
    engine::Log::SetLevel("off");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrava-bench-screen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Paths::SetDataDir(folder);
    engine::Settings::Reload();
    engine::Random::Seed(5);
    {
        DataManager store;
        std::string error;
        if (!store.LoadChartFolder(engine::Paths::ContentDir() / "tables", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (const service::PlayerTableInfo& table :
             service::ServiceSeed::Load(engine::Paths::ContentDir() / "service").playerTables)
            store.LoadTable(table.name, "");
        store.GetTable<MissionData>()->isSkipGuide = true;
        RegisterPlayerTableHandlers(store);
        engine::World world;
        BattleScene::RegisterTemplates();
        GameManager::RegisterTemplate();
        GameManager* game = GameManager::Instance();
        game->CurrentDungeonType = DungeonType::Stage;
        game->CurrentBattleType = BattleType::Easy;
        game->CurrentChapter = 1;
        game->CurrentStage = 1;
        BattleScene::Build();
        BattleManager* battle = BattleManager::Instance();
        for (int i = 0; i < 600 && !battle->isInitialized && battle->setUpError.empty(); ++i)
            world.Step(engine::World::kFixedStep);
        if (!battle->isInitialized) {
            state.SkipWithError(battle->setUpError.c_str());
            return;
        }
        world.RunFrames(90);
        FillBoard(*battle);
        battle->InitializeDamageDatas();
        UIManager* screen = UIManager::Instance();
        screen->ClickDamageShow();
        world.RunFrames(30);
        engine::SoftwareRenderDevice device;
        // The first draw paints every picture once; the frames after it are the ones measured.
        engine::FrameRenderer::Render(world, device);
        const bool draw = state.range(0) != 0;
        for (auto _ : state) {
            world.Step(engine::World::kFixedStep);
            if (draw)
                engine::FrameRenderer::Render(world, device);
        }
        state.counters["meter_rows"] = static_cast<double>(screen->dealRows.size());
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// 0: the world's step alone (the screen's state, read-outs and layout); 1: the step and the headless draw.
BENCHMARK(BM_BattleScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
