// One cell of a battle grid: occupancy, the deploy tests and the two drop operations.
#include "battle/units/Node.h"

#include <cstdio>

#include "battle/units/BattleBoard.h"
#include "battle/units/PathGrid.h"
#include "engine/Log.h"

namespace {

// The grade a rating-up item may still raise: below 3, 5 or 7; 0 for every other item type.
int RatingUpGradeLimit(ItemType type) {
    // The limit is exclusive: with 3, a unit of grade 2 may rise and one of grade 3 is refused.
    // Callers read 0 as an item that raises no grade.
    switch (type) {
        case ItemType::Hero_RatingUp_Under_2:
            return 3;
        case ItemType::Hero_RatingUp_Under_4:
            return 5;
        case ItemType::Hero_RatingUp_Under_6:
            return 7;
        default:
            return 0;
    }
}

// Only called once a drop has checked that a board is live.
BattleBoard& Board() {
    return *BattleBoard::Current();
}

// Both drop operations pass through here before they use Board(), which dereferences the current
// board without a test.
bool BoardIsLive(const char* operation) {
    if (BattleBoard::Current())
        return true;
    engine::Log::Error("{} outside a battle: nothing changes", operation);
    return false;
}

}  // namespace

Node::Node(engine::Vector3 position, int x, int y, int layerX, int layerY, bool battleField)
    : worldPosition(position), gridX(x), gridY(y), cellX(layerX), cellY(layerY), isBattleField(battleField) {}

void Node::Changed() {
    // A cell without a grid has nobody to tell, so the change stays local.
    if (grid_)
        grid_->NoteCellChanged(*this);
}

void Node::SetObstacle(Obstacle* obstacle) {
    // Setting the same obstacle again must not count as a change for the path searches.
    if (obstacle_ == obstacle)
        return;
    obstacle_ = obstacle;
    Changed();
}

void Node::SetCharacter(Character* unit) {
    // Only a real change is reported to the grid, but the steps below run again even for the same
    // unit, which puts it back under its tile and at its depth.
    if (character_ != unit) {
        character_ = unit;
        Changed();
    }
    if (!unit)
        return;
    unit->parentTile = tile;
    if (tile && BattleBoard::Current())
        BattleBoard::Current()->ParentToTile(*unit, *tile);
    unit->SetDepth(BattleBoard::GetDepth(*this));
    unit->node = this;
}

bool Node::CanDeployBattleItem() const {
    if (!isDeployTile)
        return false;
    if (!character_)
        return true;
    // An ordinary unit does not block an item, since SetBattleItem can equip it or raise its
    // grade; a tower does.
    return !character_->IsTower();
}

bool Node::CanDeployCharacter() const {
    if (!isDeployTile)
        return false;
    // Another unit on the cell is no obstacle, because a drop there merges or swaps.
    if (character_ && character_->IsTower())
        return false;
    return battleItem == nullptr;
}

Character::DataPtr Node::SetCharacterData(Character::DataPtr record) {
    if (!BoardIsLive("SetCharacterData"))
        return record;
    return character_ ? DropOnOccupiedCell(std::move(record)) : DropOnEmptyCell(std::move(record));
}

bool Node::FieldIsFull() const {
    PathGrid* field = Board().BattleGrid();
    // With 5 units allowed, the fifth fits and the sixth finds the field full. A board without a
    // battle grid counts as not full.
    return field && field->DeployCount() >= Board().currentDeployCount();
}

void Node::Deploy(const Character::DataPtr& record) {
    Board().DeployCharacter(record, *this, false);
    // The flag goes to the record of the unit now standing here, read back through the cell, and
    // is skipped if the board placed none.
    if (character_ && character_->data())
        character_->data()->isBattleDeploy = isBattleField;
}

Character::DataPtr Node::DropOnEmptyCell(Character::DataPtr record) {
    if (!record)
        return nullptr;
    // A record already marked as deployed skips the limit; only one coming from outside the field
    // needs a free place.
    if (isBattleField && !record->isBattleDeploy && FieldIsFull()) {
        Board().ShowToast("Battle/Message/NeedMoreDeploySpace");
        return record;
    }
    if (battleItem) {
        const BattleItem::Data& lying = battleItem->battleItemData;
        // An equipment item has no wearer on an empty cell: the unit stays in hand.
        if (lying.IsEquipment())
            return record;
        if (lying.data) {
            const CostItem::Data& cost = *lying.data;
            if (cost.category == ItemCategory::BattleEquipment)
                return record;
            if (cost.category == ItemCategory::Currency) {
                int limit = RatingUpGradeLimit(cost.itemType);
                // An item that raises nothing, or a unit already at the limit, ends the drop
                // before anything is changed.
                if (limit == 0 || record->grade >= limit)
                    return record;
                // The grade rises on the record before Deploy, so the unit appears with it. With a
                // limit of 3, a grade 2 record asks the board for grade 3, and the answer is
                // clamped to the valid range.
                record->grade = Character::Data::ClampGrade(Board().GetGrade(record->grade + 1, false, true));
                Deploy(record);
                // The lying item is used up by the upgrade and returns to its pool.
                ClearBattleItem();
                return nullptr;
            }
        }
    }
    Deploy(record);
    return nullptr;
}

Character::DataPtr Node::DropOnOccupiedCell(Character::DataPtr record) {
    if (!record) {
        // Dropping nothing on a unit removes it, and nothing is left in hand.
        ClearCharacter();
        return nullptr;
    }
    // Fetched before ClearCharacter, which sets character_ to null; the swap below still has to
    // return this record.
    Character::DataPtr occupant = character_->data();
    // Equal units merge into the one standing here, and the dropped record is used up. At the
    // highest grade the merge is refused and the record stays in hand, rather than swapping two
    // equal units.
    if (occupant && occupant->IsMergeEqual(*record)) {
        if (occupant->grade < Character::Data::MaxGradeLevel) {
            character_->GradeUp(record.get(), false);
            Board().PlaySoundEffect("fx_stage_merge");
            return nullptr;
        }
        Board().ShowToast("Stage/Notify/Cannot/Merge");
        return record;
    }
    // The two records trade places, so the occupant takes over the dropped one's field flag. This
    // comes before Deploy, which sets the flag for this cell. No room test is needed, as one unit
    // leaves for the one that arrives.
    if (occupant)
        occupant->isBattleDeploy = record->isBattleDeploy;
    ClearCharacter();
    Deploy(record);
    return occupant;
}

std::optional<BattleItem::Data> Node::SetBattleItem(std::optional<BattleItem::Data> item) {
    if (!BoardIsLive("SetBattleItem"))
        return item;
    if (item && character_) {
        if (item->IsEquipment()) {
            // Equipment the unit does not accept stays in hand and is not laid on the cell
            // instead.
            if (!character_->AddEquipment(*item->equipmentData))
                return item;
            Board().AdvanceGuide(MissionType::Dungeon_Clear_1, 6);
            return std::nullopt;
        }
        // A rating-up item grades the hero up whichever of its two categories it carries (the battle's
        // free start item is a Currency one); another BattleItem cost goes back to the hand.
        const ItemCategory category = item->data ? item->data->category : ItemCategory::None;
        const int limit = item->data ? RatingUpGradeLimit(item->data->itemType) : 0;
        if ((category == ItemCategory::Currency && limit != 0) || category == ItemCategory::BattleItem) {
            int grade = character_->data() ? character_->data()->grade : 0;
            // A limit of 0 means a BattleItem cost that raises no grade; it is refused here along
            // with units already at the limit.
            if (limit == 0 || grade >= limit)
                return item;
            character_->GradeUp(nullptr, true);
            return std::nullopt;
        }
    }
    if (!battleItem) {
        if (!item)
            return std::nullopt;
        // Items can lie only on the bench, so the field hands them back.
        if (isBattleField)
            return item;
        Board().DeployBattleItem(*item, *this);
        return std::nullopt;
    }
    // An empty hand dropped on a lying item clears it away.
    if (!item) {
        ClearBattleItem();
        return std::nullopt;
    }
    // Copied before the lying item is overwritten, because this is what the player gets back from
    // the swap.
    const BattleItem::Data previous = battleItem->battleItemData;
    if (item->IsEquipment()) {
        // Merging is tried first and uses up the dropped item; only when it fails do the two items
        // change places.
        if (battleItem->GetEquipmentData() && battleItem->Merge(*item->equipmentData)) {
            Board().PlaySoundEffect("fx_stage_merge");
            return std::nullopt;
        }
        battleItem->SetEquipmentData(*item->equipmentData);
    } else if (item->data) {
        battleItem->SetData(*item->data);
    }
    return previous;
}

void Node::ClearCharacter() {
    if (!character_)
        return;
    Character* unit = character_;
    // The cell is emptied and the grid told before the board takes the unit, so anything
    // PutCharacter triggers already sees a free cell, and a second clear returns at once.
    character_ = nullptr;
    Changed();
    if (BattleBoard::Current())
        Board().PutCharacter(*unit);
}

void Node::ClearBattleItem() {
    if (!battleItem)
        return;
    BattleItem* item = battleItem;
    // The same order as for a unit, but with no call to Changed: a lying item does not affect
    // walkability.
    battleItem = nullptr;
    if (BattleBoard::Current())
        Board().PutBattleItem(*item);
}

void Node::SetEmpty() {
    ClearCharacter();
    ClearBattleItem();
}

std::string Node::ID() const {
    // The separator keeps cells apart: 1 and 12 give "1_12", while 11 and 2 give "11_2".
    return std::to_string(gridX) + underBar + std::to_string(gridY);
}

std::string Node::ToString() const {
    char position[96];
    // The size limit cuts an extremely long position short instead of writing past the buffer.
    std::snprintf(position, sizeof position, "(%.2f, %.2f, %.2f)", worldPosition.x, worldPosition.y,
                  worldPosition.z);
    return std::string("worldPosition : ") + position + "\ngridX : " + std::to_string(gridX) +
           " | gridY : " + std::to_string(gridY) + "\nisWalkable : " + (isWalkable() ? "True" : "False");
}
