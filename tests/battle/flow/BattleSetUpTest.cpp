// The battle's set-up: a fresh battle from the game manager with its start silver, lives, offers, spirit
// and enemies by battle type; a restored one from the resume record, whose identity wins; a broken
// record moved aside; a set-up that cannot go on; the board camera's fit.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "battle/flow/Map.h"
#include "battle/units/BattleMap.h"
#include "battle/units/CharacterSpirit.h"
#include "core/PopupManager.h"
#include "data/ChartFixture.h"
#include "data/player/SpiritData.h"
#include "data/player/WorldtreeData.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "support/ui/UiTestKit.h"

namespace {

using flow_test::BattleSceneFixture;
using Side = Character::Side;

class BattleSetUpTest : public BattleSceneFixture {};

TEST_F(BattleSetUpTest, AFreshStageBattleStartsAtRoundOneWithItsRowsValues) {
    // No resume record is saved beforehand, so the identity given here is the one the battle uses.
    Enter(DungeonType::Stage, 1, 1);
    ASSERT_TRUE(battle->isInitialized) << battle->setUpError;
    EXPECT_FALSE(battle->isLoadBattle);
    EXPECT_EQ(battle->currentRound, 1);
    EXPECT_EQ(battle->currentDeployCount(), 3);
    EXPECT_EQ(battle->hasSilver.Value(), 4);  // the row's silver_success
    EXPECT_EQ(battle->currentLife(), 3);
    // The round's enemies stand on (startX, deploy rows + startY): F2 and F4.
    for (auto [x, y] : {std::pair{2, 9}, std::pair{4, 9}}) {
        Character* enemy = Field().GetNode(x, y)->character();
        ASSERT_NE(enemy, nullptr) << x << "_" << y;
        EXPECT_EQ(enemy->side, Side::ENEMY);
    }
    EXPECT_EQ(Units(Side::ENEMY).size(), 2u);
    // A fresh battle shows its offers once the view is down.
    EXPECT_EQ(popups.offers, (std::vector<std::pair<RoundBonusType, int>>{{RoundBonusType::Smelt, 1}}));
    // 1 is the lower end of the scroll, the deploy position; 0 is the raised view of the fight.
    EXPECT_EQ(screen->verticalPos, 1.0f);
    EXPECT_EQ(std::make_tuple(screen->currentRound, screen->lastRound), std::make_tuple(1, 3));
    EXPECT_TRUE(screen->lifeShown);
    EXPECT_EQ(screen->remainLife, 3);
    EXPECT_EQ(screen->currentDeployCountText, "0 / 3");
    // The field is the map's, and no resume file was written before a fight.
    ASSERT_NE(battle->currentMap, nullptr);
    EXPECT_EQ(Field().gridSizeY, 20);
    EXPECT_FALSE(FileRecord());
}

// One battle type with the start values expected of it. The spirit flag says whether a battle of
// that type brings in the equipped spirit.
struct TypeCase {
    DungeonType type;
    int chapter;
    int silver;
    int lives;
    bool spirit;
};

class BattleTypeTest : public BattleSceneFixture, public ::testing::WithParamInterface<TypeCase> {};

// Runs once for each TypeCase, with a spirit equipped in all of them, so the types can be compared
// on equal terms.
TEST_P(BattleTypeTest, StartSilverLivesAndTheSpiritByType) {
    const TypeCase c = GetParam();
    SpiritData* spirits = store.GetTable<SpiritData>();
    // The spirit is gained and put in slot 0 before Enter, so a missing spirit below comes from
    // the battle type and not from an empty slot.
    spirits->Charge(4001, 1);
    spirits->Equip(0, 4001);
    Enter(c.type, c.chapter, 1);
    ASSERT_TRUE(battle->isInitialized) << battle->setUpError;
    // The comparison with Stage counts as 1 or 0 in the product, so the spirit's silver bonus is
    // expected in a stage only. For Gold the sum is 10 + bonus * 0 = 10. The cast drops any
    // fraction of the bonus before it is added.
    EXPECT_EQ(battle->hasSilver.Value(),
              c.silver + static_cast<int>(battle->SpiritBuffTotal(BuffType::Silver_Stage_Start_INC)) *
                             (c.type == DungeonType::Stage));
    EXPECT_EQ(battle->currentLife(), c.lives);
    EXPECT_EQ(battle->spirit != nullptr, c.spirit);
    // The screen holds its spirit value as an optional, which must be filled in exactly the types
    // where the battle has a spirit.
    EXPECT_EQ(screen->spiritAttack.has_value(), c.spirit);
    EXPECT_EQ(battle->currentChapter, c.chapter);
    if (c.type == DungeonType::Gold) {
        EXPECT_EQ(battle->remainTime, 60);
        EXPECT_TRUE(screen->remainTimeShown);
        Character* tower = Field().GetNode(4, 1)->character();
        ASSERT_NE(tower, nullptr);
        // The unit on the cell and the battle's own pointer must be one object, so that damage to
        // the unit on the field is damage to the tower the battle watches.
        EXPECT_EQ(tower, battle->dungeonDefenseTower);
        EXPECT_TRUE(tower->IsTower());
        EXPECT_EQ(tower->side, Side::PLAYER);
        EXPECT_EQ(tower->CurrentHp(), 3000);
        // The tower is no hero: it is out of the fight lists and of the formation.
        Hero(2, 1);
        ASSERT_TRUE(battle->CanStartBattle());
        // Two PLAYER units stand on the field now, the tower on (4, 1) and the hero on (2, 1), yet
        // the fight list and the saved formation each count one.
        EXPECT_EQ(battle->ours.size(), 1u);
        EXPECT_EQ(Field().GetDeployData().size(), 1u);
    } else {
        EXPECT_EQ(battle->dungeonDefenseTower, nullptr);
    }
}

// Only the stage case names a chapter; the other three enter with chapter 0, and the test expects
// the battle to keep that 0.
INSTANTIATE_TEST_SUITE_P(Types, BattleTypeTest,
                         ::testing::Values(TypeCase{DungeonType::Stage, 1, 4, 3, true},
                                           TypeCase{DungeonType::Gold, 0, 10, 1, true},
                                           TypeCase{DungeonType::EXP_Hero, 0, 4, 2, false},
                                           TypeCase{DungeonType::Artifact, 0, 8, 2, false}));

// A stage record of round 2 with four heroes on the field and one on the bench beside an item.
LastData Round2Record(int deployCount) {
    // Builds a record that a battle accepts, so a test can spoil one field of it and know which
    // one caused the refusal. The slot count is a parameter because 0 and 99 are both special.
    LastData record;
    record.dungeonType = DungeonType::Stage;
    record.battleType = BattleType::Easy;
    record.chapter = 1;
    record.stage = 1;
    record.round = 2;
    for (int x = 1; x <= 4; ++x) {
        // The id runs through 1001 to 1003: x = 1 gives 1002, then 1003, 1001 and 1002 again. Only
        // the first hero has grade 3, which lets a test tell its cell from the others.
        auto hero = std::make_shared<Character::Data>(1000 + x % 3 + 1, 2, x == 1 ? 3 : 1);
        hero->isBattleDeploy = true;
        // Cells are keyed as column_row, so the heroes fill 1_1 to 4_1. The pair holds a hero or
        // an item, and the other half stays empty.
        record.battle.emplace_back(std::to_string(x) + "_1", DeployData(hero, std::nullopt));
    }
    auto benched = std::make_shared<Character::Data>(1002, 1, 2);
    record.deploy.emplace_back("2_1", DeployData(benched, std::nullopt));
    record.deploy.emplace_back(
        "7_2", DeployData(nullptr, BattleItem::Data(CostItem::Data(ItemCategory::Currency, 18, 1))));
    record.silver = 17;
    record.life = 5;
    record.deployCount = deployCount;
    record.highRateSummonCount = 2;
    record.winRound = 1;
    return record;
}

TEST_F(BattleSetUpTest, ARestoredBattleTakesTheRecordsIdentityFormationSilverLivesAndSlots) {
    // Must be on disk before Enter, because the set-up looks for the resume file while the battle
    // is entered.
    DataHandler::SaveData(Round2Record(0).ToJson(), LastData::fileName);
    const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
    Enter(DungeonType::Stage, 2, 3);  // the game manager names another battle
    ASSERT_TRUE(battle->isInitialized) << battle->setUpError;
    EXPECT_TRUE(battle->isLoadBattle);
    EXPECT_EQ(std::make_tuple(battle->currentChapter, battle->currentStage, battle->currentRound),
              std::make_tuple(1, 1, 2));
    // The record's identity is written back to the game manager too, replacing the chapter 2,
    // stage 3 it was entered with.
    EXPECT_EQ(std::make_tuple(game->CurrentChapter, game->CurrentStage), std::make_tuple(1, 1));
    EXPECT_EQ(battle->hasSilver.Value(), 17);
    EXPECT_EQ(battle->currentLife(), 5);
    // "deployCount" 0: as many slots as saved field heroes, all of them placed, beyond the start slots.
    EXPECT_EQ(battle->currentDeployCount(), 4);
    EXPECT_EQ(Field().DeployCount(), 4);
    EXPECT_EQ(Field().GetNode(1, 1)->character()->data()->grade, 3);
    EXPECT_EQ(Bench().GetNode(2, 1)->character()->data()->id, 1002);
    ASSERT_NE(Bench().GetNode(7, 2)->battleItem, nullptr);
    EXPECT_EQ(battle->highRateSummonCount, 2);
    EXPECT_EQ(battle->winRound, 1);
    // Round 2's offers are written but wait for its fight; the file is gone; no ticket moved.
    EXPECT_TRUE(popups.offers.empty());
    // Compare the fresh battle, whose round 1 offer reaches the popups at once: here the offer
    // stays in the waiting list.
    EXPECT_EQ(battle->waitRoundTypes,
              (std::vector<std::pair<RoundBonusType, int>>{{RoundBonusType::Merchant, 1}}));
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets);
}

TEST_F(BattleSetUpTest, ADeployCountAboveTheDeployCellsIsClamped) {
    // A count of 99 doesn't make the record broken: the battle is still restored, and only the
    // number is cut down.
    DataHandler::SaveData(Round2Record(99).ToJson(), LastData::fileName);
    Enter(DungeonType::Stage, 1, 1);
    ASSERT_TRUE(battle->isLoadBattle);
    EXPECT_EQ(battle->currentDeployCount(), 21);  // 7 columns x 3 deploy rows
}

TEST_F(BattleSetUpTest, ABrokenRecordIsMovedAsideAndTheBattleStartsFresh) {
    // These two records are well-formed text and fail on their content: one names a stage that has
    // no row, the other holds negative silver.
    LastData noRow = Round2Record(0);
    noRow.stage = 99;
    LastData poor = Round2Record(0);
    poor.silver = -5;
    // In order: text cut off in the middle, an array where an object is expected, the two bad
    // records, and a text ten characters over the size limit.
    const std::vector<std::string> broken = {"{\"dungeonType\": 1", "[]", noRow.ToJson(), poor.ToJson(),
                                             std::string(LastData::maxTextSize + 10, '{')};
    // Read once before the loop and compared after it, so five fallbacks in a row must neither
    // cost nor pay anything.
    const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
    const int gold = Coins().GetValue(ItemType::Gold);
    for (const std::string& text : broken) {
        DataHandler::SaveData(text, LastData::fileName);
        Enter(DungeonType::Stage, 1, 1);
        ASSERT_TRUE(battle->isInitialized) << battle->setUpError;
        EXPECT_FALSE(battle->isLoadBattle);
        EXPECT_EQ(battle->currentRound, 1);
        EXPECT_EQ(battle->hasSilver.Value(), 4);
        EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
        // The text is kept unchanged, and each pass expects its own, so a newly broken record
        // replaces the one set aside before it.
        EXPECT_EQ(DataHandler::ReadData(LastData::brokenFileName), text);
        Leave();
    }
    EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets);
    EXPECT_EQ(Coins().GetValue(ItemType::Gold), gold);
}

TEST_F(BattleSetUpTest, ASetUpThatCannotGoOnGivesTheTicketBackAndLeavesForTheLobby) {
    // Gives the lobby a scene with nothing in it, so that the Confirm button below has somewhere
    // to lead.
    engine::SceneManager::Register(1, "Main", [] {});
    PopupManager::Instance();
    CustomSceneManager* scenes = CustomSceneManager::Instance();
    testing_support::UiTestKit kit(world);
    struct Case {
        const char* what;
        std::string from, to;
        int stage;
    };
    // Four causes with the same outcome. The first asks for stage 99 and patches nothing; the
    // others keep stage 1 and swap the map name in the Battle table for a missing map, a map with
    // other deploy rows, and a path in place of a plain name.
    for (const Case& c : {Case{"no row", "", "", 99}, Case{"no map", "battle_default", "nowhere", 1},
                          Case{"other deploy rows", "battle_default", "fixture_small", 1},
                          Case{"a path for a map", "battle_default", "../maps/battle_default", 1}}) {
        if (!c.from.empty())
            PatchTable("Battle", c.from, c.to);
        // Read anew in each pass, because every failed set-up adds a ticket: after the four passes
        // the balance is four higher.
        const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
        Enter(DungeonType::Stage, 1, c.stage);
        EXPECT_FALSE(battle->isInitialized) << c.what;
        EXPECT_FALSE(battle->setUpError.empty()) << c.what;
        EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets + 1) << c.what;
        PopupMessage& box = PopupManager::Instance()->messageBox();
        ASSERT_TRUE(box.isShown()) << c.what;
        EXPECT_EQ(box.message(), TextManager::Get("Battle/Message/LoadFail"));
        ASSERT_TRUE(kit.Click("Confirm")) << c.what;
        EXPECT_EQ(scenes->TargetScene(), CustomSceneManager::Scene::Main) << c.what;
        Frames(60);
        Leave();
        // Swaps the name back with the arguments reversed, since the next case looks for the
        // original name in the table.
        if (!c.from.empty())
            PatchTable("Battle", c.to, c.from);
    }
}

TEST_F(BattleSetUpTest, TheBoardCameraFitsTheSafeAreasAspect) {
    Enter(DungeonType::Stage, 1, 1);
    struct Case {
        float width, height;
        float size, move;
    };
    // The reference aspect 9 : 16 keeps the default; 1080 x 2400 reaches the maximum; narrower goes past it.
    const float t = (0.5625f - 0.4f) / (0.5625f - 0.45f);
    // Width over height gives 0.5625, 0.675, 0.45 and 0.4. The wider 0.675 doesn't shrink the view
    // below the default. For 0.4, t is 0.1625 / 0.1125, about 1.44, so the size is about 9.67 and
    // the move about -4.52, beyond the 9 and -4.3 reached at 0.45.
    for (const Case& c :
         {Case{1080, 1920, 7.5f, -3.8f}, Case{1080, 1600, 7.5f, -3.8f}, Case{1080, 2400, 9.0f, -4.3f},
          Case{1080, 2700, 7.5f + t * 1.5f, -3.8f - t * 0.5f}}) {
        engine::Screen::SetSafeArea({0, 0, c.width, c.height});
        // A new safe area takes effect on the camera through this call, so it has to follow
        // SetSafeArea in each pass.
        battle->UpdateResolution();
        EXPECT_NEAR(battle->cameraSize, c.size, 1e-4f) << c.height;
        EXPECT_NEAR(battle->cam->orthographicSize(), c.size, 1e-4f) << c.height;
        EXPECT_NEAR(screen->verticalMove, c.move, 1e-4f) << c.height;
    }
    // The safe area is global state that would outlast this test, so the reference size is put
    // back for the tests that follow.
    engine::Screen::SetSafeArea({0, 0, 1080, 1920});
}

TEST_F(BattleSetUpTest, TheFreeItemAndSmeltRollsComeWithAFreshBattleOnly) {
    // A world tree of two branches that make both start rolls certain, levelled in the battle's preset.
    auto branch = [](const char* id, const char* sub, const char* status) {
        // The two rows differ only in id, sub-category and status type; both unlock from 0, so
        // neither waits for the other.
        return ChartRow{{"worldtree_id", id},
                        {"category", "Category_1"},
                        {"category_sub", sub},
                        {"category_sub_lv", "1"},
                        {"unlock_worldtree_id", "0"},
                        {"status_type", status},
                        {"status_rate", "1"},
                        {"status_val", "100"},
                        {"cost_item_id", "4"},
                        {"cost_item_count", "1"},
                        {"worldtree_desc", "WorldTree/Desc/1/1"},
                        {"worldtree_name", "WorldTree/Name/1/1"},
                        {"worldtree_category_name", "WorldTree/Category/1"}};
    };
    // The chart already held under this name goes first, so that the tree consists of these two
    // branches alone.
    store.DeleteChart("WorldTree");
    ASSERT_TRUE(store.LoadChart("WorldTree", ChartText({branch("11101", "1", "Goods_Book_Lv1_Rate_Start"),
                                                        branch("11201", "2", "Smelt_Tier1_Rate_Start")})));
    WorldtreeData* tree = store.GetTable<WorldtreeData>();
    // The last argument picks the branch by its category_sub, so the two calls level one branch
    // each, both in preset 0.
    tree->Levelup(0, WorldTreeCategory::Category_1, 1);
    tree->Levelup(0, WorldTreeCategory::Category_1, 2);
    auto benchItems = [&] {
        int items = 0;
        for (Node* cell : Bench().nodeList())
            items += cell->battleItem != nullptr;
        return items;
    };
    Enter(DungeonType::Stage, 1, 1);
    ASSERT_TRUE(battle->isInitialized) << battle->setUpError;
    EXPECT_EQ(benchItems(), 1);
    EXPECT_EQ(popups.offers.back(), std::make_pair(RoundBonusType::Smelt, 1));
    Leave();
    // The list of offers outlives the battle, so it is emptied here; otherwise the first battle's
    // offers would fail the final check.
    popups.offers.clear();
    DataHandler::SaveData(Round2Record(0).ToJson(), LastData::fileName);
    Enter(DungeonType::Stage, 1, 1);
    ASSERT_TRUE(battle->isLoadBattle);
    // The record brings one item, on bench cell 7_2. Had the start roll run again, the bench would
    // hold two.
    EXPECT_EQ(benchItems(), 1) << "only the record's own item";
    EXPECT_TRUE(popups.offers.empty());
}

TEST_F(BattleSetUpTest, TheFieldsDepthOfAPositionIsThatOfItsCell) {
    // Maps with another number of deploy rows are skipped below, as the battle refuses to set up
    // on them.
    const int battleRows = BattleSceneValues::Shared().deployLineNum;
    int checked = 0;
    // Every map a battle can load (its deploy rows are the battle's) draws a unit the same either way.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::ContentDir() / "maps")) {
        std::string error;
        std::optional<BattleMap> map = BattleMap::Load(entry.path().string(), error);
        if (!map || map->field.deployLines != battleRows)
            continue;
        // A new grid for each map, so that no cells of the previous one are left in the
        // comparison.
        PathGrid grid;
        map->SetUpField(grid);
        // An empty grid would let the loop below pass without comparing a single cell.
        ASSERT_FALSE(grid.nodeList().empty()) << entry.path();
        // The depth is worked out twice, from the cell's world position and from the cell itself.
        // If the two differed, a unit's drawing order would depend on which way was used.
        for (const Node* cell : grid.nodeList())
            EXPECT_EQ(grid.GetDepth(cell->worldPosition), BattleManager::GetDepth(*cell))
                << entry.path() << cell->ID();
        ++checked;
    }
    // Without this the test would also pass when every map was skipped.
    EXPECT_GE(checked, 1);
}

}  // namespace
