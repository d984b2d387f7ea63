// The A* search over a battle grid's cells.
#include "battle/units/Pathfinding.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "battle/units/Heap.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "engine/GameObject.h"

void Pathfinding::Awake() {
    if (!grid)
        grid = GetComponent<PathGrid>();
}

int Pathfinding::GetDistance(const Node& a, const Node& b) {
    const int dx = std::abs(a.gridX - b.gridX);
    const int dy = std::abs(a.gridY - b.gridY);
    const int shorter = std::min(dx, dy);
    return 10 * shorter + 14 * (std::max(dx, dy) - shorter);
}

std::vector<engine::Vector3> Pathfinding::RetracePath(const Node& start, const Node& end) {
    std::vector<engine::Vector3> points;
    for (const Node* current = &end; current && current != &start; current = current->parent) {
        points.push_back(current->worldPosition);
        if (current->parent == current)
            break;  // a chain that does not reach the start
    }
    std::reverse(points.begin(), points.end());
    return points;
}

void Pathfinding::MapRegions() const {
    const size_t slots = static_cast<size_t>(grid->MaxSize());
    region_.assign(slots, -1);
    int regions = 0;
    for (const Node* seed : grid->nodeList()) {
        if (!seed->isWalkable() || region_[static_cast<size_t>(grid->IndexOf(*seed))] >= 0)
            continue;
        region_[static_cast<size_t>(grid->IndexOf(*seed))] = regions;
        pending_.assign(1, seed);
        while (!pending_.empty()) {
            const Node* at = pending_.back();
            pending_.pop_back();
            std::array<Node*, 4> neighbours{};
            const int count = grid->GetNeighbours(*at, neighbours);
            for (int i = 0; i < count; ++i) {
                const Node* n = neighbours[static_cast<size_t>(i)];
                int& mark = region_[static_cast<size_t>(grid->IndexOf(*n))];
                if (mark >= 0 || !n->isWalkable())
                    continue;
                mark = regions;
                pending_.push_back(n);
            }
        }
        ++regions;
    }
    regionGrid_ = grid;
    regionVersion_ = grid->version();
}

bool Pathfinding::CanReach(const Node& start, const Node& end) const {
    const bool mapped = regionGrid_ == grid && regionVersion_ == grid->version() &&
                        region_.size() == static_cast<size_t>(grid->MaxSize());
    if (!mapped) {
        // Until a search of this version has failed, mapping costs more than it saves.
        if (failedGrid_ != grid || failedVersion_ != grid->version())
            return true;
        MapRegions();
    }
    const int goal = region_[static_cast<size_t>(grid->IndexOf(end))];
    std::array<Node*, 4> neighbours{};
    const int count = grid->GetNeighbours(start, neighbours);
    for (int i = 0; i < count; ++i) {
        if (region_[static_cast<size_t>(grid->IndexOf(*neighbours[static_cast<size_t>(i)]))] == goal)
            return true;
    }
    return false;
}

bool Pathfinding::Search(Node* start, Node* end, std::vector<engine::Vector3>& path) const {
    start->parent = start;
    if (start->obstacle() || end->obstacle() || !grid || !grid->IsContain(start) || !grid->IsContain(end))
        return false;
    // A search from a cell to itself finds no step; an end that cannot be entered, or that lies in no
    // region next to the start, is never reached: the full search would fail after trying every cell.
    if (start == end || !end->isWalkable() || !CanReach(*start, *end))
        return false;
    // Sized by the cells that exist, not by the scan box.
    if (open_.Capacity() != static_cast<int>(grid->nodeList().size()))
        open_ = Heap<Node>(static_cast<int>(grid->nodeList().size()));
    open_.Clear();
    Heap<Node>& open = open_;
    // The closed set: a mark per cell slot, kept between searches and told apart by the search's stamp.
    if (closedMarks_.size() != static_cast<size_t>(grid->MaxSize()))
        closedMarks_.assign(static_cast<size_t>(grid->MaxSize()), 0u);
    if (++closedStamp_ == 0) {
        std::fill(closedMarks_.begin(), closedMarks_.end(), 0u);
        closedStamp_ = 1;
    }
    auto mark = [&](const Node& n) -> unsigned& {
        return closedMarks_[static_cast<size_t>(grid->IndexOf(n))];
    };
    open.Add(start);
    while (open.Count() > 0) {
        Node* current = open.RemoveFirst();
        mark(*current) = closedStamp_;
        if (current == end) {
            path = RetracePath(*start, *end);
            return !path.empty();
        }
        std::array<Node*, 4> neighbours{};
        const int neighbourCount = grid->GetNeighbours(*current, neighbours);
        for (int i = 0; i < neighbourCount; ++i) {
            Node* n = neighbours[static_cast<size_t>(i)];
            if (!n->isWalkable() || mark(*n) == closedStamp_)
                continue;
            const int cost = current->gCost + GetDistance(*current, *n);
            const bool inOpen = open.Contains(n);
            if (cost >= n->gCost && inOpen)
                continue;
            n->gCost = cost;
            n->hCost = GetDistance(*n, *end);
            n->parent = current;
            if (inOpen) {
                open.UpdateItem(n);
            } else {
                open.Add(n);
            }
        }
    }
    failedGrid_ = grid;
    failedVersion_ = grid->version();
    return false;
}

void Pathfinding::FindPath(const NodePathRequest& request, const PathResultCallback& callback) const {
    PathResult result;
    result.callback = request.callback;
    if (request.pathStart && request.pathEnd)
        result.success = Search(request.pathStart, request.pathEnd, result.path);
    if (!result.success)
        result.path.clear();
    if (callback)
        callback(result);
}

void Pathfinding::FindPath(const PathRequest& request, const PathResultCallback& callback) const {
    NodePathRequest cells;
    if (grid) {
        cells.pathStart = grid->NodeFromWorldPoint(request.pathStart);
        cells.pathEnd = grid->NodeFromWorldPoint(request.pathEnd);
    }
    cells.callback = request.callback;
    FindPath(cells, callback);
}
