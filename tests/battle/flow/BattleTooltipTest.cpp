// The battle screen's tooltip kinds, the hero tooltip's skill buff lines and equipment slots, the buff line
// view, and the damage meter's order and rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "battle/flow/DamageListItem.h"
#include "battle/flow/Tooltip.h"
#include "battle/flow/TooltipBattleItem.h"
#include "battle/flow/TooltipEquipment.h"
#include "battle/flow/TooltipHero.h"
#include "core/BuffList.h"
#include "core/BuffListItem.h"
#include "core/UiBuild.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/Buff.h"
#include "engine/ui/Text.h"

namespace {

using flow_test::BattleSceneFixture;

// Fixture for the tooltip, buff line and damage meter tests. SetUp enters a stage and keeps the
// screen's tooltip; a test then changes a hero or a row's data, shows it through the screen or
// SetData, and reads the texts and active flags back.
class BattleTooltipTest : public BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        Enter(DungeonType::Stage, 1, 1);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use battle and tooltip without checking them again.
        ASSERT_TRUE(battle->isInitialized) << battle->setUpError;
        Frames(90);
        ClearDeployRows();
        // A plain pointer to an object the screen holds, so it is usable only as long as that
        // screen lives.
        tooltip = screen->tooltip.get();
        ASSERT_NE(tooltip, nullptr);
    }
    // A missing component counts as not shown. The hierarchy flag also covers the parents, so a
    // kind whose own flag is on inside a hidden tooltip is not shown either.
    bool Shown(const engine::Component* kind) { return kind && kind->gameObject()->activeInHierarchy(); }
    // Reads the lines back in list order, so one comparison covers their number, order and text.
    // The cast relies on the hero tooltip filling this list with BuffListItem rows only.
    std::vector<std::string> BuffTexts() {
        std::vector<std::string> texts;
        for (auto* row : tooltip->heroTooltip->buffList->GetList())
            texts.push_back(static_cast<BuffListItem*>(row)->buffText->text());
        return texts;
    }
    // Expected texts are built through BuffListItem::Description, so the tests check which buffs
    // are listed and in what order, not the wording. The id has to exist in the Buff chart,
    // because the result of Get is dereferenced unchecked.
    static std::string Described(int buffId, float value) {
        const Buff* buffs = DataManager::Current()->GetChart<Buff>();
        return BuffListItem::Description(*buffs->Get(buffId, value));
    }

    Tooltip* tooltip = nullptr;
};

TEST_F(BattleTooltipTest, AnItemOpenedFromTheHeroDrawsOverItAndAnyOtherKindHidesTheRest) {
    Character* hero = Hero(3, 2);
    // Items take the slots in the order they are added: the tier 2 sword goes to slot 1 and the
    // tier 1 armor to slot 2. Their differing tiers and types let the checks below tell the slots
    // apart.
    hero->data()->AddEquipment(*Equipment::Data::Find(EquipmentType::Sword, 2));
    hero->data()->AddEquipment(*Equipment::Data::Find(EquipmentType::Armor, 1));
    screen->ShowTooltip(*hero);
    EXPECT_TRUE(Shown(tooltip->heroTooltip.get()));
    // Two items: the third slot is empty.
    TooltipHero& view = *tooltip->heroTooltip;
    EXPECT_EQ(view.equipment1->GetData()->tier, 2);
    EXPECT_EQ(view.equipment2->GetData()->equipType, EquipmentType::Armor);
    EXPECT_FALSE(view.equipment3->GetData().has_value());
    EXPECT_TRUE(view.equipment3->noneObj->activeSelf());
    EXPECT_FALSE(view.equipment3->iconImage->gameObject()->activeSelf());
    // An empty slot opens nothing.
    view.ClckEquip3();
    EXPECT_FALSE(Shown(tooltip->equipmentTooltip.get()));
    // Opening an item from a slot keeps the hero tooltip visible beneath it. The battle item shown
    // later through the screen hides both instead.
    view.ClckEquip1();
    EXPECT_TRUE(Shown(tooltip->equipmentTooltip.get()));
    EXPECT_TRUE(Shown(tooltip->heroTooltip.get()));
    // The sword's tier, which shows that the click passed on the item of slot 1 and not the armor
    // of slot 2.
    EXPECT_EQ(tooltip->equipmentTooltip->tierText->text(), "2");
    screen->ShowTooltip(CostItem::Data(ItemType::Hero_RatingUp_Under_4, 1));
    EXPECT_TRUE(Shown(tooltip->battleItemTooltip.get()));
    EXPECT_FALSE(Shown(tooltip->heroTooltip.get()));
    EXPECT_FALSE(Shown(tooltip->equipmentTooltip.get()));
    screen->CloseTooltip();
    EXPECT_FALSE(tooltip->gameObject()->activeSelf());
}

TEST_F(BattleTooltipTest, TheSkillsBuffLinesComeFromItsPotentialsAndAwakeningsInOrder) {
    Character* hero = Hero(3, 2);
    ASSERT_NE(hero->skillAttack.info, nullptr);
    // A copy of the table row. The cases rewrite its buff fields, which would otherwise change the
    // skill for every user of that row.
    AttackInfo skill = *hero->skillAttack.info;
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> pairs;  // poten01, poten02, awake01, awake02
        std::vector<std::string> lines;
    };
    // The third case drops a pair for a value of 0, for an id of 0 and for a negative id, and
    // keeps only {3, 7}. The last one lists buff 6 before buff 5, so the order follows the skill's
    // columns and not the ids.
    const std::vector<Case> cases = {
        {"none", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {}},
        {"all four in order",
         {{1, 5}, {2, 6}, {3, 7}, {4, 8}},
         {Described(1, 5), Described(2, 6), Described(3, 7), Described(4, 8)}},
        {"an id or a value of 0 is skipped", {{1, 0}, {0, 6}, {3, 7}, {-2, 8}}, {Described(3, 7)}},
        {"awakenings alone", {{0, 0}, {0, 0}, {6, 2}, {5, 3}}, {Described(6, 2), Described(5, 3)}},
    };
    for (const Case& c : cases) {
        skill.poten01_buff_id = c.pairs[0].first;
        skill.poten01_val = c.pairs[0].second;
        skill.poten02_buff_id = c.pairs[1].first;
        skill.poten02_val = c.pairs[1].second;
        skill.awake01_buff_id = c.pairs[2].first;
        skill.awake01_val = c.pairs[2].second;
        skill.awake02_buff_id = c.pairs[3].first;
        skill.awake02_val = c.pairs[3].second;
        // Points the hero at the edited copy, so the tooltip opened next reads the case's values.
        hero->skillAttack.info = &skill;
        screen->ShowTooltip(*hero);
        // The cases go from no lines to four, then one, then two. Comparing the whole list also
        // catches lines left over from the case before.
        EXPECT_EQ(BuffTexts(), c.lines) << c.what;
        // Every line carries the hero's level as its number.
        for (auto* row : tooltip->heroTooltip->buffList->GetList())
            EXPECT_EQ(static_cast<BuffListItem*>(row)->idxText->text(), std::to_string(hero->data()->level))
                << c.what;
    }
}

TEST_F(BattleTooltipTest, ABuffLineShowsItsLevelOrNumberTheLockAndThePlainTextWithoutAFormat) {
    // The line is built by hand, without a list or a tooltip around it. Its four parts have to be
    // set before SetData, which writes to them.
    engine::GameObject* row = ui_build::Stretched("Line", engine::GameObject::CreateUI("Lines"));
    auto* line = row->AddComponent<BuffListItem>();
    line->idxText = ui_build::Label(ui_build::Stretched("Idx", row), "", 10);
    line->buffText = ui_build::Label(ui_build::Stretched("Text", row), "", 10);
    line->unlockText = ui_build::Label(ui_build::Stretched("Unlock", row), "", 10);
    line->lockObj = ui_build::Stretched("Lock", row);
    const Buff* buffs = store.GetChart<Buff>();
    struct Case {
        const char* what;
        int idx, level, unlockLevel;
        bool isLock;
        int stringArray;  // the buff's sringarray_id
        std::string idxText;
        bool plain;  // the unformatted description
    };
    // A level above 0 wins over the number: number 2 with level 5 shows "5", and with level 0 it
    // shows "2". The locked line has neither and shows "0".
    const std::vector<Case> cases = {
        {"a level shows the level", 2, 5, 0, false, 1, "5", false},
        {"no level shows the number", 2, 0, 0, false, 1, "2", false},
        {"a locked line", 0, 0, 10, true, 1, "0", false},
        {"no StringArray row", 1, 3, 0, false, 999, "3", true},
    };
    for (const Case& c : cases) {
        BuffListData data;
        data.idx = c.idx;
        data.level = c.level;
        data.unlockLevel = c.unlockLevel;
        data.isLock = c.isLock;
        // A copy of the chart's buff, so changing its StringArray id stays within this case. Id
        // 999 has no row, which leaves the description without a format to fill.
        data.info = *buffs->Get(1, 12.0f);
        data.info.sringarray_id = c.stringArray;
        line->SetData(std::make_shared<BuffListData>(data));
        EXPECT_EQ(line->idxText->text(), c.idxText) << c.what;
        EXPECT_EQ(line->unlockText->text(), std::to_string(c.unlockLevel)) << c.what;
        EXPECT_EQ(line->lockObj->activeSelf(), c.isLock) << c.what;
        const std::string plain = TextManager::Get(data.info.buff_desc);
        if (c.plain) {
            EXPECT_EQ(line->buffText->text(), plain) << c.what;
        } else {
            // Only checks that the text differs from the raw description, meaning that something
            // was filled in; the wording itself is left open.
            EXPECT_NE(line->buffText->text(), plain) << c.what;
        }
    }
    // A placeholder with no value leaves the text plain too.
    BuffInfo buff = *buffs->Get(1, 12.0f);
    buff.buff_desc = "Test/NoValue";
    // Adds a text whose placeholder number is beyond the values a buff supplies. The description
    // is then expected to come back unchanged, braces included, with no error.
    TextManager::TextData()["Test/NoValue"] = "Gains {5} at once.";
    EXPECT_EQ(BuffListItem::Description(buff), "Gains {5} at once.");
}

TEST_F(BattleTooltipTest, TheMeterOrdersItsRowsHighToLowAndDrawsThemAgainstTheTop) {
    auto row = [](const std::string& id, const std::string& res, float deal, float damage) {
        DamageList::Data data;
        data.id = id;
        data.resName = res;
        data.heroName = res;
        data.deal = deal;
        data.damage = damage;
        return data;
    };
    // Dealt damage is 10, 30, 10, 0 and taken damage is 5, 5, 9, 0. Each column has a tie and a
    // different leader, so a list sorted by the wrong column would fail.
    const std::vector<DamageList::Data> rows = {row("1_1", "Aria", 10, 5), row("2_1", "Bram", 30, 5),
                                                row("3_1", "Levi", 10, 9), row("4_1", "Mira", 0, 0)};
    screen->UpdateDealList(rows);
    screen->UpdateDamageList(rows);
    std::vector<std::string> dealt, taken;
    for (const auto& r : screen->dealRows)
        dealt.push_back(r.id);
    for (const auto& r : screen->damageRows)
        taken.push_back(r.id);
    // Ties keep their order.
    EXPECT_EQ(dealt, (std::vector<std::string>{"2_1", "1_1", "3_1", "4_1"}));
    EXPECT_EQ(taken, (std::vector<std::string>{"3_1", "1_1", "2_1", "4_1"}));

    // A row view: the figure loads only for a new hero; the bar is the share of the fight's top value.
    battle->damageListDatas = rows;
    Frames(1);
    auto* item = static_cast<DamageListItem*>(screen->dealList->GetItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->dealText->text(), "30");
    EXPECT_FLOAT_EQ(item->dealBar->fillAmount(), 1.0f);
    auto* third = static_cast<DamageListItem*>(screen->dealList->GetItem(2));
    // Third by damage dealt is "3_1" with 10, against the top value of 30.
    EXPECT_FLOAT_EQ(third->dealBar->fillAmount(), 10.0f / 30.0f);
    const int loads = item->loadCount;
    // The same hero id with new numbers: the texts change but the figure is not loaded again. The
    // value ends in exactly .5 and goes to the even 1,234,568; the 2.5 further down goes to "2" by
    // the same rule.
    item->SetData(std::make_shared<DamageList::Data>(row("2_1", "Bram", 1234567.5f, 0)));
    EXPECT_EQ(item->loadCount, loads);
    EXPECT_EQ(item->dealText->text(), "1,234,568");
    item->SetData(std::make_shared<DamageList::Data>(row("1_1", "Aria", 2.5f, 0)));
    EXPECT_EQ(item->loadCount, loads + 1);
    EXPECT_EQ(item->nameText->text(), "Aria");
    EXPECT_EQ(item->dealText->text(), "2");

    // With every value 0 the bars are empty; a hero without a Hero row has no name.
    battle->damageListDatas = {row("5_1", "", 0, 0)};
    // The top value is 0 here, so a plain division would be 0 by 0. The bar is expected to be
    // exactly empty.
    item->SetData(std::make_shared<DamageList::Data>(battle->damageListDatas[0]));
    EXPECT_EQ(item->dealBar->fillAmount(), 0.0f);
    Hero(2, 2);
    battle->InitializeDamageDatas();
    // Guards the index 0 used below; the hero placed just above is what gives the battle a row.
    ASSERT_FALSE(battle->damageListDatas.empty());
    for (Node* cell : Field().nodeList()) {
        if (cell->character() && cell->character()->side == Character::Side::PLAYER) {
            // Gives the player's heroes a resource name that no Hero row has, then builds the rows
            // again. The failed lookup must end in an empty name and not stop the build.
            cell->character()->data()->resName = "NoSuchHero";
        }
    }
    battle->InitializeDamageDatas();
    EXPECT_EQ(battle->damageListDatas[0].heroName, "");
}

}  // namespace
