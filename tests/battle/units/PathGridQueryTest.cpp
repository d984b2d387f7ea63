// Area shapes, target queries and the bench arrangement of a battle grid.
#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "data/tables/AttackInfo.h"
#include "engine/Random.h"

namespace {

using Side = Character::Side;
using Direction = Character::Direction;
using Cells = std::vector<std::pair<int, int>>;

// A full open grid of width x height cells, gridX = layer x + 1, centres at (gridX - 0.5, gridY - 0.5).
class OpenGridTest : public ::testing::Test {
protected:
    // Builds the map from height rows of '#' and fills the grid member from it. A failed assertion
    // leaves Make alone, but since SetUp calls it, GoogleTest then skips the test body.
    void Make(int width, int height) {
        const nlohmann::json j = FieldMapJson(std::vector<std::string>(height, std::string(width, '#')));
        std::string error;
        auto parsed = BattleMap::Parse(j, error);
        ASSERT_TRUE(parsed) << error;
        map = std::move(*parsed);
        map.SetUpField(grid);
        board.field = &grid;
    }
    void SetUp() override { Make(9, 9); }

    // Keeps the given order and any repeats, so comparing with a Cells literal checks order and
    // uniqueness as well as coverage.
    Cells Coords(const std::vector<Node*>& nodes) {
        Cells out;
        for (Node* n : nodes)
            out.emplace_back(n->gridX, n->gridY);
        return out;
    }
    Character* Put(int x, int y, Side side, int hp = 10) {
        Character* unit = board.Place(grid.GetNode(x, y), side);
        unit->currentHp = hp;
        return unit;
    }
    Character::AttackData Attack(Character* owner, RangeType type, int range,
                                 AttackPriority priority = AttackPriority::Near,
                                 AttackTargetType target = AttackTargetType::Enemy) {
        // The returned data keeps a raw pointer to this AttackInfo. Each has its own heap
        // allocation, so growth of infos moves only the unique_ptrs and data made earlier stays
        // usable.
        infos.push_back(std::make_unique<AttackInfo>());
        AttackInfo& info = *infos.back();
        info.search_range_type = type;
        info.search_range = range;
        info.target_priority = priority;
        info.target_type = target;
        return {&info, owner};
    }

    FakeBoard board;
    BattleMap map;
    PathGrid grid;
    std::vector<std::unique_ptr<AttackInfo>> infos;
};

// Results need not follow this order: a cross or square lists (4, 3) before (4, 5), down before
// up, while a corn lists (4, 5) first.
const std::vector<Direction> kAll = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};

// Shapes are gathered around (4, 4), which only All includes. Within a part, cells run by column
// and then by row, so linear to the left gives x = 1, 2, 3 and not outwards from the centre.
TEST_F(OpenGridTest, ShapesCoverTheirCellsInGatheringOrderWithoutRepeats) {
    struct Case {
        const char* name;
        RangeType type;
        int range;
        std::vector<Direction> directions;
        Cells expected;
    };
    // Cross 2 holds the 12 cells within two steps of the centre; the diagonal (3, 3) belongs to
    // left and down but appears once. Corn widens with distance, one cell and then three. For
    // linear the range is the width, and the length runs to the edge.
    const std::vector<Case> cases = {
        {"cross 1", RangeType::Cross, 1, kAll, {{3, 4}, {5, 4}, {4, 3}, {4, 5}}},
        {"cross 2 drops the cells two parts share",
         RangeType::Cross,
         2,
         kAll,
         {{2, 4}, {3, 3}, {3, 4}, {3, 5}, {5, 3}, {5, 4}, {5, 5}, {6, 4}, {4, 2}, {4, 3}, {4, 5}, {4, 6}}},
        {"square 1",
         RangeType::Square,
         1,
         kAll,
         {{3, 3}, {3, 4}, {3, 5}, {5, 3}, {5, 4}, {5, 5}, {4, 3}, {4, 5}}},
        {"square 1 down only", RangeType::Square, 1, {Direction::Down}, {{3, 3}, {4, 3}, {5, 3}}},
        {"corn 2 right", RangeType::Corn, 2, {Direction::Right}, {{5, 4}, {6, 3}, {6, 4}, {6, 5}}},
        {"corn 1 takes up before down", RangeType::Corn, 1, kAll, {{3, 4}, {5, 4}, {4, 5}, {4, 3}}},
        {"linear 1 up runs to the edge",
         RangeType::Linear,
         1,
         {Direction::Up},
         {{4, 5}, {4, 6}, {4, 7}, {4, 8}, {4, 9}}},
        {"linear 3 up is three columns wide",
         RangeType::Linear,
         3,
         {Direction::Up},
         {{3, 5},
          {3, 6},
          {3, 7},
          {3, 8},
          {3, 9},
          {4, 5},
          {4, 6},
          {4, 7},
          {4, 8},
          {4, 9},
          {5, 5},
          {5, 6},
          {5, 7},
          {5, 8},
          {5, 9}}},
        {"linear 1 left", RangeType::Linear, 1, {Direction::Left}, {{1, 4}, {2, 4}, {3, 4}}},
        {"plus covers nothing", RangeType::Plus, 3, kAll, {}},
        {"plus-l covers nothing", RangeType::Plus_L, 3, kAll, {}},
        {"diamond covers nothing", RangeType::Diamond, 3, kAll, {}},
        {"rectangle covers nothing", RangeType::Rectangle, 3, kAll, {}},
        {"none covers nothing", RangeType::None, 3, kAll, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Coords(grid.GetRangeNodes(4, 4, c.type, c.range, c.directions)), c.expected) << c.name;
    }
    // All ignores the range of 0 and the single direction: 9 x 9 = 81 cells, centre included.
    auto all = grid.GetRangeNodes(4, 4, RangeType::All, 0, {Direction::Left});
    EXPECT_EQ(all.size(), 81u);
    EXPECT_NE(std::find(all.begin(), all.end(), grid.GetNode(4, 4)), all.end());
}

// The centre goes in front of the shape's cells. All already contains (4, 4), so it must be
// dropped from its own place or the total would be 82; a cross grows from four cells to five.
TEST_F(OpenGridTest, AnAttackAreaListsItsCentreFirstAndEveryCellOnce) {
    auto all = grid.GetAttackArea(*grid.GetNode(4, 4), RangeType::All, 0);
    EXPECT_EQ(all.size(), 81u);
    EXPECT_EQ(all.front(), grid.GetNode(4, 4));
    EXPECT_EQ(std::count(all.begin(), all.end(), grid.GetNode(4, 4)), 1);
    EXPECT_EQ(Coords(grid.GetAttackArea(*grid.GetNode(4, 4), RangeType::Cross, 1)),
              (Cells{{4, 4}, {3, 4}, {5, 4}, {4, 3}, {4, 5}}));
}

// Of the eight cells round the corner (1, 1), five have a coordinate of 0 and are dropped. The
// rest keep the gathering order.
TEST_F(OpenGridTest, ShapesAreClippedAtTheGridEdge) {
    EXPECT_EQ(Coords(grid.GetRangeNodes(1, 1, RangeType::Square, 1, kAll)), (Cells{{2, 1}, {2, 2}, {1, 2}}));
}

// A square's corner belongs to two directions, so it shows which is tried first. Each enemy's cell
// is cleared before the next is placed, because one left in an earlier direction would decide the
// answer.
TEST_F(OpenGridTest, HasTargetTriesUpDownRightLeft) {
    Character* unit = Put(4, 4, Side::PLAYER);
    auto square = Attack(unit, RangeType::Square, 1);
    EXPECT_EQ(grid.HasTarget(*unit, square), Direction::None);

    Put(5, 4, Side::ENEMY);
    EXPECT_EQ(grid.HasTarget(*unit, square), Direction::Right);
    grid.GetNode(5, 4)->SetCharacter(nullptr);
    Put(5, 5, Side::ENEMY);  // in the Up and in the Right part
    EXPECT_EQ(grid.HasTarget(*unit, square), Direction::Up);
    grid.GetNode(5, 5)->SetCharacter(nullptr);
    Put(5, 3, Side::ENEMY);  // in the Down and in the Right part
    EXPECT_EQ(grid.HasTarget(*unit, square), Direction::Down);
    grid.GetNode(5, 3)->SetCharacter(nullptr);
    Put(3, 3, Side::ENEMY);  // in the Down and in the Left part
    EXPECT_EQ(grid.HasTarget(*unit, square), Direction::Down);
    grid.GetNode(3, 3)->SetCharacter(nullptr);
    Put(3, 4, Side::ENEMY);
    EXPECT_EQ(grid.HasTarget(*unit, square), Direction::Left);
    grid.GetNode(3, 4)->SetCharacter(nullptr);
    Put(5, 5, Side::ENEMY);
    // All reaches the enemy whatever the direction, so the first one tried is returned. Plus has
    // no cells and finds nothing even at range 5.
    EXPECT_EQ(grid.HasTarget(*unit, Attack(unit, RangeType::All, 0)), Direction::Up);
    EXPECT_EQ(grid.HasTarget(*unit, Attack(unit, RangeType::Plus, 5)), Direction::None);
}

// The same attack data serves throughout while hit points and confusion change, so both are read
// at the time of the call and not when the data is made.
TEST_F(OpenGridTest, HasTargetSkipsDeadTargetsUnlessEverySideIsHit) {
    Character* unit = Put(4, 4, Side::PLAYER);
    Character* dead = Put(3, 4, Side::ENEMY, 0);
    auto cross = Attack(unit, RangeType::Cross, 1);
    EXPECT_EQ(grid.HasTarget(*unit, cross), Direction::None);
    unit->confused = true;
    EXPECT_EQ(grid.HasTarget(*unit, cross), Direction::Left);
    dead->currentHp = 5;
    unit->confused = false;
    EXPECT_EQ(grid.HasTarget(*unit, cross), Direction::Left);
    // An ally attack looks for its own side.
    EXPECT_EQ(grid.HasTarget(*unit,
                             Attack(unit, RangeType::Cross, 1, AttackPriority::Near, AttackTargetType::Ally)),
              Direction::None);
}

// The candidates are the four cells from which a cross of range 1 reaches (5, 5). From (1, 1) the
// offsets (3, 4) and (4, 3) both measure 5, and the cell gathered first wins.
TEST_F(OpenGridTest, AttackPointIsTheFreeCellInReachOfTheTargetNearestTheUnit) {
    Character* unit = Put(1, 1, Side::PLAYER);
    Put(5, 5, Side::ENEMY);
    auto cross = Attack(unit, RangeType::Cross, 1);
    EXPECT_EQ(grid.GetAttackPoint(unit, cross),
              grid.GetNode(4, 5));  // (4, 5) and (5, 4) tie: gathering order
    // Units of the same side block too. With the four cells taken the result is null, although the
    // rest of the grid is mostly free.
    for (auto [x, y] : Cells{{4, 5}, {5, 4}, {5, 6}, {6, 5}})
        Put(x, y, Side::PLAYER);
    EXPECT_EQ(grid.GetAttackPoint(unit, cross), nullptr);
    EXPECT_EQ(grid.GetAttackPoint(nullptr, cross), nullptr);
}

// The picks are ties between two enemies. In cell order, the smallest-value picks (Near, HPLow)
// take the first of the two and the largest-value picks (Far, HPHigh, ATKHigh, RatingHigh) take
// the last. None, Selected and All give the same unit as Near.
TEST_F(OpenGridTest, PriorityPicksAndTheirTies) {
    const engine::Vector3 from = grid.GetNode(1, 5)->worldPosition;
    Character* a = Put(3, 5, Side::ENEMY, 20);  // distance 2
    Character* b = Put(5, 5, Side::ENEMY, 20);  // distance 4
    Character* c = Put(1, 7, Side::ENEMY, 30);  // distance 2
    Character* d = Put(1, 9, Side::ENEMY, 30);  // distance 4
    a->data()->grade = 3;
    b->data()->grade = 3;
    for (Character* u : {a, b, c, d})
        u->data()->stat = std::make_shared<Character::Stat>();
    a->data()->stat->atk = b->data()->stat->atk = 9;
    struct Case {
        AttackPriority priority;
        Character* expected;
    };
    // Cell order: (1, 7), (1, 9), (3, 5), (5, 5).
    const std::vector<Case> cases = {
        {AttackPriority::Near, c},   {AttackPriority::None, c},    {AttackPriority::Selected, c},
        {AttackPriority::All, c},    {AttackPriority::Far, b},     {AttackPriority::HPLow, a},
        {AttackPriority::HPHigh, d}, {AttackPriority::ATKHigh, b}, {AttackPriority::RatingHigh, b},
    };
    for (const Case& cs : cases) {
        Node* picked = grid.GetPriorityNode(from, cs.priority, Side::ENEMY);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->character(), cs.expected) << EnumNames::ToString(cs.priority);
    }
    engine::Random::Seed(7);
    Node* random = grid.GetPriorityNode(from, AttackPriority::Random, Side::ENEMY);
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->character()->side, Side::ENEMY);
    EXPECT_EQ(grid.GetPriorityNode(from, AttackPriority::Near, Side::PLAYER), nullptr);
    EXPECT_EQ(grid.GetPriorityNode(from, AttackPriority::Near, std::vector<Node*>{}), nullptr);
}

// The distance is cut to whole cells: 3.9 walks three, from (2, 2) to (5, 2), and 0.9 walks none.
// When not one step is possible the result is null and not the starting cell, so callers must
// handle a push that moves nothing.
TEST_F(OpenGridTest, PushLandingStopsBeforeTheFirstBlockedCell) {
    const engine::Vector3 at = grid.GetNode(2, 2)->worldPosition;
    EXPECT_EQ(grid.GetEmptyNode(at, Direction::Right, 3.9f), grid.GetNode(5, 2));
    Put(4, 2, Side::ENEMY);
    EXPECT_EQ(grid.GetEmptyNode(at, Direction::Right, 3), grid.GetNode(3, 2));
    grid.GetNode(3, 2)->SetObstacle(SomeObstacle());
    EXPECT_EQ(grid.GetEmptyNode(at, Direction::Right, 3), nullptr);
    EXPECT_EQ(grid.GetEmptyNode(at, Direction::Left, 5), grid.GetNode(1, 2));  // the edge ends the walk
    EXPECT_EQ(grid.GetEmptyNode(at, Direction::Up, 0.9f), nullptr);
    EXPECT_EQ(grid.GetEmptyNode(at, Direction::None, 3), nullptr);
}

// From (1, 5), the cell (4, 5) is 3 away and its column neighbours about 3.16. On the far side (6,
// 5) is 5 away but the corners about 5.10, so a corner wins.
TEST_F(OpenGridTest, FreeCellAroundACellNearestOrFarthest) {
    Node* centre = grid.GetNode(5, 5);
    const engine::Vector3 from = grid.GetNode(1, 5)->worldPosition;
    EXPECT_EQ(grid.GetEmptyNodeTargetSide(from, *centre, true), grid.GetNode(4, 5));
    EXPECT_EQ(grid.GetEmptyNodeTargetSide(from, *centre, false), grid.GetNode(6, 4));  // (6, 4), (6, 6) tie
    for (int x = 4; x <= 6; ++x)
        for (int y = 4; y <= 6; ++y)
            Put(x, y, Side::ENEMY);
    EXPECT_EQ(grid.GetEmptyNodeTargetSide(from, *centre, true), nullptr);
}

// The enemy is 3 up and 2 left, so only up and left bring the unit closer. With both of those
// cells occupied the result is null; no step down or right is offered instead.
TEST_F(OpenGridTest, StepTowardsTheNearestOpponentPrefersTheVerticalMove) {
    Character* unit = Put(5, 5, Side::PLAYER);
    EXPECT_EQ(grid.GetNearestTargetNode(*unit), nullptr);
    Put(3, 8, Side::ENEMY);  // up and left
    EXPECT_EQ(grid.GetNearestTargetNode(*unit), grid.GetNode(5, 6));
    Put(5, 6, Side::PLAYER);
    EXPECT_EQ(grid.GetNearestTargetNode(*unit), grid.GetNode(4, 5));
    Put(4, 5, Side::PLAYER);
    EXPECT_EQ(grid.GetNearestTargetNode(*unit), nullptr);
}

// Units fill from (1, 1), row 1 before row 2 in each column: id 9 leads despite its lower grade,
// and between the two of id 5 the higher grade goes first. Items fill backwards from (7, 2),
// leaving the free cells in between.
TEST_F(BoardTest, BenchSortPutsUnitsByKindFromTheLeftAndItemsFromTheRight) {
    board.Place(bench.GetNode(3, 1), Side::PLAYER, 5, 1);
    board.Place(bench.GetNode(5, 2), Side::PLAYER, 9, 2);
    board.Place(bench.GetNode(6, 1), Side::PLAYER, 5, 3);
    for (int x : {1, 2, 4}) {
        CostItem::Data cost;
        cost.category = ItemCategory::Hero;
        cost.typeId = x;
        board.Lay(bench.GetNode(x, 1), BattleItem::Data(cost));
    }
    bench.label = "DeployGrid";
    bench.Sort();

    auto unitAt = [&](int x, int y) -> std::pair<int, int> {
        Character* u = bench.GetNode(x, y)->character();
        return u ? std::make_pair(u->data()->id, u->data()->grade) : std::make_pair(0, 0);
    };
    EXPECT_EQ(unitAt(1, 1), std::make_pair(9, 2));
    EXPECT_EQ(unitAt(1, 2), std::make_pair(5, 3));
    EXPECT_EQ(unitAt(2, 1), std::make_pair(5, 1));
    auto itemAt = [&](int x, int y) {
        BattleItem* item = bench.GetNode(x, y)->battleItem;
        return item && item->battleItemData.data ? item->battleItemData.data->typeId : 0;
    };
    EXPECT_EQ(itemAt(7, 2), 1);
    EXPECT_EQ(itemAt(7, 1), 2);
    EXPECT_EQ(itemAt(6, 2), 4);
    EXPECT_EQ(bench.GetCharacterNodes(Side::PLAYER).size(), 3u);
    EXPECT_EQ(board.logs, std::vector<std::string>{"DeployGrid Sort"});
    EXPECT_EQ(board.waitDeploys, 1);
}

// Fourteen units fill the 7 x 2 bench, and the item is laid on a cell that already holds one.
// After the sort the units keep all the cells and the item is in the board's waiting list, so it
// is not lost.
TEST_F(BoardTest, BenchSortKeepsAnItemThatNoCellTakes) {
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 2; ++y)
            board.Place(bench.GetNode(x, y), Side::PLAYER, x * 10 + y);
    CostItem::Data cost;
    cost.category = ItemCategory::BattleItem;
    cost.itemType = ItemType::Life_Recovery;
    board.Lay(bench.GetNode(1, 1), BattleItem::Data(cost));
    bench.Sort();
    EXPECT_EQ(bench.GetCharacterNodes(Side::PLAYER).size(), 14u);
    EXPECT_EQ(board.waiting.size(), 1u);
}

}  // namespace
