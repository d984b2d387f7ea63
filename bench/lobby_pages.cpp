// The lobby's frames, headless, beside the 16.7 ms budget of 60 frames a second: the first frame of the
// shop page with a 200-row Shop table (refresh, layout, draw; its rows are created then) and of the
// world-tree tab with a 120-node tree (the map is built then), and a steady frame of each page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentTables.h"
#include "LobbyBench.h"
#include "lobby/MainPageHero.h"
#include "lobby/MainPageShop.h"

namespace {

using bench_content::Cell;

// 200 Item-tab rows of gold for gems, in four sub-categories.
std::string ShopTable() {
    nlohmann::json rows = nlohmann::json::array();
    const char* subs[] = {"Gem", "Gold", "Ticket", "Item"};
    for (int i = 0; i < 200; ++i) {
        rows.push_back({{"shop_id", Cell(std::to_string(9000 + i))},
                        {"category", Cell("Item")},
                        {"category_sub", Cell(subs[i % 4])},
                        {"sort_index", Cell(std::to_string(i + 1))},
                        {"purchase_renew_type", Cell("Daily")},
                        {"purchase_limit_count", Cell("5")},
                        {"cost_category", Cell("Currency")},
                        {"cost_id", Cell("6")},
                        {"cost_count", Cell("50")},
                        {"product_categorys", Cell("Currency")},
                        {"product_ids", Cell("9")},
                        {"product_counts", Cell(std::to_string(1000 + i))},
                        {"unlock_mission_type", Cell("None")},
                        {"product_label_type", Cell(i % 3 == 0 ? "New" : "None")},
                        {"product_name", Cell("Shop/Name/8004")},
                        {"res_name", Cell("Shop_8004")},
                        {"purchase_start", Cell("2024-01-01 00:00:00")},
                        {"purchase_end", Cell("2035-01-01 00:00:00")}});
    }
    return nlohmann::json{{"rows", rows}}.dump();
}

// Four categories of three branches of ten levels.
std::string WorldTreeTable() {
    nlohmann::json rows = nlohmann::json::array();
    for (int category = 1; category <= 4; ++category) {
        for (int sub = 1; sub <= 3; ++sub) {
            for (int lv = 1; lv <= 10; ++lv) {
                const int id = 10000 * category + 100 * sub + lv;
                const int before = lv > 1 ? id - 1 : (sub > 1 ? id - 100 + 9 : 0);
                rows.push_back({{"worldtree_id", Cell(std::to_string(id))},
                                {"category", Cell("Category_" + std::to_string(category))},
                                {"category_sub", Cell(std::to_string(sub))},
                                {"category_sub_lv", Cell(std::to_string(lv))},
                                {"unlock_worldtree_id", Cell(std::to_string(before))},
                                {"status_type", Cell("Hero_RatingUP_Summon")},
                                {"status_rate", Cell("1")},
                                {"cost_item_id", Cell("4")},
                                {"cost_item_count", Cell("1")},
                                {"worldtree_desc", Cell("WorldTree/Desc/1")},
                                {"worldtree_category_name", Cell("WorldTree/Category/1")}});
            }
        }
    }
    return nlohmann::json{{"rows", rows}}.dump();
}

// The lobby with the big Shop and WorldTree tables in place of the shipped ones.
struct Lobby : lobby_bench::Lobby {
    Lobby()
        : lobby_bench::Lobby([](const std::string& name) {
              return name == "Shop" ? ShopTable() : name == "WorldTree" ? WorldTreeTable() : std::string();
          }) {}
};

void BM_ShopFirstFrame200Rows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto lobby = std::make_unique<Lobby>();
        auto* shop = lobby->lobby->GetPage<MainPageShop>();
        shop->currentTab = 3;
        state.ResumeTiming();
        lobby->lobby->ClickBottomMenu(0);  // the page's first refresh creates its rows
        lobby->Frame();
        state.PauseTiming();
        lobby.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopFirstFrame200Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorldTreeFirstFrame120Nodes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto lobby = std::make_unique<Lobby>();
        lobby->Show(1);
        auto* hero = lobby->lobby->GetPage<MainPageHero>();
        state.ResumeTiming();
        hero->GoTab(2);  // the tree's first refresh builds the map
        lobby->Frame();
        state.PauseTiming();
        lobby.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldTreeFirstFrame120Nodes)->Unit(benchmark::kMillisecond)->Iterations(5);

// A steady frame of one page (0 shop on its item tab, 1 world tree, 2 battle, 3 dungeons, 4 arena).
void BM_SteadyFrame(benchmark::State& state) {
    Lobby lobby;
    const int page = static_cast<int>(state.range(0));
    if (page == 0)
        lobby.lobby->GetPage<MainPageShop>()->currentTab = 3;
    if (page != MainManager::kStartPage)
        lobby.Show(page);
    if (page == 1)
        lobby.lobby->GetPage<MainPageHero>()->GoTab(2);
    lobby.Frame();
    for (auto _ : state)
        lobby.Frame();
}
BENCHMARK(BM_SteadyFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
