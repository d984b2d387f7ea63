// The battle controller's unit services: deploying from the unit pool, deaths ending a fight, swapping a
// unit in place, the grade roll and world-tree bonuses, silver, the damage meter, battle items, the
// equipment's extra shots, the HP bars and the spirit skill button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/Tile.h"
#include "battle/flow/UIManager.h"
#include "battle/units/BattleMap.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/Effect.h"
#include "battle/units/EffectManager.h"
#include "battle/units/HPGaugeObject.h"
#include "battle/units/HPObject.h"
#include "battle/units/PathGrid.h"
#include "battle/units/Projectile.h"
#include "core/SimpleMessage.h"
#include "data/ChartFixture.h"
#include "data/tables/AttackInfo.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using Side = Character::Side;

// A field of rows (top first; '#' floor) and a 3 x 1 bench.
nlohmann::json MapJson(const std::vector<std::string>& rows) {
    // The rows must not be empty, since the width is taken from the first one, and every row
    // should be as long as that first one. Four rows of "#####" give a scan of 5 x 4, so the last
    // cell is the one the tests reach as (5, 4): cell coordinates count from 1.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    return {{"tileNames", {{"#", "t"}}},
            {"field",
             {{"origin", {0, 0}},
              {"scan", {{"startX", 0}, {"startY", 0}, {"finishX", width}, {"finishY", height}}},
              {"floor", {{"x", 0}, {"y", 0}, {"rows", rows}}}}},
            {"bench",
             {{"origin", {0, -5}},
              {"scan", {{"startX", 0}, {"startY", 0}, {"finishX", 3}, {"finishY", 1}}},
              {"floor", {{"x", 0}, {"y", 0}, {"rows", {"###"}}}}}}};
}

// A bare unit object: the unit, its HP holder; counted when built.
void RegisterUnit(const std::string& key, int& built, Character::Kind kind = Character::Kind::Common) {
    // The factory holds the counter by reference, so the counter has to outlive every use of the
    // template, while the kind is copied in. The count goes up when an object is really
    // constructed; a unit handed out again from the pool leaves it unchanged.
    engine::Templates::Register(key, [&built, kind](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create("unit", parent);
        root->AddComponent<Character>(kind);
        root->AddComponent<HPObject>();
        ++built;
        return root;
    });
}

// Shared ground for the tests: charts with one hero (12), one tower (13) and one enemy (22), a 5 x
// 4 field, a bench of three cells and a controller joined to both grids. Units stand in the grids
// as soon as Hero() or Foe() returns, but no fight runs until a test calls StartFight or
// SetBattle.
class BattleManagerTest : public ChartFixture {
protected:
    // Order matters here: the charts and unit templates must be in place before a test deploys,
    // and the grids must be filled before the controller receives them.
    void SetUp() override {
        ChartFixture::SetUp();
        // Common columns for the three units. The 250 HP is what the HP bar test computes with:
        // two lines, and 0.6 left after 100 damage.
        const ChartRow stats{{"hp", "250"},      {"atk", "10"},   {"spd_move", "1"}, {"spd_attack", "1"},
                             {"mp_charge", "0"}, {"mp_dmg", "0"}, {"res_scale", "1"}};
        // Each unit copies the common columns and adds its own id and look; the look is the last
        // part of the template key registered below.
        ChartRow hero = stats;
        hero.insert(hero.end(), {{"hero_id", "12"}, {"res_name", "look"}, {"hero_name", "Hero/Name/12"}});
        ChartRow tower = stats;
        tower.insert(tower.end(), {{"hero_id", "13"}, {"res_name", "tower"}});
        ChartRow enemy = stats;
        enemy.insert(enemy.end(), {{"enemy_id", "22"}, {"res_name", "foe"}, {"enemy_type", "Normal"}});
        Load("Hero", {hero, tower});
        Load("Enemy", {enemy});
        // Chances of 100 and 0 make the grade roll certain either way, so no test depends on luck.
        // Rating 3 has no row on purpose, which gives the roll a missing-row case.
        Load("HeroRating", {{{"herorating_id", "1"}, {"ratingup_inc", "100"}},
                            {{"herorating_id", "2"}, {"ratingup_inc", "0"}}});
        Load("EnemyRating", {{{"enemyrating_id", "1"}}});
        // Both attack tables are loaded empty, so the units have no skill, and the mana bar test
        // can start from an empty gauge.
        Load("Attack", {});
        Load("EnemyAttack", {});

        // A key is the side's folder followed by the res_name of the chart row. A row whose look
        // has no template under such a key cannot be deployed.
        RegisterUnit("Prefabs/Character/Player/look", built);
        RegisterUnit("Prefabs/Character/Player/tower", built, Character::Kind::Tower);
        RegisterUnit("Prefabs/Character/Enemy/foe", built);

        std::string error;
        auto parsed = BattleMap::Parse(MapJson({"#####", "#####", "#####", "#####"}), error);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // unparsed map or a null controller.
        ASSERT_TRUE(parsed) << error;
        map = std::move(*parsed);
        map.SetUpField(field);
        map.SetUpBench(bench);
        // The argument counts deploy rows: two on the field, and one on the bench, which opens all
        // three of its cells.
        field.ShowDeploy(2);
        bench.ShowDeploy(1);
        battle = engine::GameObject::Create("battle")->AddComponent<BattleManager>();
        // The controller is given the addresses of the fixture's grids, so changes a test makes
        // directly to a cell are seen by the controller too.
        battle->SetGrids(&field, &bench);
    }

    // Each call makes a fresh record, so a test that wants to look at the record afterwards has to
    // build its own. Pass 13 as the id to get the tower.
    Character* Hero(int x, int y, int id = 12) {
        return battle->DeployCharacter(std::make_shared<Character::Data>(id, 1, 1, Side::PLAYER),
                                       *field.GetNode(x, y), false);
    }
    // Differs from Hero() in the last argument as well as in the record. The result is null when
    // the field cell is already taken.
    Character* Foe(int x, int y) {
        return battle->DeployCharacter(Character::Data::RoundEnemy(22, 1, {}), *field.GetNode(x, y), true);
    }

    // Number of unit objects constructed so far, over all three templates. Comparing it before and
    // after a deploy tells a reused unit from a new one.
    int built = 0;
    // Declared ahead of the map and the grids, so it is destroyed after them; the counter above it
    // outlives it in turn.
    engine::World world;
    BattleMap map;
    PathGrid field;
    PathGrid bench;
    BattleManager* battle = nullptr;
};

TEST_F(BattleManagerTest, DeployPlacesAPooledUnitWithItsRecordCellAndDepth) {
    Node* cell = field.GetNode(2, 3);
    auto record = std::make_shared<Character::Data>(12, 1, 1, Side::PLAYER);
    Character* unit = battle->DeployCharacter(record, *cell, false);
    ASSERT_NE(unit, nullptr);
    // Cell and unit point at each other, and both links have to be set: one finds the unit from
    // the grid, the other the cell from the unit.
    EXPECT_EQ(cell->character(), unit);
    EXPECT_EQ(unit->node, cell);
    EXPECT_EQ(unit->data(), record);
    EXPECT_TRUE(record->isBattleDeploy);
    // The unit takes over the cell's ID, which is also how the damage meter later finds its row.
    EXPECT_EQ(unit->ID, cell->ID());
    EXPECT_EQ(unit->depth, BattleBoard::GetDepth(*cell));
    EXPECT_EQ(unit->CurrentHp(), 250);
    EXPECT_TRUE(unit->IsAlive());
    // The factory named the object "unit"; on deploy it bears its template key instead.
    EXPECT_EQ(unit->gameObject()->name(), "Prefabs/Character/Player/look");

    // A unit that went back to the pool is the one handed out next.
    battle->PutCharacter(*unit);
    EXPECT_FALSE(unit->IsShown());
    // Emptied by hand so that, once the same unit is deployed at (4, 1), the old cell doesn't
    // still name it.
    cell->SetCharacter(nullptr);
    EXPECT_EQ(Hero(4, 1), unit);
    // Two deploys, one construction: the second came out of the pool.
    EXPECT_EQ(built, 1);

    // On the bench the record is not deployed.
    auto benched = std::make_shared<Character::Data>(12, 1, 1, Side::PLAYER);
    ASSERT_NE(battle->DeployCharacter(benched, *bench.GetNode(1, 1), false), nullptr);
    EXPECT_FALSE(benched->isBattleDeploy);
}

TEST_F(BattleManagerTest, DeployRefusesAMonsterOnATakenFieldCellAndAnUnknownLook) {
    Character* hero = Hero(3, 3);
    ASSERT_NE(hero, nullptr);
    // The refusal comes back as null, and the hero keeps the cell.
    EXPECT_EQ(Foe(3, 3), nullptr);
    EXPECT_EQ(field.GetNode(3, 3)->character(), hero);
    // The refused monster rests in the pool and comes back for the next request.
    const int before = built;
    EXPECT_NE(Foe(4, 4), nullptr);
    EXPECT_EQ(built, before);

    auto unknown = std::make_shared<Character::Data>(12, 1, 1, Side::PLAYER);
    // The id is still a valid hero, so the record itself is sound; just the look has no template
    // to build from.
    unknown->resName = "nobody";
    EXPECT_EQ(battle->DeployCharacter(unknown, *field.GetNode(1, 1), false), nullptr);
    // A failed deploy must leave the cell free, or it would be blocked by a unit that doesn't
    // exist.
    EXPECT_TRUE(field.GetNode(1, 1)->isWalkable());
}

TEST_F(BattleManagerTest, FightStartsOnlyWithBothSidesAndDeathsEndIt) {
    Character* hero = Hero(1, 1);
    // One hero and no enemy: the start is refused and the battle flag stays off.
    EXPECT_FALSE(battle->StartFight());
    EXPECT_FALSE(battle->isBattle());

    Character* first = Foe(1, 4);
    Character* second = Foe(2, 4);
    ASSERT_TRUE(battle->StartFight());
    EXPECT_TRUE(battle->isBattle());
    // StartFight gathers the two sides from the units standing on the field, and marks the units
    // as fighting.
    EXPECT_EQ(battle->ours, std::vector<Character*>{hero});
    EXPECT_EQ(battle->others, (std::vector<Character*>{first, second}));
    EXPECT_TRUE(hero->isBattle);

    // A death frees the cell and hides the unit, so unlike with PutCharacter the test clears
    // nothing itself. One enemy is left, so the fight goes on.
    battle->DeadCharacter(*first);
    EXPECT_TRUE(field.GetNode(1, 4)->isWalkable());
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(battle->isBattle());
    battle->DeadCharacter(*second);
    EXPECT_FALSE(battle->isBattle());
    // The win comes from the enemy side running empty, inside the call that reports the last
    // death.
    EXPECT_EQ(battle->lastResult, BattleManager::FightResult::Win);
}

TEST_F(BattleManagerTest, TheLastHeroLosesAndAGoldTowerLosesAtOnce) {
    Character* hero = Hero(1, 1);
    Foe(1, 4);
    ASSERT_TRUE(battle->StartFight());
    battle->DeadCharacter(*hero);
    EXPECT_EQ(battle->lastResult, BattleManager::FightResult::Lose);
    EXPECT_FALSE(battle->isBattle());

    // The enemy from the first fight still stands at (1, 4), so the second fight needs new units
    // on the player's side only.
    battle->currentDungeonType = DungeonType::Gold;
    Hero(2, 1);
    Character* tower = Hero(3, 1, 13);
    ASSERT_TRUE(tower->IsTower());
    ASSERT_TRUE(battle->StartFight());
    // The hero lost in the first fight isn't counted again: these two are the new hero and the
    // tower.
    ASSERT_EQ(battle->ours.size(), 2u);
    // The other hero is still alive here, so the loss comes from the tower's death in this dungeon
    // type, not from an empty side.
    battle->DeadCharacter(*tower);
    EXPECT_EQ(battle->lastResult, BattleManager::FightResult::Lose);
    EXPECT_FALSE(tower->IsShown());
}

TEST_F(BattleManagerTest, TransformSwapsTheUnitInItsPlace) {
    Character* left = Hero(1, 1);
    Character* old = Hero(2, 1);
    Character* right = Hero(3, 1);
    Foe(1, 4);
    ASSERT_TRUE(battle->StartFight());
    // An ID that differs from the cell's shows where the replacement gets its own: from the old
    // unit, not from the cell it stands on.
    old->ID = "key";
    battle->TransformCharacter(*old, std::make_shared<Character::Data>(12, 1, 1, Side::PLAYER), false);
    EXPECT_FALSE(old->IsShown());
    Character* replacement = field.GetNode(2, 1)->character();
    ASSERT_NE(replacement, nullptr);
    // The new unit is taken before the old one goes back to the pool, so the two are different
    // objects even though they share a look.
    ASSERT_NE(replacement, old);
    EXPECT_EQ(replacement->ID, "key");
    EXPECT_TRUE(replacement->isBattle);
    // The replacement sits at the old unit's index, between left and right, rather than at the end
    // of the list.
    EXPECT_EQ(battle->ours, (std::vector<Character*>{left, replacement, right}));

    // Caught between two cells: the cell it was walking to is freed as well.
    Node* from = field.GetNode(2, 1);
    Node* to = field.GetNode(2, 2);
    // Sets up a unit in mid-step by hand: the cell it left is empty and the cell ahead already
    // holds it. The new unit must appear on the first and the second must end up walkable.
    from->SetCharacter(nullptr);
    to->SetCharacter(replacement);
    const int builtBefore = built;
    battle->TransformCharacter(*replacement, std::make_shared<Character::Data>(12, 1, 1, Side::PLAYER),
                               false);
    EXPECT_TRUE(to->isWalkable());
    ASSERT_NE(from->character(), nullptr);
    EXPECT_NE(from->character(), replacement);
    // The first transform's old unit rested in the pool and is the second one's new unit: no pool growth.
    EXPECT_EQ(from->character(), old);
    EXPECT_EQ(built, builtBefore);
    EXPECT_EQ(battle->ours, (std::vector<Character*>{left, old, right}));

    // A record that makes no unit: the old one leaves its side.
    Character* third = battle->ours.back();
    auto unknown = std::make_shared<Character::Data>(12, 1, 1, Side::PLAYER);
    unknown->resName = "no-such-look";
    battle->TransformCharacter(*third, unknown, false);
    EXPECT_EQ(battle->ours, (std::vector<Character*>{left, old}));
}

TEST_F(BattleManagerTest, WorldTreeStatPrefersTheValueAndCountsNothingInTheHeroDungeon) {
    // This entry carries both numbers, and the value 7 wins over the rate 3. The next one sets no
    // value, so its rate of 4.5 is what counts.
    WorldTreeInfo byValue;
    byValue.status_type = WorldTreeStatusType::MP_Start_INC;
    byValue.status_val = 7;
    byValue.status_rate = 3;
    WorldTreeInfo byRate;
    byRate.status_type = WorldTreeStatusType::Hero_RatingUP_Merge;
    byRate.status_rate = 4.5f;
    battle->currentWorldTrees = {byValue, byRate};
    EXPECT_FLOAT_EQ(battle->GetWorldTreeStat(WorldTreeStatusType::MP_Start_INC), 7);
    EXPECT_FLOAT_EQ(battle->GetWorldTreeStat(WorldTreeStatusType::Hero_RatingUP_Merge), 4.5f);
    // A type that no entry carries adds nothing.
    EXPECT_FLOAT_EQ(battle->GetWorldTreeStat(WorldTreeStatusType::Hero_RatingUP_Summon), 0);
    // The same entries stay loaded; the dungeon type alone turns the bonus from 7 to 0.
    battle->currentDungeonType = DungeonType::EXP_Hero;
    EXPECT_FLOAT_EQ(battle->GetWorldTreeStat(WorldTreeStatusType::MP_Start_INC), 0);
}

TEST_F(BattleManagerTest, GradeRollAddsTheRatingChanceAndTheWorldTree) {
    // The second argument tells a summon (true) from a merge (false), which decides whose
    // world-tree bonus joins the chance.
    EXPECT_EQ(battle->GetGrade(1, true, false), 2);   // 100 %
    EXPECT_EQ(battle->GetGrade(2, true, false), 2);   // 0 %
    // Without a row for the rating there is no chance to roll, and the grade comes back as it went
    // in.
    EXPECT_EQ(battle->GetGrade(3, false, false), 3);  // no row
    WorldTreeInfo merge;
    merge.status_type = WorldTreeStatusType::Hero_RatingUP_Merge;
    merge.status_val = 100;
    battle->currentWorldTrees = {merge};
    // The row's 0 plus the tree's 100 makes the step from 2 to 3 certain.
    EXPECT_EQ(battle->GetGrade(2, false, false), 3);
    EXPECT_EQ(battle->GetGrade(2, true, false), 2);  // the merge bonus is not a summon's
}

TEST_F(BattleManagerTest, SilverNotifiesAndShowsTheGainOnTheBattleScreen) {
    // The first call to Instance() brings the screen into being, so it has to come before the
    // silver is charged for the gains to be shown there.
    UIManager* screen = UIManager::Instance();
    ASSERT_NE(screen, nullptr);
    std::vector<int> seen;
    // The subscriber hears changes made after it joined: no opening 0 arrives.
    battle->hasSilver.Subscribe([&](int value) { seen.push_back(value); });
    battle->ChargeCoin(5);
    battle->ChargeCoin(3);
    EXPECT_EQ(battle->hasSilver.Value(), 8);
    // Subscribers get the running total, 5 and then 8, while the screen shows each gain by itself,
    // +5 and +3.
    EXPECT_EQ(seen, (std::vector<int>{5, 8}));
    ASSERT_NE(screen->simpleMessage, nullptr);
    EXPECT_EQ(screen->simpleMessage->stack.ShownTexts(), (std::vector<std::string>{"+5", "+3"}));
}

TEST_F(BattleManagerTest, DamageMeterHasOneRowPerPlayerCellAndIgnoresOthers) {
    Character* hero = Hero(1, 1);
    Character* second = Hero(2, 1);
    Foe(1, 4);
    ASSERT_TRUE(battle->StartFight());
    // Three units are fighting but there are two rows: the enemy gets none.
    ASSERT_EQ(battle->damageListDatas.size(), 2u);
    EXPECT_EQ(battle->damageListDatas[0].id, hero->ID);
    EXPECT_EQ(battle->damageListDatas[0].resName, "look");
    EXPECT_EQ(battle->damageListDatas[0].heroName, "Hero/Name/12");
    // Dealt amounts add up on the row with this ID: 30 + 12.5 = 42.5. Damage goes to a separate
    // column, so the second hero's 40 doesn't touch the first hero's deal.
    battle->UpdateDealData(hero->ID, 30);
    battle->UpdateDealData(hero->ID, 12.5f);
    battle->UpdateDamageData(second->ID, 40);
    // An ID without a row is dropped, not given a new row; otherwise the top damage below would be
    // 1000 instead of 40.
    battle->UpdateDamageData("9_9", 1000);  // no such row
    EXPECT_FLOAT_EQ(battle->damageListDatas[0].deal, 42.5f);
    EXPECT_FLOAT_EQ(battle->damageListDatas[1].damage, 40);
    EXPECT_FLOAT_EQ(battle->TopDeal(), 42.5f);
    EXPECT_FLOAT_EQ(battle->TopDamage(), 40);
}

TEST_F(BattleManagerTest, BattleItemsGoToFreeBenchCellsOrWait) {
    // The item view's template has to be registered before the first item is laid out.
    BattleItem::RegisterTemplate();
    const BattleItem::Data item(CostItem::Data(ItemType::Gold, 1));
    battle->DeployBattleItem(item);
    battle->DeployBattleItem(item);
    battle->DeployBattleItem(item);
    // One deploy row of three cells: the bench is full.
    battle->DeployBattleItem(item);
    // Four items for three cells: the fourth is queued instead of lost or stacked on another.
    EXPECT_EQ(battle->waitBattleItem.size(), 1u);
    int lying = 0;
    for (Node* cell : bench.nodeList())
        lying += cell->battleItem != nullptr;
    EXPECT_EQ(lying, 3);

    Node* freed = bench.GetNode(2, 1);
    BattleItem* taken = freed->battleItem;
    // Freeing a cell takes two steps here: the cell forgets the item, and the view goes back to
    // the pool. The queued item then finds both a free cell and a rested view.
    freed->battleItem = nullptr;
    battle->PutBattleItem(*taken);
    battle->DeployWaitBattleItem();
    EXPECT_TRUE(battle->waitBattleItem.empty());
    EXPECT_EQ(freed->battleItem, taken);  // the rested view is reused

    // During a fight every item waits.
    freed->battleItem = nullptr;
    // Sets the flag without StartFight, as no units are needed. The cell at (2, 1) is free again,
    // so it is the running fight that makes the item wait.
    battle->SetBattle(true);
    battle->DeployBattleItem(item);
    EXPECT_EQ(freed->battleItem, nullptr);
    EXPECT_EQ(battle->waitBattleItem.size(), 1u);
}

TEST_F(BattleManagerTest, ExtraShotsGoToTheNearestEnemiesAndRepeatTheFirst) {
    std::vector<Projectile*> shots;
    engine::Templates::Register("Prefabs/Battle/Projectile/arrow", [&](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create("shot", parent);
        // Shots are recorded in the order they are created, and the target checks below depend on
        // that order.
        shots.push_back(object->AddComponent<Projectile>());
        return object;
    });
    battle->sceneValues.extraAttackBulletPath = "arrow";
    // The template's count decides, not the attack row's.
    battle->sceneValues.extraAttackTargetCount = 3;
    Character* hero = Hero(1, 1);
    AttackInfo info;
    // The last argument of the call is a percentage of this value: 50 % of 200 gives each shot an
    // attack of 100.
    info.attack_val = 200;
    info.target_count = 1;
    battle->ShootEquipmentAddAttack(*hero, info, 50);
    EXPECT_TRUE(shots.empty());  // no enemy, no shot

    // The far enemy is deployed first, so the order of deployment can't pass for the order by
    // distance. From (1, 1), the near one is two cells away and the far one four across and three
    // up.
    Character* far = Foe(5, 4);
    Character* near = Foe(1, 3);
    battle->ShootEquipmentAddAttack(*hero, info, 50);
    ASSERT_EQ(shots.size(), 3u);
    for (Projectile* shot : shots) {
        EXPECT_EQ(shot->attackData.owner, hero);
        ASSERT_NE(shot->attackData.info, nullptr);
        // The caller's row still says 200, so the shot carries a scaled row of its own.
        EXPECT_FLOAT_EQ(shot->attackData.info->attack_val, 100);
    }
    // Nearest first, then the nearest again for the shot past the two targets.
    EXPECT_EQ(shots[0]->shotTarget.get(), near);
    EXPECT_EQ(shots[1]->shotTarget.get(), far);
    EXPECT_EQ(shots[2]->shotTarget.get(), near);

    // One enemy: every shot goes to it.
    shots.clear();
    // No fight is running, so the enemy is taken out by hand, both as an active object and from
    // its cell.
    far->gameObject()->SetActive(false);
    field.GetNode(5, 4)->SetCharacter(nullptr);
    battle->ShootEquipmentAddAttack(*hero, info, 50);
    ASSERT_EQ(shots.size(), 3u);
    for (Projectile* shot : shots)
        EXPECT_EQ(shot->shotTarget.get(), near);

    // An enemy's shots go to the player's side, never to its own.
    shots.clear();
    battle->ShootEquipmentAddAttack(*near, info, 50);
    ASSERT_EQ(shots.size(), 3u);
    for (Projectile* shot : shots)
        EXPECT_EQ(shot->shotTarget.get(), hero);
}

TEST_F(BattleManagerTest, UnitsGetAnHPBarThatFollowsTheirHolder) {
    Character* hero = Hero(1, 1);
    auto* bar = hero->gameObject()->GetComponentInChildren<HPGaugeObject>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->source(), hero->hp);
    // The lines fall at 100 and 200; the remaining 50 HP is too little for a third.
    EXPECT_EQ(bar->currentLineObj.size(), 2u);  // 250 HP: a line per 100
    EXPECT_FLOAT_EQ(bar->current, 1.0f);
    hero->hp->Damage(100);
    // The bar reads its holder once per frame, so a step is needed between the damage and the
    // check: (250 - 100) / 250 = 0.6.
    world.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bar->current, 0.6f);
    hero->hp->ChargeShield(75);
    world.Step(1.0f / 60.0f);
    // Half the width fits 75 shield against the 150 HP left; against the full 250 it would be 0.3.
    EXPECT_FLOAT_EQ(bar->shield->transform()->localScale().x, bar->maxWidthShield * 0.5f);

    // Both bars have the same component type, so the mana bar is looked up by its object's name.
    engine::GameObject* manaObject = hero->gameObject()->Find("mana_gauge");
    ASSERT_NE(manaObject, nullptr);
    auto* mana = manaObject->GetComponent<HPGaugeObject>();
    EXPECT_FLOAT_EQ(mana->current, 0);  // no skill: no mana to show
    hero->manaMax = 40;
    hero->SetMana(10);
    world.Step(1.0f / 60.0f);
    // 10 of 40 mana. The maximum was 0 until now, and the gauge shows 0 in that case.
    EXPECT_FLOAT_EQ(mana->current, 0.25f);
    EXPECT_EQ(mana->currentDepth, hero->depth + 10);

    // A unit back from the pool keeps its two bars.
    battle->PutCharacter(*hero);
    field.GetNode(1, 1)->SetCharacter(nullptr);
    Character* again = Hero(2, 2);
    ASSERT_EQ(again, hero);
    // One HP bar and one mana bar. If every deploy added bars, a unit would collect two more each
    // time it left the pool.
    EXPECT_EQ(hero->gameObject()->GetComponentsInChildren<HPGaugeObject>(true).size(), 2u);
}

TEST_F(BattleManagerTest, EveryCellGetsAViewWithMarkersAndTileEffects) {
    for (PathGrid* grid : {&field, &bench}) {
        for (Node* cell : grid->nodeList()) {
            ASSERT_NE(cell->tile, nullptr) << cell->ID();
            EXPECT_EQ(cell->tile->gameObject()->name(), cell->ID());
            // The marker mirrors the cell's own deploy flag, so this holds for the field's closed
            // rows as well as for its open ones.
            EXPECT_EQ(cell->tile->deployMarker->gameObject()->activeSelf(), cell->isDeployTile) << cell->ID();
            // A chequered pattern: (1, 1) sums to 2 and shows its marker, (2, 1) sums to 3 and
            // hides it.
            EXPECT_EQ(cell->tile->blockMarker->gameObject()->activeSelf(),
                      (cell->gridX + cell->gridY) % 2 == 0);
        }
    }
    field.HideDeploy();
    EXPECT_FALSE(field.GetNode(1, 1)->tile->deployMarker->gameObject()->activeSelf());

    engine::Templates::Register("Prefabs/Effect/boom", [](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create("boom", parent);
        // Long enough that the effect doesn't end by itself, so its completion at the end comes
        // from ClearEffect.
        object->AddComponent<Effect>()->duration = 5.0f;
        return object;
    });
    ASSERT_NE(EffectManager::Instance(), nullptr);
    Tile* tile = field.GetNode(2, 3)->tile;
    tile->Effect("");
    EXPECT_TRUE(tile->currentEffects.empty());
    tile->Effect("boom");
    ASSERT_EQ(tile->currentEffects.size(), 1u);
    // Kept apart from the list, because clearing removes the entry and the effect is still
    // examined afterwards.
    Effect* played = tile->currentEffects[0].get();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->transform()->position(), field.GetNode(2, 3)->worldPosition);
    // Clearing goes by name, so effects with another name keep playing.
    tile->ClearEffect("other");
    EXPECT_EQ(tile->currentEffects.size(), 1u);
    tile->ClearEffect("boom");
    EXPECT_TRUE(tile->currentEffects.empty());
    EXPECT_TRUE(played->isComplete);
}

TEST_F(BattleManagerTest, TheSpiritsValuesFeedTheGradeRollThePlayerBonusesAndTheSkillButton) {
    // Builds one chart row from the columns that differ. The fixed attack_mom_id of 9 matches the
    // id of the spirit record below.
    auto spiritRow = [](const char* id, const char* grade, const char* type, const char* buff,
                        const char* val, const char* cool) {
        return ChartRow{{"spiritattack_id", id}, {"attack_mom_id", "9"}, {"unlock_spirit_lv", "1"},
                        {"attack_grade", grade}, {"attack_type", type},  {"target_type", "Enemy"},
                        {"buff_type", buff},     {"attack_val", val},    {"cooltime", cool}};
    };
    Load("SpiritAttack", {spiritRow("900", "Skill", "Damage", "None", "50", "3"),
                          spiritRow("901", "Normal", "Buff", "Hero_RatingUP_Summon", "100", "0"),
                          spiritRow("902", "Normal", "Buff", "Place_Few_DMG_INC", "5", "0")});
    auto* spirit = engine::GameObject::Create("spirit")->AddComponent<CharacterSpirit>();
    SpiritListData record;
    record.id = 9;
    record.activeAttackId = 900;
    record.passive1AttackId = 901;
    record.passive2AttackId = 902;
    // The spirit gets its data first and is handed to the controller later; in between, its
    // passives don't yet affect the grade roll.
    spirit->SetData(record);
    EXPECT_EQ(battle->GetGrade(2, true, false), 2);  // no spirit yet: 0 %
    battle->SetSpirit(spirit);
    ASSERT_TRUE(battle->HasSpirit());
    EXPECT_FLOAT_EQ(battle->SpiritBuffTotal(BuffType::Hero_RatingUP_Summon), 100);
    // The row's 0 plus the spirit's 100 lifts a summon from 2 to 3. The merge roll on the next
    // line ignores this buff and stays at 2.
    EXPECT_EQ(battle->GetGrade(2, true, false), 3);
    EXPECT_EQ(battle->GetGrade(2, false, false), 2);

    Hero(1, 1);
    Foe(1, 4);
    ASSERT_TRUE(battle->StartFight());
    // The chart's 5 arrives as -5 in the player's damage buff and leaves the defence buff at 0.
    EXPECT_FLOAT_EQ(battle->damageBuffPlayer(), -5);  // no artifact cap, one unit on the field
    EXPECT_FLOAT_EQ(battle->defenseBuffPlayer(), 0);

    // Checked before the call, as an empty callback must not be invoked.
    ASSERT_TRUE(spirit->skillCool);
    spirit->skillCool();  // no battle screen: nothing to cool
    UIManager* screen = UIManager::Instance();
    // The same callback as before, but now there is a screen to receive it: the cooldown starts at
    // 3, the cooltime of active attack 900.
    spirit->skillCool();
    EXPECT_FLOAT_EQ(screen->skillCurrentCool, 3);
}

TEST_F(BattleManagerTest, SkillButtonCoolsOnlyWhileTheFightRuns) {
    UIManager* screen = UIManager::Instance();
    screen->skillCoolTime = 1.0f;
    battle->SetBattle(true);
    screen->SkillCool();
    EXPECT_EQ(screen->skillCoolText, "1.00");
    // 30 frames of 1/60 s take half of the one-second cooldown. The sum of many small steps isn't
    // exact, hence the tolerance.
    world.RunFrames(30, 1.0f / 60.0f);
    EXPECT_NEAR(screen->skillCurrentCool, 0.5f, 1e-4f);
    EXPECT_EQ(screen->skillCoolText, "0.50");
    EXPECT_NEAR(screen->skillCoolFill, 0.5f, 1e-4f);
    battle->SetBattle(false);
    // A full second passes, more than the half that is left, so a cooldown that ran on outside the
    // fight would have reached 0.
    world.RunFrames(60, 1.0f / 60.0f);
    EXPECT_NEAR(screen->skillCurrentCool, 0.5f, 1e-4f);
    battle->SetBattle(true);
    // 40 frames are more than the 30 still needed; the rest is cut off at 0 instead of going
    // negative, and the text becomes blank rather than "0.00".
    world.RunFrames(40, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(screen->skillCurrentCool, 0);
    EXPECT_FLOAT_EQ(screen->skillCoolFill, 0);
    EXPECT_EQ(screen->skillCoolText, "");
}

}  // namespace
