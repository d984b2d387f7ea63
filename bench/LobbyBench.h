// The lobby scene for the lobby's benchmarks: the shipped game tables (any of them replaced by a text the
// benchmark writes), fresh player tables, the scene built on them and a headless frame with its drawing.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "ContentTables.h"
#include "core/CoreContent.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"
#include "lobby/LobbyScene.h"
#include "lobby/MainManager.h"
#include "popups/PopupsContent.h"

namespace lobby_bench {

using bench_content::ReadTable;

// The player tables a new player's lobby reads.
inline constexpr std::initializer_list<const char*> kPlayerTables = {
    "PlayerData",    "CoinData",  "ShopData",    "HeroData", "SpiritData", "ArtifactData",  "WorldtreeData",
    "RandomBoxData", "StageData", "MissionData", "PassData", "NewbieData", "AttendanceData"};

struct Lobby {
    DataManager store;
    engine::World world;
    engine::SoftwareRenderDevice device;
    MainManager* lobby = nullptr;

    // `tableText` answers a table's text, empty for the shipped one; `prepare` runs on the player tables
    // before the scene is built.
    explicit Lobby(const std::function<std::string(const std::string&)>& tableText = {},
                   const std::function<void(DataManager&)>& prepare = {}) {
        engine::Log::SetLevel("warn");
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::Paths::ContentDir() / "tables")) {
            const std::string name = entry.path().stem().string();
            const std::string written = tableText ? tableText(name) : std::string();
            store.LoadChart(name, written.empty() ? ReadTable(name) : written);
        }
        for (const char* table : kPlayerTables)
            store.LoadTable(table, "");
        if (prepare)
            prepare(store);
        CoreContent::RegisterTemplates();
        PopupsContent::RegisterTemplates();
        LobbyScene::RegisterTemplates();
        lobby = LobbyScene::Build();
        world.RunFrames(40);  // the start flow's slide to the battle page
    }
    void Frame() {
        world.RunFrames(1);
        engine::FrameRenderer::Render(world, device);
        benchmark::DoNotOptimize(device.image().pixels().data());
    }
    void Show(int page) {
        lobby->ClickBottomMenu(page);
        world.RunFrames(40);
    }
};

}  // namespace lobby_bench
