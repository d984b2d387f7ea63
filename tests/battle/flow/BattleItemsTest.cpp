// What the battle hands the player on the Battle scene: offer rewards, items on the bench and their
// waiting queue, items dropped on heroes, a deal's cost buff over the rounds it runs, the console's
// equipment and round buttons, and the resume record of all of it.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "base/EnumNames.h"
#include "base/ExtensionMethods.h"
#include "battle/flow/DeployPolicy.h"
#include "battle/flow/Tile.h"
#include "battle/units/CharacterSpirit.h"
#include "core/PopupManager.h"
#include "data/player/SpiritData.h"
#include "data/tables/Buff.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using flow_test::BattleSceneFixture;
using Side = Character::Side;

class BattleItemsTest : public BattleSceneFixture {
protected:
    std::vector<BattleItem*> LyingItems() {
        std::vector<BattleItem*> items;
        for (Node* cell : Bench().nodeList()) {
            if (cell->battleItem)
                items.push_back(cell->battleItem);
        }
        return items;
    }
    int FreeBenchCells() {
        int free = 0;
        for (Node* cell : Bench().nodeList())
            free += cell->gridY <= Bench().deployLineNum && !cell->character() && !cell->battleItem;
        return free;
    }
    // Fills the bench's deploy cells with items until `free` cells are left.
    void LeaveFreeBenchCells(int free) {
        while (FreeBenchCells() > free)
            battle->DeployBattleItem(BattleItem::Data(CostItem::Data(ItemType::Hero_RatingUp_Under_4, 1)));
    }
    std::vector<int> EnemyGrades() {
        std::vector<int> grades;
        for (Node* cell : Field().GetCharacterNodes(Side::ENEMY))
            grades.push_back(cell->character()->data()->grade);
        return grades;
    }
    // The grades the current round's table row gives its enemies, plus a bonus.
    std::vector<int> RowGrades(int bonus) {
        std::vector<int> grades;
        for (const StageInfo::UnitData& enemy : battle->CurrentRow()->GetEnemyDatas())
            grades.push_back(Character::Data::ClampGrade(enemy.grade + bonus));
        std::sort(grades.begin(), grades.end());
        return grades;
    }
    static std::vector<int> Sorted(std::vector<int> values) {
        std::sort(values.begin(), values.end());
        return values;
    }
    // Strong heroes on the first field row, the fight won at once and the next round set up.
    void WinRound() {
        for (int x = 1; x <= 3; ++x) {
            if (!Field().GetNode(x, 1)->character())
                Hero(x, 1, 1001 + (x - 1), 40);
        }
        ASSERT_TRUE(battle->StartBattle());
        KillAll(Side::ENEMY);
        RunSeconds(4.5f);
    }
    std::vector<std::string> Toasts() { return PopupManager::Instance()->currentSimpleMessages(); }
    void ForgetToasts() { PopupManager::Instance()->CompleteSimpleMessages(); }
};

TEST_F(BattleItemsTest, RewardsOfBothItemCategoriesTakeEffectAndNameThemselves) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(0);
    ClearDeployRows();
    struct Case {
        ItemType type;
        int silver, boosts, slots, lives, benchItems;
    };
    const std::vector<Case> cases = {
        {ItemType::Silver, 7, 0, 0, 0, 0},
        {ItemType::Hero_RatingUp_Summon_2, 0, 2, 0, 0, 0},
        {ItemType::Hero_RatingUp_Summon_4, 0, 4, 0, 0, 0},
        {ItemType::Hero_RatingUp_Summon_6, 0, 6, 0, 0, 0},
        {ItemType::Hero_RatingUp_Random, 0, 0, 0, 0, 0},
        {ItemType::Slot_Expansion, 0, 0, 1, 0, 0},
        {ItemType::Life_Recovery, 0, 0, 0, 1, 0},
        {ItemType::Hero_RatingUp_Under_2, 0, 0, 0, 0, 1},
    };
    for (ItemCategory category : {ItemCategory::Currency, ItemCategory::BattleItem}) {
        for (const Case& c : cases) {
            ClearDeployRows();
            // A top-grade hero never rises; the other one is the only choice of the random grade-up.
            Hero(1, 1, 1001, 1, 7);
            Hero(2, 1, 1002, 1, 2);
            CostItem::Data reward(c.type, 7);
            reward.category = category;
            const int silver = battle->hasSilver.Value();
            const int boosts = battle->highRateSummonCount;
            const int slots = battle->currentDeployCount();
            const int lives = battle->currentLife();
            ForgetToasts();
            battle->RewardBattleItem(reward);
            const std::string label = EnumNames::ToString(category) + " " + EnumNames::ToString(c.type);
            EXPECT_EQ(battle->hasSilver.Value() - silver, c.silver) << label;
            EXPECT_EQ(battle->highRateSummonCount - boosts, c.boosts) << label;
            EXPECT_EQ(screen->highRateSummonShown, battle->highRateSummonCount > 0) << label;
            EXPECT_EQ(battle->currentDeployCount() - slots, c.slots) << label;
            EXPECT_EQ(battle->currentLife() - lives, c.lives) << label;
            EXPECT_EQ(static_cast<int>(LyingItems().size()), c.benchItems) << label;
            EXPECT_EQ(Field().GetNode(1, 1)->character()->data()->grade, 7) << label;
            EXPECT_EQ(Field().GetNode(2, 1)->character()->data()->grade,
                      c.type == ItemType::Hero_RatingUp_Random ? 3 : 2)
                << label;
            const std::string toast = ExtensionMethods::FormatPlaces(
                TextManager::Get("Battle/Message/RewardBattleItem"), {reward.GetName()});
            EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), toast), Toasts().end()) << label;
        }
    }
    // A random grade-up with no hero below the top grade does nothing.
    ClearDeployRows();
    Hero(1, 1, 1001, 1, 7);
    battle->RewardBattleItem(CostItem::Data(ItemType::Hero_RatingUp_Random, 1));
    EXPECT_EQ(Field().GetNode(1, 1)->character()->data()->grade, 7);
    // Another category, or an item without its row, gives nothing.
    const int silver = battle->hasSilver.Value();
    CostItem::Data hero(ItemCategory::Hero, 1001, 1);
    battle->RewardBattleItem(hero);
    CostItem::Data unknown(ItemType::Silver, 5);
    unknown.itemType = static_cast<ItemType>(250);
    battle->RewardBattleItem(unknown);
    EXPECT_EQ(battle->hasSilver.Value(), silver);
    EXPECT_TRUE(LyingItems().empty());
}

TEST_F(BattleItemsTest, AnEquipmentRewardIsNewlyFoundAndMayRiseATierWithTheSpirit) {
    EnterWithSpirit({{BuffType::Equip_RatingUP_Take, 100}});
    ClearDeployRows();
    struct Case {
        int equipId;
        int tier;
    };
    // Tiers 1 to 3 rise one tier (same kind); tier 4 has nowhere to go.
    for (const Case& c : {Case{3021, 2}, Case{3012, 3}, Case{3033, 4}, Case{3014, 4}}) {
        ClearDeployRows();
        const CostItem::Data reward(ItemCategory::BattleEquipment, c.equipId, 1);
        ForgetToasts();
        battle->RewardBattleItem(reward);
        ASSERT_EQ(LyingItems().size(), 1u) << c.equipId;
        const Equipment::Data* item = LyingItems()[0]->GetEquipmentData();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->tier, c.tier) << c.equipId;
        EXPECT_EQ(item->Kind(), Equipment::Data::FromEquipId(c.equipId).Kind()) << c.equipId;
        const std::string toast = ExtensionMethods::FormatPlaces(
            TextManager::Get("Battle/Message/RewardEquipment"), {reward.GetName()});
        EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), toast), Toasts().end()) << c.equipId;
    }
    // Without the spirit's chance it comes as it is; an unknown equipment gives nothing.
    battle->spirit->artifactBuffs.clear();
    ClearDeployRows();
    battle->RewardBattleItem(CostItem::Data(ItemCategory::BattleEquipment, 3021, 1));
    ASSERT_EQ(LyingItems().size(), 1u);
    EXPECT_EQ(LyingItems()[0]->GetEquipmentData()->tier, 1);
    battle->RewardBattleItem(CostItem::Data(ItemCategory::BattleEquipment, 9999, 1));
    EXPECT_EQ(LyingItems().size(), 1u);
    EXPECT_TRUE(battle->waitBattleItem.empty());
}

TEST_F(BattleItemsTest, TheBoardObjectIsAPooledViewOnTheCellsTile) {
    Enter(DungeonType::Stage, 1, 1);
    ClearDeployRows();
    battle->RandomDeployEquipment(EquipmentType::Sword);
    ASSERT_EQ(LyingItems().size(), 1u);
    BattleItem* item = LyingItems()[0];
    Node* cell = Bench().GetNode(4, 1);
    EXPECT_EQ(cell->battleItem, item);
    ASSERT_NE(item->gameObject(), nullptr);
    EXPECT_EQ(item->gameObject()->name(), std::string(BattleItem::prePath) + BattleItem::poolName);
    EXPECT_EQ(item->gameObject()->parent(), cell->tile->gameObject());
    const Equipment::Data* equipment = item->GetEquipmentData();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->tier, 1);
    EXPECT_EQ(equipment->Kind(), EquipmentType::Sword);
    ASSERT_TRUE(item->equipment);
    EXPECT_TRUE(item->equipment->gameObject()->activeSelf());
    EXPECT_EQ(item->equipment->iconSprite->sprite(), engine::Sprites::Get(equipment->GetIconPath()));
    EXPECT_FALSE(item->iconSprite->gameObject()->activeSelf());

    // Lifted, it rests in the pool and is the next item's view.
    cell->ClearBattleItem();
    EXPECT_FALSE(item->gameObject()->activeSelf());
    battle->DeployBattleItem(BattleItem::Data(CostItem::Data(ItemType::Hero_RatingUp_Under_2, 1)));
    EXPECT_EQ(cell->battleItem, item);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->equipment->gameObject()->activeSelf());
    EXPECT_TRUE(item->iconSprite->gameObject()->activeSelf());
    EXPECT_EQ(item->iconSprite->sprite(),
              engine::Sprites::Get(item->battleItemData.data->GetIconPath(false)));

    // Any kind for Random.
    ClearDeployRows();
    battle->RandomDeployEquipment(EquipmentType::Random);
    ASSERT_EQ(LyingItems().size(), 1u);
    EXPECT_EQ(LyingItems()[0]->GetEquipmentData()->tier, 1);
}

TEST_F(BattleItemsTest, ItemsWaitWhileTheBenchIsFullOrAFightRunsAndComeAtTheNextRoundSetUp) {
    Enter(DungeonType::Stage, 1, 1);
    ClearDeployRows();
    LeaveFreeBenchCells(2);
    const size_t lying = LyingItems().size();
    for (int i = 0; i < 5; ++i)
        battle->DeployBattleItem(BattleItem::Data(CostItem::Data(ItemCategory::BattleEquipment, 3011, 1)));
    EXPECT_EQ(LyingItems().size(), lying + 2);
    EXPECT_EQ(battle->waitBattleItem.size(), 3u);

    // One cell frees: one attempt places, the next fails and stops.
    Bench().GetNode(4, 1)->ClearBattleItem();
    battle->DeployWaitBattleItem();
    EXPECT_EQ(battle->waitBattleItem.size(), 2u);
    EXPECT_FALSE(battle->CheckWaitBattleItem());

    // The sort places them as well, once cells are free.
    Bench().GetNode(4, 1)->ClearBattleItem();
    Bench().GetNode(3, 1)->ClearBattleItem();
    battle->SortDeployGrid();
    EXPECT_TRUE(battle->waitBattleItem.empty());

    // An enemy's equipment dropped in the fight waits, and lies on the bench after the next set-up.
    ClearDeployRows();
    Character* enemy = Field().GetCharacterNodes(Side::ENEMY).front()->character();
    enemy->data()->equipments.push_back(*Equipment::Data::Find(3031));
    for (int x = 1; x <= 3; ++x)
        Hero(x, 1, 1001 + (x - 1), 40);
    ASSERT_TRUE(battle->StartBattle());
    KillAll(Side::ENEMY);
    ASSERT_EQ(battle->waitBattleItem.size(), 1u);
    EXPECT_TRUE(LyingItems().empty());
    RunSeconds(4.5f);
    ASSERT_EQ(battle->currentRound, 2);
    EXPECT_TRUE(battle->waitBattleItem.empty());
    ASSERT_EQ(LyingItems().size(), 1u);
    EXPECT_EQ(LyingItems()[0]->GetEquipmentData()->equipId, 3031);
}

TEST_F(BattleItemsTest, ItemsDroppedOnHeroesAreWornMergedOrRaiseTheHero) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(0);
    ClearDeployRows();
    Character* hero = Hero(4, 1, 1001, 1, 1);
    Node* cell = Field().GetNode(4, 1);
    // An equipment item is worn; an equal one merges with it into the next tier.
    EXPECT_FALSE(cell->SetBattleItem(BattleItem::Data(*Equipment::Data::Find(3021), false)));
    ASSERT_EQ(hero->data()->equipments.size(), 1u);
    EXPECT_FALSE(cell->SetBattleItem(BattleItem::Data(*Equipment::Data::Find(3021), false)));
    ASSERT_EQ(hero->data()->equipments.size(), 1u);
    EXPECT_EQ(hero->data()->equipments[0].tier, 2);

    // The battle's free start item (a Currency one) and a BattleItem one both raise the hero.
    CostItem::Data startItem;
    startItem.category = ItemCategory::Currency;
    startItem.itemType = ItemType::Hero_RatingUp_Under_2;
    startItem.amount = 1;
    EXPECT_FALSE(cell->SetBattleItem(BattleItem::Data(startItem)));
    EXPECT_EQ(hero->data()->grade, 2);
    EXPECT_FALSE(cell->SetBattleItem(BattleItem::Data(CostItem::Data(ItemType::Hero_RatingUp_Under_4, 1))));
    EXPECT_EQ(hero->data()->grade, 3);
    // Past its limit an item stays in hand.
    hero->data()->grade = 3;
    EXPECT_TRUE(cell->SetBattleItem(BattleItem::Data(startItem)));
    EXPECT_EQ(hero->data()->grade, 3);
}

TEST_F(BattleItemsTest, ThePlainDeployPhaseHandsTheBenchsItemsToTheStrongestFieldHeroThatTakesThem) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(0);
    ClearDeployRows();
    Character* weak = Hero(1, 1, 1002, 1, 1);
    Character* strong = Hero(2, 1, 1001, 1, 2);
    battle->DeployBattleItem(BattleItem::Data(*Equipment::Data::Find(3021), false));
    battle->DeployBattleItem(BattleItem::Data(CostItem::Data(ItemType::Hero_RatingUp_Under_4, 1)));
    battle->DeployBattleItem(BattleItem::Data(CostItem::Data(ItemType::Hero_RatingUp_Under_2, 1)));
    ASSERT_EQ(LyingItems().size(), 3u);
    DeployPolicy::UseItems(*battle);
    // The equipment is worn and the first rating-up raises the strongest hero; the second fits only the
    // weak one. Nothing is left to crowd the bench.
    EXPECT_EQ(strong->data()->equipments.size(), 1u);
    EXPECT_EQ(strong->data()->grade, 3);
    EXPECT_EQ(weak->data()->grade, 2);
    EXPECT_TRUE(LyingItems().empty());

    // An item no field hero takes stays on the bench.
    weak->data()->grade = 3;
    battle->DeployBattleItem(BattleItem::Data(CostItem::Data(ItemType::Hero_RatingUp_Under_2, 1)));
    DeployPolicy::UseItems(*battle);
    EXPECT_EQ(LyingItems().size(), 1u);
}

TEST_F(BattleItemsTest, ADealsEnemyBuffBurdensTheRoundsItRunsButNotARetry) {
    Enter(DungeonType::Stage, 1, 1);
    BuffInfo tier;
    tier.buff_type = BuffType::Enemy_Tier_Increase_Val;
    tier.buff_val = 5;  // one grade whatever the value
    battle->CostBuff(tier, 2);
    EXPECT_EQ(Sorted(EnemyGrades()), RowGrades(1));
    EXPECT_EQ(battle->costRound, 1);

    // Lost: the retry's enemies are as the row has them, and the buff has not counted down.
    for (int x = 1; x <= 3; ++x)
        Hero(x, 1, 1001 + (x - 1), 1);
    ASSERT_TRUE(battle->StartBattle());
    KillAll(Side::PLAYER);
    RunSeconds(4.5f);
    ASSERT_EQ(battle->currentRound, 1);
    EXPECT_EQ(Sorted(EnemyGrades()), RowGrades(0));
    EXPECT_EQ(battle->costRound, 1);

    // Won: the next round's enemies carry it, and it is spent.
    WinRound();
    ASSERT_EQ(battle->currentRound, 2);
    EXPECT_EQ(Sorted(EnemyGrades()), RowGrades(1));
    EXPECT_FALSE(battle->costBuff);
    WinRound();
    ASSERT_EQ(battle->currentRound, 3);
    EXPECT_EQ(Sorted(EnemyGrades()), RowGrades(0));
}

TEST_F(BattleItemsTest, LevelAndLifeDealsTakeEffectAtOnceAndAtTheNextAdvance) {
    Enter(DungeonType::Stage, 1, 1);
    const std::optional<BuffInfo> level = store.GetChart<Buff>()->Get(16, 1);
    ASSERT_TRUE(level);
    std::vector<int> before;
    for (Node* cell : Field().GetCharacterNodes(Side::ENEMY))
        before.push_back(cell->character()->data()->level);
    battle->CostBuff(*level, 1);
    std::vector<int> after;
    for (Node* cell : Field().GetCharacterNodes(Side::ENEMY))
        after.push_back(cell->character()->data()->level - 1);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(battle->costBuff);

    // One life at acceptance and one at the next advance (buff_val cut to an integer).
    const std::optional<BuffInfo> life = store.GetChart<Buff>()->Get(15, 1.9f);
    ASSERT_TRUE(life);
    const int lives = battle->currentLife();
    battle->CostBuff(*life, 2);
    EXPECT_EQ(battle->currentLife(), lives - 1);
    WinRound();
    ASSERT_EQ(battle->currentRound, 2);
    EXPECT_EQ(battle->currentLife(), lives - 1 + battle->CurrentRow()->life - 1);
    EXPECT_FALSE(battle->costBuff);
}

TEST_F(BattleItemsTest, TheConsolesRoundButtonsStepWithinTheStagesRounds) {
    Enter(DungeonType::Stage, 1, 1);
    const int last = battle->LastRound();
    ASSERT_GT(last, 2);
    battle->RoundDown();
    EXPECT_EQ(battle->currentRound, 1);
    battle->RoundUp();
    battle->RoundUp();
    EXPECT_EQ(battle->currentRound, 3);
    battle->RoundDown();
    EXPECT_EQ(battle->currentRound, 2);
    // Not during a fight.
    for (int x = 1; x <= 3; ++x)
        Hero(x, 1, 1001 + (x - 1), 40);
    ASSERT_TRUE(battle->StartBattle());
    battle->RoundUp();
    EXPECT_EQ(battle->currentRound, 2);
    KillAll(Side::ENEMY);
    RunSeconds(4.5f);
    while (battle->currentRound < last)
        battle->RoundUp();
    battle->RoundUp();
    EXPECT_EQ(battle->currentRound, last);
    EXPECT_TRUE(popups.results.empty());
}

TEST_F(BattleItemsTest, TheResumeRecordCarriesTheQueueTheBoostsAndTheCostBuff) {
    Enter(DungeonType::Stage, 1, 1);
    battle->highRateSummonCount = 3;
    battle->CostBuff(*store.GetChart<Buff>()->Get(16, 1), 3);
    battle->waitBattleItem = {BattleItem::Data(*Equipment::Data::Find(3022), false),
                              BattleItem::Data(CostItem::Data(ItemType::Hero_RatingUp_Under_4, 1))};
    for (int x = 1; x <= 3; ++x)
        Hero(x, 1, 1001 + (x - 1), 1);
    ASSERT_TRUE(battle->StartBattle());
    Leave();

    Enter(DungeonType::Stage, 1, 1);
    ASSERT_TRUE(battle->isLoadBattle);
    EXPECT_EQ(battle->highRateSummonCount, 3);
    ASSERT_TRUE(battle->costBuff);
    EXPECT_EQ(battle->costBuff->buff_type, BuffType::Enemy_LevelUp);
    EXPECT_EQ(battle->costRound, 2);
    // The queue reached the bench at the restored round's set-up.
    EXPECT_TRUE(battle->waitBattleItem.empty());
    std::vector<int> equipIds;
    int costItems = 0;
    for (BattleItem* item : LyingItems()) {
        if (const Equipment::Data* equipment = item->GetEquipmentData())
            equipIds.push_back(equipment->equipId);
        else if (item->battleItemData.data &&
                 item->battleItemData.data->itemType == ItemType::Hero_RatingUp_Under_4)
            ++costItems;
    }
    EXPECT_EQ(equipIds, (std::vector<int>{3022}));
    EXPECT_EQ(costItems, 1);
}

}  // namespace
