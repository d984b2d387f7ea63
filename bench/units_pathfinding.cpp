// Cost of the battlefield's queries: one path search across the field with units in the way, and the
// area and target-choice queries over a field full of units.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

void BM_PathAcrossTheFieldAroundUnits(benchmark::State& state) {
    Field field(false);
    Pathfinding search(&field.grid);
    NodePathRequest request{field.grid.GetNode(1, 1), field.grid.GetNode(1, field.grid.gridSizeY), nullptr};
    size_t steps = 0;
    for (auto _ : state) {
        search.FindPath(request, [&](const PathResult& result) { steps = result.path.size(); });
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_PathAcrossTheFieldAroundUnits);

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
