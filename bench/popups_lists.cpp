// The feature popups' lists, headless, beside the 16.7 ms budget of 60 frames a second: the first frame
// of the missions popup over a 300-row Mission table (its rows are created then), and a frame of the
// roulette while its 80-cell strip spins (the views covering the viewport are rebound as it moves).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentTables.h"
#include "core/CoreContent.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"
#include "popups/PopupMission.h"
#include "popups/PopupRoulette.h"
#include "popups/PopupsContent.h"

namespace {

using bench_content::Cell;
using bench_content::ReadTable;

// 300 missions over the three categories, every third one finished.
std::string MissionTable() {
    nlohmann::json rows = nlohmann::json::array();
    const char* categories[] = {"Daily", "Weekly", "Repeat"};
    // The modulos spread the rows: 100 missions for each category, ads_check true on 43 of them
    // (0, 7, ... 294), and sort_index cycling through 0 to 10, so many rows tie on it. Row 25 is
    // Weekly with a mission_value of 35 and a sort_index of 3.
    for (int i = 0; i < 300; ++i) {
        rows.push_back({{"mission_id", Cell(std::to_string(20000 + i))},
                        {"category", Cell(categories[i % 3])},
                        {"mission_type", Cell("Summon_Hero")},
                        {"mission_type_id", Cell("0")},
                        {"mission_value", Cell(std::to_string(10 + i))},
                        {"ads_check", Cell(i % 7 == 0 ? "true" : "false")},
                        {"reward_categorys", Cell("Currency")},
                        {"reward_ids", Cell("6")},
                        {"reward_counts", Cell("10")},
                        {"mission_desc", Cell("Mission/Desc/9003")},
                        {"sort_index", Cell(std::to_string(i % 11))}});
    }
    return nlohmann::json{{"rows", rows}}.dump();
}

// Members are destroyed in reverse order, so the device and the world go before the store declared
// ahead of them.
struct Popups {
    DataManager store;
    engine::World world;
    engine::SoftwareRenderDevice device;
    PopupManager* popups = nullptr;

    Popups() {
        engine::Log::SetLevel("warn");
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::Paths::ContentDir() / "tables")) {
            const std::string name = entry.path().stem().string();
            // Each file's stem is its table's name; only Mission is swapped for the generated
            // rows, and its file is not read.
            store.LoadChart(name, name == "Mission" ? MissionTable() : ReadTable(name));
        }
        for (const char* table :
             {"PlayerData", "CoinData", "ShopData", "MissionData", "RouletteData", "RandomBoxData"})
            store.LoadTable(table, "");
        CoreContent::RegisterTemplates();
        PopupReward::RegisterTemplate();
        PopupsContent::RegisterTemplates();
        popups = PopupManager::Instance();
        // Two frames run before a benchmark opens anything, which keeps start-up work out of the
        // timings.
        world.RunFrames(2);
    }
    void Frame() {
        world.RunFrames(1);
        engine::FrameRenderer::Render(world, device);
        benchmark::DoNotOptimize(device.image().pixels().data());
    }
};

void BM_MissionsFirstFrame300Rows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Rows are created once per popup, so every iteration needs a fresh set-up to see a first
        // frame again. Building it is not timed.
        auto game = std::make_unique<Popups>();
        state.ResumeTiming();
        game->popups->Open<PopupMission>();  // shown next frame: the first refresh creates the rows
        // The measure covers Open and two whole frames, since the popup only shows on the frame
        // after Open.
        game->Frame();
        game->Frame();
        state.PauseTiming();
        // Destroyed by hand while the timer is paused; left to the end of the scope, the teardown
        // would run after ResumeTiming and be counted.
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissionsFirstFrame300Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RouletteSpinningFrame80Cells(benchmark::State& state) {
    Popups game;
    game.popups->Open<PopupRoulette>();
    // These untimed frames let the popup open before it is looked up and its strip is used.
    game.world.RunFrames(40);
    PopupRoulette* roulette = game.popups->GetCurrentPopup<PopupRoulette>();
    auto* strip = roulette->rewardScroll.get();
    int target = 0;
    for (auto _ : state) {
        // A strip at rest would make the frame cheaper, so a finished move is followed at once by
        // one to the other end. The target starts at 0, so with 80 cells it goes 79, 0, 79 and so
        // on. Choosing it is not timed.
        if (!strip->IsMoving()) {
            state.PauseTiming();
            target = target == 0 ? strip->Count() - 1 : 0;
            strip->MoveToCentre(target, 1.0f);
            state.ResumeTiming();
        }
        game.Frame();
    }
}
BENCHMARK(BM_RouletteSpinningFrame80Cells)->Unit(benchmark::kMillisecond);

}  // namespace
