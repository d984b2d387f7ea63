// The deploy phase's economy on the Battle scene: the grade roll, summons and where they land, the slot
// prices, the merge button, the doppelganger's placeholder, and the tutorial's and console's deploys.
#include <gtest/gtest.h>

#include <functional>

#include "BattleSceneFixture.h"
#include "battle/units/CharacterSpirit.h"
#include "core/FakeCoreLinks.h"
#include "core/PopupManager.h"
#include "data/player/SpiritData.h"
#include "data/tables/WorldTree.h"

namespace {

using flow_test::BattleSceneFixture;
using Side = Character::Side;

class BattleDeployTest : public BattleSceneFixture {
protected:
    Character* BenchHero(int x, int y, int id, int grade) {
        return battle->DeployCharacter(std::make_shared<Character::Data>(id, 1, grade),
                                       *Bench().GetNode(x, y), false);
    }
    // (id, grade) of the hero on a cell; (0, 0) for none.
    static std::pair<int, int> At(PathGrid& grid, int x, int y) {
        const Character* unit = grid.GetNode(x, y)->character();
        return unit && unit->data() ? std::make_pair(unit->data()->id, unit->data()->grade)
                                    : std::make_pair(0, 0);
    }
    std::vector<std::string> Toasts() { return PopupManager::Instance()->currentSimpleMessages(); }
    void ForgetToasts() { PopupManager::Instance()->CompleteSimpleMessages(); }
    // The hero cells of a grid's deploy rows as (id, grade), in cell order.
    std::vector<std::pair<int, int>> Heroes(PathGrid& grid) {
        std::vector<std::pair<int, int>> found;
        for (Node* cell : grid.nodeList()) {
            const Character* unit = cell->character();
            if (cell->gridY <= grid.deployLineNum && unit && unit->side == Side::PLAYER && unit->data())
                found.emplace_back(unit->data()->id, unit->data()->grade);
        }
        return found;
    }
};

TEST_F(BattleDeployTest, TheGradeRollAddsEveryBonusOfItsKindAndNeverPassesTheTopGrade) {
    EnterWithSpirit({});
    SetRatingChance(0);
    struct Case {
        const char* name;
        int grade;
        bool summon;
        bool useItem;
        std::vector<std::pair<BuffType, float>> spirit;
        float treeMerge;  // the world tree's Hero_RatingUP_Merge
        int expected;
    };
    const std::vector<Case> cases = {
        {"nothing adds a chance", 1, true, false, {}, 0, 1},
        {"the summon bonus rolls a summon", 1, true, false, {{BuffType::Hero_RatingUP_Summon, 100}}, 0, 2},
        {"the summon bonus is not a merge's", 1, false, false, {{BuffType::Hero_RatingUP_Summon, 100}}, 0, 1},
        {"the merge bonus rolls a merge", 3, false, false, {{BuffType::Hero_RatingUP_Merge, 100}}, 0, 4},
        {"the merge bonus is not a summon's", 1, true, false, {{BuffType::Hero_RatingUP_Merge, 100}}, 0, 1},
        {"the item bonus needs an item", 2, false, false, {{BuffType::Hero_RatingUp_INC, 100}}, 0, 2},
        {"the item bonus with an item", 2, false, true, {{BuffType::Hero_RatingUp_INC, 100}}, 0, 3},
        {"the tree's merge bonus", 2, false, false, {}, 100, 3},
        {"the tree's merge bonus is not a summon's", 2, true, false, {}, 100, 2},
        {"grade 6 may reach the top", 6, false, false, {{BuffType::Hero_RatingUP_Merge, 100}}, 0, 7},
        {"the top grade has no roll", 7, false, true, {{BuffType::Hero_RatingUP_Merge, 100}}, 100, 7},
        {"past the top answers the top", 9, false, false, {{BuffType::Hero_RatingUP_Merge, 100}}, 0, 7},
    };
    for (const Case& c : cases) {
        battle->spirit->artifactBuffs.clear();
        for (const auto& [type, value] : c.spirit) {
            BuffInfo buff;
            buff.buff_type = type;
            buff.buff_val = value;
            battle->spirit->artifactBuffs.push_back(buff);
        }
        battle->currentWorldTrees.clear();
        if (c.treeMerge > 0) {
            WorldTreeInfo tree;
            tree.status_type = WorldTreeStatusType::Hero_RatingUP_Merge;
            tree.status_val = c.treeMerge;
            battle->currentWorldTrees.push_back(tree);
        }
        ForgetToasts();
        EXPECT_EQ(battle->GetGrade(c.grade, c.summon, c.useItem), c.expected) << c.name;
        const bool toasted = !Toasts().empty();
        EXPECT_EQ(toasted, c.expected > c.grade) << c.name;
    }
    // The table's own chance counts too.
    battle->spirit->artifactBuffs.clear();
    battle->currentWorldTrees.clear();
    SetRatingChance(100);
    EXPECT_EQ(battle->GetGrade(1, true, false), 2);
    EXPECT_EQ(battle->GetGrade(7, false, false), 7);
}

TEST_F(BattleDeployTest, SummonBoostsAskOneGradeMoreUntilTheyRunOut) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(0);
    ClearDeployRows();
    battle->heroIds = {1001};
    battle->heroLevels = {4};
    battle->highRateSummonCount = 2;
    battle->hasSilver.SetValue(100);
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        battle->RandomDeploy();
        shown.push_back(screen->highRateSummonShown);
    }
    EXPECT_EQ(Heroes(Field()), (std::vector<std::pair<int, int>>{{1001, 2}, {1001, 2}, {1001, 1}}));
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(battle->highRateSummonCount, 0);
    EXPECT_EQ(battle->hasSilver.Value(), 100 - 3 * battle->sceneValues.deployCost);
    EXPECT_EQ(Field().GetNode(4, 1)->character()->data()->level, 4);

    // With a sure roll a boosted summon can reach grade 3.
    SetRatingChance(100);
    battle->highRateSummonCount = 1;
    Field().GetNode(4, 1)->ClearCharacter();
    battle->RandomDeploy();
    EXPECT_EQ(At(Field(), 4, 1), std::make_pair(1001, 3));
}

TEST_F(BattleDeployTest, ATutorialSummonTakesItsForcedHeroAtGradeOneWithoutARoll) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(100);
    ClearDeployRows();
    core_test::FakeCoreLinks links;
    links.hasGuide = true;
    links.battleDeployIdx = 1;
    links.guideStep = 11;
    CoreLinks::Set(&links);
    battle->heroIds = {1001, 1002, 1003};
    battle->heroLevels = {1, 2, 3};
    battle->highRateSummonCount = 1;
    battle->hasSilver.SetValue(battle->sceneValues.deployCost + 1);
    battle->RandomDeploy();
    EXPECT_EQ(At(Field(), 4, 1), std::make_pair(1002, 1));
    EXPECT_EQ(battle->highRateSummonCount, 0);
    EXPECT_EQ(links.randomDeployNexts, (std::vector<int>{1}));
    // Step 11 moves on once the silver no longer buys a summon.
    EXPECT_EQ(links.guideNextSteps, 1);
    CoreLinks::Set(nullptr);
}

TEST_F(BattleDeployTest, SummonsFillTheFieldsSlotsThenTheBenchLowestRowNearestTheCentre) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(0);
    ClearDeployRows();
    battle->heroIds = {1001};
    battle->heroLevels = {1};
    battle->SetCurrentDeployCount(3);
    battle->hasSilver.SetValue(1000);
    std::vector<std::string> cells;
    for (int i = 0; i < 6; ++i) {
        battle->RandomDeploy();
        for (PathGrid* grid : {&Field(), &Bench()}) {
            for (Node* cell : grid->nodeList()) {
                Character* unit = cell->character();
                if (unit && unit->side == Side::PLAYER && cell->gridY <= grid->deployLineNum &&
                    std::find(cells.begin(), cells.end(), (grid == &Field() ? "F" : "B") + cell->ID()) ==
                        cells.end())
                    cells.push_back((grid == &Field() ? "F" : "B") + cell->ID());
            }
        }
    }
    // The centre column is the fourth: then the one left of it (earlier in the cells), then right.
    EXPECT_EQ(cells, (std::vector<std::string>{"F4_1", "F3_1", "F5_1", "B4_1", "B3_1", "B5_1"}));
    EXPECT_EQ(Field().DeployCount(), 3);
    EXPECT_EQ(screen->currentDeployCountText.empty(), false);
}

TEST_F(BattleDeployTest, NoRoomOrTooLittleSilverTakesNothing) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(0);
    ClearDeployRows();
    battle->heroIds = {1001};
    battle->heroLevels = {1};
    // More slots than field cells: every field deploy cell holds a hero, and the bench is full too.
    battle->SetCurrentDeployCount(99);
    for (PathGrid* grid : {&Field(), &Bench()}) {
        for (Node* cell : grid->nodeList()) {
            if (cell->gridY <= grid->deployLineNum && !cell->character())
                battle->DeployCharacter(std::make_shared<Character::Data>(1002, 1, 1), *cell, false);
        }
    }
    ForgetToasts();
    battle->hasSilver.SetValue(10);
    battle->RandomDeploy();
    EXPECT_EQ(battle->hasSilver.Value(), 10);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{TextManager::Get("Battle/Message/NoDeploySpace")}));

    // A free bench cell with a field below its slots but full: the bench takes it.
    Bench().GetNode(6, 2)->ClearCharacter();
    battle->RandomDeploy();
    EXPECT_EQ(At(Bench(), 6, 2).first, 1001);
    EXPECT_EQ(battle->hasSilver.Value(), 10 - battle->sceneValues.deployCost);

    // Too little silver: a toast, and the free cell stays free.
    Bench().GetNode(6, 2)->ClearCharacter();
    ForgetToasts();
    battle->hasSilver.SetValue(battle->sceneValues.deployCost - 1);
    battle->RandomDeploy();
    EXPECT_EQ(Bench().GetNode(6, 2)->character(), nullptr);
    EXPECT_EQ(battle->hasSilver.Value(), battle->sceneValues.deployCost - 1);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_NE(Toasts()[0], TextManager::Get("Battle/Message/NoDeploySpace"));
}

TEST_F(BattleDeployTest, ADeployPhaseBySilverBuysHeroesAndASlotThenMergesAndSorts) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(0);
    ClearDeployRows();
    battle->heroIds = {1001};
    battle->heroLevels = {1};
    const int cost = battle->sceneValues.deployCost;
    battle->hasSilver.SetValue(6 * cost + battle->GetAddDeployCost());
    battle->AddDeployCount();
    for (int i = 0; i < 6; ++i)
        battle->RandomDeploy();
    EXPECT_EQ(battle->hasSilver.Value(), 0);
    EXPECT_EQ(Field().DeployCount(), 4);
    EXPECT_EQ(Heroes(Bench()).size(), 2u);
    // The first two field heroes in cell order take the bench's two equals; the other two stay.
    battle->AutoMerge();
    EXPECT_EQ(Heroes(Field()),
              (std::vector<std::pair<int, int>>{{1001, 2}, {1001, 2}, {1001, 1}, {1001, 1}}));
    EXPECT_TRUE(Heroes(Bench()).empty());
    // The sort arranges what the bench holds, from its first column.
    BenchHero(6, 2, 1001, 1);
    BenchHero(2, 1, 1001, 3);
    battle->SortDeployGrid();
    EXPECT_EQ(At(Bench(), 1, 1), std::make_pair(1001, 3));
    EXPECT_EQ(At(Bench(), 1, 2), std::make_pair(1001, 1));
}

TEST_F(BattleDeployTest, SlotPricesFollowTheSlotsBoughtAndTheLastOneRepeats) {
    Enter(DungeonType::Stage, 1, 1);
    battle->sceneValues.addDeployCost = {5, 10, 15, 20, 30};
    struct Case {
        int slots;
        int price;
    };
    // Three slots at the start; fewer (a resumed battle may have fewer) still pays the first price.
    for (const Case& c :
         {Case{1, 5}, Case{3, 5}, Case{4, 10}, Case{5, 15}, Case{6, 20}, Case{7, 30}, Case{9, 30}}) {
        battle->SetCurrentDeployCount(c.slots);
        EXPECT_EQ(battle->GetAddDeployCost(), c.price) << c.slots << " slots";
    }
    battle->SetCurrentDeployCount(3);
    battle->hasSilver.SetValue(15);
    battle->AddDeployCount();
    battle->AddDeployCount();
    EXPECT_EQ(battle->currentDeployCount(), 5);
    EXPECT_EQ(battle->hasSilver.Value(), 0);
    EXPECT_EQ(screen->addDeployCost, battle->GetAddDeployCost());
    battle->AddDeployCount();  // 15 wanted, 0 held
    EXPECT_EQ(battle->currentDeployCount(), 5);
    EXPECT_EQ(battle->hasSilver.Value(), 0);

    // A slot reward costs nothing.
    battle->RewardBattleItem(CostItem::Data(ItemType::Slot_Expansion, 1));
    EXPECT_EQ(battle->currentDeployCount(), 6);
    EXPECT_EQ(battle->hasSilver.Value(), 0);
}

TEST_F(BattleDeployTest, SellingPaysByGrade) {
    Enter(DungeonType::Stage, 1, 1);
    const std::vector<int> shipped{1, 2, 4, 8, 16, 32, 64};
    EXPECT_EQ(battle->sceneValues.trashVal, shipped);
    for (int grade = 1; grade <= 7; ++grade)
        EXPECT_EQ(battle->GetTrashVal(grade), shipped[static_cast<size_t>(grade - 1)]);
    EXPECT_EQ(battle->GetTrashVal(0), 1);
    EXPECT_EQ(battle->GetTrashVal(8), 64);
}

TEST_F(BattleDeployTest, TheMergeButtonMergesBenchHeroesIntoTheFieldAndPairsOnTheBench) {
    Enter(DungeonType::Stage, 1, 1);
    SetRatingChance(0);
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        Cells field;  // on row 1 from column 1
        Cells bench;  // on row 1 from column 1, then row 2
        Cells fieldAfter;
        Cells benchAfter;  // as the sorted bench lists them, in cell order
    };
    const int a = 1001, b = 1002;
    const std::vector<Case> cases = {
        {"the fixture: each field hero takes its equal; the odd bench hero stays",
         {{a, 1}, {a, 2}},
         {{a, 1}, {a, 1}, {a, 2}},
         {{a, 2}, {a, 3}},
         {{a, 1}}},
        {"a raised field hero meets the bench again in the next pass",
         {{a, 1}},
         {{a, 1}, {a, 2}, {a, 3}},
         {{a, 4}},
         {}},
        {"field heroes never merge with each other", {{a, 1}, {a, 1}}, {}, {{a, 1}, {a, 1}}, {}},
        {"bench pairs merge pass after pass", {}, {{b, 1}, {b, 1}, {b, 1}, {b, 1}}, {}, {{b, 3}}},
        {"the top grade stays", {{a, 7}}, {{a, 7}, {a, 7}}, {{a, 7}}, {{a, 7}, {a, 7}}},
        {"other ids stay apart", {{a, 1}}, {{b, 1}, {a, 2}}, {{a, 1}}, {{b, 1}, {a, 2}}},
    };
    for (const Case& c : cases) {
        ClearDeployRows();
        for (size_t i = 0; i < c.field.size(); ++i)
            Hero(static_cast<int>(i) + 1, 1, c.field[i].first, 1, c.field[i].second);
        for (size_t i = 0; i < c.bench.size(); ++i)
            BenchHero(static_cast<int>(i % 7) + 1, static_cast<int>(i / 7) + 1, c.bench[i].first,
                      c.bench[i].second);
        battle->AutoMerge();
        EXPECT_EQ(Heroes(Field()), c.fieldAfter) << c.name;
        // The sort lists heroes by id, then grade, both descending, column by column from the left.
        Cells bench = Heroes(Bench());
        std::sort(bench.begin(), bench.end());
        Cells expected = c.benchAfter;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(bench, expected) << c.name;
        if (!c.benchAfter.empty()) {
            const Cells order = Heroes(Bench());
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), std::greater<>())) << c.name;
            EXPECT_EQ(At(Bench(), 1, 1), order.front()) << c.name;
        }
    }
}

TEST_F(BattleDeployTest, TheDoppelgangersPlaceholderStandsWhileACountedHeroDoes) {
    EnterWithSpirit({{BuffType::Doppelganger, 50}});
    SetRatingChance(0);
    // Its slot is taken at the set-up (the shipped spirits have no such buff, so this battle's set-up
    // did not see it), and the first extra slot still costs the first price.
    battle->SetCurrentDeployCount(battle->sceneValues.startDeployCount - 1);
    EXPECT_EQ(battle->GetAddDeployCost(), battle->sceneValues.addDeployCost[0]);
    ClearDeployRows();
    EXPECT_FALSE(battle->isDeployDoppleganger());

    battle->heroIds = {1001};
    battle->heroLevels = {1};
    battle->hasSilver.SetValue(100);
    battle->RandomDeploy();
    ASSERT_TRUE(battle->isDeployDoppleganger());
    EXPECT_EQ(Field().DeployCount(), 1);
    // It takes the next free cell, and is never counted for the slots.
    const Character* placeholder = Field().GetNode(3, 1)->character();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->data()->resName, battle->DoppleName());
    battle->RandomDeploy();
    EXPECT_EQ(Field().DeployCount(), 2);
    EXPECT_EQ(At(Field(), 5, 1).first, 1001);
    battle->RandomDeploy();  // both slots are taken: the bench
    EXPECT_EQ(At(Bench(), 4, 1).first, 1001);
    // The merge button leaves it alone.
    battle->AutoMerge();
    EXPECT_TRUE(battle->isDeployDoppleganger());

    // Moving every counted hero off the field removes it.
    Field().GetNode(4, 1)->ClearCharacter();
    battle->UpdateDoppleganger();
    EXPECT_TRUE(battle->isDeployDoppleganger());
    Field().GetNode(5, 1)->ClearCharacter();
    battle->UpdateDoppleganger();
    EXPECT_FALSE(battle->isDeployDoppleganger());

    // At the fight it becomes a copy of the best hero; the next round's formation brings it back.
    Hero(4, 1, 1001, 40);
    battle->UpdateDoppleganger();
    ASSERT_TRUE(battle->isDeployDoppleganger());
    ASSERT_TRUE(battle->StartBattle());
    EXPECT_FALSE(battle->isDeployDoppleganger());
    KillAll(Side::ENEMY);
    RunSeconds(4.5f);
    ASSERT_EQ(battle->currentRound, 2);
    EXPECT_TRUE(battle->isDeployDoppleganger());
    EXPECT_EQ(Field().DeployCount(), 1);
}

TEST_F(BattleDeployTest, WithoutTheDoppelgangerNoPlaceholderComes) {
    Enter(DungeonType::Stage, 1, 1);
    EXPECT_EQ(battle->currentDeployCount(), battle->sceneValues.startDeployCount);
    ClearDeployRows();
    Hero(4, 1);
    battle->UpdateDoppleganger();
    EXPECT_FALSE(battle->isDeployDoppleganger());
}

TEST_F(BattleDeployTest, TheConsoleAndTutorialDeploysPlaceWithoutSilver) {
    Enter(DungeonType::Stage, 1, 1);
    ClearDeployRows();
    battle->heroIds = {1001, 1002};
    battle->heroLevels = {3, 5};
    battle->hasSilver.SetValue(0);
    battle->SetCurrentDeployCount(1);
    // The console's deploy rolls as a merge from grade 1.
    WorldTreeInfo tree;
    tree.status_type = WorldTreeStatusType::Hero_RatingUP_Merge;
    tree.status_val = 100;
    battle->currentWorldTrees = {tree};
    SetRatingChance(0);
    battle->CheatDeploy(1002);
    EXPECT_EQ(At(Field(), 4, 1), std::make_pair(1002, 2));
    EXPECT_EQ(Field().GetNode(4, 1)->character()->data()->level, 5);
    battle->CheatDeploy(1001);  // the field's one slot is taken: the bench
    EXPECT_EQ(At(Bench(), 4, 1), std::make_pair(1001, 2));
    battle->CheatDeploy(4242);  // not in the preset
    EXPECT_EQ(Heroes(Field()).size() + Heroes(Bench()).size(), 2u);
    EXPECT_EQ(battle->hasSilver.Value(), 0);

    // The tutorial's deploy: the preset's second hero at grade 1 on the bench cell (7, 1), once.
    battle->GuideTrashDeploy();
    EXPECT_EQ(At(Bench(), 7, 1), std::make_pair(1002, 1));
    EXPECT_EQ(Bench().GetNode(7, 1)->character()->data()->level, 5);
    const Character* first = Bench().GetNode(7, 1)->character();
    battle->GuideTrashDeploy();
    EXPECT_EQ(Bench().GetNode(7, 1)->character(), first);
}

}  // namespace
