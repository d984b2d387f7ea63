// Equipment items: merging with the tier roll, options carried and combined, option buffs with levels
// beyond their row, a wearer's merge chain, the description with the spirit's bonus, and the view.
#include <gtest/gtest.h>

#include "battle/units/BoardFixture.h"
#include "battle/units/Character.h"
#include "battle/units/Equipment.h"
#include "core/BuffList.h"
#include "core/GameLookups.h"
#include "data/ChartFixture.h"
#include "data/tables/Equip.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Loads a small chart of items, options and buffs, then builds items from its rows and checks what
// merging, wearing and describing them gives. Find turns a row into an item with its options
// already rolled; Merge changes the item it is called on and reads the other; GetBuffs turns
// option ids and levels into buff values. The chart is kept so narrow that a roll has one possible
// result, which makes the random parts predictable. The view tests build on the same items and
// look at what reaches the texts, sprites and list.
class EquipmentTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        std::vector<ChartRow> equips;
        int id = 1;
        // Ids run on across the types: armor has 1 to 4, swords 5 to 8 and bows 9 to 12, so id 6
        // is the sword of tier 2.
        for (const char* type : {"Armor", "Sword", "Bow"}) {
            for (int tier = 1; tier <= 4; ++tier)
                equips.push_back({{"equip_id", std::to_string(id++)},
                                  {"equip_type", type},
                                  {"tier", std::to_string(tier)},
                                  {"buff_id", "1"},
                                  {"buff_val", "10"},
                                  {"equip_name", std::string("Equip/Name/") + type},
                                  {"equip_desc", "Attack +{0}%"},
                                  {"equip_icon", std::string("Icon_") + type + std::to_string(tier)}});
        }
        Load("Equip", equips);
        // The one option belongs to swords, so any roll for a sword gives option 7. Its values
        // stand for levels 1, 2 and 3: 5, 6 and 8.
        Load("EquipOption", {{{"equipoption_id", "7"},
                              {"equip_type", "Sword"},
                              {"buff_id", "2"},
                              {"buff_vals", "5,6,8"},
                              {"tier_min", "1"},
                              {"tier_rates", "1,1,1,1"}}});
        Load("Buff",
             {{{"buff_id", "1"}, {"buff_type", "ATK_INC"}, {"buff_val", "0"}},
              {{"buff_id", "2"}, {"buff_type", "CRI_INC"}, {"buff_val", "0"}, {"buff_duration", "0"}}});
    }
    // Needs a type and tier that the chart holds, tiers 1 to 4, because the result of Find is
    // dereferenced without a check.
    Equipment::Data Item(EquipmentType type, int tier) { return *Equipment::Data::Find(type, tier); }
    FakeBoard board;
};

// A board whose spirit raises the attack of swords.
class SpiritBoard : public FakeBoard {
public:
    // Starts at 0, so a spirit can be present without giving a bonus; the description test needs
    // both states.
    float swordBonus = 0;
    bool HasSpirit() const override { return true; }
    float SpiritBuffTotal(BuffType type) const override {
        return type == BuffType::Equip_Sword_ATK_INC ? swordBonus : 0.0f;
    }
};

TEST_F(EquipmentTest, FindMakesTheItemOfTheRowOrNone) {
    const auto item = Equipment::Data::Find(6);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->info, Chart<Equip>().Get(6)) << "the item shares the table's row";
    EXPECT_EQ(item->equipType, EquipmentType::Sword);
    EXPECT_EQ(item->tier, 2);
    EXPECT_FALSE(Equipment::Data::Find(99).has_value());
    EXPECT_EQ(Equipment::Data::Find(EquipmentType::Armor, 3)->equipId, 3);
    EXPECT_FALSE(Equipment::Data::Find(EquipmentType::Bow, 5).has_value());
    // Unlike Find, FromEquipId has no way to say "none", so callers can tell a missing row by the
    // id 0.
    EXPECT_EQ(Equipment::Data::FromEquipId(99).equipId, 0) << "an empty item without the row";
}

TEST_F(EquipmentTest, UnequalOrTopTierItemsDoNotMerge) {
    Equipment::Data sword = Item(EquipmentType::Sword, 2);
    // The tiers match but the types differ, and the sword is left as it was.
    sword.Merge(Item(EquipmentType::Bow, 2));
    EXPECT_EQ(sword.tier, 2);
    Equipment::Data top = Item(EquipmentType::Bow, 4);
    // Tier 4 is the highest in the chart, so an equal pair has no row to rise to and the item
    // keeps its tier.
    top.Merge(Item(EquipmentType::Bow, 4));
    EXPECT_EQ(top.tier, 4);
}

TEST_F(EquipmentTest, MergeRaisesTierTakesTheNewRowAndSumsOptionLevels) {
    Equipment::Data a = Item(EquipmentType::Sword, 1);
    Equipment::Data b = Item(EquipmentType::Sword, 1);
    ASSERT_TRUE(a.buffs && b.buffs);
    // An item fresh from Find carries one option at level 1 already, which the sums below count
    // on.
    ASSERT_EQ(a.buffs->size(), 1u);
    EXPECT_EQ(a.buffs->front(), (Equipment::Buff{7, 1}));
    a.Merge(b);
    EXPECT_EQ(a.tier, 2);
    EXPECT_EQ(a.info, Chart<Equip>().Find(EquipmentType::Sword, 2));
    EXPECT_EQ(a.equipId, a.info->equip_id);
    // both level-1 entries of option 7 plus the one option rolled for the new tier
    ASSERT_EQ(a.buffs->size(), 1u);
    // 1 from a, 1 from b and 1 from the new roll make 3. Entries with the same option id are
    // joined into one, so the list does not grow.
    EXPECT_EQ(a.buffs->front().level, 3);
    // The other item is an input and stays unchanged; taking it out of a list is left to the
    // caller.
    EXPECT_EQ(b.buffs->front().level, 1);
    EXPECT_TRUE(board.toasts.empty());
}

TEST_F(EquipmentTest, ItemWithoutOptionListTakesNoneFromTheOther) {
    // Built from id, type and tier directly, so it has no option list at all, which differs from
    // having an empty one.
    Equipment::Data bare(1, EquipmentType::Sword, 1);
    bare.Merge(Item(EquipmentType::Sword, 1));
    ASSERT_TRUE(bare.buffs.has_value());
    ASSERT_EQ(bare.buffs->size(), 1u);  // only the freshly rolled option
    // Had the other sword's level 1 been taken over, the sum with the new roll would be 2.
    EXPECT_EQ(bare.buffs->front().level, 1);
}

TEST_F(EquipmentTest, TierThreePairAlwaysBecomesFourWithoutTheRoll) {
    Equipment::Data a = Item(EquipmentType::Bow, 3);
    a.Merge(Item(EquipmentType::Bow, 3));
    EXPECT_EQ(a.tier, 4);
    EXPECT_TRUE(board.toasts.empty());
}

TEST_F(EquipmentTest, OptionLevelBeyondItsValuesTakesTheLastAndUnknownOptionsGiveNothing) {
    Equipment::Data sword = Item(EquipmentType::Sword, 1);
    // Level 2 picks the second value, 6. Level 9 is past the three values and takes the last, 8.
    // Option 99 has no row and is dropped, so three options yield two buffs and the result cannot
    // be matched to the options by index.
    sword.buffs = std::vector<Equipment::Buff>{{7, 2}, {7, 9}, {99, 1}};
    std::vector<BuffInfo> buffs = sword.GetBuffs();
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_FLOAT_EQ(buffs[0].buff_val, 6);
    EXPECT_FLOAT_EQ(buffs[1].buff_val, 8);
    EXPECT_EQ(buffs[0].buff_type, BuffType::CRI_INC);
}

TEST_F(EquipmentTest, WearerMergesEqualItemsAndAppendsTheResult) {
    Character::Data record(1, 1, 1, Character::Side::PLAYER);
    record.equipments = {Item(EquipmentType::Sword, 1), Item(EquipmentType::Armor, 2),
                         Item(EquipmentType::Bow, 1)};
    // The worn sword leaves the front and the merged one goes to the back, so the items behind it
    // move up. Indexes held from before the call no longer point to the same items.
    ASSERT_TRUE(record.AddEquipment(Item(EquipmentType::Sword, 1)));
    ASSERT_EQ(record.equipments.size(), 3u);
    EXPECT_EQ(record.equipments[0].equipType, EquipmentType::Armor);
    EXPECT_EQ(record.equipments[1].equipType, EquipmentType::Bow);
    EXPECT_EQ(record.equipments[2].equipType, EquipmentType::Sword);
    EXPECT_EQ(record.equipments[2].tier, 2);
    // The list was armor 2, bow 1, sword 2. The armor merges in the same way and ends up last, now
    // at tier 3.
    ASSERT_TRUE(record.AddEquipment(Item(EquipmentType::Armor, 2)));
    EXPECT_EQ(record.equipments.back().equipType, EquipmentType::Armor);
    EXPECT_EQ(record.equipments.back().tier, 3);

    Character::Data full(1, 1, 1, Character::Side::PLAYER);
    // Three items at the top tier: the fourth bow equals them but cannot merge, and there is no
    // room to add it, so it is refused and the list is left alone.
    full.equipments = {Item(EquipmentType::Bow, 4), Item(EquipmentType::Bow, 4), Item(EquipmentType::Bow, 4)};
    EXPECT_FALSE(full.AddEquipment(Item(EquipmentType::Bow, 4)));
    EXPECT_EQ(full.equipments.size(), 3u);
}

TEST_F(EquipmentTest, TheDescriptionShowsTheSpiritsBonusOnlyWhileItGivesOne) {
    const Equipment::Data sword = Item(EquipmentType::Sword, 1);  // base buff ATK_INC
    EXPECT_EQ(sword.GetDesc(), "Attack +10%");
    SpiritBoard spirit;  // now the current board
    // A spirit is there but its bonus is 0, so no "(+0)" may appear.
    EXPECT_EQ(sword.GetDesc(), "Attack +10%");
    spirit.swordBonus = 5;
    // The bonus is put into the place of {0} together with the 10, which is why it stands before
    // the percent sign and not at the end of the text.
    EXPECT_EQ(sword.GetDesc(), "Attack +10<color=#00ff00>(+5)</color>%");
    EXPECT_FALSE(Equipment::Data().GetDesc().has_value()) << "no row, no description";
}

// Wires a view by hand, with its marker, texts, renderers, image and option list as children of
// one object. Each test then calls SetData and reads the parts back.
class EquipmentViewTest : public EquipmentTest {
protected:
    void SetUp() override {
        EquipmentTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Equipment");
        view = object->AddComponent<Equipment>();
        view->noneObj = engine::GameObject::Create("none", object);
        auto text = [&](const char* name) {
            return engine::GameObject::CreateUI(name, object)->AddComponent<engine::Text>();
        };
        view->tierText = text("tier");
        view->nameText = text("name");
        view->descText = text("desc");
        view->iconSprite = engine::GameObject::Create("icon", object)->AddComponent<engine::SpriteRenderer>();
        view->frameSprite =
            engine::GameObject::Create("frame", object)->AddComponent<engine::SpriteRenderer>();
        view->iconImage = engine::GameObject::CreateUI("iconImage", object)->AddComponent<engine::Image>();
        engine::GameObject* list = engine::GameObject::CreateUI("options", object);
        view->buffList = list->AddComponent<BuffList>();
        view->buffList->listParent = list;
        // The list gets three rows, one more than the two options shown later, so GetDatas must
        // leave out a row that has no data.
        for (int i = 0; i < 3; ++i)
            engine::GameObject::CreateUI("row", list)->AddComponent<ListItem<BuffListData>>();
    }
    engine::World world;
    Equipment* view = nullptr;
};

TEST_F(EquipmentViewTest, AnEmptyViewShowsOnlyItsMarker) {
    view->SetData(std::nullopt);
    EXPECT_TRUE(view->noneObj->activeSelf());
    EXPECT_FALSE(view->GetData().has_value());
    EXPECT_EQ(view->tierText->text(), "");
    EXPECT_EQ(view->iconSprite->sprite(), nullptr);
}

TEST_F(EquipmentViewTest, AnItemShowsItsTierNameDescriptionOptionsIconAndFrame) {
    Equipment::Data sword = Item(EquipmentType::Sword, 2);
    sword.buffs = std::vector<Equipment::Buff>{{7, 1}, {7, 3}};
    // Showing the empty state first switches the marker on, so the check below proves that an item
    // switches it off again.
    view->SetData(std::nullopt);
    view->SetData(sword);
    ASSERT_TRUE(view->GetData().has_value());
    EXPECT_EQ(view->GetData()->equipId, sword.equipId);
    EXPECT_FALSE(view->noneObj->activeSelf());
    EXPECT_EQ(view->tierText->text(), "2");
    EXPECT_EQ(view->nameText->text(), "Equip/Name/Sword");  // the key itself: no text table loaded
    EXPECT_EQ(view->descText->text(), "Attack +10%");
    ASSERT_NE(view->iconSprite->sprite(), nullptr);
    EXPECT_EQ(view->iconSprite->sprite()->name, "Graphic/Equip/Icon_Sword2");
    // The UI image and the world sprite show the same icon, so whichever of the two a scene uses
    // gets the right picture.
    EXPECT_EQ(view->iconImage->sprite(), view->iconSprite->sprite());
    EXPECT_EQ(view->frameSprite->sprite(), engine::Sprites::Get(GameLookups::GetTierFrameSprite(2)));
    const auto rows = view->buffList->GetDatas();
    ASSERT_EQ(rows.size(), 2u);
    // idx follows the order of the item's options, and the two entries of option 7 stay separate
    // rows here because no merge has joined them.
    EXPECT_EQ(rows[0]->idx, 0);
    EXPECT_EQ(rows[1]->idx, 1);
    EXPECT_EQ(rows[0]->info.buff_type, BuffType::CRI_INC);
    // Level 1 of option 7 gives 5 and level 3 gives 8.
    EXPECT_FLOAT_EQ(rows[0]->info.buff_val, 5);
    EXPECT_FLOAT_EQ(rows[1]->info.buff_val, 8);
}

}  // namespace
