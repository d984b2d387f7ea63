// A battle grid: construction from the floor layer, lookups, deploy zones, bulk occupancy and the bench
// arrangement.
#include "battle/units/PathGrid.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "battle/units/BattleBoard.h"
#include "engine/Log.h"

namespace {

// Strict decimal integer: optional '-', digits, nothing else.
std::optional<int> ParseInt(std::string_view text) {
    // Empty text is refused up front, so keys such as "_4" or "3_" fail to parse.
    if (text.empty())
        return std::nullopt;
    int value = 0;
    // from_chars skips no blanks and takes no '+', and it reports a value too large for int as an
    // error instead of wrapping.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" parses as 12 but stops one character early.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::string PathGrid::GridName() const {
    return gameObject() ? name() : label;
}

void PathGrid::Build() {
    // Widths are the sum of the distances from 0 to both ends, so the default box of -300 to 300
    // gives 600 columns.
    gridSizeX = std::abs(scanStartX) + std::abs(scanFinishX);
    gridSizeY = std::abs(scanStartY) + std::abs(scanFinishY);
    nodes_.clear();
    nodeList_.clear();
    // Slots start as null and stay so for scan positions without a tile, which is how At() reports
    // a hole.
    byGrid_.assign(static_cast<size_t>(std::max(0, MaxSize())), nullptr);
    // One bit per slot, rounded up to whole 64-bit words: 64 slots need one word, 65 need two.
    occupied_.assign((byGrid_.size() + 63) / 64, 0);
    // Cached shapes were clipped to the previous grid size, so they must not outlive a rebuild.
    shapes_.clear();
    topRow_ = 0;
    // Runs before the floor check, so path results kept from before are outdated even when the
    // grid ends up empty.
    NoteWalkabilityChange();
    if (!floor)
        return;
    BattleBoard* board = BattleBoard::Current();
    for (int x = scanStartX; x < scanFinishX; ++x) {
        for (int y = scanStartY; y < scanFinishY; ++y) {
            if (!floor->HasTile(x, y))
                continue;
            // Grid coordinates start at 1: with scanStartX = -300, tile x = -300 becomes column 1
            // and x = 0 becomes column 301.
            int gx = x - scanStartX + 1;
            int gy = y - scanStartY + 1;
            if (gx > gridSizeX || gy > gridSizeY)
                continue;  // a box that does not straddle 0
            engine::Vector3 position(gridBase.x + x + 0.5f, gridBase.y + y + 0.5f, 0.0f);
            // The cell is asked for at the shifted centre, so with a non-zero gridBase it may
            // differ from (x, y). The node keeps both coordinate pairs.
            LayerCell cell = floor->WorldToCell(position);
            auto node = std::make_unique<Node>(position, gx, gy, cell.x, cell.y, isBattleField);
            node->grid_ = this;
            // The parity of gx + gy alternates between neighbouring cells, giving a checkerboard.
            if (board)
                node->tile = board->GetTile(*node, (gx + gy) % 2 == 0);
            byGrid_[static_cast<size_t>((gx - 1) * gridSizeY + (gy - 1))] = node.get();
            // The highest row that really has a tile, which can be lower than gridSizeY; reversed
            // lookups count from it.
            topRow_ = std::max(topRow_, gy);
            // The raw pointers here and in byGrid_ stay valid while nodes_ grows, because growing
            // moves the unique_ptrs and not the nodes. The loop order, x outside and y inside, is
            // the order nodeList() promises.
            nodeList_.push_back(node.get());
            nodes_.push_back(std::move(node));
        }
    }
}

void PathGrid::NoteCellChanged(const Node& node) {
    NoteWalkabilityChange();
    // Only the node that really sits in that slot may touch its bit; a node of another grid can
    // have the same coordinates.
    if (At(node.gridX, node.gridY) != &node)
        return;
    // Slot 70, for example, is bit 6 of word 1. The bit is read from the node's present state, so
    // the node must have changed before it calls this. ForEachOccupied visitors use character()
    // without a null check and depend on these bits.
    const size_t slot = static_cast<size_t>(IndexOf(node));
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (node.character())
        occupied_[slot / 64] |= bit;
    else
        occupied_[slot / 64] &= ~bit;
}

bool PathGrid::IsContain(const Node* node) const {
    return node && At(node->gridX, node->gridY) == node;
}

Node* PathGrid::NodeFromWorldPoint(engine::Vector3 position) const {
    if (!floor)
        return nullptr;
    LayerCell cell = floor->WorldToCell(position);
    // Quick guess that tile and scan coordinates agree. It is confirmed against the node's stored
    // cell, and if a shifted gridBase makes them differ, the search below compares every node.
    Node* node = At(cell.x - scanStartX + 1, cell.y - scanStartY + 1);
    if (node && node->cellX == cell.x && node->cellY == cell.y)
        return node;
    for (Node* n : nodeList_) {
        if (n->cellX == cell.x && n->cellY == cell.y)
            return n;
    }
    return nullptr;
}

Node* PathGrid::GetNode(int x, int y, bool reverseY) const {
    // With topRow_ = 8, reversed row 1 is row 8 and reversed row 8 is row 1.
    return At(x, reverseY ? topRow_ - y + 1 : y);
}

Node* PathGrid::GetNode(std::string_view key) const {
    // The split is at the first bar, so "3_4_5" leaves "4_5" as the second part, which ParseInt
    // refuses.
    size_t bar = key.find(Node::underBar);
    if (bar == std::string_view::npos)
        return nullptr;
    std::optional<int> x = ParseInt(key.substr(0, bar));
    std::optional<int> y = ParseInt(key.substr(bar + 1));
    if (!x || !y)
        return nullptr;
    return GetNode(*x, *y, false);
}

int PathGrid::GetDepth(engine::Vector3 position) const {
    Node* node = NodeFromWorldPoint(position);
    if (!node)
        return depthMin;
    // Lower rows get larger depths, and within a row depth grows to the right. On a 5 x 4 grid,
    // (5,4) gives 10 + 10 * 5 = 60 and (1,3) gives 10 + 10 * (1 + 5) = 70, so rows do not overlap.
    return depthMin + depthGap * (node->gridX + gridSizeX * (gridSizeY - node->gridY));
}

void PathGrid::ShowDeploy(int lineNum) {
    // Kept for the deploy queries and Sort(), which take their rows from it. HideDeploy() changes
    // only the look of the tiles and leaves this and isDeployTile as they are.
    deployLineNum = lineNum;
    BattleBoard* board = BattleBoard::Current();
    for (Node* node : nodeList_) {
        node->isDeployTile = node->gridY <= lineNum;
        if (board && node->tile)
            board->ShowTileDeploy(*node->tile, node->isDeployTile);
    }
}

void PathGrid::HideDeploy() {
    BattleBoard* board = BattleBoard::Current();
    if (!board)
        return;
    for (Node* node : nodeList_) {
        if (node->tile)
            board->ShowTileDeploy(*node->tile, false);
    }
}

int PathGrid::DeployCount() const {
    BattleBoard* board = BattleBoard::Current();
    std::string dopple = board ? board->DoppleName() : std::string();
    int count = 0;
    for (Node* node : nodeList_) {
        Character* unit = node->character();
        if (node->gridY > deployLineNum || !unit || unit->IsTower())
            continue;
        if (unit->data() && !dopple.empty() && unit->data()->resName == dopple)
            continue;
        ++count;
    }
    return count;
}

Node* PathGrid::GetEmptyDeployNode() const {
    Node* best = nullptr;
    for (Node* node : nodeList_) {
        if (node->gridY > deployLineNum || node->character() || node->battleItem)
            continue;
        // Strict comparisons keep the earlier node on a full tie, so of cellX -1 and 1 in one row
        // the left one wins.
        if (!best || node->gridY < best->gridY ||
            (node->gridY == best->gridY && std::abs(node->cellX) < std::abs(best->cellX))) {
            best = node;
        }
    }
    return best;
}

DeployMap PathGrid::GetDeployData() const {
    DeployMap cells;
    for (Node* node : nodeList_) {
        if (node->gridY > deployLineNum)
            continue;
        Character* unit = node->character();
        // A tower yields no record, but its cell is still listed if it holds an item.
        Character::DataPtr record = unit && !unit->IsTower() ? unit->data() : nullptr;
        std::optional<BattleItem::Data> item;
        if (node->battleItem)
            item = node->battleItem->battleItemData;
        if (!record && !item)
            continue;
        cells.emplace_back(node->ID(), DeployData(std::move(record), std::move(item)));
    }
    return cells;
}

void PathGrid::FocusTile(const Character::Data& record, const std::string& effectPath) {
    BattleBoard* board = BattleBoard::Current();
    if (!board)
        return;
    for (Node* node : nodeList_) {
        Character* unit = node->character();
        if (unit && unit->data() && unit->data()->IsMergeEqual(record) && node->tile) {
            board->TileEffect(*node->tile, effectPath);
        }
    }
}

void PathGrid::ClearCharacters() {
    for (Node* node : nodeList_)
        node->ClearCharacter();
}

void PathGrid::ClearBattleItem() {
    for (Node* node : nodeList_)
        node->ClearBattleItem();
}

void PathGrid::ClearObstacles() {
    BattleBoard* board = BattleBoard::Current();
    for (Node* node : nodeList_) {
        if (!node->obstacle())
            continue;
        // Handed to the board while the node still points to it; the next line clears that
        // pointer.
        if (board)
            board->PutObstacle(*node->obstacle());
        node->SetObstacle(nullptr);
    }
}

int PathGrid::GetNeighbours(const Node& node, std::array<Node*, 4>& out) const {
    int count = 0;
    // Holes and cells past the edge are squeezed out, so only the first count entries of out are
    // written.
    for (Node* n : {At(node.gridX, node.gridY - 1), At(node.gridX, node.gridY + 1),
                    At(node.gridX - 1, node.gridY), At(node.gridX + 1, node.gridY)}) {
        if (n)
            out[static_cast<size_t>(count++)] = n;
    }
    return count;
}

std::vector<Node*> PathGrid::GetNeighbours(const Node& node) const {
    std::array<Node*, 4> cells{};
    const int count = GetNeighbours(node, cells);
    return std::vector<Node*>(cells.begin(), cells.begin() + count);
}

void PathGrid::Sort() {
    BattleBoard* board = BattleBoard::Current();
    if (!board)
        return;
    board->DebugLog(GridName() + " Sort");
    // The placing steps divide by deployLineNum, so zero must not get past here.
    if (deployLineNum <= 0) {
        engine::Log::Warning("{}: no deploy rows to sort into", GridName());
        return;
    }
    std::vector<std::pair<Character::DataPtr, size_t>> units;
    std::vector<BattleItem::Data> items;
    for (Node* node : nodeList_) {
        Character* unit = node->character();
        if (unit && unit->side == Side::PLAYER && unit->data())
            units.emplace_back(unit->data(), units.size());
        if (node->battleItem)
            items.push_back(node->battleItem->battleItemData);
    }
    // Higher id first, then higher grade; the stable sort leaves equal units in their former cell
    // order.
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        if (a.first->id != b.first->id)
            return a.first->id > b.first->id;
        return a.first->grade > b.first->grade;
    });
    // Records and items were gathered above, so the cells can be emptied before anything is placed
    // again.
    for (Node* node : nodeList_)
        node->SetEmpty();
    std::vector<Character::DataPtr> records;
    for (auto& entry : units)
        records.push_back(entry.first);
    PlaceSortedUnits(records);
    PlaceSortedItems(items);
    board->DeployWaitBattleItem();
}

void PathGrid::PlaceSortedUnits(const std::vector<Character::DataPtr>& records) {
    const int L = deployLineNum;
    for (size_t k = 0; k < records.size(); ++k) {
        int i = static_cast<int>(k);
        // With L = 3 the units go to (1,1), (1,2), (1,3), then (2,1).
        Node* cell = At(i / L + 1, i % L + 1);
        // A bench with holes in its deploy rows: the unit takes the first free deploy cell instead.
        if (!cell || cell->character())
            cell = GetEmptyDeployNode();
        if (!cell) {
            engine::Log::Error("{}: no cell left for a sorted unit {}", GridName(), records[k]->id);
            continue;
        }
        cell->SetCharacterData(records[k]);
    }
}

void PathGrid::PlaceSortedItems(const std::vector<BattleItem::Data>& items) {
    const int L = deployLineNum;
    BattleBoard* board = BattleBoard::Current();
    for (size_t k = 0; k < items.size(); ++k) {
        int i = static_cast<int>(k);
        // With L = 3 and gridSizeX = 7 the items go to (7,3), (7,2), (7,1), then (6,3).
        Node* cell = At(gridSizeX - i / L, L - i % L);
        // Starts out as the whole item, so a missing cell counts as a refusal. The board used
        // below is non-null because Sort() returns early without one.
        std::optional<BattleItem::Data> left = items[k];
        if (cell)
            left = cell->SetBattleItem(left);
        // A refused item waits for a free bench cell rather than being lost.
        if (left)
            board->DeployBattleItem(*left);
    }
}
