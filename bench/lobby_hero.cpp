// The hero page's frames, headless, beside the 16.7 ms budget of 60 frames a second: the heroes tab's
// first frame with a 100-hero table (refresh, layout, draw; its rows are created then) and a steady
// frame, a sort of the 100 heroes, and the smelt panel's Main tab with 300 artifacts (first and steady).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "LobbyBench.h"
#include "data/player/ArtifactData.h"
#include "data/player/HeroData.h"
#include "lobby/MainPageHero.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

// 100 heroes shown on the page: the shipped rows repeated with new ids, tiers and attributes.
std::string HeroTable() {
    const nlohmann::json shipped = nlohmann::json::parse(lobby_bench::ReadTable("Hero"));
    nlohmann::json rows = nlohmann::json::array();
    const char* attributes[] = {"White", "Black", "Blue", "Red", "Yellow"};
    for (int i = 0; i < 100; ++i) {
        nlohmann::json row = shipped["rows"][static_cast<size_t>(i) % shipped["rows"].size()];
        row["hero_id"] = {{"S", std::to_string(1001 + i)}};
        row["tier"] = {{"S", std::to_string(1 + i % 4)}};
        row["attribute"] = {{"S", attributes[i % 5]}};
        row["showing_use"] = {{"S", "true"}};
        row["default_use"] = {{"S", i < 3 ? "true" : "false"}};
        rows.push_back(row);
    }
    return nlohmann::json{{"rows", rows}}.dump();
}

// The lobby with a 100-hero Hero table, 60 of the heroes owned and `artifacts` artifacts.
struct Lobby : lobby_bench::Lobby {
    MainPageHero* page = nullptr;

    explicit Lobby(int artifacts)
        : lobby_bench::Lobby(
              [](const std::string& name) { return name == "Hero" ? HeroTable() : std::string(); },
              [artifacts](DataManager& store) {
                  HeroData* heroes = store.GetTable<HeroData>();
                  for (int i = 0; i < 60; ++i)
                      heroes->Charge(1001 + i, i);
                  ArtifactData* owned = store.GetTable<ArtifactData>();
                  for (int i = 0; i < artifacts; ++i)
                      owned->Charge(5011 + 10 * (i % 4) + i % 3);
              }) {
        page = lobby->GetPage<MainPageHero>();
    }
    void ShowHeroPage() { Show(1); }
};

void Budget(benchmark::State& state) {
    state.counters["budget_ms"] = kBudgetMs;
}

void BM_HeroTabFirstFrame100Heroes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto lobby = std::make_unique<Lobby>(0);
        state.ResumeTiming();
        lobby->lobby->ClickBottomMenu(1);  // the page's first refresh creates its rows
        lobby->Frame();
        state.PauseTiming();
        lobby.reset();
        state.ResumeTiming();
    }
    Budget(state);
}
BENCHMARK(BM_HeroTabFirstFrame100Heroes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HeroTabSteadyFrame100Heroes(benchmark::State& state) {
    Lobby lobby(0);
    lobby.ShowHeroPage();
    lobby.Frame();
    for (auto _ : state)
        lobby.Frame();
    Budget(state);
}
BENCHMARK(BM_HeroTabSteadyFrame100Heroes)->Unit(benchmark::kMillisecond);

// SortHero by each option: the owned list built anew, sorted and shown.
void BM_SortHero100Heroes(benchmark::State& state) {
    Lobby lobby(0);
    lobby.ShowHeroPage();
    auto option = lobby.page->currentSortDatas[static_cast<size_t>(state.range(0))];
    option->enableAttributes = {CharacterAttribute::White, CharacterAttribute::Red, CharacterAttribute::Blue};
    option->enableClasses = {CharacterClass::Melee, CharacterClass::Ranger};
    for (auto _ : state) {
        option->isUp = !option->isUp;
        lobby.page->SortHero(option);
    }
    Budget(state);
}
BENCHMARK(BM_SortHero100Heroes)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_SmeltMainFirstFrame300Artifacts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto lobby = std::make_unique<Lobby>(300);
        lobby->ShowHeroPage();
        lobby->page->GoTab(1);
        lobby->Frame();
        state.ResumeTiming();
        lobby->page->ClickArtifactSmelt();  // the panel's first refresh creates its rows
        lobby->Frame();
        state.PauseTiming();
        lobby.reset();
        state.ResumeTiming();
    }
    Budget(state);
}
BENCHMARK(BM_SmeltMainFirstFrame300Artifacts)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SmeltMainSteadyFrame300Artifacts(benchmark::State& state) {
    Lobby lobby(300);
    lobby.ShowHeroPage();
    lobby.page->GoTab(1);
    lobby.page->ClickArtifactSmelt();
    lobby.Frame();
    for (auto _ : state)
        lobby.Frame();
    Budget(state);
}
BENCHMARK(BM_SmeltMainSteadyFrame300Artifacts)->Unit(benchmark::kMillisecond);

}  // namespace
