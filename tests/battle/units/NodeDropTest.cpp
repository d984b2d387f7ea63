// Dropping unit records and battle items on cells: deploy, the deploy limit, merges, rating-up items,
// swaps, equipment and items on the field.
#include <functional>

#include "BoardFixture.h"

namespace {

using Side = Character::Side;
using DataPtr = Character::DataPtr;

// The deployed flag tells where the record comes from: true for a unit picked up on the field,
// false for one from the bench.
DataPtr Record(int id, int grade, bool deployed = false) {
    auto r = std::make_shared<Character::Data>(id, 1, grade, Side::PLAYER);
    r->isBattleDeploy = deployed;
    return r;
}

// The category is a parameter of its own because the same item type is treated differently by
// category, as the drop tables below show.
BattleItem::Data Cost(ItemCategory category, ItemType type) {
    CostItem::Data cost;
    cost.category = category;
    cost.itemType = type;
    cost.amount = 1;
    return BattleItem::Data(cost);
}

// The first number depends on the tier alone, so a Sword and a Bow of tier 3 both get 30. Tests
// tell gear apart by type and tier.
BattleItem::Data Gear(EquipmentType type, int tier) {
    return BattleItem::Data(Equipment::Data(tier * 10, type, tier), false);
}

// What SetCharacterData() hands back to the player's hand: no record, the very record that was
// dropped, or the one that stood on the cell before.
enum class Back { Nothing, Dropped, Occupant };

// One row of the drop table: the cell before the drop, the dropped record, and what must be true
// afterwards. The expected grade tells a merge from a swap, as the occupant and the dropped unit
// can be the same hero.
struct DropCase {
    const char* name;
    // True tests a field cell, false a bench cell. The deploy limit matters only on the field.
    bool onField;
    int occupantGrade;  // 0: empty cell; the occupant is hero 5
    // Runs after the occupant has been placed and just before the drop, so it can lay an item on
    // the cell or fill up the field.
    std::function<void(FakeBoard&, PathGrid& field, Node* cell)> arrange;
    int droppedId, droppedGrade;
    bool droppedDeployed;
    Back back;
    int gradeOnCell;  // grade of the unit on the cell afterwards, 0 for none
    const char* toast;
    const char* sound;
};

// Runs each row on a board and grids of its own. Toasts and sounds are compared as whole lists, so
// an extra message fails the test just as a missing one does.
TEST_F(BoardTest, DroppingAUnitRecordFollowsTheBoardRules) {
    // A std::function without a target throws when it is called, so rows with nothing to arrange
    // still need this empty one.
    auto none = [](FakeBoard&, PathGrid&, Node*) {};
    // A limit of one and a unit on (5, 1), away from the tested cell (3, 1), leave no room for
    // another. A unit already deployed may still move, since it does not raise the count.
    auto fullField = [](FakeBoard& b, PathGrid& f, Node*) {
        b.deployLimit = 1;
        b.Place(f.GetNode(5, 1), Side::PLAYER, 77);
    };
    auto lay = [](BattleItem::Data item) {
        // The item is captured by copy because the inner function is called long after lay() has
        // returned; a reference would dangle.
        return [item](FakeBoard& b, PathGrid&, Node* cell) { b.Lay(cell, item); };
    };
    // The bonus is added to the normal step of one: grade 3 merges to 5 instead of 4. From grade 6
    // the sum would be 8, and the result stops at 7.
    auto rollsHigh = [](FakeBoard& b, PathGrid&, Node*) { b.gradeBonus = 1; };
    // This type still raises grade 4 to 5 and refuses grade 5, so its limit is 5. In the same way
    // the under-2 type refuses from grade 3.
    const auto under4 = Cost(ItemCategory::Currency, ItemType::Hero_RatingUp_Under_4);
    const std::vector<DropCase> cases = {
        {"new unit on an empty field cell", true, 0, none, 5, 2, false, Back::Nothing, 2, "", ""},
        {"bench unit on a full field", true, 0, fullField, 5, 2, false, Back::Dropped, 0,
         "Battle/Message/NeedMoreDeploySpace", ""},
        {"field unit moving on a full field", true, 0, fullField, 5, 2, true, Back::Nothing, 2, "", ""},
        {"swap on a full field makes no count test", true, 3, fullField, 6, 2, false, Back::Occupant, 2, "",
         ""},
        {"equal units merge", false, 3, none, 5, 3, false, Back::Nothing, 4, "", "fx_stage_merge"},
        {"a lucky merge skips a grade", false, 3, rollsHigh, 5, 3, false, Back::Nothing, 5, "",
         "fx_stage_merge"},
        {"a merge never passes grade 7", false, 6, rollsHigh, 5, 6, false, Back::Nothing, 7, "",
         "fx_stage_merge"},
        {"grade 7 does not merge", false, 7, none, 5, 7, false, Back::Dropped, 7, "Stage/Notify/Cannot/Merge",
         ""},
        {"different units swap", false, 3, none, 6, 3, true, Back::Occupant, 3, "", ""},
        {"rating-up item raises a unit below the limit", false, 0, lay(under4), 5, 4, false, Back::Nothing, 5,
         "", ""},
        {"rating-up item refuses a unit at the limit", false, 0, lay(under4), 5, 5, false, Back::Dropped, 0,
         "", ""},
        {"under-2 item limit is 3", false, 0,
         lay(Cost(ItemCategory::Currency, ItemType::Hero_RatingUp_Under_2)), 5, 3, false, Back::Dropped, 0,
         "", ""},
        {"under-6 item raises grade 6", false, 0,
         lay(Cost(ItemCategory::Currency, ItemType::Hero_RatingUp_Under_6)), 5, 6, false, Back::Nothing, 7,
         "", ""},
        {"other currency keeps the unit in hand", false, 0, lay(Cost(ItemCategory::Currency, ItemType::Gold)),
         5, 2, false, Back::Dropped, 0, "", ""},
        {"lying equipment keeps the unit in hand", false, 0, lay(Gear(EquipmentType::Sword, 1)), 5, 2, false,
         Back::Dropped, 0, "", ""},
        {"other lying items stay under the unit", false, 0, lay(Cost(ItemCategory::Hero, ItemType::None)), 5,
         2, false, Back::Nothing, 2, "", ""},
        {"a battle-item category is no rating-up item for a unit drop", false, 0,
         lay(Cost(ItemCategory::BattleItem, ItemType::Hero_RatingUp_Under_4)), 5, 2, false, Back::Nothing, 2,
         "", ""},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so that units, toasts and sounds of earlier rows cannot leak into the
        // checks. The grids f and b are used in place of the fixture's own.
        FakeBoard fresh;
        PathGrid f, b;
        map.SetUpField(f);
        map.SetUpBench(b);
        f.ShowDeploy(2);
        b.ShowDeploy(2);
        fresh.field = &f;
        Node* cell = c.onField ? f.GetNode(3, 1) : b.GetNode(3, 1);
        Character* occupant = nullptr;
        DataPtr occupantRecord;
        if (c.occupantGrade > 0) {
            // The occupant is hero 5 in each row. A dropped 5 of equal grade can merge, while a
            // dropped 6 can only swap.
            occupant = fresh.Place(cell, Side::PLAYER, 5, c.occupantGrade);
            // Kept apart from the unit because after a swap the cell shows another record, and the
            // old one is what must come back.
            occupantRecord = occupant->data();
            // Made to agree with the cell, since a swap has to overwrite this flag and the check
            // below looks for the change.
            occupantRecord->isBattleDeploy = c.onField;
        }
        c.arrange(fresh, f, cell);

        DataPtr dropped = Record(c.droppedId, c.droppedGrade, c.droppedDeployed);
        DataPtr back = cell->SetCharacterData(dropped);

        switch (c.back) {
            case Back::Nothing:
                EXPECT_EQ(back, nullptr);
                break;
            case Back::Dropped:
                // Compares pointers: the same record must come back, not a copy with equal values.
                EXPECT_EQ(back, dropped);
                break;
            case Back::Occupant:
                EXPECT_EQ(back, occupantRecord);
                ASSERT_NE(back, nullptr);
                EXPECT_EQ(back->isBattleDeploy,
                          c.droppedDeployed);  // it goes where the dropped one came from
                break;
        }
        if (c.gradeOnCell == 0) {
            EXPECT_EQ(cell->character(), nullptr);
        } else {
            ASSERT_NE(cell->character(), nullptr);
            EXPECT_EQ(cell->character()->data()->grade, c.gradeOnCell);
            // Wherever the record came from, its flag must match the kind of cell it ends up on. A
            // bench unit dropped on the field turns true, a field unit dropped on the bench turns
            // false.
            EXPECT_EQ(cell->character()->data()->isBattleDeploy, c.onField);
        }
        // Builds the expected list from a count and a text: one entry if the text has a first
        // character, otherwise no entries. The sounds are handled alike.
        EXPECT_EQ(fresh.toasts, std::vector<std::string>(*c.toast ? 1 : 0, c.toast));
        EXPECT_EQ(fresh.sounds, std::vector<std::string>(*c.sound ? 1 : 0, c.sound));
    }
}

// The item lies on the cell first and the unit is dropped onto it. Using it up means two things:
// the cell no longer points at the item, and the object went back to the board's pool.
TEST_F(BoardTest, ARatingUpItemIsUsedUpByTheUnitItRaises) {
    Node* cell = bench.GetNode(2, 2);
    board.Lay(cell, Cost(ItemCategory::Currency, ItemType::Hero_RatingUp_Under_4));
    EXPECT_EQ(cell->SetCharacterData(Record(5, 2)), nullptr);
    EXPECT_EQ(cell->battleItem, nullptr);
    EXPECT_EQ(board.pooledItems, 1);
    EXPECT_EQ(cell->character()->data()->grade, 3);
}

TEST_F(BoardTest, AMergeTakesOverTheDroppedUnitsEquipment) {
    Node* cell = bench.GetNode(1, 1);
    Character* unit = board.Place(cell, Side::PLAYER, 5, 2);
    DataPtr dropped = Record(5, 2);
    // Only the dropped record carries gear. The unit that stays is the one on the cell, so the Bow
    // has to move over to its record or it would be lost with the dropped one.
    dropped->equipments.push_back(Equipment::Data(1, EquipmentType::Bow, 1));
    EXPECT_EQ(cell->SetCharacterData(dropped), nullptr);
    EXPECT_EQ(unit->data()->grade, 3);
    ASSERT_EQ(unit->data()->equipments.size(), 1u);
    EXPECT_EQ(unit->data()->equipments[0].equipType, EquipmentType::Bow);
}

// A null record clears the cell: the unit goes to the pool and its record is not handed back, so a
// caller that still needs the record must take it beforehand. On an empty cell the same call does
// nothing.
TEST_F(BoardTest, DroppingNothingOnAUnitEmptiesTheCell) {
    Node* cell = bench.GetNode(1, 1);
    board.Place(cell, Side::PLAYER);
    EXPECT_EQ(cell->SetCharacterData(nullptr), nullptr);
    EXPECT_EQ(cell->character(), nullptr);
    EXPECT_EQ(board.pooledUnits, 1);
    EXPECT_EQ(bench.GetNode(2, 1)->SetCharacterData(nullptr), nullptr);
}

// One row of the item table. Unlike the unit table it checks only whether something comes back,
// not what.
struct ItemCase {
    const char* name;
    bool onField;
    int occupantGrade;  // 0: no unit
    bool itemLying;     // a Sword tier 1 lies on the cell
    // No value stands for an empty hand, which is a valid drop and not an error.
    std::optional<BattleItem::Data> dropped;
    bool comesBack;
    int gradeAfter;  // occupant's grade afterwards (when there is one)
};

// All rows share the fixture's board and the same coordinates, so the cell has to be cleared
// before each one.
TEST_F(BoardTest, DroppingABattleItemFollowsTheBoardRules) {
    // Battle-item category this time. For an item dropped on a unit both this and the currency
    // category raise the grade, whereas a lying item must be currency to raise a unit dropped onto
    // it.
    const auto under4 = Cost(ItemCategory::BattleItem, ItemType::Hero_RatingUp_Under_4);
    const std::vector<ItemCase> cases = {
        {"item on an empty field cell comes back", true, 0, false, Cost(ItemCategory::Hero, ItemType::None),
         true, 0},
        {"item on an empty bench cell is placed", false, 0, false, Cost(ItemCategory::Hero, ItemType::None),
         false, 0},
        {"rating-up item raises a unit below its limit", false, 4, false, under4, false, 5},
        {"rating-up item comes back from a unit at its limit", false, 5, false, under4, true, 5},
        {"a currency rating-up item (the free start item) raises a unit too", false, 2, false,
         Cost(ItemCategory::Currency, ItemType::Hero_RatingUp_Under_4), false, 3},
        {"a currency rating-up item comes back from a unit at its limit", false, 3, false,
         Cost(ItemCategory::Currency, ItemType::Hero_RatingUp_Under_2), true, 3},
        {"another currency item comes to lie under the unit", false, 2, false,
         Cost(ItemCategory::Currency, ItemType::Silver), false, 2},
        {"other battle items come back from a unit", false, 2, false,
         Cost(ItemCategory::BattleItem, ItemType::Life_Recovery), true, 2},
        {"equipment is worn by the unit", false, 2, false, Gear(EquipmentType::Armor, 1), false, 2},
        {"nothing on an empty cell", false, 0, false, std::nullopt, false, 0},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* cell = (c.onField ? field : bench).GetNode(2, 1);
        // Takes away the unit or item of the row before; otherwise the next drop would meet a
        // merge or a swap instead of the intended start.
        cell->SetEmpty();
        Character* unit = c.occupantGrade ? board.Place(cell, Side::PLAYER, 5, c.occupantGrade) : nullptr;
        auto back = cell->SetBattleItem(c.dropped);
        EXPECT_EQ(back.has_value(), c.comesBack);
        if (unit) {
            EXPECT_EQ(unit->data()->grade, c.gradeAfter);
        }
        // Looks at the cell only when the item was accepted with no unit there. On a unit it may
        // be worn or used up, which leaves nothing lying.
        if (!c.comesBack && c.dropped && !unit) {
            EXPECT_NE(cell->battleItem, nullptr);
        }
    }
}

TEST_F(BoardTest, EquipmentOnAUnitAdvancesTheTutorialOrComesBackWhenFull) {
    Node* cell = bench.GetNode(1, 1);
    Character* unit = board.Place(cell, Side::PLAYER);
    EXPECT_FALSE(cell->SetBattleItem(Gear(EquipmentType::Armor, 1)));
    EXPECT_FALSE(cell->SetBattleItem(Gear(EquipmentType::Sword, 1)));
    EXPECT_FALSE(cell->SetBattleItem(Gear(EquipmentType::Bow, 1)));
    // One guide step for each piece put on, three in all.
    EXPECT_EQ(board.guides.size(), 3u);
    EXPECT_EQ(board.guides[0], std::make_pair(MissionType::Dungeon_Clear_1, 6));
    // All three places are taken and the worn Armor is tier 1, so a tier 4 piece finds no partner
    // and is returned.
    EXPECT_TRUE(cell->SetBattleItem(Gear(EquipmentType::Armor, 4)));   // a fourth that merges with nothing
    EXPECT_FALSE(cell->SetBattleItem(Gear(EquipmentType::Sword, 1)));  // merges into Sword 2
    ASSERT_EQ(unit->data()->equipments.size(), 3u);
    // The merge needs no free place: two Swords of tier 1 become one of tier 2, and the count
    // stays at three. The merged piece stands at the end of the list, though the Sword was put on
    // second.
    EXPECT_EQ(unit->data()->equipments.back().tier, 2);
}

TEST_F(BoardTest, LyingEquipmentMergesOnlyWhenTheTierRisesElseTheTwoSwap) {
    Node* cell = bench.GetNode(1, 1);
    BattleItem* lying = board.Lay(cell, Gear(EquipmentType::Sword, 2));
    // Equal type and tier merge inside the lying object: it rises from 2 to 3 and nothing returns
    // to the hand.
    EXPECT_FALSE(cell->SetBattleItem(Gear(EquipmentType::Sword, 2)));
    EXPECT_EQ(lying->GetEquipmentData()->tier, 3);
    EXPECT_EQ(board.sounds, std::vector<std::string>{"fx_stage_merge"});

    // The tiers are equal now, but the types differ, so the contents are exchanged. The object on
    // the cell stays the same one and only its data changes, which is why the old pointer can
    // still be read.
    auto back = cell->SetBattleItem(Gear(EquipmentType::Bow, 3));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->equipmentData);
    EXPECT_EQ(back->equipmentData->equipType, EquipmentType::Sword);
    EXPECT_EQ(lying->GetEquipmentData()->equipType, EquipmentType::Bow);

    // A tier-4 pair cannot rise, so it swaps.
    BattleItem* top = board.Lay(bench.GetNode(2, 1), Gear(EquipmentType::Armor, 4));
    // Four is the top tier, so a merge would use up a piece and gain nothing. The swap gives one
    // back, and the lying one keeps tier 4.
    back = bench.GetNode(2, 1)->SetBattleItem(Gear(EquipmentType::Armor, 4));
    ASSERT_TRUE(back);
    EXPECT_EQ(top->GetEquipmentData()->tier, 4);
}

TEST_F(BoardTest, ACostItemOnALyingItemSwapsAndNothingPicksTheItemUp) {
    Node* cell = bench.GetNode(1, 1);
    BattleItem* lying = board.Lay(cell, Gear(EquipmentType::Sword, 1));
    // A swap across kinds has to move both parts of the data: the hand gets equipment and no cost
    // item, the cell a cost item and no equipment. A leftover part would make the item count as
    // both.
    auto back = cell->SetBattleItem(Cost(ItemCategory::Hero, ItemType::None));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equipmentData);
    EXPECT_FALSE(back->data);
    EXPECT_TRUE(lying->battleItemData.data);
    EXPECT_FALSE(lying->battleItemData.equipmentData);

    // An empty hand on a lying item clears the cell and sends the object to the pool. The call
    // returns nothing, so the item's data has to be read before it.
    EXPECT_FALSE(cell->SetBattleItem(std::nullopt));
    EXPECT_EQ(cell->battleItem, nullptr);
    EXPECT_EQ(board.pooledItems, 1);
}

// Uses no fixture, so there is no board to ask. Both drops must be refused in full: the same
// record and the item come back, and the cell stays empty.
TEST(NodeWithoutBoard, DropsOutsideABattleChangeNothing) {
    Node cell(engine::Vector3(), 1, 1, 0, 0, false);
    // Marks the cell as open for deployment, so that the tile itself is not the reason for the
    // refusal.
    cell.isDeployTile = true;
    DataPtr record = Record(5, 2);
    EXPECT_EQ(cell.SetCharacterData(record), record);
    EXPECT_EQ(cell.character(), nullptr);
    auto item = Cost(ItemCategory::Hero, ItemType::None);
    EXPECT_TRUE(cell.SetBattleItem(item));
    EXPECT_EQ(cell.battleItem, nullptr);
}

}  // namespace
