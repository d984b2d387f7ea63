// The A* search over a battle grid's cells: four neighbours, integer costs, a binary-heap open set;
// and the request and result records it answers with.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/units/Heap.h"

#include "engine/Component.h"
#include "engine/Math.h"

class Node;
class PathGrid;

using PathCallback = std::function<void(const std::vector<engine::Vector3>& path, bool success)>;

struct NodePathRequest {
    Node* pathStart = nullptr;
    Node* pathEnd = nullptr;
    PathCallback callback;
};

struct PathRequest {
    engine::Vector3 pathStart;
    engine::Vector3 pathEnd;
    PathCallback callback;
};

struct PathResult {
    std::vector<engine::Vector3> path;
    bool success = false;
    PathCallback callback;
};

using PathResultCallback = std::function<void(const PathResult&)>;

// The search component beside the field grid on the map object; it takes the grid on its object when
// none is given. Once a search has failed, it maps which cells can reach each other for that version of
// its grid, so every later search whose goal lies out of reach fails at once, with the answer the full
// search would give, until a cell changes hands; the open heap and the closed marks are kept between
// searches.
class Pathfinding : public engine::Component {
public:
    Pathfinding() = default;
    explicit Pathfinding(PathGrid* searchGrid) : grid(searchGrid) {}

    PathGrid* grid = nullptr;

    // Searches from the start cell to the end cell (the end must be free to be entered) and answers
    // before returning; a failed search answers an empty path.
    void FindPath(const NodePathRequest& request, const PathResultCallback& callback) const;
    // The same between the cells under two world points.
    void FindPath(const PathRequest& request, const PathResultCallback& callback) const;

    // 10 per step along the shorter axis, 14 per step of the difference.
    static int GetDistance(const Node& a, const Node& b);
    // The world positions from the first step to the end cell.
    static std::vector<engine::Vector3> RetracePath(const Node& start, const Node& end);

protected:
    void Awake() override;

private:
    bool Search(Node* start, Node* end, std::vector<engine::Vector3>& path) const;
    // Whether a search from start can enter end (a free cell): one of start's free neighbours lies in
    // end's region of free cells. Known once a search of the grid's version has failed; true before.
    bool CanReach(const Node& start, const Node& end) const;
    // Numbers the regions of free cells (joined through their neighbours) for the grid's version.
    void MapRegions() const;

    mutable Heap<Node> open_{0};
    mutable std::vector<unsigned> closedMarks_;
    mutable unsigned closedStamp_ = 0;
    mutable std::vector<int> region_;  // per cell slot; -1 for a cell that cannot be entered
    mutable std::vector<const Node*> pending_;
    mutable const PathGrid* regionGrid_ = nullptr;
    mutable std::uint64_t regionVersion_ = 0;
    mutable const PathGrid* failedGrid_ = nullptr;  // the last search that failed, and its version
    mutable std::uint64_t failedVersion_ = 0;
};
