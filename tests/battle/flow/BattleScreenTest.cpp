// The battle screen driven as a player would, through the UI test kit: summons, drags, a merge, a sale, a
// tooltip, a fight with the meter, the pause panel and the give-up box (with screenshots); the minimised
// offer's gate, the silver gates, the scroll by hand and by view moves, which deploy controls show, and the
// fast-speed countdown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "base/DateExtensions.h"
#include "battle/flow/MergeManager.h"
#include "battle/flow/Tooltip.h"
#include "battle/flow/TooltipEquipment.h"
#include "battle/flow/TooltipHero.h"
#include "core/FakeCoreLinks.h"
#include "core/OptionManager.h"
#include "core/Popup.h"
#include "core/PopupManager.h"
#include "core/PopupMessage.h"
#include "data/player/PlayerClock.h"
#include "data/player/RouletteData.h"
#include "data/player/ShopData.h"
#include "data/tables/Hero.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/render/Camera.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace {

using engine::Vector2;
using flow_test::BattleSceneFixture;

// An offer popup that counts how often it was brought back.
class CountingPopup : public Popup {
public:
    int restored = 0;
    void ReturnMinimize() override { ++restored; }
};

class BattleScreenTest : public BattleSceneFixture {
protected:
    void EnterStage(DungeonType type = DungeonType::Stage, int stage = 1) {
        Enter(type, 1, stage);
        ASSERT_TRUE(battle->isInitialized) << battle->setUpError;
        Frames(90);  // the view settles in the deploy position
    }
    Vector2 PointOf(const Node& cell) const {
        const engine::Vector3 p = battle->cam->WorldToScreenPoint(cell.worldPosition);
        return {p.x, p.y};
    }
    Character* BenchHero(int x, int y, int id = 1001, int grade = 1) {
        return battle->DeployCharacter(std::make_shared<Character::Data>(id, 1, grade),
                                       *Bench().GetNode(x, y), false);
    }
    static std::pair<int, int> At(const Node* cell) {
        const Character* unit = cell->character();
        return unit && unit->data() ? std::make_pair(unit->data()->id, unit->data()->grade)
                                    : std::make_pair(0, 0);
    }
    void Shot(const std::string& name) {
        EXPECT_THAT(testing_support::PanelsDrawn(world), testing::IsEmpty()) << name;
        EXPECT_TRUE(testing_support::WriteScreenshot(world, testing_support::ScreenshotPath(name + ".png")));
    }
    // Press on a cell and move the finger to a point, holding it there.
    void Hold(const Node& from, Vector2 to) {
        engine::Input::PointerDown(PointOf(from));
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            engine::Input::PointerMove(Vector2::Lerp(PointOf(from), to, static_cast<float>(i) / 4.0f));
            Frames(1);
        }
        held = to;
    }
    void Let() {
        engine::Input::PointerUp(held);
        Frames(1);
    }
    bool Shown(const char* name) { return kit.FindByName(name) != nullptr; }

    testing_support::UiTestKit kit{world};
    Vector2 held;
};

TEST_F(BattleScreenTest, APlayerSummonsDragsMergesSellsTapsFightsAndGivesUp) {
    SetRatingChance(0);
    PopupManager::Instance();
    EnterStage();
    ClearDeployRows();
    battle->hasSilver.SetValue(40);
    Frames(1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(kit.Click("summonButton"));
    EXPECT_EQ(Field().DeployCount(), 3);
    EXPECT_EQ(battle->hasSilver.Value(), 40 - 3 * battle->sceneValues.deployCost);
    Shot("battle-screen-deploy");

    // A bench hero dragged onto a free field cell (a slot freed first by the field hero going to the bench).
    Node* fieldHero = nullptr;
    for (Node* cell : Field().nodeList())
        if (cell->character() && cell->character()->side == Character::Side::PLAYER)
            fieldHero = cell;
    ASSERT_NE(fieldHero, nullptr);
    const std::pair<int, int> moved = At(fieldHero);
    kit.DragBetween(PointOf(*fieldHero), PointOf(*Bench().GetNode(6, 2)));
    EXPECT_EQ(At(Bench().GetNode(6, 2)), moved);
    kit.DragBetween(PointOf(*Bench().GetNode(6, 2)), PointOf(*Field().GetNode(4, 3)));
    EXPECT_EQ(At(Field().GetNode(4, 3)), moved);

    // Two equal heroes merge by a drag; the shot shows the drag over the partner.
    Character* partner = BenchHero(1, 1, 1002);
    (void)partner;
    BenchHero(2, 1, 1002);
    // Over a free cell the partner shows its mark; then onto the partner.
    Hold(*Bench().GetNode(2, 1), PointOf(*Bench().GetNode(4, 2)));
    EXPECT_TRUE(battle->Merge->isDrag);
    EXPECT_EQ(battle->Merge->currentTarget, Bench().GetNode(4, 2));
    Shot("battle-screen-drag");
    engine::Input::PointerMove(PointOf(*Bench().GetNode(1, 1)));
    Frames(1);
    held = PointOf(*Bench().GetNode(1, 1));
    Let();
    EXPECT_EQ(At(Bench().GetNode(1, 1)), std::make_pair(1002, 2));
    EXPECT_EQ(At(Bench().GetNode(2, 1)), std::make_pair(0, 0));

    // A sale on the sell area.
    const int silver = battle->hasSilver.Value();
    Hold(*Bench().GetNode(1, 1), kit.CenterOf(*screen->trashTransform.get()));
    EXPECT_TRUE(battle->Merge->isOverTrash);
    EXPECT_EQ(kit.TextOf("trashText"), screen->trashText);
    Shot("battle-screen-sell");
    Let();
    EXPECT_EQ(battle->hasSilver.Value(), silver + battle->GetTrashVal(2));
    EXPECT_EQ(At(Bench().GetNode(1, 1)), std::make_pair(0, 0));
    EXPECT_FALSE(Shown("trashTransform"));

    // A tap shows the hero's tooltip with its skill's potential line; its first equipment slot opens the
    // item over it.
    Node* tapped = nullptr;
    for (Node* cell : Field().nodeList())
        if (!tapped && cell->isDeployTile && !cell->character())
            tapped = cell;
    ASSERT_NE(tapped, nullptr);
    Character* worn = Hero(tapped->gridX, tapped->gridY, 1001, 7);
    worn->data()->AddEquipment(*Equipment::Data::Find(EquipmentType::Sword, 2));
    worn->data()->AddEquipment(*Equipment::Data::Find(EquipmentType::Armor, 1));
    kit.ClickAt(PointOf(*tapped));
    ASSERT_TRUE(Shown("heroTooltip"));
    EXPECT_TRUE(kit.IsTextOnScreen(TextManager::Get(store.GetChart<::Hero>()->Get(1001)->hero_name)));
    EXPECT_TRUE(Shown("Buff0"));
    Shot("battle-screen-tooltip");
    ASSERT_TRUE(kit.Click("equipment1"));
    EXPECT_TRUE(Shown("equipmentTooltip"));
    EXPECT_TRUE(Shown("heroTooltip"));
    Shot("battle-screen-tooltip-equipment");
    kit.ClickAt({5.0f, 5.0f});  // the shade around the cards
    EXPECT_FALSE(Shown("heroTooltip"));

    // The fight: the view rises, the meter opens over it.
    ASSERT_TRUE(kit.Click("battleButton"));
    EXPECT_TRUE(battle->isBattle());
    MakeEveryoneImmortal();
    RunSeconds(2.0f);
    EXPECT_EQ(screen->verticalPos, 0.0f);
    ASSERT_TRUE(kit.Click("damageShowButton"));
    RunSeconds(2.0f);
    EXPECT_TRUE(Shown("dealList"));
    EXPECT_FALSE(screen->dealRows.empty());
    Shot("battle-screen-fight-meter");

    // The pause panel and the give-up box.
    ASSERT_TRUE(kit.Click("pauseButton"));
    EXPECT_TRUE(battle->isPause());
    EXPECT_TRUE(Shown("pauseObj"));
    Shot("battle-screen-pause");
    ASSERT_TRUE(kit.Click("giveUpButton"));
    EXPECT_TRUE(PopupManager::Instance()->messageBox().isShown());
    EXPECT_EQ(PopupManager::Instance()->messageBox().message(), TextManager::Get("Message/AskGiveUpBattle"));
    Shot("battle-screen-give-up");
}

TEST_F(BattleScreenTest, WhileAnOfferIsMinimisedEveryActionButtonOnlyRestoresIt) {
    EnterStage(DungeonType::Gold);
    battle->hasSilver.SetValue(500);
    Frames(1);
    engine::GameObject* object = engine::GameObject::CreateUI("Offer");
    auto* offer = object->AddComponent<CountingPopup>();
    const std::vector<std::pair<const char*, void (UIManager::*)()>> buttons = {
        {"summon", &UIManager::ClickCreateCharacter}, {"battle", &UIManager::ClickBattle},
        {"merge", &UIManager::ClickAutoMerge},        {"sort", &UIManager::ClickSort},
        {"extend", &UIManager::ClickExtend},          {"smelt", &UIManager::ClickSmelt},
        {"merchant", &UIManager::ClickMerchant},
    };
    int restored = 0;
    for (const auto& [name, click] : buttons) {
        screen->MinimizePopup(offer, RoundBonusType::Smelt);
        EXPECT_FALSE(object->activeSelf()) << name;
        EXPECT_TRUE(screen->IsWaitPopup()) << name;
        EXPECT_EQ(screen->waitPopupText, TextManager::Get("Smelt/Title")) << name;
        const int silver = battle->hasSilver.Value();
        const int heroes = Field().DeployCount() +
                           static_cast<int>(Bench().GetCharacterNodes(Character::Side::PLAYER).size());
        const size_t offers = popups.offers.size();
        (screen->*click)();
        EXPECT_FALSE(screen->IsWaitPopup()) << name;
        EXPECT_TRUE(object->activeSelf()) << name;
        EXPECT_EQ(offer->restored, ++restored) << name;
        EXPECT_EQ(battle->hasSilver.Value(), silver) << name;
        EXPECT_EQ(Field().DeployCount() +
                      static_cast<int>(Bench().GetCharacterNodes(Character::Side::PLAYER).size()),
                  heroes)
            << name;
        EXPECT_EQ(popups.offers.size(), offers) << name;
        EXPECT_FALSE(battle->isBattle()) << name;
    }
    // Restored, the smelt button pays and opens its offer; the merchant opens free.
    const int silver = battle->hasSilver.Value();
    screen->ClickSmelt();
    EXPECT_EQ(battle->hasSilver.Value(), silver - screen->smeltCost);
    ASSERT_FALSE(popups.offers.empty());
    EXPECT_EQ(popups.offers.back().first, RoundBonusType::Smelt);
    screen->ClickMerchant();
    EXPECT_EQ(popups.offers.back().first, RoundBonusType::Merchant);
    EXPECT_EQ(battle->hasSilver.Value(), silver - screen->smeltCost);
    engine::GameObject::Destroy(object);
}

TEST_F(BattleScreenTest, SilverGatesTheSummonAndExtendButtons) {
    EnterStage();
    const int deployCost = battle->sceneValues.deployCost;
    const int extendCost = battle->GetAddDeployCost();
    struct Case {
        int silver;
        bool summon;
        bool extend;
    };
    for (const Case& c :
         {Case{deployCost, true, deployCost >= extendCost}, Case{deployCost - 1, false, false},
          Case{extendCost, extendCost >= deployCost, true},
          Case{extendCost - 1, extendCost - 1 >= deployCost, false}}) {
        battle->hasSilver.SetValue(c.silver);
        Frames(1);
        EXPECT_EQ(screen->summonEnabled, c.summon) << c.silver;
        EXPECT_EQ(screen->extendEnabled, c.extend) << c.silver;
        EXPECT_EQ(screen->addDeployCostAffordable, c.extend) << c.silver;
    }
}

TEST_F(BattleScreenTest, AHandScrollMovesByTheFingersOffsetAndSettlesAtTheNearerEnd) {
    EnterStage();
    ASSERT_EQ(screen->verticalPos, 1.0f);
    // A press off the board scrolls: every frame adds the finger's offset from the press over 300 pixels.
    const Vector2 start{8.0f, static_cast<float>(engine::Screen::height()) * 0.45f};
    engine::Input::PointerDown(start);
    Frames(1);
    EXPECT_TRUE(screen->isCheckDrag);
    engine::Input::PointerMove(start + Vector2{0.0f, -30.0f});
    Frames(1);
    const float after = screen->verticalPos;
    Frames(1);
    EXPECT_NEAR(after - screen->verticalPos, 30.0f / 300.0f, 1e-5f);
    engine::Input::PointerUp(start + Vector2{0.0f, -30.0f});
    Frames(1);
    EXPECT_FALSE(screen->isCheckDrag);

    struct Case {
        float at;
        float settles;
    };
    for (const Case& c : {Case{0.5f, 1.0f}, Case{0.49f, 0.0f}, Case{0.75f, 1.0f}, Case{0.2f, 0.0f}}) {
        Frames(90);
        engine::Input::PointerDown(start);
        Frames(1);
        screen->verticalPos = c.at;
        engine::Input::PointerUp(start);
        Frames(2);
        // One unit a second of game time towards the nearer end.
        EXPECT_NEAR(std::abs(screen->verticalPos - c.at), engine::World::kFixedStep, 1e-5f) << c.at;
        Frames(90);
        EXPECT_EQ(screen->verticalPos, c.settles) << c.at;
    }
}

TEST_F(BattleScreenTest, AViewMoveDownEndsWithTheTutorialStepTheUnblockAndTheActionWhichRunsAgainAtTheFight) {
    EnterStage();
    core_test::FakeCoreLinks links;
    links.hasGuide = true;
    PopupManager::Instance()->Block(true);
    screen->verticalPos = 0.0f;
    int runs = 0;
    screen->ScreenDown([&runs] { ++runs; });
    Frames(30);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(PopupManager::Instance()->isBlocked());
    Frames(40);
    EXPECT_EQ(screen->verticalPos, 1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(links.battleNextSteps, 1);
    EXPECT_FALSE(PopupManager::Instance()->isBlocked());

    // The fight start raises the view and the stored action runs again, alone.
    Hero(3, 2);
    ASSERT_TRUE(kit.Click("battleButton"));
    Frames(70);
    EXPECT_EQ(screen->verticalPos, 0.0f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(links.battleNextSteps, 1);
}

TEST_F(BattleScreenTest, TheScrollShowsTheBattleButtonAboveAndTheDeployToolsBelowTheDungeonsWithTheirOwn) {
    struct Case {
        DungeonType type;
        float at;
        bool top, tools, dungeonTools;
    };
    const std::vector<Case> cases = {
        {DungeonType::Stage, 1.0f, false, true, false},   {DungeonType::Stage, 0.0f, true, false, false},
        {DungeonType::Gold, 1.0f, false, true, true},     {DungeonType::Gold, 0.0f, true, false, false},
        {DungeonType::Artifact, 1.0f, false, true, true}, {DungeonType::Artifact, 0.0f, true, false, false},
    };
    for (const Case& c : cases) {
        EnterStage(c.type);
        Hero(3, 2);
        screen->verticalPos = c.at;
        Frames(2);
        const std::string what = std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at);
        EXPECT_EQ(Shown("topBattleButton"), c.top) << what;
        EXPECT_EQ(Shown("mergeButtonObj"), c.tools) << what;
        EXPECT_EQ(Shown("sortButtonObj"), c.tools) << what;
        EXPECT_EQ(Shown("smeltButtonObj"), c.dungeonTools) << what;
        EXPECT_EQ(Shown("merchantButtonObj"), c.dungeonTools) << what;
        Leave();
    }
}

TEST_F(BattleScreenTest, TheFastSpeedCountdownStepsWholeSecondsOfRealTimeAndEndsAtNormalSpeed) {
    EnterStage();
    engine::DateTime now = engine::DateTime::Now();
    PlayerClock::SetSource([&now] { return now; });
    const int interval = static_cast<int>(store.GetConstValue("playspeed_ad_reset_Interval")) * 60;
    RouletteData* roulette = store.GetTable<RouletteData>();
    roulette->lastGameFastShowTime = DateExtensions::ToAll(now - engine::TimeSpan::FromSeconds(interval - 3));
    battle->SetCurrentTimeScaleIdx(2);
    screen->UpdateGameFastRemainTime();
    EXPECT_EQ(screen->remainGameTimeFastText, "00:00:03");
    EXPECT_EQ(engine::Settings::GetInt("LastBattleSpeedIdx"), 2);
    // Paused, the countdown still runs: real time, in steps of exactly one second.
    battle->Pause(true);
    world.Step(0.99f);
    EXPECT_EQ(screen->remainGameTimeFastText, "00:00:03");
    world.Step(0.01f);
    EXPECT_EQ(screen->remainGameTimeFastText, "00:00:02");
    // A long frame counts one second; the rest stays for the next.
    world.Step(1.5f);
    EXPECT_EQ(screen->remainGameTimeFastText, "00:00:01");
    battle->Pause(false);
    now = now + engine::TimeSpan::FromSeconds(3);
    world.Step(0.5f);
    // Run out, the video's time is over: the normal speed, no countdown.
    EXPECT_EQ(screen->remainGameTimeFastText, "");
    EXPECT_EQ(engine::Settings::GetInt("LastBattleSpeedIdx"), 0);

    // Ads-free, the speed stays and no countdown shows.
    store.GetTable<ShopData>()->isAdsFree = true;
    battle->SetCurrentTimeScaleIdx(1);
    screen->UpdateGameFastRemainTime();
    EXPECT_EQ(screen->remainGameTimeFastText, "");
    EXPECT_EQ(screen->timeScaleText, "x1.5");
    PlayerClock::SetSource({});
}

TEST_F(BattleScreenTest, TheAutoSpiritSwitchStartsAsStoredAndABossBarWithoutMaximumIsEmpty) {
    // The game's options, with their defaults.
    OptionManager::RegisterTemplate();
    for (bool stored : {true, false}) {
        OptionManager::Instance()->Set(OptionManager::Type::AUTO_SPIRIT, stored);
        EnterStage();
        EXPECT_EQ(screen->autoSpiritEnabled, stored);
        Leave();
    }
    EnterStage();
    screen->UpdateBossHP(30, 120);
    EXPECT_FLOAT_EQ(screen->bossHpFill, 0.25f);
    // A boss without health reads an empty bar, not a division by zero.
    screen->UpdateBossHP(0, 0);
    EXPECT_FLOAT_EQ(screen->bossHpFill, 0.0f);
    EXPECT_EQ(screen->bossHpText, "0 / 0");
}

}  // namespace
