// The lobby's start and its ways into a battle: attendance once, the waiting level-up, the input block
// lifted; the offer to continue a battle the resume file kept (never during the tutorial), and the stage
// selection's entry into the remembered stage for one ticket.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/LastData.h"
#include "core/CoreWorldTest.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/AttendanceData.h"
#include "data/player/CoinData.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerTableHandlers.h"
#include "data/player/RandomBoxData.h"
#include "data/player/StageData.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "lobby/GuideManager.h"
#include "lobby/MainManager.h"
#include "lobby/MainPageBattle.h"
#include "popups/PopupAccountLevelup.h"
#include "popups/PopupAttendance.h"
#include "popups/PopupStageSelect.h"
#include "popups/PopupsContent.h"
#include "service/ServiceSeed.h"

namespace {

// Runs the lobby, the stage selection and the battle page on the shipped charts, fresh player
// tables and a private data folder. SetUp loads the charts, then the player tables and their
// handlers, and last creates the managers. A test sets up the resume file and the tables first,
// since the lobby looks at them as it starts, then creates the component, runs frames and answers
// the message box. Results are read from the tickets, the resume file, the game manager and the
// target scene.
class LobbyBattleEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(store.LoadChartFolder(engine::Paths::ContentDir() / "tables", error)) << error;
        for (const auto& table :
             service::ServiceSeed::Load(engine::Paths::ContentDir() / "service").playerTables)
            ASSERT_TRUE(store.LoadTable(table.name, ""));
        RegisterPlayerTableHandlers(store);
        // The tutorial is off unless a test turns it on, because it would suppress the offer to
        // continue.
        store.GetTable<MissionData>()->isSkipGuide = true;
        // Empty scenes, so a scene switch can go through without building any content.
        for (int index : {0, 1, 2})
            engine::SceneManager::Register(index, "Scene" + std::to_string(index), [] {});
        GameManager::RegisterTemplate();
        game = GameManager::Instance();
        PopupManager::Instance();
        CustomSceneManager::Instance();
    }
    // The texts are static and would otherwise stay loaded for the next test.
    void TearDown() override {
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }
    // A record the lobby accepts as it stands; a test that wants a refusal spoils one field of it.
    static LastData Record(DungeonType type, int chapter) {
        LastData record;
        record.dungeonType = type;
        record.battleType = BattleType::Easy;
        record.chapter = chapter;
        record.stage = 1;
        record.round = 1;
        record.life = 2;
        return record;
    }
    // The frames let the component start, which is when the offer appears. The pointer is good
    // until the lobby is destroyed, and a switch to the battle does that too.
    MainManager* Lobby() {
        auto* lobby = engine::GameObject::Create("lobby")->AddComponent<MainManager>();
        world.RunFrames(2);
        return lobby;
    }
    PopupStageSelect* Selection() {
        return engine::GameObject::Create("select")->AddComponent<PopupStageSelect>();
    }
    CoinData& Coins() { return *store.GetTable<CoinData>(); }
    // The popup layer and the scene switch as they are now (a scene switch may have made new ones).
    PopupMessage& Box() { return PopupManager::Instance()->messageBox(); }
    CustomSceneManager* Scenes() { return CustomSceneManager::Instance(); }

    // Declared first, so the private folder is there before the store and the world and is
    // destroyed after them.
    core_test::PrivateDataFolder data;
    DataManager store;
    engine::World world;
    GameManager* game = nullptr;
};

TEST_F(LobbyBattleEntryTest, TheStartOpensAttendanceOnceAndTheWaitingLevelUpThenLiftsTheBlock) {
    PopupsContent::RegisterTemplates();
    store.GetTable<AttendanceData>()->received = false;
    store.GetTable<PlayerData>()->level = 4;
    game->waitRewards = {CostItem::Data(ItemType::Gem, 30)};
    PopupManager* popups = PopupManager::Instance();
    // Blocked by hand, so the last check can tell that the lobby's start lifted it.
    popups->Block(true);
    MainManager::OpenAttendanceOnce();  // the tutorial's clear asked first
    Lobby();
    world.RunFrames(30);
    const auto& open = popups->currentPopups;
    // Attendance was asked for twice, by the direct call and by the lobby's start; exactly one
    // popup may come of it.
    EXPECT_EQ(std::count_if(open.begin(), open.end(),
                            [](const auto& popup) { return dynamic_cast<PopupAttendance*>(popup.get()); }),
              1);
    auto* levelup = popups->GetCurrentPopup<PopupAccountLevelup>();
    ASSERT_NE(levelup, nullptr);
    EXPECT_EQ(levelup->level, 4);
    ASSERT_EQ(levelup->rewards.size(), 1u);
    EXPECT_EQ(levelup->rewards.front(), CostItem::Data(ItemType::Gem, 30));
    // The rewards have moved to the popup; left here, they could be shown again.
    EXPECT_TRUE(game->waitRewards.empty());
    EXPECT_FALSE(popups->isBlocked());
}

TEST_F(LobbyBattleEntryTest, OnlyAUsableRecordIsOffered) {
    LastData broken = Record(DungeonType::Stage, 1);
    // The text stays well-formed JSON, so this case is refused for its value and not for its
    // syntax.
    broken.life = -1;
    // Four ways to have nothing to offer: no file, an empty one, text that does not parse, and a
    // record with a life of -1.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("{oops"),
          std::optional<std::string>(broken.ToJson())}) {
        if (text)
            DataHandler::SaveData(*text, LastData::fileName);
        else
            DataHandler::DeleteData(LastData::fileName);
        MainManager* lobby = Lobby();
        EXPECT_FALSE(Box().isShown()) << text.value_or("(no file)");
        // Each case needs a lobby that starts anew, so the old one goes first.
        engine::GameObject::Destroy(lobby->gameObject());
        world.RunFrames(1);
    }
}

TEST_F(LobbyBattleEntryTest, YesEntersTheRecordsBattleWithoutATicket) {
    struct Case {
        DungeonType type;
        int chapter;
        int lastTicket;  // the game manager's value afterwards; the stage keeps its own
    };
    // Different counts, so the lastTicket check shows which ticket was read. The 3 expected for
    // Gold is not set here; it rests on what the fresh player tables start with.
    Coins().SetValue(ItemType::Ticket_EXP_Hero, 4);
    Coins().SetValue(ItemType::Ticket_Artifact, 5);
    for (const Case& c : {Case{DungeonType::Stage, 1, 7}, Case{DungeonType::Gold, 0, 3},
                          Case{DungeonType::EXP_Hero, 0, 4}, Case{DungeonType::Artifact, 0, 5}}) {
        // Set again for each case. A continued stage must leave the 7 alone, while the other
        // dungeons overwrite it with their own count.
        game->lastTicket = 7;
        DataHandler::SaveData(Record(c.type, c.chapter).ToJson(), LastData::fileName);
        const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
        MainManager* lobby = Lobby();
        ASSERT_TRUE(Box().isShown());
        EXPECT_EQ(Box().message(), TextManager::Get("Popup/AskContinueBattle"));
        EXPECT_TRUE(Box().asksYesNo());
        Box().ClickYes();
        EXPECT_EQ(game->CurrentDungeonType, c.type);
        EXPECT_EQ(std::make_tuple(game->CurrentChapter, game->CurrentStage), std::make_tuple(c.chapter, 1));
        EXPECT_EQ(game->lastTicket, c.lastTicket);
        EXPECT_EQ(Scenes()->TargetScene(), CustomSceneManager::Scene::Battle);
        // The ticket was paid when the battle was first entered, so continuing must not take
        // another.
        EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets);
        // The battle reads the record itself.
        EXPECT_TRUE(DataHandler::ReadData(LastData::fileName));
        // The switch to the battle takes the lobby with it.
        world.RunFrames(90);
        EXPECT_FALSE(MainManager::HasInstance());
        (void)lobby;
    }
}

TEST_F(LobbyBattleEntryTest, NoForgetsTheRecord) {
    DataHandler::SaveData(Record(DungeonType::Stage, 1).ToJson(), LastData::fileName);
    Lobby();
    ASSERT_TRUE(Box().isShown());
    // Declining deletes the file, so the next lobby has nothing to ask about.
    Box().ClickNo();
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    // Title is what the target reads while no switch has been requested.
    EXPECT_EQ(Scenes()->TargetScene(), CustomSceneManager::Scene::Title);
}

TEST_F(LobbyBattleEntryTest, DuringTheTutorialNothingIsOfferedAndTheRecordStays) {
    store.GetTable<MissionData>()->isSkipGuide = false;
    // The guide exists before the lobby starts, and the skip flag is off, so the tutorial counts
    // as running when the record is looked at.
    engine::GameObject::Create("guide")->AddComponent<GuideManager>();
    DataHandler::SaveData(Record(DungeonType::Stage, 1).ToJson(), LastData::fileName);
    Lobby();
    EXPECT_FALSE(Box().isShown());
    EXPECT_TRUE(DataHandler::ReadData(LastData::fileName));
}

TEST_F(LobbyBattleEntryTest, TheSelectionGivesUpTheRecordAndEntersTheRememberedStageForOneTicket) {
    StageData* stages = store.GetTable<StageData>();
    auto* select = Selection();
    DataHandler::SaveData(Record(DungeonType::Stage, 1).ToJson(), LastData::fileName);
    // Opening the selection is enough to drop the record, before any battle is chosen.
    select->OpenComplete();
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
    select->SetChapter(stages->lastChapterEasy);
    select->ClickBattle();
    EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets - 1);
    // Holds the count from before the ticket was spent: with 5 tickets it would be 5, and 4 would
    // remain.
    EXPECT_EQ(game->lastTicket, tickets);
    EXPECT_EQ(game->CurrentDungeonType, DungeonType::Stage);
    EXPECT_EQ(game->CurrentBattleType, BattleType::Easy);
    EXPECT_EQ(std::make_tuple(game->CurrentChapter, game->CurrentStage),
              std::make_tuple(stages->lastChapterEasy, stages->lastStageEasy));
    EXPECT_EQ(Scenes()->TargetScene(), CustomSceneManager::Scene::Battle);
}

TEST_F(LobbyBattleEntryTest, TheSelectionRefusesAClosedStageAndAnEmptyTicketPurse) {
    StageData* stages = store.GetTable<StageData>();
    auto* select = Selection();
    select->SetChapter(stages->lastChapterEasy);
    // Set after SetChapter, so that the chapter change cannot replace it.
    select->currentStage = 3;  // nothing cleared yet
    const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
    select->ClickBattle();
    EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets);
    EXPECT_EQ(PopupManager::Instance()->currentSimpleMessages(),
              std::vector<std::string>{TextManager::Get("Stage/Notify/Cannot/Move")});
    // Goes back to a stage that is open, so the second refusal can come from the empty purse
    // alone.
    select->SetChapter(stages->lastChapterEasy);
    Coins().SetValue(ItemType::Ticket_Stage, 0);
    select->ClickBattle();
    EXPECT_EQ(game->lastTicket, 0);
    // The last message is checked, as the one from the first refusal may still be in the list.
    EXPECT_EQ(PopupManager::Instance()->currentSimpleMessages().back(),
              TextManager::Get("Common/Notify/Lack/Ticket"));
    EXPECT_EQ(Scenes()->TargetScene(), CustomSceneManager::Scene::Title);
}

TEST_F(LobbyBattleEntryTest, WithEverySlotFullTheBattleButtonAsksAndOnlyNoOpensTheSelection) {
    PopupsContent::RegisterTemplates();
    // Three boxes fill the slots; with a free one the question would not come up.
    store.GetTable<RandomBoxData>()->boxIds = {7002, 7002, 7002};
    auto* page = engine::GameObject::Create("page")->AddComponent<MainPageBattle>();
    page->ClickBattle();
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("Warning/BoxFull/AskContinueBattle"));
    Box().ClickYes();
    world.RunFrames(10);
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup<PopupStageSelect>(), nullptr);
    // A Yes must leave the page ready to be clicked and to ask again.
    page->ClickBattle();
    Box().ClickNo();
    world.RunFrames(10);
    EXPECT_NE(PopupManager::Instance()->GetCurrentPopup<PopupStageSelect>(), nullptr);
    // The flag is down again although the popup is open, so it cannot be used to tell whether the
    // selection is showing.
    EXPECT_FALSE(page->isOpenPopupStageSelect);
}

TEST_F(LobbyBattleEntryTest, DuringTheTutorialTheSelectionOpensOnTheGuidedStageAndTheStepAdvances) {
    PopupsContent::RegisterTemplates();
    MissionData* missions = store.GetTable<MissionData>();
    missions->isSkipGuide = false;
    // Set before the guide is created, because the guide takes its index from the table when it
    // starts.
    missions->guideIdx = 2;
    auto* guide = engine::GameObject::Create("guide")->AddComponent<GuideManager>();
    // Lets the guide start, so the step read next is the one it begins with.
    world.RunFrames(1);
    const int step = guide->currentStep;
    auto* page = engine::GameObject::Create("page")->AddComponent<MainPageBattle>();
    page->ClickBattle();
    world.RunFrames(10);
    // The guided stage is written to the player's table, from which the selection takes the stage
    // it remembers.
    EXPECT_EQ(store.GetTable<StageData>()->lastStageEasy, 3);
    // The step advanced, or finished the guide mission and moved on to the next one.
    EXPECT_TRUE(guide->currentStep == step + 1 || missions->guideIdx == 3) << guide->currentStep;
}

}  // namespace
