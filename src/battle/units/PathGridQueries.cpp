// A battle grid's area shapes and target queries: which cells an attack covers, whether and where a
// target is in reach, which target a priority picks, and where a unit walks or lands.
#include <algorithm>
#include <cmath>

#include "base/Util.h"
#include "battle/units/PathGrid.h"
#include "data/tables/AttackInfo.h"
#include "engine/Random.h"

namespace {

using Direction = Character::Direction;

// Both ends are inclusive; a box with x1 < x0 holds no cells.
struct Box {
    int x0, x1, y0, y1;
};

// Whether (x, y) lies in one direction's part of a shape around (X, Y).
bool InPart(RangeType type, Direction d, int X, int Y, int r, int x, int y) {
    const int dx = std::abs(x - X), dy = std::abs(y - Y);
    // Half the width of a Linear lane, rounded down: range 3 gives h = 1, a lane three cells wide,
    // and range 1 gives a single line.
    const int h = r / 2;
    switch (type) {
        case RangeType::Cross:
            // Cross is a diamond measured in steps. With r = 2 the Left part is (-2,0), (-1,-1),
            // (-1,0) and (-1,1) relative to the centre. Cells off the axes belong to two parts:
            // (-1,1) is in both Left and Up.
            if (dx + dy > r)
                return false;
            return (d == Direction::Left && x < X) || (d == Direction::Right && x > X) ||
                   (d == Direction::Up && y > Y) || (d == Direction::Down && y < Y);
        case RangeType::Square:
            // Each Square part is a full half of the block, so the corners and other off-axis
            // cells belong to two parts, while the centre column belongs only to Up and Down and
            // the centre row only to Left and Right.
            switch (d) {
                case Direction::Left:
                    return X - r <= x && x < X && dy <= r;
                case Direction::Right:
                    return X < x && x <= X + r && dy <= r;
                case Direction::Up:
                    return Y < y && y <= Y + r && dx <= r;
                case Direction::Down:
                    return Y - r <= y && y < Y && dx <= r;
                default:
                    return false;
            }
        case RangeType::Corn:
            // The cone widens with distance. With r = 2 the Left part is (-1,0), then (-2,-1),
            // (-2,0) and (-2,1). Because the comparison is strict, cells on the exact diagonals
            // belong to no part, and no cell belongs to two.
            switch (d) {
                case Direction::Left:
                    return X - r <= x && x < X && dy < X - x;
                case Direction::Right:
                    return X < x && x <= X + r && dy < x - X;
                case Direction::Up:
                    return Y < y && y <= Y + r && dx < y - Y;
                case Direction::Down:
                    return Y - r <= y && y < Y && dx < Y - y;
                default:
                    return false;
            }
        case RangeType::Linear:
            // No limit along the direction here; the box from PartBox and the clipping in
            // ShapeOffsets end the lane.
            switch (d) {
                case Direction::Left:
                    return x < X && dy <= h;
                case Direction::Right:
                    return x > X && dy <= h;
                case Direction::Up:
                    return y > Y && dx <= h;
                case Direction::Down:
                    return y < Y && dx <= h;
                default:
                    return false;
            }
        default:
            return false;
    }
}

// The cells a part can reach, before clipping to the grid (Linear runs to the edge).
Box PartBox(RangeType type, Direction d, int X, int Y, int r, int sizeX, int sizeY) {
    // The larger grid side reaches any edge from any cell, and the excess is clipped later.
    const int reach = type == RangeType::Linear ? std::max(sizeX, sizeY) : r;
    // Must agree with h in InPart: a narrower box would cut cells off the lane, a wider one would
    // only cost extra tests.
    const int side = type == RangeType::Linear ? r / 2 : r;
    switch (d) {
        case Direction::Left:
            return {X - reach, X - 1, Y - side, Y + side};
        case Direction::Right:
            return {X + 1, X + reach, Y - side, Y + side};
        case Direction::Up:
            return {X - side, X + side, Y + 1, Y + reach};
        case Direction::Down:
            return {X - side, X + side, Y - reach, Y - 1};
        default:
            // An empty box, since the loops over it run from 1 to 0.
            return {1, 0, 1, 0};
    }
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance(a, b);
}

// The nearest of the points offered to a place, the first of equals. The square root keeps the order
// of the squared distances, so a point whose square exceeds the best one's cannot be nearer and skips
// the root; the others compare by the same distance as Distance gives.
class NearestPick {
public:
    explicit NearestPick(engine::Vector3 from) : from_(from) {}
    // True when the point is nearer than every one offered before (the first always is).
    bool Offer(engine::Vector3 at) {
        const engine::Vector3 d = at - from_;
        const float square = d.x * d.x + d.y * d.y + d.z * d.z;
        // Equal squares go on to the comparison of distances below.
        if (any_ && square > square_)
            return false;
        const float distance = std::sqrt(square);
        // Slightly different squares can round to the same root; the earlier point is then kept,
        // as if the distances themselves had been compared.
        if (any_ && !(distance < distance_))
            return false;
        any_ = true;
        square_ = square;
        distance_ = distance;
        return true;
    }

private:
    engine::Vector3 from_;
    bool any_ = false;
    float square_ = 0;
    float distance_ = 0;
};

}  // namespace

namespace {

unsigned DirectionBits(const std::vector<Direction>& directions) {
    // Duplicates collapse into one bit and the order of the list is lost; PartOrder decides the
    // order of the cells.
    unsigned bits = 0;
    for (Direction d : directions)
        bits |= 1u << static_cast<unsigned>(d);
    return bits;
}

constexpr unsigned kEveryDirection =
    (1u << static_cast<unsigned>(Direction::Left)) | (1u << static_cast<unsigned>(Direction::Right)) |
    (1u << static_cast<unsigned>(Direction::Up)) | (1u << static_cast<unsigned>(Direction::Down));

unsigned DirectionBits(Direction direction) {
    // None stands for all four directions here, not for an empty set.
    return direction == Direction::None ? kEveryDirection : 1u << static_cast<unsigned>(direction);
}

// The order in which a shape's parts list their cells.
const Direction* PartOrder(RangeType type) {
    // Static, so the returned pointer stays valid after the call. Where parts overlap, the order
    // also settles which part lists a shared cell.
    static constexpr Direction kCrossOrder[] = {Direction::Left, Direction::Right, Direction::Down,
                                                Direction::Up};
    static constexpr Direction kConeOrder[] = {Direction::Left, Direction::Right, Direction::Up,
                                               Direction::Down};
    switch (type) {
        case RangeType::Cross:
        case RangeType::Square:
            return kCrossOrder;
        case RangeType::Corn:
        case RangeType::Linear:
            return kConeOrder;
        default:
            // Types without parts, All among them, get no order; ShapeOffsets then produces an
            // empty list.
            return nullptr;
    }
}

}  // namespace

const std::vector<PathGrid::Offset>& PathGrid::ShapeOffsets(RangeType type, int range,
                                                            unsigned directions) const {
    // The key has neither centre nor grid size: offsets are relative, and Build() empties the
    // cache when the size changes. The method is const but adds to shapes_ on a miss. A returned
    // reference survives later additions and ends with the next Build().
    for (const Shape& shape : shapes_) {
        if (shape.type == type && shape.range == range && shape.directions == directions)
            return shape.offsets;
    }
    Shape shape{type, range, directions, {}};
    const Direction* order = PartOrder(type);
    // Around a centre at (0, 0); no cell of the grid lies farther than its size minus one.
    const int limitX = std::max(gridSizeX - 1, 0), limitY = std::max(gridSizeY - 1, 0);
    // One mark for each possible offset. A 7 x 4 grid has limits 6 and 3, so 13 * 7 = 91 marks.
    std::vector<char> seen(static_cast<size_t>((2 * limitX + 1) * (2 * limitY + 1)), 0);
    for (int i = 0; order && i < 4; ++i) {
        const Direction d = order[i];
        if (!(directions & (1u << static_cast<unsigned>(d))))
            continue;
        Box box = PartBox(type, d, 0, 0, range, gridSizeX, gridSizeY);
        // Clipping to the largest possible offset drops cells that no centre on this grid could
        // reach, and keeps the index into seen within bounds. A Linear reach of 7 on a grid 7 wide
        // becomes 6.
        box.x0 = std::max(box.x0, -limitX);
        box.y0 = std::max(box.y0, -limitY);
        box.x1 = std::min(box.x1, limitX);
        box.y1 = std::min(box.y1, limitY);
        for (int x = box.x0; x <= box.x1; ++x) {
            for (int y = box.y0; y <= box.y1; ++y) {
                if (!InPart(type, d, 0, 0, range, x, y))
                    continue;
                // Shifting by the limits makes the index non-negative. With limits 6 and 3,
                // (-6,-3) is mark 0 and (0,0) is mark 6 * 7 + 3 = 45.
                char& mark = seen[static_cast<size_t>((x + limitX) * (2 * limitY + 1) + (y + limitY))];
                // A cell shared by two parts stays where the first one listed it: in a Cross with
                // every direction, (-1,1) comes with Left and is skipped under Up.
                if (mark)
                    continue;
                mark = 1;
                shape.offsets.push_back({x, y});
            }
        }
    }
    // An empty result is stored too, so the next call with the same key finds it at once.
    shapes_.push_back(std::move(shape));
    return shapes_.back().offsets;
}

template <typename Visit>
bool PathGrid::ForEachInShape(int x, int y, RangeType type, int range, unsigned directions,
                              Visit visit) const {
    // Must be handled before ShapeOffsets, which has no cells for All. This is also the one shape
    // that includes the centre cell.
    if (type == RangeType::All) {
        // Every cell, whatever the centre and the directions.
        for (Node* node : nodeList_) {
            if (visit(node))
                return true;
        }
        return false;
    }
    for (const Offset& offset : ShapeOffsets(type, range, directions)) {
        // Offsets are clipped for the grid as a whole, not for this centre, so At() still has to
        // drop cells past the edge as well as holes. Visitors receive non-null nodes.
        Node* node = At(x + offset.dx, y + offset.dy);
        if (node && visit(node))
            return true;
    }
    return false;
}

std::vector<Node*> PathGrid::GetRangeNodes(int gridX, int gridY, RangeType rangeType, int range,
                                           const std::vector<Direction>& directions) const {
    // The same cells a walk would collect, copied in one go.
    if (rangeType == RangeType::All)
        return nodeList_;
    std::vector<Node*> out;
    ForEachInShape(gridX, gridY, rangeType, range, DirectionBits(directions), [&](Node* node) {
        out.push_back(node);
        // False keeps the walk going, so every cell of the shape is collected.
        return false;
    });
    return out;
}

std::vector<Node*> PathGrid::GetAttackArea(const Node& centre, RangeType rangeType, int range) const {
    std::vector<Node*> area =
        GetRangeNodes(centre.gridX, centre.gridY, rangeType, range, Util::GetDirectionArr(Direction::None));
    Node* self = At(centre.gridX, centre.gridY);
    // When the centre is not a cell of this grid, the shape around its coordinates is returned
    // without it.
    if (self != &centre)
        return area;
    // Only an All shape contains the centre; for the others this removes nothing and the insert
    // adds it in front.
    area.erase(std::remove(area.begin(), area.end(), self), area.end());
    area.insert(area.begin(), self);
    return area;
}

Node* PathGrid::CellOf(const Character& unit) const {
    // The unit's own pointer is the short way, believed only when the cell is in this grid and
    // still holds this unit. Otherwise the occupied cells are searched.
    if (IsContain(unit.node) && unit.node->character() == &unit)
        return unit.node;
    Node* found = nullptr;
    ForEachOccupied([&](Node* node) {
        // Assigned on every visit, so found stays null when no cell holds the unit.
        found = node->character() == &unit ? node : nullptr;
        return found != nullptr;
    });
    return found;
}

std::vector<Node*> PathGrid::GetRangeNodes(const Character& unit, const Character::AttackData& attack,
                                           Direction direction) const {
    Node* cell = CellOf(unit);
    if (!cell || !attack.info)
        return {};
    return GetRangeNodes(cell->gridX, cell->gridY, attack.info->search_range_type, attack.GetRange(),
                         Util::GetDirectionArr(direction));
}

Character::Direction PathGrid::HasTarget(const Character& unit, const Character::AttackData& attack) const {
    Node* cell = CellOf(unit);
    if (!cell || !attack.info)
        return Direction::None;
    const Side targetSide = attack.TargetSide();
    const RangeType type = attack.info->search_range_type;
    const int range = attack.GetRange();
    Character* target = nullptr;
    // Takes the first match in the order the shape lists its cells, which need not be the nearest
    // one. With Side::NONE any occupant counts; with a given side the unit must belong to it and
    // be alive.
    ForEachInShape(cell->gridX, cell->gridY, type, range, kEveryDirection, [&](Node* node) {
        Character* other = node->character();
        if (!other)
            return false;
        if (targetSide != Side::NONE && (other->side != targetSide || !other->IsAlive()))
            return false;
        target = other;
        return true;
    });
    if (!target)
        return Direction::None;
    // Looks for the part that contains the chosen target, vertical parts first. In a Cross of
    // range 2 a target at (-1,1) is met through Left above, but the answer is Up, as both parts
    // hold it. An All shape ignores directions, so the answer is then Up.
    for (Direction d : {Direction::Up, Direction::Down, Direction::Right, Direction::Left}) {
        if (ForEachInShape(cell->gridX, cell->gridY, type, range, DirectionBits(d),
                           [&](Node* node) { return node->character() == target; }))
            return d;
    }
    return Direction::None;
}

Node* PathGrid::GetAttackPoint(const Character* unit, const Character::AttackData& attack, int) const {
    if (!unit || !attack.info)
        return nullptr;
    const Side targetSide = attack.TargetSide();
    const bool anyOther = ForEachOccupied(
        [&](Node* node) { return targetSide == Side::NONE || node->character()->side != targetSide; });
    if (!anyOther)
        return nullptr;
    const engine::Vector3 own = unit->position();
    // The target is settled by priority before any standing cell is looked at. If no cell around
    // it is walkable, the answer is null and no other target is tried.
    Node* target = GetPriorityNode(own, attack.info->target_priority, targetSide);
    if (!target)
        return nullptr;
    Node* best = nullptr;
    NearestPick nearest(own);
    // The shape is laid around the target, not the attacker. With all four directions the shapes
    // are symmetric, so a cell inside it is also one from which the same shape covers the target.
    ForEachInShape(target->gridX, target->gridY, attack.info->search_range_type, attack.GetRange(),
                   kEveryDirection, [&](Node* node) {
                       // Walkability is tested first, because an offered point becomes the new
                       // best even if the cell is then not used.
                       if (node->isWalkable() && nearest.Offer(node->worldPosition))
                           best = node;
                       return false;
                   });
    return best;
}

std::vector<Node*> PathGrid::GetCharacterNodes(Side side) const {
    std::vector<Node*> out;
    // The result is a separate list, so a caller can move units while going through it.
    ForEachOccupied([&](Node* node) {
        if (side == Side::NONE || node->character()->side == side)
            out.push_back(node);
        return false;
    });
    return out;
}

namespace {

// The cells of a priority pick: a list, or the cells of the grid holding a unit of a side (walked in
// place over the units, so a pick over the whole field allocates nothing).
struct Candidates {
    // When set, this list is used and grid and side are ignored, even if the list is empty. It
    // points to the caller's vector, which must outlive the pick.
    const std::vector<Node*>* cells = nullptr;
    const PathGrid* grid = nullptr;
    Character::Side side = Character::Side::NONE;

    template <typename Visit>
    void ForEach(Visit visit) const {
        // Both ways visit all their cells without an early stop, so Count() and At() each cost a
        // full walk.
        if (cells) {
            for (Node* node : *cells)
                visit(node);
            return;
        }
        grid->ForEachOccupied([&](Node* node) {
            if (side == Character::Side::NONE || node->character()->side == side)
                visit(node);
            return false;
        });
    }
    int Count() const {
        int count = 0;
        ForEach([&](Node*) { ++count; });
        return count;
    }
    Node* At(int index) const {
        Node* found = nullptr;
        ForEach([&](Node* node) {
            // index is this call's own copy and counts down: for index 2 the visits see 2, 1, 0
            // and the third cell is taken. Later visits see negative values and change nothing. An
            // index past the end gives null.
            if (index-- == 0)
                found = node;
        });
        return found;
    }
};

Node* PickPriorityNode(engine::Vector3 from, AttackPriority priority, const Candidates& cells) {
    if (priority == AttackPriority::Random) {
        // One walk counts the candidates and a second fetches the drawn one, so no list is built.
        // Zero is handled first to avoid drawing from an empty range.
        const int count = cells.Count();
        return count == 0 ? nullptr : cells.At(engine::Random::Range(0, count));
    }
    // Without candidates every pick below finds none.
    // score: larger wins; lastWins: an equal score replaces the current choice.
    auto pick = [&](auto score, bool lastWins, bool needsRecord) -> Node* {
        Node* best = nullptr;
        float bestScore = 0;
        cells.ForEach([&](Node* node) {
            Character* unit = node->character();
            // The scores that read data() pass needsRecord, so units without a record are left out
            // before the score would dereference it.
            if (!unit || (needsRecord && !unit->data()))
                return;
            float s = score(*unit);
            // The first candidate is taken whatever its score. Without that test, HPLow scores
            // such as -50 could never beat the starting 0.
            if (!best || s > bestScore || (lastWins && s == bestScore)) {
                best = node;
                bestScore = s;
            }
        });
        return best;
    };
    switch (priority) {
        case AttackPriority::Far:
            // Distances are negative-free scores as they are; of equally far units the last one
            // visited wins.
            return pick([&](const Character& u) { return Distance(u.position(), from); }, true, false);
        case AttackPriority::HPLow:
            // Negated so that the larger score is the lower health: 30 against 80 compares as -30
            // > -80. Equal health keeps the first unit.
            return pick([](const Character& u) { return -static_cast<float>(u.CurrentHp()); }, false, false);
        case AttackPriority::HPHigh:
            return pick([](const Character& u) { return static_cast<float>(u.CurrentHp()); }, true, false);
        case AttackPriority::ATKHigh:
            // A record without stats takes part with an attack of 0, so it can still be picked
            // when nobody scores higher.
            return pick([](const Character& u) { return u.data()->stat ? u.data()->stat->atk : 0.0f; }, true,
                        true);
        case AttackPriority::RatingHigh:
            return pick([](const Character& u) { return static_cast<float>(u.data()->grade); }, true, true);
        // Also takes any priority not named above.
        default: {
            // The nearest, as a pick scoring minus the distance with the first of equals kept.
            Node* best = nullptr;
            NearestPick nearest(from);
            cells.ForEach([&](Node* node) {
                const Character* unit = node->character();
                if (unit && nearest.Offer(unit->position()))
                    best = node;
            });
            return best;
        }
    }
}

}  // namespace

Node* PathGrid::GetPriorityNode(engine::Vector3 from, AttackPriority priority, Side targetSide) const {
    // The null list makes the pick walk the grid's occupied cells of targetSide, or of all sides
    // for NONE.
    return PickPriorityNode(from, priority, Candidates{nullptr, this, targetSide});
}

Node* PathGrid::GetPriorityNode(engine::Vector3 from, AttackPriority priority,
                                const std::vector<Node*>& cells) const {
    return PickPriorityNode(from, priority, Candidates{&cells});
}

// Chooses a single step towards the nearest unit of another side, without a path search. The
// answer is one of the four neighbouring cells or null.
Node* PathGrid::GetNearestTargetNode(const Character& unit) const {
    Node* c = CellOf(unit);
    if (!c)
        return nullptr;
    auto usable = [&](Node* n) {
        // A cell counts as free when the unit itself is what occupies it.
        return n && !n->obstacle() && (!n->character() || n->character() == &unit);
    };
    // Hemmed in on every side, the unit has no step whichever enemy is nearest.
    if (!usable(At(c->gridX, c->gridY + 1)) && !usable(At(c->gridX, c->gridY - 1)) &&
        !usable(At(c->gridX - 1, c->gridY)) && !usable(At(c->gridX + 1, c->gridY)))
        return nullptr;
    Character* target = nullptr;
    const engine::Vector3 own = unit.position();
    NearestPick nearest(own);
    ForEachOccupied([&](Node* node) {
        Character* other = node->character();
        // The side is compared first, so the unit itself and its allies are not offered as the
        // nearest.
        if (other->side != unit.side && nearest.Offer(other->position()))
            target = other;
        return false;
    });
    if (!target)
        return nullptr;
    const engine::Vector3 t = target->position(), u = own;
    // Vertical steps come before sideways ones, whatever the distances. For an enemy 3 to the
    // right and 1 above, the step is up; right is taken only if the cell above is blocked or once
    // both stand at the same height.
    if (t.y > u.y && usable(At(c->gridX, c->gridY + 1)))
        return At(c->gridX, c->gridY + 1);
    if (t.y < u.y && usable(At(c->gridX, c->gridY - 1)))
        return At(c->gridX, c->gridY - 1);
    if (t.x < u.x && usable(At(c->gridX - 1, c->gridY)))
        return At(c->gridX - 1, c->gridY);
    if (t.x > u.x && usable(At(c->gridX + 1, c->gridY)))
        return At(c->gridX + 1, c->gridY);
    // Only steps that bring the unit closer along an axis are considered. If those are blocked it
    // stays, even with a free cell on the far side.
    return nullptr;
}

Node* PathGrid::GetEmptyNodeTargetSide(engine::Vector3 from, const Node& cell, bool nearest) const {
    Node* best = nullptr;
    float bestDistance = 0;
    // The 3 x 3 block includes the cell itself, which is a candidate if walkable. At() gives null
    // for the parts of the block beyond the edge.
    for (int x = cell.gridX - 1; x <= cell.gridX + 1; ++x) {
        for (int y = cell.gridY - 1; y <= cell.gridY + 1; ++y) {
            Node* node = At(x, y);
            if (!node || !node->isWalkable())
                continue;
            float d = Distance(node->worldPosition, from);
            // Strict either way, so of equal distances the first stays: the leftmost column, then
            // the lowest row.
            if (!best || (nearest ? d < bestDistance : d > bestDistance)) {
                best = node;
                bestDistance = d;
            }
        }
    }
    return best;
}

Node* PathGrid::GetEmptyNode(engine::Vector3 position, Direction direction, float distance) const {
    // Only whole cells count: 2.9 moves at most 2 cells, and 0.5 becomes 0 and gives null.
    const int n = engine::Mathf::TruncToInt(distance);
    if (n <= 0 || direction == Direction::None)
        return nullptr;
    Node* start = NodeFromWorldPoint(position);
    if (!start)
        return nullptr;
    int dx = 0, dy = 0;
    switch (direction) {
        case Direction::Right:
            dx = 1;
            break;
        case Direction::Left:
            dx = -1;
            break;
        case Direction::Up:
            dy = 1;
            break;
        case Direction::Down:
            dy = -1;
            break;
        default:
            return nullptr;
    }
    Node* result = nullptr;
    for (int i = 1; i <= n; ++i) {
        Node* node = At(start->gridX + dx * i, start->gridY + dy * i);
        // Stops at the first hole, edge or blocked cell instead of jumping over it. With n = 3 and
        // the third cell blocked, the second is the result; if the first is blocked, the result is
        // null.
        if (!node || !node->isWalkable())
            break;
        result = node;
    }
    return result;
}
