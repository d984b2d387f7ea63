// The developer console in the running game, driven through its panel as a tester drives it: the "DEV"
// button appears once the lobby has loaded on a profile that allows it (and never on Live); gems, a hero
// and a box granted, a tutorial jump, a day step, a stage and a dungeon cleared, and all of it still there
// after a restart; in a battle the deploy list, the equipment buttons and the round buttons act on the
// running battle. Screenshots of the panel over the lobby and the battle when a folder is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RunningGame.h"

#include "battle/flow/BattleManager.h"
#include "battle/units/Character.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/dev/CheatManager.h"
#include "core/dev/CheatPanelDriver.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/RandomBoxData.h"
#include "data/player/ShopData.h"
#include "data/player/StageData.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/Hero.h"
#include "engine/ui/Canvas.h"
#include "lobby/GuideManager.h"
#include "popups/PopupStageSelect.h"

namespace {

// Each test starts the game with a fixed date, shows the console with its on-screen toggle and
// presses its buttons by name through CheatPanelDriver. Results are read from the player tables,
// the tutorial or the battle's grids rather than from the panel's own texts. The first test keeps
// its expected values in locals, stops the game and starts it again to compare them with what was
// stored. The battle test first uses the console to skip the tutorial, then enters a stage and
// works on the running battle.
constexpr const char* kFirstDay = "Fri, 15 May 2026 12:00:00 GMT";
// The restart falls on the next calendar day, 21 hours after the first start.
constexpr const char* kSecondDay = "Sat, 16 May 2026 09:00:00 GMT";

// The helpers make a new driver for each call, so no driver state carries over from one press to
// the next.
class DeveloperConsoleTest : public app_test::RunningGame {
protected:
    // Gives null when there is no console. The tests dereference the result directly, so they call
    // this only once the toggle has been found or used.
    CheatManager* Console() { return CheatManager::HasInstance() ? CheatManager::Instance() : nullptr; }
    bool Press(const std::string& name) { return core_test::CheatPanelDriver(*kit).Press(name); }
    // A fatal assertion ends only the function it stands in, so a failure here leaves this helper
    // and the test goes on; the field's name in the message tells which entry failed.
    void Type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(core_test::CheatPanelDriver(*kit).Type(field, text)) << field;
    }
    bool Reveal(const std::string& name) { return core_test::CheatPanelDriver(*kit).Reveal(name); }
    void TypeAll(std::initializer_list<std::pair<const char*, std::string>> fields) {
        for (const auto& [field, text] : fields)
            Type(field, text);
    }
    // The same button shows and hides the panel, so the tests call this in pairs around their
    // presses. Two frames run before anything else is pressed or read.
    void Toggle() {
        ASSERT_TRUE(kit->Click("ShowToggle"));
        kit->Frames(2);
    }
    template <typename T>
    T& Table() {
        // The table must be loaded, since the pointer is dereferenced unchecked. The reference
        // belongs to the running game, so the test fetches its tables anew after a restart.
        return *Store().GetTable<T>();
    }
};

TEST_F(DeveloperConsoleTest, GrantsClearsAndATutorialJumpSurviveARestart) {
    StartTitle(kFirstDay);
    EXPECT_EQ(kit->FindByName("ShowToggle"), nullptr) << "no console before the player's data is loaded";
    ASSERT_TRUE(ToLobby());
    kit->Frames(5);
    ASSERT_NE(kit->FindByName("ShowToggle"), nullptr);
    Shot("console-lobby");

    Toggle();
    ASSERT_TRUE(Console()->isShown());
    Shot("console-shown");

    // The gem balance is compared with 777 itself, both here and after the restart, whereas the
    // hero check below adds 5 to a count read beforehand.
    TypeAll({{"productType", "Currency"}, {"costType", "Gem"}, {"typeId", "0"}, {"amount", "777"}});
    ASSERT_TRUE(Press("ClickChargeCostItem"));
    EXPECT_EQ(Table<CoinData>().GetValue(ItemType::Gem), 777);

    // The last row of the chart supplies the id, so the test holds no hero number of its own.
    const int hero = Store().GetChart<Hero>()->rows.back().hero_id;
    const int heroCards = Table<HeroData>().GetCount(hero);
    TypeAll({{"heroId", std::to_string(hero)}, {"heroCount", "5"}});
    ASSERT_TRUE(Press("ClickChargeHero"));
    EXPECT_EQ(Table<HeroData>().GetCount(hero), heroCards + 5);

    // Entries are named by their position in the list, from CostItem_0 up. Revealing that first
    // one after each category button proves the category is not empty before its screenshot is
    // taken.
    Type("costAmountField", "2");
    ASSERT_TRUE(Press("ClickHero"));
    ASSERT_TRUE(Reveal("CostItem_0"));
    Shot("console-list-heroes");
    ASSERT_TRUE(Press("ClickItem"));
    ASSERT_TRUE(Reveal("CostItem_0"));
    Shot("console-list-currencies");
    ASSERT_TRUE(Press("ClickSpirit"));
    ASSERT_TRUE(Reveal("CostItem_0"));
    Shot("console-list-spirits");
    ASSERT_TRUE(Press("ClickArtifact"));
    ASSERT_TRUE(Reveal("CostItem_0"));
    Shot("console-list-artifacts");
    ASSERT_TRUE(Press("ClickRandombox"));
    ASSERT_TRUE(Reveal("CostItem_0"));
    Shot("console-list-boxes");
    // A box with a waiting time goes to a slot (one without opens at once).
    const auto boxes = Console()->costList->GetDatas();
    const auto waiting = std::find_if(boxes.begin(), boxes.end(),
                                      [&](const auto& entry) { return !Store().OpensAtOnce(entry->typeId); });
    ASSERT_NE(waiting, boxes.end());
    const int box = (*waiting)->typeId;
    // The entry's offset in the list is the suffix of its button: a box found third is pressed as
    // CostItem_2.
    ASSERT_TRUE(Press("CostItem_" + std::to_string(waiting - boxes.begin())));
    const std::vector<int>& slots = Table<RandomBoxData>().boxIds;
    EXPECT_NE(std::find(slots.begin(), slots.end(), box), slots.end()) << "the box waits in a slot";

    ShopData& shop = Table<ShopData>();
    // A count other than zero is set first, as a count already at zero would pass the check below
    // without any day step.
    shop.dailyRefreshCount = 2;
    ASSERT_TRUE(Press("ClickAdd1Day"));
    EXPECT_EQ(shop.dailyRefreshCount, 0) << "the new day rolled the daily shop";

    // The ClearStage button serves dungeons and stages alike, and dungeonTypeField decides which
    // record changes. Both records are checked after the second clear, so clearing stage 1-3 must
    // also leave the gold dungeon's level as it was.
    const int goldStage = Store().GetChart<DungeonGold>()->rows.front().stage;
    TypeAll({{"dungeonTypeField", "Gold"},
             {"battleTypeField", "None"},
             {"chapterField", "0"},
             {"stageField", std::to_string(goldStage)},
             {"lifeField", "1"}});
    ASSERT_TRUE(Press("ClearStage"));
    TypeAll({{"dungeonTypeField", "Stage"},
             {"battleTypeField", "Easy"},
             {"chapterField", "1"},
             {"stageField", "3"},
             {"lifeField", "2"}});
    ASSERT_TRUE(Press("ClearStage"));
    EXPECT_EQ(Table<StageData>().clearGoldStage, goldStage);
    EXPECT_EQ(Table<StageData>().clearChapterStageEasy[1], 3);

    GuideManager::Instance();  // the tutorial, as the lobby runs it
    // The index is read before the two presses. Starting from 0, they give guideIdx 2 and
    // lastStageEasy 3, so the last cleared stage number runs one ahead of the guide index.
    const int guide = Table<MissionData>().guideIdx;
    ASSERT_TRUE(Press("ClickGuideUp"));
    ASSERT_TRUE(Press("ClickGuideUp"));
    Shot("console-scrolled");
    Toggle();
    EXPECT_FALSE(Console()->isShown());
    EXPECT_EQ(Table<MissionData>().guideIdx, guide + 2);
    EXPECT_EQ(Table<StageData>().lastStageEasy, guide + 3);
    ASSERT_TRUE(GuideManager::HasInstance());
    EXPECT_EQ(GuideManager::Instance()->currentIdx, guide + 2) << "the tutorial follows the jump";
    EXPECT_EQ(GuideManager::Instance()->currentStep, 0);
    Stop();

    // The expected numbers are plain copies and outlive the stopped game. The slots are fetched
    // again as storedSlots, because the earlier reference belonged to the first run's table.
    Start(kSecondDay);
    EXPECT_EQ(Table<CoinData>().GetValue(ItemType::Gem), 777);
    EXPECT_EQ(Table<HeroData>().GetCount(hero), heroCards + 5);
    const std::vector<int>& storedSlots = Table<RandomBoxData>().boxIds;
    EXPECT_NE(std::find(storedSlots.begin(), storedSlots.end(), box), storedSlots.end());
    EXPECT_EQ(Table<StageData>().clearGoldStage, goldStage);
    EXPECT_EQ(Table<StageData>().clearChapterStageEasy[1], 3);
    EXPECT_EQ(Table<MissionData>().guideIdx, guide + 2);
    EXPECT_EQ(Table<StageData>().lastStageEasy, guide + 3);
}

// The server is picked on the title, so this test begins there instead of going straight to the
// lobby. It then waits the same five frames after which the first test finds the toggle, so its
// absence is not a matter of looking too early.
TEST_F(DeveloperConsoleTest, TheLiveProfileHasNoConsole) {
    StartTitle(kFirstDay);
    ASSERT_TRUE(kit->Click("ServerLive"));
    ASSERT_TRUE(ToLobby());
    kit->Frames(5);
    EXPECT_FALSE(CheatManager::HasInstance());
    EXPECT_EQ(kit->FindByName("ShowToggle"), nullptr);
}

TEST_F(DeveloperConsoleTest, InABattleTheDeployListEquipmentAndRoundButtonsActOnIt) {
    Start(kFirstDay);
    // The tutorial is skipped through the console, so the lobby's battle button takes any stage.
    Toggle();
    ASSERT_TRUE(Press("ClickSkipGuide"));
    Toggle();
    ASSERT_TRUE(kit->Click("BattleButton"));
    ASSERT_TRUE(
        RunUntil([] { return PopupManager::Instance()->GetCurrentPopup<PopupStageSelect>() != nullptr; }));
    kit->Frames(30);
    ASSERT_TRUE(kit->Click(PopupStageSelect::kEnterButton));
    // HasInstance is asked first, so Instance is not called until the battle has a manager. The
    // limit passed for this wait is 60 * 60 = 3600.
    ASSERT_TRUE(RunUntil(
        [] { return BattleManager::HasInstance() && BattleManager::Instance()->IsDeployPhase(); }, 60 * 60));
    BattleManager& battle = *BattleManager::Instance();
    kit->Frames(10);
    Shot("console-battle");

    Toggle();
    ASSERT_TRUE(Press("ClickShowHeroList"));
    ASSERT_TRUE(Console()->heroList->gameObject()->activeSelf());
    ASSERT_TRUE(Reveal("CheatHeroListItem_0"));
    Shot("console-battle-deploy-list");
    // Counts the player's heroes wherever they stand. The battle grid can hold both sides, so the
    // side is checked there, while on the deploy grid any character counts. A new hero is
    // therefore found on either grid.
    const auto heroesOnField = [&battle] {
        int count = 0;
        for (Node* cell : battle.BattleGrid()->nodeList())
            count +=
                cell->character() != nullptr && cell->character()->side == Character::Side::PLAYER ? 1 : 0;
        for (Node* cell : battle.DeployGrid()->nodeList())
            count += cell->character() != nullptr ? 1 : 0;
        return count;
    };
    // Taken after the list is open, so the difference of one comes from pressing the entry alone.
    const int before = heroesOnField();
    ASSERT_TRUE(Press("CheatHeroListItem_0"));
    EXPECT_EQ(heroesOnField(), before + 1);

    // Items are looked for on the deploy grid's cells only, which is where both equipment buttons
    // are expected to put theirs.
    const auto itemsOnBench = [&battle] {
        int count = 0;
        for (Node* cell : battle.DeployGrid()->nodeList())
            count += cell->battleItem != nullptr ? 1 : 0;
        return count;
    };
    const int items = itemsOnBench();
    ASSERT_TRUE(Press("SwordEquipment"));
    ASSERT_TRUE(Press("ArmorEquipment"));
    EXPECT_EQ(itemsOnBench(), items + 2);
    // The panel is hidden for the screenshot and shown again, since the round buttons below are
    // pressed on it.
    Toggle();
    Shot("console-battle-deployed");
    Toggle();

    // Rounds are compared with the one the battle was in: from 1, RoundUp must give 2 and
    // RoundDown must come back to 1. Five frames run after each press before the round is read.
    const int round = battle.currentRound;
    ASSERT_TRUE(Press("RoundUp"));
    kit->Frames(5);
    EXPECT_EQ(battle.currentRound, round + 1);
    ASSERT_TRUE(Press("RoundDown"));
    kit->Frames(5);
    EXPECT_EQ(battle.currentRound, round);
    Toggle();
    Shot("console-battle-after");
}

}  // namespace
