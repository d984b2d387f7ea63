// The developer console's commands driven through its panel on the shipped tables: the toggle and its
// tutorial read-back, the tutorial controls and their save, the item grant's console rule and its
// refusals, the hero grant's toasts, the grant lists, stage and dungeon clears, the switches, the test
// notification, the offer unlock and the battle commands.
#include "core/dev/CheatManager.h"
#include "core/dev/CheatPanelDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/PrefsKey.h"
#include "core/CheatSwitches.h"
#include "core/CoreWorldTest.h"
#include "core/FakeCoreLinks.h"
#include "core/GameClockUtc.h"
#include "core/GameManager.h"
#include "core/LocalNotificationManager.h"
#include "core/NotificationScheduler.h"
#include "core/OptionManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "data/PlayerTableFixture.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/ShopData.h"
#include "data/player/StageData.h"
#include "data/tables/Battle.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/Hero.h"
#include "data/tables/Item.h"
#include "data/tables/Randombox.h"
#include "data/tables/Shop.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/ui/UiTestKit.h"

namespace {

// Presses the console's buttons and types into its fields through the UI test kit, then reads the
// outcome from the player tables, the toasts and the counters in the links and saves fakes. SetUp
// loads the shipped charts, puts the backend state at COMPLETE and runs a frame, after which the
// toggle button exists. A test then calls Show before it works anything inside the panel. The
// console keeps its state between presses, so later steps of a test build on earlier ones.
// CheatAlertTest extends the fixture with a fixed game clock for the notification and clock line
// tests.
class CheatManagerTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        std::string error;
        ASSERT_TRUE(store.LoadChartFolder(engine::Paths::ContentDir() / "tables", error)) << error;
        for (const char* name : {"CoinData", "HeroData", "SpiritData", "ArtifactData", "StageData",
                                 "MissionData", "RandomBoxData", "ShopData", "PlayerData"})
            ASSERT_TRUE(store.LoadTable(name, "")) << name;
        links.state = BackendState::COMPLETE;
        engine::EventSystem::EnsureExists();
        PopupReward::RegisterTemplate();
        popups = PopupManager::Instance();
        console = CheatManager::Instance();
        ASSERT_NE(console, nullptr);
        // The toggle button appears in a frame that runs with the state at COMPLETE, so without
        // this frame Show would find nothing to click.
        Frames(1);
    }
    void TearDown() override {
        // The switches are static and outlive the fixture. The switch test ends with the spirit
        // one still on, so without this reset it would leak into whichever test runs next in the
        // process.
        CheatSwitches::SetRouletteCheat(false);
        CheatSwitches::SetSpiritCoolIgnore(false);
        PlayerTableFixture::TearDown();
    }

    void Frames(int n) { world.RunFrames(n); }
    // Opens the panel through its "DEV" button.
    void Show() {
        // The same button hides an open panel, so Show has to be called while the panel is hidden.
        // A failed ASSERT in a helper ends only the helper; the calling test runs on.
        ASSERT_TRUE(kit.Click("ShowToggle"));
        ASSERT_TRUE(console->isShown());
    }
    // Hands the result back instead of asserting, so that an ASSERT_TRUE around the call stops the
    // test itself and not just a helper.
    bool Press(const std::string& name) { return panel.Press(name); }
    void Type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(panel.Type(field, text)) << field;
    }
    // The newest toast still on screen, or an empty string when there is none. An older toast
    // counts too, which is why loops that expect the same text twice clear the toasts before each
    // press.
    std::string LastToast() const {
        const auto toasts = popups->currentSimpleMessages();
        return toasts.empty() ? std::string() : toasts.back();
    }
    // Copies the records out of the list, so a result taken before a press can still be compared
    // after the console has refilled the list.
    std::vector<CostItem::Data> Listed() const {
        std::vector<CostItem::Data> entries;
        for (const auto& record : console->costList->GetDatas())
            entries.push_back(*record);
        return entries;
    }
    // Dereferences the table straight away, so it works only for tables that SetUp has loaded.
    template <typename T>
    T& Get() {
        return *store.GetTable<T>();
    }
    // Looks through the writes recorded since the fixture began. A table that is only waiting in
    // saves.pending does not count as written here.
    bool Written(const std::string& table) const {
        return std::any_of(saves.writes.begin(), saves.writes.end(),
                           [&](const RecordingSaveQueue::Write& write) { return write.table == table; });
    }

    core_test::PrivateDataFolder data;
    // The kit is built on the world and the panel driver keeps a reference to the kit. Members are
    // built from top to bottom and destroyed in reverse, so these declarations must stay in this
    // order.
    engine::World world;
    core_test::FakeCoreLinks links;
    testing_support::UiTestKit kit{world};
    core_test::CheatPanelDriver panel{kit};
    PopupManager* popups = nullptr;
    CheatManager* console = nullptr;
};

TEST(CheatNumbers, AreWholeDecimalIntegersInsideTheIntRange) {
    // The text must be used up to its end: "12a" and "0x10" fail although they start with digits.
    // Blanks around the number and a leading sign are accepted. 2147483647 is the largest int, so
    // the next number up gives no value instead of wrapping round.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"12", 12},
                 {" 7 ", 7},
                 {"+5", 5},
                 {"-3", -3},
                 {"2147483647", 2147483647},
                 {"2147483648", std::nullopt},
                 {"1.5", std::nullopt},
                 {"", std::nullopt},
                 {"0x10", std::nullopt},
                 {"12a", std::nullopt},
                 {"-", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CheatManager::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(CheatManagerTest, TheToggleWaitsForThePlayersDataThenOpensOverEverything) {
    links.state = BackendState::DATA;
    Frames(1);
    EXPECT_EQ(kit.FindByName("ShowToggle"), nullptr);  // the button shows once the data is loaded
    // With no button to click, the command is called directly. This shows that it checks the
    // backend state itself and does not rely on the button being hidden.
    console->ShowToggle();
    EXPECT_FALSE(console->isShown());
    EXPECT_EQ(links.fingerHides, 0);

    links.state = BackendState::COMPLETE;
    Frames(1);
    Get<MissionData>().guideIdx = 4;
    Get<MissionData>().isSkipGuide = true;
    // A popup is put up first to show that opening the panel closes it. The finger is hidden once
    // in all, as the refused call above left that count at 0.
    popups->Open<PopupReward>();
    Frames(3);
    ASSERT_TRUE(popups->HasPopup());
    Show();
    Frames(3);
    EXPECT_FALSE(popups->HasPopup());
    EXPECT_EQ(links.fingerHides, 1);
    EXPECT_EQ(console->guideInputField->text(), "4");
    EXPECT_TRUE(console->guideSkipCheckObj->activeSelf());
    // Filling the field with the current step must not count as a change, or merely opening and
    // closing the panel would save the tutorial.
    EXPECT_FALSE(console->isChangeGuide);
}

TEST_F(CheatManagerTest, HidingWithoutATutorialChangeTouchesNothing) {
    // A marker value: hiding after a tutorial change rewrites lastStageEasy, so a 3 that survives
    // shows that this path was not taken.
    Get<StageData>().lastStageEasy = 3;
    Show();
    ASSERT_TRUE(kit.Click("ShowToggle"));
    EXPECT_FALSE(console->isShown());
    EXPECT_EQ(Get<StageData>().lastStageEasy, 3);
    EXPECT_EQ(links.guideIdxUpdates, 0);
    EXPECT_EQ(links.contentsUpdates, 0);
    EXPECT_EQ(saves.saveCalls, 0);
}

TEST_F(CheatManagerTest, AGuideStepUpIsTakenOnHidingAndSaved) {
    // Hiding the panel is expected to reach the contents lock as well as the guide, and
    // contentsUpdates counts that call.
    links.hasContentsLock = true;
    MissionData& missions = Get<MissionData>();
    missions.guideIdx = 2;
    // The completed flag belongs to the step being left. It has to be cleared with the move, or
    // the new step would count as done already.
    missions.isCurrentGuideComplete = true;
    Show();
    ASSERT_TRUE(Press("ClickGuideUp"));
    EXPECT_EQ(missions.guideIdx, 3);
    EXPECT_FALSE(missions.isCurrentGuideComplete);
    EXPECT_EQ(console->guideInputField->text(), "3");
    EXPECT_EQ(links.guideIdxUpdates, 0);  // only once the panel is hidden

    // The press changed only the mission table and the input field. Hiding carries the change
    // further: with the guide at step 3 lastStageEasy becomes 4, both screens are told once, and
    // both tables are written. The change flag then drops, so that the next hide does not repeat
    // the work.
    ASSERT_TRUE(kit.Click("ShowToggle"));
    EXPECT_EQ(Get<StageData>().lastStageEasy, 4);
    EXPECT_EQ(links.guideIdxUpdates, 1);
    EXPECT_EQ(links.contentsUpdates, 1);
    EXPECT_TRUE(Written("MissionData"));
    EXPECT_TRUE(Written("StageData"));
    EXPECT_FALSE(console->isChangeGuide);
}

TEST_F(CheatManagerTest, AGuideStepDownStopsAtZeroAndSkipFlips) {
    MissionData& missions = Get<MissionData>();
    missions.guideIdx = 0;
    missions.isCurrentGuideComplete = true;
    Show();
    // At step 0 the index cannot fall any further, yet the press still clears the completed flag
    // and marks the tutorial as changed.
    ASSERT_TRUE(Press("ClickGuideDown"));
    EXPECT_EQ(missions.guideIdx, 0);
    EXPECT_FALSE(missions.isCurrentGuideComplete);
    EXPECT_EQ(console->guideInputField->text(), "0");
    EXPECT_TRUE(console->isChangeGuide);

    // The step down has just cleared this flag, so it is set again to show that the skip button
    // clears it on its own account.
    missions.isCurrentGuideComplete = true;
    ASSERT_TRUE(Press("ClickSkipGuide"));
    EXPECT_TRUE(missions.isSkipGuide);
    EXPECT_FALSE(missions.isCurrentGuideComplete);
    EXPECT_TRUE(console->guideSkipCheckObj->activeSelf());
    ASSERT_TRUE(Press("ClickSkipGuide"));
    EXPECT_FALSE(missions.isSkipGuide);
    EXPECT_FALSE(console->guideSkipCheckObj->activeSelf());
}

TEST_F(CheatManagerTest, TheItemGrantSetsACurrencyToTheAmountAndSavesIt) {
    CoinData& coins = Get<CoinData>();
    // A starting balance tells setting from adding: the grant of 500 must leave 500, not 1734.
    coins.SetValue(ItemType::Gem, 1234);
    Show();
    Type("productType", "Currency");
    Type("costType", "Gem");
    Type("typeId", "0");
    Type("amount", "500");
    ASSERT_TRUE(Press("ClickChargeCostItem"));
    EXPECT_EQ(coins.GetValue(ItemType::Gem), 500);
    EXPECT_EQ(LastToast(), "success charge");
    // The grant only has to queue the save, so the check looks at the pending tables and not at
    // finished writes.
    EXPECT_TRUE(std::find(saves.pending.begin(), saves.pending.end(), "CoinData") != saves.pending.end());
}

TEST_F(CheatManagerTest, TheItemGrantRefusesWhatDoesNotReadAndGrantsNothing) {
    CoinData& coins = Get<CoinData>();
    // A balance that differs from each amount below, so a grant that slipped through would show:
    // setting 5 would turn the 40 into 5.
    coins.SetValue(ItemType::Gem, 40);
    // Each row spoils one field and keeps the other three readable, so the toast must name that
    // very field. The rows therefore do not settle which complaint wins when several fields are
    // wrong.
    const struct {
        const char* category;
        const char* type;
        const char* id;
        const char* amount;
        const char* toast;
    } cases[] = {
        {"Currencies", "Gem", "0", "5", "wrong category"},  // a name that is no member
        {"None", "Gem", "0", "5", "wrong category"},       {"Currency", "Gems", "0", "5", "wrong type"},
        {"Currency", "", "0", "5", "wrong type"},  // a currency needs its type
        {"Currency", "Gem", "x", "5", "wrong typeid"},     {"Currency", "Gem", "0", "5.5", "wrong amount"},
        {"Currency", "Gem", "0", "-5", "wrong amount"},  // would write a negative balance
    };
    Show();
    for (const auto& c : cases) {
        Type("productType", c.category);
        Type("costType", c.type);
        Type("typeId", c.id);
        Type("amount", c.amount);
        // The first two rows expect the same words. Without clearing, the toast of one row could
        // pass for that of the next.
        popups->CompleteSimpleMessages();
        ASSERT_TRUE(Press("ClickChargeCostItem"));
        EXPECT_EQ(LastToast(), c.toast) << c.category << " " << c.type << " " << c.id << " " << c.amount;
        EXPECT_EQ(coins.GetValue(ItemType::Gem), 40) << c.toast;
    }
}

TEST_F(CheatManagerTest, TheHeroGrantNamesWhatIsWrongAndRefreshesTheHeroPage) {
    // Taken from the chart, so that the refusals of a bad count are met with a hero id that does
    // exist.
    const int hero = store.GetChart<Hero>()->rows.front().hero_id;
    const struct {
        std::string id;
        const char* count;
        const char* toast;
    } refusals[] = {{"999999", "3", "no hero id"},
                    {"abc", "3", "no hero id"},
                    {std::to_string(hero), "three", "wrong count format"},
                    {std::to_string(hero), "-2", "wrong count format"}};
    HeroData& heroes = Get<HeroData>();
    const int before = heroes.GetCount(hero);
    Show();
    for (const auto& c : refusals) {
        Type("heroId", c.id);
        Type("heroCount", c.count);
        popups->CompleteSimpleMessages();
        ASSERT_TRUE(Press("ClickChargeHero"));
        EXPECT_EQ(LastToast(), c.toast) << c.id << " " << c.count;
    }
    // Checked once after all four refusals: none of them may have changed the count or refreshed
    // the hero page, so the single refresh below belongs to the grant that succeeds.
    EXPECT_EQ(heroes.GetCount(hero), before);
    EXPECT_EQ(links.heroPageRefreshes, 0);

    // Blanks around the id are ignored, and the toast shows the id without them.
    Type("heroId", " " + std::to_string(hero) + " ");
    Type("heroCount", "7");
    ASSERT_TRUE(Press("ClickChargeHero"));
    // A hero grant adds to the count, unlike the currency grant, which replaces the balance.
    EXPECT_EQ(heroes.GetCount(hero), before + 7);
    EXPECT_EQ(LastToast(), "success charge id : " + std::to_string(hero) + " | count : 7");
    EXPECT_EQ(links.heroPageRefreshes, 1);
}

TEST_F(CheatManagerTest, TheHeroListHoldsEveryHeroOnceAndATapGrantsIt) {
    Show();
    Type("costAmountField", "3");
    ASSERT_TRUE(Press("ClickHero"));
    // A hero may have several chart rows but is listed once. The ids are kept in the order of
    // their first row and not in a sorted set, because the list is compared entry by entry.
    std::vector<int> expected;
    for (const HeroInfo& row : store.GetChart<Hero>()->rows) {
        if (std::find(expected.begin(), expected.end(), row.hero_id) == expected.end())
            expected.push_back(row.hero_id);
    }
    const std::vector<CostItem::Data> listed = Listed();
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].category, ItemCategory::Hero);
        EXPECT_EQ(listed[i].typeId, expected[i]);
        EXPECT_EQ(listed[i].amount, 3);
    }

    HeroData& heroes = Get<HeroData>();
    const int before = heroes.GetCount(expected.front());
    // A tap grants the amount that was stored in the entry when the list was filled, here 3.
    ASSERT_TRUE(Press("CostItem_0"));
    EXPECT_EQ(heroes.GetCount(expected.front()), before + 3);
    EXPECT_EQ(LastToast(), "Charge  : " + listed.front().ToString());
}

TEST_F(CheatManagerTest, TheCurrencyAndBoxListsHoldOneEntryPerKind) {
    Show();
    Type("costAmountField", "25");
    ASSERT_TRUE(Press("ClickItem"));
    // The chart can hold several items of one type. Equal sizes together with equal sets show that
    // each type is listed exactly once, in whatever order.
    std::set<ItemType> types;
    for (const ItemInfo& row : store.GetChart<Item>()->rows)
        types.insert(row.item_type);
    std::vector<CostItem::Data> listed = Listed();
    ASSERT_EQ(listed.size(), types.size());
    std::set<ItemType> listedTypes;
    for (const CostItem::Data& entry : listed) {
        EXPECT_EQ(entry.category, ItemCategory::Currency);
        EXPECT_EQ(entry.amount, 25);
        listedTypes.insert(entry.itemType);
    }
    EXPECT_EQ(listedTypes, types);

    ASSERT_TRUE(Press("ClickRandombox"));
    std::set<int> boxes;
    for (const RandomboxInfo& row : store.GetChart<Randombox>()->rows)
        boxes.insert(row.randombox_id);
    listed = Listed();
    ASSERT_EQ(listed.size(), boxes.size());
    for (const CostItem::Data& entry : listed) {
        EXPECT_EQ(entry.category, ItemCategory::Randombox);
        // The amount field still reads 25 from the currency list. Boxes ignore it and are listed
        // with an amount of 1.
        EXPECT_EQ(entry.amount, 1);
        EXPECT_TRUE(boxes.count(entry.typeId)) << entry.typeId;
    }

    // Without a whole, non-negative amount the lists stay as they are.
    for (const char* amount : {"", "many", "-4"}) {
        Type("costAmountField", amount);
        ASSERT_TRUE(Press("ClickSpirit"));
        EXPECT_EQ(Listed().size(), boxes.size()) << amount;
    }
}

TEST_F(CheatManagerTest, AStageClearRecordsTheWinAndRefreshesTheStageScreens) {
    const DungeonGoldInfo& gold = store.GetChart<DungeonGold>()->rows.back();
    Show();
    Type("dungeonTypeField", "Gold");
    // A Gold clear needs just its stage number, so the difficulty is None and the chapter 0.
    Type("battleTypeField", "None");
    Type("chapterField", "0");
    Type("stageField", std::to_string(gold.stage));
    Type("lifeField", "2");
    ASSERT_TRUE(Press("ClearStage"));
    StageData& stages = Get<StageData>();
    EXPECT_EQ(stages.clearGoldStage, gold.stage);
    // The typed life of 2 does not show up here: a Gold clear is recorded with the full 1.0 of
    // remaining HP.
    EXPECT_FLOAT_EQ(stages.clearGoldRemainHP[gold.stage], 1.0f);
    // Counted before the second clear, so each refresh comes from the Gold clear alone.
    EXPECT_EQ(links.battlePageRefreshes, 1);
    EXPECT_EQ(links.stageSelectRefreshes, 1);

    // Relies on the shipped Battle chart holding stage 2 of chapter 1 on Easy, as the found row is
    // used directly.
    const BattleInfo& second =
        *std::find_if(store.GetChart<Battle>()->rows.begin(), store.GetChart<Battle>()->rows.end(),
                      [](const BattleInfo& row) {
                          return row.battle_type == BattleType::Easy && row.chapter == 1 && row.stage == 2;
                      });
    Type("dungeonTypeField", "Stage");
    Type("battleTypeField", "Easy");
    Type("chapterField", "1");
    Type("stageField", std::to_string(second.stage));
    Type("lifeField", "3");
    ASSERT_TRUE(Press("ClearStage"));
    // The cleared stage is kept per chapter, the remaining life per chapter and stage: entry 1
    // holds stage 2, and entry 1, 2 holds the 3 lives.
    EXPECT_EQ(stages.clearChapterStageEasy[1], 2);
    EXPECT_EQ(stages.clearChapterLifeEasy[1][2], 3);
}

TEST_F(CheatManagerTest, AStageClearOfNothingChangesNothing) {
    const struct {
        const char* dungeon;
        const char* battle;
        const char* chapter;
        const char* stage;
    } cases[] = {
        {"Golden", "None", "0", "1"},    // no such dungeon
        {"Gold", "None", "0", "9999"},   // no such Gold stage
        {"Stage", "Easy", "99", "1"},    // no such chapter
        {"Stage", "None", "1", "1"},     // a stage needs its difficulty
        {"Stage", "Easy", "1", "one"},   // does not read
        {"Artifact", "None", "0", "0"},  // no stage 0
    };
    StageData& stages = Get<StageData>();
    // The whole table in its stored form, so a change to any stored field is noticed and not just
    // one to the fields a given row aims at.
    const auto before = stages.GetParam();
    Show();
    for (const auto& c : cases) {
        Type("dungeonTypeField", c.dungeon);
        Type("battleTypeField", c.battle);
        Type("chapterField", c.chapter);
        Type("stageField", c.stage);
        // Life stays valid in every row, so a refusal comes from the dungeon, difficulty, chapter
        // or stage.
        Type("lifeField", "3");
        ASSERT_TRUE(Press("ClearStage"));
        EXPECT_EQ(stages.GetParam(), before) << c.dungeon << " " << c.chapter << " " << c.stage;
    }
    EXPECT_EQ(links.battlePageRefreshes, 0);
    EXPECT_EQ(links.stageSelectRefreshes, 0);
}

TEST_F(CheatManagerTest, TheSwitchesFlipWithTheirCheckMarks) {
    Show();
    ASSERT_TRUE(Press("ClickRoulette"));
    EXPECT_TRUE(CheatSwitches::isRouletteCheat());
    EXPECT_TRUE(console->rouletteCheckObj->activeSelf());
    ASSERT_TRUE(Press("ClickSpiritCool"));
    EXPECT_TRUE(CheatSwitches::isSpiritCoolIgnore());
    EXPECT_TRUE(console->spiritCoolIgnoreObj->activeSelf());
    // Turns one switch off while the other stays on, to show that they do not share state.
    ASSERT_TRUE(Press("ClickRoulette"));
    EXPECT_FALSE(CheatSwitches::isRouletteCheat());
    EXPECT_FALSE(console->rouletteCheckObj->activeSelf());
    EXPECT_TRUE(CheatSwitches::isSpiritCoolIgnore());
}

TEST_F(CheatManagerTest, AnOfferUnlocksOnlyForARecommendedRow) {
    const auto& rows = store.GetChart<Shop>()->rows;
    const ShopInfo& plain =
        *std::find_if(rows.begin(), rows.end(), [](const ShopInfo& r) { return !r.recommend_popup; });
    const ShopInfo& offer =
        *std::find_if(rows.begin(), rows.end(), [](const ShopInfo& r) { return r.recommend_popup; });
    // Set before the refused ids, so that the empty result below cannot be put down to a contents
    // lock that is absent.
    links.hasContentsLock = true;
    ShopData& shop = Get<ShopData>();
    Show();
    // Three ways to be refused: a row without the recommend flag, an id that leads to no offer and
    // text that is no number.
    for (const std::string& id : {std::to_string(plain.shop_id), std::string("123456"), std::string("x")}) {
        Type("unlockShopIdField", id);
        ASSERT_TRUE(Press("ClickUnlockShopItem"));
    }
    EXPECT_TRUE(shop.unlockIds.empty());
    EXPECT_TRUE(links.unlockedOffers.empty());

    Type("unlockShopIdField", std::to_string(offer.shop_id));
    ASSERT_TRUE(Press("ClickUnlockShopItem"));
    // The id has to arrive in both places: in the shop table, which remembers it, and at the
    // links, which pass the offer on.
    EXPECT_EQ(shop.unlockIds, std::vector<int>{offer.shop_id});
    EXPECT_EQ(links.unlockedOffers, std::vector<int>{offer.shop_id});
}

TEST_F(CheatManagerTest, TheBattleCommandsActOnlyInABattle) {
    Show();
    // The buttons can be clicked without a battle too, so each Press succeeds; it is the command
    // behind it that does nothing.
    for (const char* command : {"RandomEquipment", "RoundUp", "RoundDown", "ClickShowHeroList"})
        ASSERT_TRUE(Press(command));
    EXPECT_TRUE(links.equipmentDrops.empty());
    EXPECT_EQ(links.roundUps + links.roundDowns, 0);
    EXPECT_FALSE(console->heroList->gameObject()->activeSelf());

    links.hasBattle = true;
    for (const char* command : {"RandomEquipment", "SwordEquipment", "BowEquipment", "ArmorEquipment"})
        ASSERT_TRUE(Press(command));
    // The drops are recorded in the order of the presses, so this also shows that each button asks
    // for its own equipment type.
    EXPECT_EQ(links.equipmentDrops, (std::vector<EquipmentType>{EquipmentType::Random, EquipmentType::Sword,
                                                                EquipmentType::Bow, EquipmentType::Armor}));
    ASSERT_TRUE(Press("RoundUp"));
    ASSERT_TRUE(Press("RoundDown"));
    EXPECT_EQ(links.roundUps, 1);
    EXPECT_EQ(links.roundDowns, 1);

    ASSERT_TRUE(Press("ClickShowHeroList"));
    ASSERT_TRUE(console->heroList->gameObject()->activeSelf());
    std::vector<int> preset;
    // Preset entries with an id of 0 or below hold no hero, and the console leaves them out of its
    // list. The sizes match only if they are skipped here as well.
    for (const HeroListData& hero : Get<HeroData>().GetPresetHeroDatas(-1)) {
        if (hero.id > 0)
            preset.push_back(hero.id);
    }
    ASSERT_FALSE(preset.empty());
    ASSERT_EQ(console->heroList->GetDatas().size(), preset.size());
    ASSERT_TRUE(Press("CheatHeroListItem_0"));
    EXPECT_EQ(links.cheatDeploys, std::vector<int>{preset.front()});
    // The button works as a toggle, so a second press closes the list again.
    ASSERT_TRUE(Press("ClickShowHeroList"));
    EXPECT_FALSE(console->heroList->gameObject()->activeSelf());
}

class CheatAlertTest : public CheatManagerTest {
protected:
    void SetUp() override {
        CheatManagerTest::SetUp();
        // The templates are registered before Instance is first called for either manager.
        GameManager::RegisterTemplate();
        OptionManager::RegisterTemplate();
        game = GameManager::Instance();
        // Day and night alerts are both allowed, so the result does not depend on which of the two
        // options governs the due time.
        OptionManager::Instance()->Set(OptionManager::Type::DAY_PUSH, true);
        OptionManager::Instance()->Set(OptionManager::Type::NIGHT_PUSH, true);
        TextManager::Instance();
        TextManager::SetInit(true);
        // Game time runs nine hours ahead of UTC here, whatever the time zone of the machine:
        // 10:00 in the game is 01:00 UTC.
        GameClockUtc::SetConverter([](const engine::DateTime& t) { return t.AddHours(-9); });
        // Ten in the morning, game time, about a month ahead of the real clock, so the due time
        // cannot already have passed. At 20:00 UTC on 1 March the game has 05:00 on 2 March;
        // thirty days on is 1 April, cut to midnight and moved to 10:00.
        game->dateTime = engine::DateTime::UtcNow().AddHours(9).AddDays(30).Date().AddHours(10);
        Frames(1);
    }
    void TearDown() override {
        // The converter is static, so it is cleared here to keep the nine-hour shift out of other
        // tests.
        GameClockUtc::SetConverter({});
        CheatManagerTest::TearDown();
    }
    GameManager* game = nullptr;
};

TEST_F(CheatAlertTest, ATestNotificationIsDueAtTheClockPlusItsSeconds) {
    Show();
    Type("alertTitleField", "Kestrava/Title");
    Type("alertDescField", "a typed text");
    // The refusal comes first, while nothing is scheduled, so that the single notification counted
    // later must come from the valid time.
    Type("alertTimeField", "soon");
    ASSERT_TRUE(Press("ClickAlert"));
    EXPECT_EQ(LastToast(), "wrong time");
    EXPECT_TRUE(NotificationScheduler::Pending().empty());

    Type("alertTimeField", "90");
    ASSERT_TRUE(Press("ClickAlert"));
    const auto pending = NotificationScheduler::Pending();
    ASSERT_EQ(pending.size(), 1u);
    // Seconds are added to the game clock and not to the real one, and the sum is then converted:
    // 10:00:00 plus 90 seconds is 10:01:30, or 01:01:30 UTC.
    EXPECT_EQ(pending[0].fireTimeUtc, game->dateTime.AddSeconds(90).AddHours(-9));
    EXPECT_EQ(pending[0].text, "a typed text");
    EXPECT_TRUE(engine::Settings::HasKey(std::string(PrefsKey::NOTIFICATION_IDS) + "0"));
}

TEST_F(CheatAlertTest, TheClockLineShowsTheGameClock) {
    // Single-digit day, minute and second show the padding with zeros, and hour 14 shows the
    // 24-hour form. The frame after Show gives the line a chance to pick the time up.
    game->dateTime = engine::DateTime(2027, 3, 5, 14, 7, 9);
    Show();
    Frames(1);
    EXPECT_EQ(console->timeText->text(), "2027-Mar-05 14:07:09");
}

}  // namespace
