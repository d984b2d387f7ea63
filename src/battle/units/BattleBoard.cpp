// What the battle grids, cells and units need of the battle scene's controller.
#include "battle/units/BattleBoard.h"

#include "battle/units/Node.h"
#include "engine/Log.h"

namespace {
BattleBoard* current = nullptr;
}

BattleBoard::BattleBoard() : previous_(current) {
    current = this;
}

BattleBoard::~BattleBoard() {
    if (current == this)
        current = previous_;
}

BattleBoard* BattleBoard::Current() {
    return current;
}

int BattleBoard::GetDepth(const Node& cell) {
    return cell.gridX * 10 - cell.gridY * 70 + 1410;
}

void BattleBoard::DebugLog(const std::string& text) {
    engine::Log::Info("{}", text);
}
