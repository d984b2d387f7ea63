// Cost of the battlefield's queries: path searches across fields of 7 x 10 (the shipped one), 64 x 64 and
// 256 x 256 cells with walls of units in the way, each beside a plain textbook A* (a priority queue of
// costs, the same neighbours, costs and estimate) over the same cells in the same run; and the area and
// target-choice queries over a field full of units.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/BattleMap.h"
#include "battle/units/PathGrid.h"
#include "battle/units/Pathfinding.h"
#include "data/tables/AttackInfo.h"

namespace {

// The shipped field with units standing on it: every cell when full, else a wall of enemies across
// the middle with a gap at one end, so a search must go round it.
struct Field {
    BattleMap map;
    PathGrid grid;
    std::vector<std::unique_ptr<Character>> units;

    explicit Field(bool full) {
        std::string error;
        auto loaded = BattleMap::Load(BattleMap::PathOf("battle_default"), error);
        if (!loaded)
            throw std::runtime_error(error);
        map = std::move(*loaded);
        map.SetUpField(grid);
        const int middle = grid.gridSizeY / 2;
        for (Node* node : grid.nodeList()) {
            const bool wall = node->gridY == middle && node->gridX < grid.gridSizeX;
            if (!full && !wall)
                continue;
            units.push_back(std::make_unique<Character>());
            Character* unit = units.back().get();
            unit->SetData(std::make_shared<Character::Data>(
                node->gridX, 1, 1 + node->gridY % 7,
                node->gridY > middle ? Character::Side::ENEMY : Character::Side::PLAYER));
            unit->currentHp = 100 + node->gridX * 7 + node->gridY;
            unit->SetPosition(node->worldPosition);
            node->SetCharacter(unit);
        }
    }
};

// A square field of `size` cells a side; every fourth row is a wall of units with one gap, at the
// left and the right end in turn, so a search from the bottom left corner to the top right one walks
// the whole field in a zigzag.
struct Maze {
    BattleMap map;
    PathGrid grid;
    std::vector<std::unique_ptr<Character>> units;

    explicit Maze(int size) {
        nlohmann::json rows = nlohmann::json::array();
        for (int y = 0; y < size; ++y)
            rows.push_back(std::string(static_cast<size_t>(size), '#'));
        const int half = size / 2;
        const nlohmann::json field = {
            {"origin", {0.0, 0.0}},
            {"scan",
             {{"startX", -half}, {"startY", -half}, {"finishX", size - half}, {"finishY", size - half}}},
            {"floor", {{"x", -half}, {"y", -half}, {"rows", rows}}}};
        const nlohmann::json json = {
            {"name", "maze"}, {"tileNames", {{"#", "floor"}}}, {"field", field}, {"bench", field}};
        std::string error;
        auto parsed = BattleMap::Parse(json, error);
        if (!parsed)
            throw std::runtime_error(error);
        map = std::move(*parsed);
        map.SetUpField(grid);
        int wall = 0;
        for (int y = 4; y < size; y += 4, ++wall) {
            const int gap = wall % 2 == 0 ? size : 1;
            for (int x = 1; x <= size; ++x) {
                if (x == gap)
                    continue;
                Node* node = grid.GetNode(x, y);
                units.push_back(std::make_unique<Character>());
                units.back()->SetPosition(node->worldPosition);
                node->SetCharacter(units.back().get());
            }
        }
    }
};

// The same search written plainly: a priority queue of (f, h, cell) with lazy deletion, a cost and a
// parent per cell, four neighbours; it answers the number of steps.
size_t TextbookSearch(const PathGrid& grid, const Node& start, const Node& goal, std::vector<int>& g,
                      std::vector<int>& parent, std::vector<char>& closed) {
    const int sizeY = grid.gridSizeY;
    const int cells = grid.MaxSize();
    g.assign(static_cast<size_t>(cells), 1 << 30);
    parent.assign(static_cast<size_t>(cells), -1);
    closed.assign(static_cast<size_t>(cells), 0);
    auto estimate = [&](int x, int y) {
        const int dx = std::abs(x - goal.gridX), dy = std::abs(y - goal.gridY);
        const int shorter = std::min(dx, dy);
        return 10 * shorter + 14 * (std::max(dx, dy) - shorter);
    };
    struct Open {
        int f, h, cell;
        bool operator<(const Open& o) const { return f != o.f ? f > o.f : h > o.h; }
    };
    std::priority_queue<Open> open;
    const int first = grid.IndexOf(start), last = grid.IndexOf(goal);
    g[static_cast<size_t>(first)] = 0;
    open.push({estimate(start.gridX, start.gridY), estimate(start.gridX, start.gridY), first});
    while (!open.empty()) {
        const Open at = open.top();
        open.pop();
        if (closed[static_cast<size_t>(at.cell)])
            continue;
        closed[static_cast<size_t>(at.cell)] = 1;
        if (at.cell == last)
            break;
        const int x = at.cell / sizeY + 1, y = at.cell % sizeY + 1;
        const int next[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
        for (const auto& n : next) {
            const Node* node = grid.GetNode(n[0], n[1]);
            if (!node || !node->isWalkable())
                continue;
            const int cell = grid.IndexOf(*node);
            const int cost = g[static_cast<size_t>(at.cell)] + 14;
            if (closed[static_cast<size_t>(cell)] || cost >= g[static_cast<size_t>(cell)])
                continue;
            g[static_cast<size_t>(cell)] = cost;
            parent[static_cast<size_t>(cell)] = at.cell;
            const int h = estimate(n[0], n[1]);
            open.push({cost + h, h, cell});
        }
    }
    size_t steps = 0;
    for (int cell = last; cell != first && cell >= 0; cell = parent[static_cast<size_t>(cell)])
        ++steps;
    return parent[static_cast<size_t>(last)] < 0 ? 0 : steps;
}

// The field of a search benchmark, by its argument: 7 stands for the shipped 7 x 10 field with its wall
// of units (searched from the bottom left to the top left), any other N for the N x N zigzag field
// (searched corner to corner).
struct SearchField {
    std::unique_ptr<Field> shipped;
    std::unique_ptr<Maze> maze;
    PathGrid* grid = nullptr;
    Node* start = nullptr;
    Node* goal = nullptr;

    explicit SearchField(int size) {
        if (size == 7) {
            shipped = std::make_unique<Field>(false);
            grid = &shipped->grid;
        } else {
            maze = std::make_unique<Maze>(size);
            grid = &maze->grid;
        }
        start = grid->GetNode(1, 1);
        goal = grid->GetNode(size == 7 ? 1 : grid->gridSizeX, grid->gridSizeY);
    }
};

void BM_PathSearch(benchmark::State& state) {
    SearchField field(static_cast<int>(state.range(0)));
    Pathfinding search(field.grid);
    const NodePathRequest request{field.start, field.goal, nullptr};
    size_t steps = 0;
    for (auto _ : state) {
        search.FindPath(request, [&](const PathResult& result) { steps = result.path.size(); });
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_PathSearch)->Arg(7)->Arg(64)->Arg(256);

// The baseline: the textbook search over the same cells.
void BM_PathSearchTextbook(benchmark::State& state) {
    SearchField field(static_cast<int>(state.range(0)));
    std::vector<int> g, parent;
    std::vector<char> closed;
    size_t steps = 0;
    for (auto _ : state) {
        steps = TextbookSearch(*field.grid, *field.start, *field.goal, g, parent, closed);
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_PathSearchTextbook)->Arg(7)->Arg(64)->Arg(256);

void BM_RangeNodesOnAFullField(benchmark::State& state) {
    Field field(true);
    const auto type = static_cast<RangeType>(state.range(0));
    const int range = static_cast<int>(state.range(1));
    const std::vector<Character::Direction> all = {Character::Direction::Left, Character::Direction::Right,
                                                   Character::Direction::Up, Character::Direction::Down};
    for (auto _ : state) {
        auto cells = field.grid.GetRangeNodes(4, 7, type, range, all);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_RangeNodesOnAFullField)
    ->Args({static_cast<int>(RangeType::Cross), 3})
    ->Args({static_cast<int>(RangeType::Square), 3})
    ->Args({static_cast<int>(RangeType::Corn), 3})
    ->Args({static_cast<int>(RangeType::Linear), 3})
    ->Args({static_cast<int>(RangeType::All), 0});

void BM_PriorityNodeOnAFullField(benchmark::State& state) {
    Field field(true);
    const auto priority = static_cast<AttackPriority>(state.range(0));
    const engine::Vector3 from = field.grid.GetNode(4, 1)->worldPosition;
    for (auto _ : state) {
        Node* picked = field.grid.GetPriorityNode(from, priority, Character::Side::ENEMY);
        benchmark::DoNotOptimize(picked);
    }
}
BENCHMARK(BM_PriorityNodeOnAFullField)
    ->Arg(static_cast<int>(AttackPriority::Near))
    ->Arg(static_cast<int>(AttackPriority::Far))
    ->Arg(static_cast<int>(AttackPriority::HPLow))
    ->Arg(static_cast<int>(AttackPriority::RatingHigh));

}  // namespace
