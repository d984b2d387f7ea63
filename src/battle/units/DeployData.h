// One saved cell of the formation: the record of the unit standing on it and of the battle item lying on
// it, each absent when the cell has none. The battle flow keeps the formation of the last fight start in
// these and writes them to the resume file.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/units/BattleItem.h"
#include "battle/units/Character.h"

struct DeployData {
    // The unit's own record (not a copy): a restored formation puts the same record back.
    Character::DataPtr character;
    std::optional<BattleItem::Data> battleItem;

    DeployData() = default;
    DeployData(Character::DataPtr unit, std::optional<BattleItem::Data> item)
        : character(std::move(unit)), battleItem(std::move(item)) {}
};

// Cell key ("x_y") to saved cell, in cell order.
using DeployMap = std::vector<std::pair<std::string, DeployData>>;
