// A unit rebuilt from its record: the item options go through the buff book's rate roll; a record
// without its rows, and a rebuild without initialisation, still get the size, the layout and the item
// views (the first also a fresh buff book); the item views follow the worn items and hide at the fight.
#include <gtest/gtest.h>

#include "battle/units/BoardFixture.h"
#include "battle/units/Character.h"
#include "battle/units/UnitTemplates.h"
#include "data/ChartFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SkeletonAnimation.h"

namespace {

class CharacterRebuildTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        // Row 12 is the one hero with stats. Its res_scale of 1.5 is the size expected when a
        // record sets no scale of its own.
        Load("Hero", {{{"hero_id", "12"},
                       {"hp", "100"},
                       {"atk", "20"},
                       {"spd_move", "1"},
                       {"spd_attack", "1"},
                       {"res_name", "look"},
                       {"res_scale", "1.5"}}});
        // The tests rebuild units up to grade 3, so three rating rows are loaded.
        Load("HeroRating", {{{"herorating_id", "1"}}, {{"herorating_id", "2"}}, {{"herorating_id", "3"}}});
        Load("Equip", {{{"equip_id", "1"},
                        {"equip_type", "Sword"},
                        {"tier", "1"},
                        {"buff_id", "1"},
                        {"buff_val", "10"},
                        {"equip_icon", "Icon_Sword1"}},
                       {{"equip_id", "2"},
                        {"equip_type", "Armor"},
                        {"tier", "1"},
                        {"buff_id", "1"},
                        {"buff_val", "10"},
                        {"equip_icon", "Icon_Armor1"}}});
        // Option 7 leads to buff 2 and option 8 to buff 3. They differ in the rate of the buff
        // they point to, which is what the roll test relies on.
        Load("EquipOption",
             {{{"equipoption_id", "7"}, {"equip_type", "Sword"}, {"buff_id", "2"}, {"buff_vals", "5"}},
              {{"equipoption_id", "8"}, {"equip_type", "Sword"}, {"buff_id", "3"}, {"buff_vals", "5"}}});
        // Rates of 100 and 0 take the chance out of the roll: one buff must always arrive and the
        // other never.
        Load("Buff",
             {{{"buff_id", "1"}, {"buff_type", "ATK_INC"}},
              {{"buff_id", "2"}, {"buff_type", "CRI_INC"}, {"buff_effect", "Buff"}, {"buff_rate", "100"}},
              {{"buff_id", "3"}, {"buff_type", "Dodge_INC"}, {"buff_effect", "Buff"}, {"buff_rate", "0"}}});
        // The template registry is shared by the whole process, so it is emptied before
        // registering and again in TearDown; otherwise templates would carry over between tests.
        UnitTemplates::Reset();
        UnitTemplates::Register(UnitTemplates::DefaultFolder());
        engine::GameObject* object = UnitTemplates::Build(*UnitTemplates::Find("default"), nullptr);
        ASSERT_NE(object, nullptr);
        unit = object->GetComponent<Character>();
        world.Step(1.0f / 64.0f);
        // The tests compare lists of exactly three views. A fatal failure in SetUp keeps the test
        // body from running, so no test goes on with a half-built unit.
        ASSERT_EQ(unit->equipments.size(), 3u);
    }
    void TearDown() override { UnitTemplates::Reset(); }

    // Returns a copy of the row, so options added here do not reach the loaded table. The id must
    // have an Equip row, because the result of Find is dereferenced unchecked.
    static Equipment::Data Item(int id, std::vector<Equipment::Buff> options = {}) {
        Equipment::Data item = *Equipment::Data::Find(id);
        item.buffs = std::move(options);
        return item;
    }
    // The views shown, in slot order.
    std::vector<bool> ShownViews() const {
        std::vector<bool> shown;
        for (const auto& view : unit->equipments)
            shown.push_back(view->gameObject()->activeSelf());
        return shown;
    }
    // The slots are looked up by object name, so renaming that object in the template makes the
    // result useless to these tests.
    engine::GameObject* Slots() const { return unit->gameObject()->Find("Equipments"); }
    engine::Vector3 SkeletonScale() const { return unit->skeletonAnimation->transform()->localScale(); }
    // The size of a grade on the board times the look's own scale.
    engine::Vector3 Sized(int grade, float scale) const {
        const engine::Vector3 byGrade = board.GetGradeScale(grade);
        return {byGrade.x * scale, byGrade.y * scale, byGrade.z * scale};
    }

    engine::World world;
    FakeBoard board;
    Character* unit = nullptr;
};

TEST_F(CharacterRebuildTest, ItemOptionsRollTheirRowsRateAsTheyArrive) {
    auto record = std::make_shared<Character::Data>(12, 1, 1, Character::Side::PLAYER);
    record->equipments = {Item(1, {{7, 1}, {8, 1}})};
    unit->SetData(record);
    // Both options are counted whatever their rolls gave; the roll decides what enters the buff
    // book, not what is listed here.
    ASSERT_EQ(unit->equipBuffs.size(), 2u);
    struct Case {
        BuffType option;
        bool held;
    };
    for (const Case& c : {Case{BuffType::CRI_INC, true}, Case{BuffType::Dodge_INC, false}})
        EXPECT_EQ(unit->buff.HasBuff(c.option), c.held) << EnumNames::ToString(c.option);
}

TEST_F(CharacterRebuildTest, ARecordWithoutItsRowStillGetsAFreshBookItsSizeLayoutAndViews) {
    // Placed in the book beforehand, so that its absence after SetData shows the book was replaced
    // even though the record has no row.
    unit->buff.ReceiveBuff(BuffType::ATK_INC, 10, 0);
    // No Hero row has id 99. With no res_scale to read, the size comes from the scale set on the
    // record: the grade 2 size times 2.
    auto record = std::make_shared<Character::Data>(99, 1, 2, Character::Side::PLAYER);
    record->scale = 2.0f;
    record->equipments = {Item(1)};
    unit->SetData(record);
    EXPECT_EQ(record->stat, nullptr) << "no row, no stats";
    EXPECT_FALSE(unit->buff.HasBuff(BuffType::ATK_INC));
    EXPECT_EQ(SkeletonScale(), Sized(2, 2.0f));
    EXPECT_TRUE(Slots()->activeSelf());
    EXPECT_EQ(ShownViews(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(unit->equipments[0]->GetData()->equipId, 1);
}

TEST_F(CharacterRebuildTest, ARebuildWithoutInitialisationKeepsTheBookAndFollowsTheRecord) {
    auto record = std::make_shared<Character::Data>(12, 1, 1, Character::Side::PLAYER);
    unit->SetData(record);
    EXPECT_FALSE(Slots()->activeSelf());  // on the bench without items
    unit->buff.ReceiveBuff(BuffType::ATK_INC, 10, 0);
    // The record is changed in place and not handed over again. The unit shares it, so UpdateData
    // alone has to pick up the new grade and items.
    record->grade = 3;
    record->equipments = {Item(1), Item(2)};
    // Passing false keeps the buff received above, where SetData in the previous test dropped it.
    // The size still follows the new grade: the grade 3 size times the row's 1.5.
    unit->UpdateData(false);
    EXPECT_TRUE(unit->buff.HasBuff(BuffType::ATK_INC));
    EXPECT_EQ(SkeletonScale(), Sized(3, 1.5f));
    EXPECT_TRUE(Slots()->activeSelf());
    EXPECT_EQ(ShownViews(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(unit->equipments[1]->GetData()->equipId, 2);
}

TEST_F(CharacterRebuildTest, TheLayoutFollowsThePlaceAndTheItems) {
    struct Case {
        bool onBattleGrid;
        int items;
        bool slotsShown;
    };
    // The slots show on the battle grid even when empty, and on the bench once at least one item
    // is worn; the one hidden combination is bench with no items.
    for (const Case& c :
         {Case{true, 0, true}, Case{false, 0, false}, Case{false, 1, true}, Case{true, 2, true}}) {
        // A new record for each case keeps the items of the previous one from adding up.
        auto record = std::make_shared<Character::Data>(12, 1, 1, Character::Side::PLAYER);
        record->isBattleDeploy = c.onBattleGrid;
        // Gives ids 1 and 2. A case with more than two items would need more Equip rows, since
        // Item cannot handle an unknown id.
        for (int i = 0; i < c.items; ++i)
            record->equipments.push_back(Item(1 + i));
        unit->SetData(record);
        EXPECT_EQ(Slots()->activeSelf(), c.slotsShown) << c.onBattleGrid << " " << c.items;
    }
}

TEST_F(CharacterRebuildTest, TheItemViewsFollowTheWornItemsAndHideWhenTheFightStarts) {
    auto record = std::make_shared<Character::Data>(12, 1, 1, Character::Side::PLAYER);
    unit->SetData(record);
    unit->Init();
    EXPECT_EQ(ShownViews(), (std::vector<bool>{false, false, false}));
    // Views fill in the order items are put on, not by id: item 2 is the first one worn and takes
    // the first view, with no rebuild requested.
    ASSERT_TRUE(unit->AddEquipment(Item(2)));
    EXPECT_EQ(ShownViews(), (std::vector<bool>{true, false, false}));
    // Hiding does not take the item off, which is why showing again brings back the first view and
    // leaves the two empty ones hidden.
    unit->ShowEquipments(false);
    EXPECT_EQ(ShownViews(), (std::vector<bool>{false, false, false}));
    unit->ShowEquipments(true);
    EXPECT_EQ(ShownViews(), (std::vector<bool>{true, false, false}));
    // The item is still worn at this point, so the views go dark because of the fight and not for
    // lack of items.
    unit->StartBattle();
    EXPECT_EQ(ShownViews(), (std::vector<bool>{false, false, false}));
}

}  // namespace
