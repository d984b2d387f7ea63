// The A* search: costs, neighbour order, the heap's ordering, failures, found paths and the request front.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "BoardFixture.h"
#include "battle/units/Heap.h"
#include "battle/units/Path.h"
#include "battle/units/PathRequestManager.h"

namespace {

using Side = Character::Side;

// Tests draw a small field with Make, change its cells through board or the nodes themselves, and
// ask for a way with Find. Make has to come first: it fills grid, which Find takes its two nodes
// from, and points board at it. Coordinates start at 1, with x counted from the left and y from
// the bottom, so the last string given to Make is row 1. A path holds world positions, not nodes,
// so paths from two grids can be compared.
class SearchTest : public ::testing::Test {
protected:
    // rows top first; '#' floor, '.' hole.
    void Make(std::vector<std::string> rows) {
        // The rows become JSON and go through the parser, so its rules hold for them too. The
        // ASSERT is possible because Make returns void; it leaves Make only, not the test that
        // called it.
        const nlohmann::json j = FieldMapJson(rows);
        std::string error;
        auto parsed = BattleMap::Parse(j, error);
        ASSERT_TRUE(parsed) << error;
        // The map is kept as a member because a test can set up a second grid from the same cells.
        map = std::move(*parsed);
        map.SetUpField(grid);
        board.field = &grid;
    }
    PathResult Find(int x0, int y0, int x1, int y1) {
        PathResult out;
        // The answer is written into a local through a reference, which relies on FindPath calling
        // back before it returns.
        search.FindPath(NodePathRequest{grid.GetNode(x0, y0), grid.GetNode(x1, y1), nullptr},
                        [&](const PathResult& r) { out = r; });
        return out;
    }

    FakeBoard board;
    BattleMap map;
    PathGrid grid;
    // The search holds the address of grid, so it sees what Make fills in later. It is declared
    // after grid so that grid is built first and destroyed last.
    Pathfinding search{&grid};
};

// From (1, 1) to (4, 3) the offsets are 3 and 2: 2 * 10 for the shorter axis plus (3 - 2) * 14 for
// the rest gives 34. One straight step has a shorter axis of 0 and so costs 14, not 10.
TEST_F(SearchTest, DistanceCostsTenOnTheShorterAxisAndFourteenOnTheDifference) {
    Make({"#####", "#####", "#####"});
    EXPECT_EQ(Pathfinding::GetDistance(*grid.GetNode(1, 1), *grid.GetNode(4, 3)), 34);
    EXPECT_EQ(Pathfinding::GetDistance(*grid.GetNode(2, 2), *grid.GetNode(2, 3)), 14);
    EXPECT_EQ(Pathfinding::GetDistance(*grid.GetNode(2, 2), *grid.GetNode(2, 2)), 0);
}

// An ID is the column and the row joined by an underscore. Cell (2, 2) has a hole on its right, so
// three neighbours remain; the corner (1, 1) has only the one above and the one to its right. The
// order is compared too, since it can decide which of several equally short paths is found.
TEST_F(SearchTest, NeighboursAreBelowAboveLeftRightAndMissingCellsAreLeftOut) {
    Make({"###", "##.", "###"});
    auto ids = [](const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* n : nodes)
            out.push_back(n->ID());
        return out;
    };
    EXPECT_EQ(ids(grid.GetNeighbours(*grid.GetNode(2, 2))), (std::vector<std::string>{"2_1", "2_3", "1_2"}));
    EXPECT_EQ(ids(grid.GetNeighbours(*grid.GetNode(1, 1))), (std::vector<std::string>{"1_2", "2_1"}));
}

TEST(SearchHeap, CheapestFirstAndLowerHeuristicBreaksEqualTotals) {
    // The heap gets raw pointers, so this vector owns the nodes and has to outlive their use
    // there. Growing the vector moves the unique_ptrs but not the nodes, so the pointers already
    // added stay valid.
    std::vector<std::unique_ptr<Node>> nodes;
    // Five of the pairs add up to 40 and can be told apart by the heuristic alone, which gives 0,
    // 10, 20, 30, 40. The pair (5, 50) adds up to 55 and comes last although its gCost is among
    // the lowest.
    const std::vector<std::pair<int, int>> costs = {{30, 10}, {10, 30}, {20, 20}, {5, 50}, {40, 0}, {0, 40}};
    Heap<Node> heap(static_cast<int>(costs.size()));
    for (auto [g, h] : costs) {
        nodes.push_back(std::make_unique<Node>(engine::Vector3(), 1, 1, 0, 0, true));
        nodes.back()->gCost = g;
        nodes.back()->hCost = h;
        heap.Add(nodes.back().get());
    }
    EXPECT_TRUE(heap.Contains(nodes[3].get()));
    std::vector<int> hOrder;
    while (heap.Count() > 0)
        hOrder.push_back(heap.RemoveFirst()->hCost);
    EXPECT_EQ(hOrder, (std::vector<int>{0, 10, 20, 30, 40, 50}));
    EXPECT_FALSE(heap.Contains(nodes[3].get()));

    // CompareTo is positive for the node to be taken first: the totals are 15 and 25, so cheap
    // wins even though dear has the lower gCost.
    Node cheap(engine::Vector3(), 1, 1, 0, 0, true), dear(engine::Vector3(), 1, 1, 0, 0, true);
    cheap.gCost = 10, cheap.hCost = 5;
    dear.gCost = 5, dear.hCost = 20;
    EXPECT_GT(cheap.CompareTo(dear), 0);
    EXPECT_LT(dear.CompareTo(cheap), 0);
}

TEST_F(SearchTest, FailuresAnswerAnEmptyPath) {
    Make({"#####", "#####", "#####"});
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"obstacle on the start", [&] { grid.GetNode(1, 1)->SetObstacle(SomeObstacle()); }},
        {"obstacle on the end", [&] { grid.GetNode(5, 3)->SetObstacle(SomeObstacle()); }},
        {"unit on the end", [&] { board.Place(grid.GetNode(5, 3), Side::ENEMY); }},
        {"walled off",
         [&] {
             // Obstacles fill column 3 over all three rows, and since neighbours are never
             // diagonal nothing leads from the left part to the right.
             for (int y = 1; y <= 3; ++y)
                 grid.GetNode(3, y)->SetObstacle(SomeObstacle());
         }},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty field; an obstacle or unit left by the case before could
        // make the search fail for the wrong reason.
        for (Node* n : grid.nodeList()) {
            n->SetObstacle(nullptr);
            n->SetCharacter(nullptr);
        }
        c.arrange();
        PathResult r = Find(1, 1, 5, 3);
        EXPECT_FALSE(r.success) << c.name;
        EXPECT_TRUE(r.path.empty()) << c.name;
    }
}

// A search that failed because its goal lay out of reach finds its way the moment the wall opens, by
// whichever change opens it, and the path is the one a search on an untouched grid finds.
TEST_F(SearchTest, AFailedSearchSucceedsAsSoonAsTheWayOpens) {
    Make({"#####", "#####", "#####"});
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    std::vector<Character*> wall;
    const std::vector<Case> cases = {
        {"a unit leaves", [&] { grid.GetNode(3, 2)->SetCharacter(nullptr); }},
        {"a unit is taken away", [&] { grid.GetNode(3, 3)->ClearCharacter(); }},
        {"a unit steps aside",
         [&] {
             // The unit is lifted off (3, 1) before it is put on (1, 3), a cell beside the start
             // that leaves the way through the gap free.
             Character* unit = grid.GetNode(3, 1)->character();
             grid.GetNode(3, 1)->SetCharacter(nullptr);
             grid.GetNode(1, 3)->SetCharacter(unit);
         }},
        {"an obstacle goes", [&] { grid.GetNode(3, 2)->SetObstacle(nullptr); }},
    };
    for (const Case& c : cases) {
        for (Node* n : grid.nodeList()) {
            n->SetObstacle(nullptr);
            n->SetCharacter(nullptr);
        }
        for (int y = 1; y <= 3; ++y)
            board.Place(grid.GetNode(3, y), Side::ENEMY);
        // This case needs the gap closed by an obstacle instead of a unit, so that removing the
        // obstacle is the one change that opens the wall.
        if (std::string(c.name) == "an obstacle goes") {
            grid.GetNode(3, 2)->SetCharacter(nullptr);
            grid.GetNode(3, 2)->SetObstacle(SomeObstacle());
        }
        EXPECT_FALSE(Find(1, 2, 5, 2).success) << c.name;
        // Asking twice on an unchanged grid covers an answer that was remembered as well as one
        // that was searched for.
        EXPECT_FALSE(Find(1, 2, 5, 2).success) << c.name << ", asked again";
        // The version is read after both failures, so the rise checked below can only come from
        // the change that opens the wall.
        const std::uint64_t before = grid.version();
        c.open();
        EXPECT_GT(grid.version(), before) << c.name;
        PathResult opened = Find(1, 2, 5, 2);
        ASSERT_TRUE(opened.success) << c.name;

        // The same cells on a grid no search has run on.
        FakeBoard otherBoard;
        PathGrid other;
        map.SetUpField(other);
        Pathfinding untouched{&other};
        // Units and obstacles are mirrored cell by cell after the opening, including the unit that
        // stepped aside, so both searches face the same field.
        for (Node* n : grid.nodeList()) {
            if (n->character())
                otherBoard.Place(other.GetNode(n->gridX, n->gridY), Side::ENEMY);
            other.GetNode(n->gridX, n->gridY)->SetObstacle(n->obstacle());
        }
        PathResult expected;
        untouched.FindPath(NodePathRequest{other.GetNode(1, 2), other.GetNode(5, 2), nullptr},
                           [&](const PathResult& r) { expected = r; });
        EXPECT_EQ(opened.path, expected.path) << c.name;
    }
}

// Writing the value a cell already holds, be it null on an empty cell or the same unit again, must
// leave the version alone. Only a real change of occupant raises it.
TEST_F(SearchTest, TheGridsVersionMovesOnlyWhenACellChangesHands) {
    Make({"###"});
    Node* cell = grid.GetNode(2, 1);
    const std::uint64_t start = grid.version();
    cell->SetCharacter(nullptr);
    cell->SetObstacle(nullptr);
    EXPECT_EQ(grid.version(), start);
    Character* unit = board.Place(cell, Side::PLAYER);
    EXPECT_GT(grid.version(), start);
    const std::uint64_t placed = grid.version();
    cell->SetCharacter(unit);
    EXPECT_EQ(grid.version(), placed);
}

TEST_F(SearchTest, CellsOfAnotherGridFindNoPath) {
    Make({"###"});
    // This node is built by hand and belongs to no grid; being a valid node is not enough for a
    // search to accept it as the goal.
    Node stranger(engine::Vector3(), 2, 1, 0, 0, true);
    PathResult r;
    search.FindPath(NodePathRequest{grid.GetNode(1, 1), &stranger, nullptr},
                    [&](const PathResult& x) { r = x; });
    EXPECT_FALSE(r.success);
    search.FindPath(NodePathRequest{nullptr, grid.GetNode(1, 1), nullptr},
                    [&](const PathResult& x) { r = x; });
    EXPECT_FALSE(r.success);
}

// Start and goal being the same cell counts as a failure with an empty path, so a caller cannot
// take success to mean "already there".
TEST_F(SearchTest, ASearchToItselfFails) {
    Make({"###"});
    PathResult r = Find(2, 1, 2, 1);
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.path.empty());
}

TEST_F(SearchTest, AStraightLineOfThreeStepsGivesThreeWaypointsEndingAtTheEnd) {
    Make({"####"});
    board.Place(grid.GetNode(1, 1), Side::PLAYER);  // the searching unit stands on its start
    // The start is not part of the path: going from column 1 to column 4 gives the cells 2, 3 and
    // 4, so the last index, 2, is the finish line. A unit on the start does no harm, while one on
    // the goal makes the search fail.
    PathResult r = Find(1, 1, 4, 1);
    ASSERT_TRUE(r.success);
    ASSERT_EQ(r.path.size(), 3u);
    EXPECT_EQ(r.path[0], grid.GetNode(2, 1)->worldPosition);
    EXPECT_EQ(r.path[2], grid.GetNode(4, 1)->worldPosition);
    Path path(r.path);
    EXPECT_EQ(path.finishLineIndex, 2);
}

TEST_F(SearchTest, PathsGoAroundBlockedCellsInTheFewestStepsAndRepeatSearchesAgree) {
    Make({"#####", "#.#.#", "#.#.#", "###.#"});
    // The unit closes column 3, whose route would also take 2 + 3 + 2 + 3 = 10 steps, so a single
    // way is left.
    board.Place(grid.GetNode(3, 3), Side::ENEMY);
    PathResult first = Find(1, 1, 5, 1);
    ASSERT_TRUE(first.success);
    // Up column 1, over the top, down column 5: 3 + 4 + 3 steps, around the unit at (3, 3).
    EXPECT_EQ(first.path.size(), 10u);
    EXPECT_EQ(first.path.back(), grid.GetNode(5, 1)->worldPosition);
    // A gap of one between neighbouring waypoints shows that the path has no diagonal steps and
    // that straight runs are not merged into one waypoint.
    for (size_t i = 1; i < first.path.size(); ++i) {
        EXPECT_FLOAT_EQ(engine::Vector3::Distance(first.path[i - 1], first.path[i]), 1.0f);
    }
    PathResult again = Find(1, 1, 5, 1);  // costs left over from the first search change nothing
    EXPECT_EQ(again.path, first.path);
}

TEST_F(SearchTest, RequestsAnswerAtOnceAndTheQueueDeliversAfterTheLockIsReleased) {
    Make({"####"});
    bool answered = false;
    PathRequestManager::RequestPath(NodePathRequest{grid.GetNode(1, 1), grid.GetNode(3, 1), nullptr},
                                    [&](const PathResult&) { answered = true; });
    EXPECT_TRUE(answered);  // no manager: an immediate failure

    PathRequestManager manager(&search);
    PathResult got;
    PathRequestManager::RequestPath(NodePathRequest{grid.GetNode(1, 1), grid.GetNode(3, 1), nullptr},
                                    [&](const PathResult& r) { got = r; });
    EXPECT_TRUE(got.success);
    EXPECT_EQ(got.path.size(), 2u);

    int delivered = 0;
    PathResult queued;
    queued.success = true;
    // The callback queues another result while the queue is being delivered. That one waits for
    // the next DeliverResults, which is why the count goes to 1 and then to 2 instead of straight
    // to 2.
    queued.callback = [&](const std::vector<engine::Vector3>&, bool ok) {
        ++delivered;
        EXPECT_TRUE(ok);
        PathResult again;
        again.callback = [&](const std::vector<engine::Vector3>&, bool) { ++delivered; };
        manager.FinishedProcessingPath(again);  // queueing from a callback must not deadlock
    };
    // Delivering from an empty queue is allowed and calls nothing.
    manager.DeliverResults();
    EXPECT_EQ(delivered, 0);
    manager.FinishedProcessingPath(queued);
    manager.DeliverResults();
    EXPECT_EQ(delivered, 1);
    manager.DeliverResults();
    EXPECT_EQ(delivered, 2);

    int worldAnswers = 0;
    // A request by world positions is answered through the queue, unlike the node requests above:
    // nothing arrives until DeliverResults runs. The counter rises only for a successful path of
    // three waypoints, so a wrong answer leaves it at 0.
    PathRequestManager::RequestPath(PathRequest{
        grid.GetNode(1, 1)->worldPosition, grid.GetNode(4, 1)->worldPosition,
        [&](const std::vector<engine::Vector3>& p, bool ok) { worldAnswers += ok && p.size() == 3u; }});
    EXPECT_EQ(worldAnswers, 0);
    manager.DeliverResults();
    EXPECT_EQ(worldAnswers, 1);
}

}  // namespace
