// Battle items: what a record holds by the cost it is made from, the pick-up roll of a found equipment
// item, merging on the bench, and what the view shows for each kind of item.
#include <gtest/gtest.h>

#include "battle/units/BattleItem.h"
#include "battle/units/BoardFixture.h"
#include "core/GameLookups.h"
#include "data/ChartFixture.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// A board with a spirit whose chance to raise a found item is settable.
class PickUpBoard : public FakeBoard {
public:
    bool spirit = true;
    float takeChance = 100;
    bool HasSpirit() const override { return spirit; }
    // Only the take chance is answered; other buff types give 0, so no other spirit bonus can
    // affect the items. The values 100 and 0 make the roll certain either way.
    float SpiritBuffTotal(BuffType type) const override {
        return spirit && type == BuffType::Equip_RatingUP_Take ? takeChance : 0.0f;
    }
};

// Loads small Equip, Buff and Item charts in place of real content, so the ids, tiers and texts
// expected by the tests are all set here.
class BattleItemTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        std::vector<ChartRow> equips;
        // Ids are handed out in step with the tiers, so Sword 1 to 4 have equip ids 1 to 4. The
        // tests rely on this when they pass a tier as the type id of an equipment cost.
        int id = 1;
        // Swords of tiers 1 to 4, a Bow of tier 2 only.
        for (int tier = 1; tier <= 4; ++tier)
            equips.push_back({{"equip_id", std::to_string(id++)},
                              {"equip_type", "Sword"},
                              {"tier", std::to_string(tier)},
                              {"buff_id", "1"},
                              {"buff_val", "10"},
                              {"equip_icon", "Icon_Sword_" + std::to_string(tier)}});
        // The Bow shares tier 2 with a Sword but has no tier 3 row, which serves both the refused
        // merge and the pick-up that cannot rise.
        equips.push_back({{"equip_id", "20"}, {"equip_type", "Bow"}, {"tier", "2"}, {"buff_id", "1"}});
        Load("Equip", equips);
        Load("EquipOption", {});
        Load("Buff", {{{"buff_id", "1"}, {"buff_type", "ATK_INC"}, {"buff_val", "0"}}});
        // There is no row for Life_Recovery, and the view test needs that gap for its item without
        // a row.
        Load("Item", {{{"item_id", "18"},
                       {"item_name", "Item/Name/18"},
                       {"item_desc", "Item/Desc/18"},
                       {"tier", "2"},
                       {"item_category", "BattleItem"},
                       {"item_type", "Hero_RatingUp_Under_2"},
                       {"item_icon", "Icon_Item_Hero_RatingUp_Under_2"}},
                      {{"item_id", "17"},
                       {"item_name", "Item/Name/17"},
                       {"item_category", "Currency"},
                       {"item_type", "Silver"},
                       {"item_icon", "Icon_Item_Silver"}}});
    }
    // For battle equipment the type id is the equip id, so Cost(BattleEquipment, None, 2) stands
    // for the tier 2 Sword.
    static CostItem::Data Cost(ItemCategory category, ItemType type, int typeId = 0) {
        CostItem::Data cost;
        cost.category = category;
        cost.itemType = type;
        cost.typeId = typeId;
        cost.amount = 1;
        return cost;
    }
    // The tier must be 1 to 4, the rows loaded in SetUp, because the result of Find is
    // dereferenced at once.
    static Equipment::Data Sword(int tier) { return *Equipment::Data::Find(EquipmentType::Sword, tier); }

    PickUpBoard board;
};

TEST_F(BattleItemTest, ARecordHoldsEquipmentForBattleEquipmentAndTheCostOtherwise) {
    // Without a spirit the pick-up flag cannot raise the tier, so both values of isGet must give
    // the same record.
    board.spirit = false;
    struct Case {
        CostItem::Data cost;
        bool equipment;
    };
    // The second case pairs a currency category with a battle item's type: the category alone
    // decides that a record holds equipment.
    const std::vector<Case> cases = {
        {Cost(ItemCategory::BattleEquipment, ItemType::None, 2), true},
        {Cost(ItemCategory::Currency, ItemType::Hero_RatingUp_Under_2), false},
        {Cost(ItemCategory::BattleItem, ItemType::Hero_RatingUp_Under_2), false},
        {Cost(ItemCategory::Hero, ItemType::None, 1001), false},
    };
    for (const Case& c : cases) {
        for (bool isGet : {false, true}) {
            const BattleItem::Data item(c.cost, isGet);
            EXPECT_EQ(item.IsEquipment(), c.equipment);
            // Exactly one side is filled: equipment leaves the cost empty, and any other cost is
            // kept whole.
            EXPECT_EQ(item.data.has_value(), !c.equipment);
            if (c.equipment) {
                EXPECT_EQ(item.equipmentData->equipId, 2);
                EXPECT_EQ(item.equipmentData->tier, 2);
            } else {
                EXPECT_EQ(*item.data, c.cost);
            }
        }
    }
    const BattleItem::Data blank;
    EXPECT_FALSE(blank.data);
    EXPECT_FALSE(blank.equipmentData);
}

TEST_F(BattleItemTest, AFoundItemRisesOneTierOnlyWhenPickedUpWithTheSpiritsSuccess) {
    struct Case {
        const char* name;
        int tier;
        bool isGet;
        bool spirit;
        float chance;
        int expected;
    };
    // Each case that stays put differs from a sure rise in one condition: the top tier, the flag,
    // the spirit or the roll. The case without a spirit keeps the chance at 100, yet the board
    // then reports 0.
    const std::vector<Case> cases = {
        {"picked up with a sure roll", 1, true, true, 100, 2},
        {"tier 3 still rises", 3, true, true, 100, 4},
        {"tier 4 never does", 4, true, true, 100, 4},
        {"handed on, not picked up", 1, false, true, 100, 1},
        {"without a spirit", 1, true, false, 100, 1},
        {"a failed roll", 2, true, true, 0, 2},
    };
    for (const Case& c : cases) {
        board.spirit = c.spirit;
        board.takeChance = c.chance;
        Equipment::Data found = Sword(c.tier);
        // A made-up option is attached so that the check below can tell whether a rise to the next
        // tier's row drops or rerolls what the item already carried.
        found.buffs = std::vector<Equipment::Buff>{{7, 2}};
        const BattleItem::Data item(found, c.isGet);
        EXPECT_EQ(item.equipmentData->tier, c.expected) << c.name;
        EXPECT_EQ(item.equipmentData->Kind(), EquipmentType::Sword) << c.name;
        // The options stay as they were.
        EXPECT_EQ(item.equipmentData->buffs, (std::vector<Equipment::Buff>{{7, 2}})) << c.name;
        // The same through a reward's cost.
        const BattleItem::Data reward(Cost(ItemCategory::BattleEquipment, ItemType::None, c.tier), c.isGet);
        // The cost names the Sword whose id equals the tier, so a picked up reward with type id 3
        // ends at tier 4, just like the item handed over directly.
        EXPECT_EQ(reward.equipmentData->tier, c.expected) << c.name;
    }
    // No row of the next tier of its kind: the item keeps its tier.
    board.spirit = true;
    board.takeChance = 100;
    const BattleItem::Data bow(*Equipment::Data::Find(20), true);
    EXPECT_EQ(bow.equipmentData->tier, 2);
    EXPECT_EQ(bow.equipmentData->equipId, 20);
}

TEST_F(BattleItemTest, MergeAnswersWhetherTheTierRose) {
    board.spirit = false;
    BattleItem lying;
    // The steps below build on one another: the same item goes from tier 2 to 3 to 4, so their
    // order matters.
    lying.SetEquipmentData(Sword(2));
    // Another kind of the same tier: nothing changes and the caller swaps.
    EXPECT_FALSE(lying.Merge(*Equipment::Data::Find(20)));
    EXPECT_EQ(lying.GetEquipmentData()->tier, 2);
    EXPECT_TRUE(lying.Merge(Sword(2)));
    EXPECT_EQ(lying.GetEquipmentData()->tier, 3);
    // The list is compared whole after one refused and one successful merge. The single entry
    // shows that the refused Bow reported no guide progress.
    EXPECT_EQ(board.guides, (std::vector<std::pair<MissionType, int>>{{MissionType::Dungeon_Clear_1, 5}}));
    // A merge also accepts a cost. Type id 3 is the tier 3 Sword, which matches the lying item as
    // it stands after the first merge.
    EXPECT_TRUE(lying.Merge(Cost(ItemCategory::BattleEquipment, ItemType::None, 3)));
    EXPECT_EQ(lying.GetEquipmentData()->tier, 4);
    // Kind and tier match here, but there is no tier 5 row to rise to, so the answer is false.
    EXPECT_FALSE(lying.Merge(Sword(4)));
    EXPECT_FALSE(lying.Merge(Cost(ItemCategory::BattleItem, ItemType::Hero_RatingUp_Under_2)));

    // The other way round: a lying item that holds a cost and no equipment refuses a Sword.
    BattleItem cost;
    cost.SetData(Cost(ItemCategory::BattleItem, ItemType::Hero_RatingUp_Under_2));
    EXPECT_FALSE(cost.Merge(Sword(1)));
}

TEST_F(BattleItemTest, ADroppedEquipmentSwapsWithALyingOneThatDoesNotMerge) {
    board.spirit = false;
    std::string error;
    auto map = BattleMap::Parse(FieldMapJson({"###"}), error);
    ASSERT_TRUE(map) << error;
    PathGrid bench;
    map->SetUpBench(bench);
    bench.ShowDeploy(1);
    Node* cell = bench.GetNode(1, 1);
    // The lying Sword and the dropped Bow are both tier 2, so only their kinds keep them from
    // merging.
    board.Lay(cell, BattleItem::Data(Sword(2), false));
    // The cell hands back the record it displaced, so the caller can put the old item elsewhere.
    // Here the Sword comes back and the Bow stays on the cell.
    const std::optional<BattleItem::Data> back =
        cell->SetBattleItem(BattleItem::Data(*Equipment::Data::Find(20), false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->equipmentData->equipId, Sword(2).equipId);
    EXPECT_EQ(back->equipmentData->tier, 2);
    EXPECT_EQ(cell->battleItem->GetEquipmentData()->equipId, 20);
}

// Builds the item's real board object from its template and adds the text and frame parts by hand,
// so that one view can be checked for board, list and tooltip parts together.
class BattleItemViewTest : public BattleItemTest {
protected:
    void SetUp() override {
        BattleItemTest::SetUp();
        // The template has to be registered before it can be instantiated by its path below.
        BattleItem::RegisterTemplate();
        root =
            engine::Templates::Instantiate(std::string(BattleItem::prePath) + BattleItem::poolName, nullptr);
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<BattleItem>();
        ASSERT_NE(view, nullptr);
        // The list and tooltip parts the board object has not.
        for (auto* part : {&view->nameText, &view->descText, &view->typeText}) {
            engine::GameObject* object = engine::GameObject::Create("text", root);
            *part = object->AddComponent<engine::Text>();
        }
        engine::GameObject* frame = engine::GameObject::Create("frame", root);
        view->frameImage = frame->AddComponent<engine::Image>();
        board.spirit = false;
    }
    // A missing part counts as hidden. Only the part's own active flag is read, not that of its
    // parents.
    bool Shown(const engine::Component* part) { return part && part->gameObject()->activeSelf(); }

    // Constructed with the fixture, so the world already exists when SetUp creates objects.
    engine::World world;
    engine::GameObject* root = nullptr;
    BattleItem* view = nullptr;
};

TEST_F(BattleItemViewTest, EachKindOfItemShowsItsOwnParts) {
    struct Case {
        const char* name;
        CostItem::Data cost;
        bool icon, equipment;
    };
    // One view takes all the cases in turn, so each must also hide what the one before it showed.
    // Equipment follows an icon case, and the category with no parts follows equipment.
    const std::vector<Case> cases = {
        {"a battle item", Cost(ItemCategory::BattleItem, ItemType::Hero_RatingUp_Under_2), true, false},
        {"a currency item of that type", Cost(ItemCategory::Currency, ItemType::Hero_RatingUp_Under_2), true,
         false},
        {"equipment", Cost(ItemCategory::BattleEquipment, ItemType::None, 3), false, true},
        {"another category", Cost(ItemCategory::Hero, ItemType::None, 1001), false, false},
        {"a type without an Item row", Cost(ItemCategory::BattleItem, ItemType::Life_Recovery), false, false},
    };
    for (const Case& c : cases) {
        view->SetData(c.cost);
        EXPECT_EQ(Shown(view->iconSprite.get()), c.icon) << c.name;
        EXPECT_EQ(Shown(view->nameText.get()), c.icon) << c.name;
        EXPECT_EQ(Shown(view->descText.get()), c.icon) << c.name;
        EXPECT_EQ(Shown(view->equipment.get()), c.equipment) << c.name;
        EXPECT_FALSE(Shown(view->typeText.get())) << c.name;
        EXPECT_EQ(view->battleItemData.IsEquipment(), c.equipment) << c.name;
        // Both icon cases expect the texts of row 18, although one cost is a currency and the row
        // is a battle item: the row is found by item type, not by category.
        if (c.icon) {
            EXPECT_EQ(view->nameText->text(), "Item/Name/18") << c.name;
            EXPECT_EQ(view->descText->text(), "Item/Desc/18") << c.name;
            // The 2 is the tier of Item row 18; the cost itself sets no tier.
            EXPECT_EQ(view->frameImage->sprite(), engine::Sprites::Get(GameLookups::GetTierFrameSprite(2)))
                << c.name;
            EXPECT_EQ(view->iconSprite->sprite(), engine::Sprites::Get(c.cost.GetIconPath(false))) << c.name;
        }
        if (c.equipment) {
            // Type id 3 is the tier 3 Sword. It stays at 3 because SetUp turned the spirit off,
            // and its icon name comes from the Equip row.
            EXPECT_EQ(view->equipment->GetData()->tier, 3) << c.name;
            EXPECT_EQ(view->equipment->iconSprite->sprite(),
                      engine::Sprites::Get("Graphic/Equip/Icon_Sword_3"))
                << c.name;
        }
    }
}

}  // namespace
