// The battle beside its round loop: the stored game speed and fast play, pause and resume, the spirit
// skill's hold-and-drag aiming, the teleport jump at a fight start, and the first form of summoning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BattleSceneFixture.h"
#include "battle/units/CharacterSpirit.h"
#include "core/PopupManager.h"
#include "data/player/ShopData.h"
#include "data/player/SpiritData.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/render/Camera.h"

namespace {

using flow_test::BattleSceneFixture;
using Side = Character::Side;

// Fixture for tests of game speed, skill aiming, the teleport jump and summoning. A test enters a
// battle first, since the helpers work through battle and Field(), then sets the stored speed,
// starts a fight and steps time with Frames or RunSeconds. Results are read from engine::Time,
// from the battle's own fields and from casts.
class BattleSpeedTest : public BattleSceneFixture {
protected:
    // Sets both inputs of the speed choice: the saved index and the fast play flag in the shop
    // data. The battle's index getter reads them live, so a change shows without entering again,
    // while a running fight's time scale is not touched here.
    void Speed(int index, bool fast) {
        engine::Settings::SetInt("LastBattleSpeedIdx", index);
        store.GetTable<ShopData>()->isAdsFree = fast;
    }
    // Fills the free cells among (1,1), (2,1) and (3,1), then starts the battle. Occupied cells
    // are left alone, so a test can call this again for a second fight while heroes from the first
    // still stand. The ASSERT returns from this helper only; the calling test goes on after a
    // failure.
    void Fight() {
        for (int x = 1; x <= 3; ++x) {
            if (!Field().GetNode(x, 1)->character())
                Hero(x, 1, 1001, 30);
        }
        ASSERT_TRUE(battle->StartBattle());
    }
    // The battle with the player's spirit and its aimed skill; casts are counted.
    void EnterWithSpirit() {
        // The spirit is equipped before Enter because the battle takes it from the player's data
        // while it is set up. The preset check lets a test enter several times without charging
        // and equipping spirit 4001 again.
        SpiritData* spirits = store.GetTable<SpiritData>();
        if (spirits->GetIdByPreset(0) != 4001) {
            spirits->Charge(4001, 1);
            spirits->Equip(0, 4001);
        }
        Enter(DungeonType::Stage, 1, 1);
        ASSERT_NE(battle->spirit, nullptr);
        // The old callback is copied out before the member is replaced, then called from inside
        // the new one. Without the copy the wrapper would have nothing to forward to and the skill
        // would lose its normal cooldown step.
        std::function<void()> cool = battle->spirit->skillCool;
        battle->spirit->skillCool = [this, cool] {
            ++casts;
            cool();
        };
    }
    // The press point in screen pixels. The drag cases move from here along y only, so the
    // distance moved equals the move value of the case.
    static constexpr engine::Vector2 kPress{540.0f, 1200.0f};
    int casts = 0;
};

TEST_F(BattleSpeedTest, AStoredSpeedOutsideTheListReadsAsTheNormalOne) {
    Enter(DungeonType::Stage, 1, 1);
    // Valid indexes are 0 to 2, so these are one below the list, the first one past its end, and
    // one far past it. Fast play is on, which leaves the bad index as the only reason to fall back
    // to 0.
    for (int stored : {-1, 3, 7}) {
        Speed(stored, true);
        EXPECT_EQ(battle->currentTimeScaleIdx(), 0) << stored;
        EXPECT_EQ(battle->CurrentGameTimeScale(), 1.0f) << stored;
    }
}

TEST_F(BattleSpeedTest, AFightRunsAtTheStoredSpeedOnlyWithFastPlay) {
    struct Case {
        bool fast;
        int storedAfter;
        float fightScale;
    };
    Enter(DungeonType::Stage, 1, 1);
    // Without fast play a stored 2 is reset to 0 and the fight runs at 1.0; with it the 2 stays
    // and the fight runs at 2.0. The first case overwrites the setting, so the index is stored
    // again at the top of each pass.
    for (const Case& c : {Case{false, 0, 1.0f}, Case{true, 2, 2.0f}}) {
        Speed(2, c.fast);
        Fight();
        EXPECT_EQ(engine::Settings::GetInt("LastBattleSpeedIdx"), c.storedAfter) << c.fast;
        EXPECT_EQ(engine::Time::timeScale(), c.fightScale) << c.fast;
        EXPECT_EQ(battle->currentTimeScale, c.fightScale) << c.fast;
        KillAll(Side::ENEMY);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "between fights the normal speed";
        // Gives the battle time to leave the finished fight, as the next pass calls Fight again
        // and that requires StartBattle to succeed.
        RunSeconds(5.0f);
    }
}

TEST_F(BattleSpeedTest, TheSpeedButtonStepsAroundOrOffersFastPlay) {
    Enter(DungeonType::Stage, 1, 1);
    // Index 1 would be a valid speed, but without fast play the button leaves the index at 0 and
    // makes one offer instead of stepping on.
    Speed(1, false);
    battle->ToggleFast();
    EXPECT_EQ(battle->currentTimeScaleIdx(), 0);
    EXPECT_EQ(popups.gameFastOffers, 1);
    Speed(0, true);
    Fight();
    std::vector<float> scales;
    for (int i = 0; i < 3; ++i) {
        battle->ToggleFast();
        scales.push_back(engine::Time::timeScale());
    }
    // From index 0 the presses give 1 (1.5), 2 (2.0) and then wrap to 0 (1.0). The label drops the
    // decimals of a whole speed, hence "x1" here and "x1.5" after the next press.
    EXPECT_EQ(scales, (std::vector<float>{1.5f, 2.0f, 1.0f}));
    EXPECT_EQ(screen->timeScaleText, "x1");
    battle->ToggleFast();
    EXPECT_EQ(screen->timeScaleText, "x1.5");
}

TEST_F(BattleSpeedTest, ResumeReturnsToTheFightsSpeedOrTheNormalOneBetweenFights) {
    Enter(DungeonType::Stage, 1, 1);
    Speed(1, true);
    // No fight is running yet, so resuming gives 1.0 although index 1 is stored and fast play is
    // on. The same resume during the fight below gives 1.5.
    battle->Pause(true);
    EXPECT_TRUE(battle->isPause());
    battle->Pause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Fight();
    battle->Pause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The pause zeroes this field along with the engine's scale, so the 1.5 after resuming cannot
    // simply be read back from it.
    EXPECT_EQ(battle->currentTimeScale, 0.0f);
    battle->Pause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
}

TEST_F(BattleSpeedTest, AimingStartsAfterHalfASecondOrFiftyPixels) {
    // The four cases sit on both sides of the two limits: 0.4 and 0.55 seconds around the half
    // second, 40 and 60 pixels around the fifty. The drags come after only 0.1 seconds, so the
    // hold time cannot be what starts the aiming.
    struct Case {
        const char* what;
        float hold;  // seconds still before the move
        float move;  // pixels moved after the hold, in one step
        bool aims;
    };
    EnterWithSpirit();
    Fight();
    for (const Case& c :
         {Case{"a short tap", 0.4f, 0.0f, false}, Case{"a still hold", 0.55f, 0.0f, true},
          Case{"a quick drag", 0.1f, 60.0f, true}, Case{"a small drag", 0.1f, 40.0f, false}}) {
        // All cases share one fight and one spirit, so the count is cleared to see just this
        // press.
        casts = 0;
        engine::Input::PointerDown(kPress);
        Frames(1);
        battle->PressSkillButton();
        RunSeconds(c.hold);
        if (c.move > 0) {
            engine::Input::PointerMove({kPress.x, kPress.y + c.move});
            Frames(2);
        }
        EXPECT_EQ(battle->isSkillTargeting, c.aims) << c.what;
        EXPECT_EQ(engine::Time::timeScale(), c.aims ? 0.1f : 1.0f) << c.what;
        // Holding the button does not cast, aimed or not. The cast comes on release, exactly once,
        // and a short tap that never started aiming casts too.
        EXPECT_EQ(casts, 0) << c.what;
        engine::Input::PointerUp({kPress.x, kPress.y + c.move});
        Frames(2);
        EXPECT_EQ(casts, 1) << c.what;
        EXPECT_FALSE(battle->isSkillTargeting) << c.what;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.what;
    }
}

TEST_F(BattleSpeedTest, AimingLightsTheAreaUnderTheFingerAndASecondFingerReleases) {
    EnterWithSpirit();
    Fight();
    // Over the field: the area around the cell under the finger is lit.
    const engine::Vector3 over = battle->cam->WorldToScreenPoint(Field().GetNode(4, 6)->worldPosition);
    engine::Input::PointerDown({over.x, over.y});
    Frames(1);
    battle->PressSkillButton();
    // Longer than the half second limit, so the still finger starts the aiming by itself.
    RunSeconds(0.6f);
    ASSERT_TRUE(battle->isSkillTargeting);
    // An ASSERT, because front() on an empty vector is undefined. The cell under the finger is
    // expected first in the list, ahead of the rest of the lit area.
    ASSERT_FALSE(battle->skillTargetNodes.empty());
    EXPECT_EQ(battle->skillTargetNodes.front(), Field().GetNode(4, 6));
    // Off the grid: nothing lit, the slow motion stays.
    engine::Input::PointerMove({5.0f, 5.0f});
    Frames(2);
    EXPECT_TRUE(battle->skillTargetNodes.empty());
    EXPECT_EQ(engine::Time::timeScale(), 0.1f);
    // The last argument is the finger's index: finger 1 goes down while finger 0 still rests at
    // (5,5). That alone ends the aiming and casts, even though no cell is lit at that moment.
    engine::Input::PointerDown({100.0f, 100.0f}, 1);
    Frames(2);
    EXPECT_FALSE(battle->isSkillTargeting);
    EXPECT_EQ(casts, 1);
    // Both fingers are lifted, so the pointer input ends with nothing held down.
    engine::Input::PointerUp({100.0f, 100.0f}, 1);
    engine::Input::PointerUp({5.0f, 5.0f});
    Frames(1);
}

TEST_F(BattleSpeedTest, APauseWhileAimingHoldsTimeStillUntilResumed) {
    EnterWithSpirit();
    Speed(0, false);
    Fight();
    engine::Input::PointerDown(kPress);
    Frames(1);
    battle->PressSkillButton();
    RunSeconds(0.6f);
    ASSERT_EQ(engine::Time::timeScale(), 0.1f);
    // The pause comes on top of the slow motion. Five frames are run so that a per-frame aiming
    // update writing 0.1 back over the pause would be caught.
    battle->Pause(true);
    Frames(5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The finger is still down, so resuming returns to the aiming's 0.1 and not to the fight's
    // speed. The release then casts once, which shows that the pause neither ended the aiming nor
    // used up the cast.
    battle->Pause(false);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.1f);
    engine::Input::PointerUp(kPress);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(casts, 1);
}

TEST_F(BattleSpeedTest, TeleportedHeroesJumpWithTheirHpCut) {
    struct Case {
        float cost;
        float fraction;  // of the base HP, rounded half to even; at least 1 HP stays
    };
    // A cost of 30 leaves 0.7 of the base HP. Costs of 100 and 150 both leave a fraction of 0,
    // which the minimum turns into 1 HP, so a cost above 100 does not go negative. Each case
    // enters a new battle and leaves it, so the added buffs do not pile up.
    for (const Case& c : {Case{50, 0.5f}, Case{30, 0.7f}, Case{100, 0.0f}, Case{150, 0.0f}}) {
        EnterWithSpirit();
        BuffInfo jump;
        jump.buff_type = BuffType::Teleport_Cost_HP;
        jump.buff_val = c.cost;
        jump.buff_val_max = 1;  // the second teleport level: (3,1) to (3,6) and (5,1) to (5,6)
        battle->spirit->artifactBuffs.push_back(jump);
        // The jump cells are worked out from the spirit's buffs, so this has to run after the buff
        // is added.
        battle->InitializeTelport();
        ASSERT_EQ(battle->telNodes.size(), 2u);
        Character* hero = Hero(3, 1, 1001, 5);
        const int base = hero->hp->maxHP();
        ASSERT_TRUE(battle->StartFight());
        EXPECT_FALSE(hero->isBattle) << "a jumping hero starts after its jump";
        // Long enough for the jump to land and short enough that the hero has not been hit, since
        // its HP is compared exactly below.
        RunSeconds(0.55f);
        EXPECT_EQ(Field().GetNode(3, 6)->character(), hero) << c.cost;
        EXPECT_EQ(Field().GetNode(3, 1)->character(), nullptr) << c.cost;
        const float exact = static_cast<float>(base) * c.fraction;
        // nearbyint rounds halves to even in the default rounding mode: a base of 101 at 0.5 gives
        // 50.5 and so 50, where std::round would give 51.
        const int expected = std::max(1, static_cast<int>(std::nearbyint(exact)));
        EXPECT_EQ(hero->CurrentHp(), expected) << c.cost;
        KillAll(Side::ENEMY);
        Leave();
    }
}

TEST_F(BattleSpeedTest, AJumpToAnUnknownLevelOrATakenCellIsSkipped) {
    EnterWithSpirit();
    BuffInfo jump;
    jump.buff_type = BuffType::Teleport_Cost_HP;
    jump.buff_val = 90;
    // There is no cell list for level 9, so the setup yields no jumps and does not fail. Level 0,
    // tried next on the same buff, yields one.
    jump.buff_val_max = 9;
    battle->spirit->artifactBuffs.push_back(jump);
    battle->InitializeTelport();
    EXPECT_TRUE(battle->telNodes.empty());
    battle->spirit->artifactBuffs.back().buff_val_max = 0;  // (4,1) to (4,6)
    battle->InitializeTelport();
    ASSERT_EQ(battle->telNodes.size(), 1u);
    Character* hero = Hero(4, 1);
    // Something stands on the target by the time of the jump: the hero fights where it is.
    battle->DeployCharacter(Character::Data::RoundEnemy(2001, 1, {}), *Field().GetNode(4, 6), true);
    const int full = hero->CurrentHp();
    ASSERT_TRUE(battle->StartFight());
    RunSeconds(0.55f);
    EXPECT_NE(Field().GetNode(4, 6)->character(), hero);
    EXPECT_TRUE(hero->isBattle);
    // A paid cost of 90 would leave about a tenth of the HP. Half is a loose bound that still
    // tells the two apart while leaving room for hits taken during the run.
    EXPECT_GT(hero->CurrentHp(), full / 2) << "no jump, no cost";
}

TEST_F(BattleSpeedTest, ASummonPaysOnlyWhenItPlacesAHero) {
    Enter(DungeonType::Stage, 1, 1);
    PopupManager::Instance();
    // A summon costs 3 silver: 9 becomes 6 here, and the 2 set further down is too little.
    battle->hasSilver.SetValue(9);
    battle->RandomDeploy();
    EXPECT_EQ(battle->hasSilver.Value(), 6);
    EXPECT_EQ(Field().DeployCount(), 1);
    // The field's slots taken, a summon goes to the bench.
    battle->SetCurrentDeployCount(1);
    battle->RandomDeploy();
    EXPECT_EQ(Field().DeployCount(), 1);
    EXPECT_EQ(Bench().GetCharacterNodes(Side::PLAYER).size(), 1u);
    // Too little silver: nothing happens.
    battle->hasSilver.SetValue(2);
    battle->RandomDeploy();
    EXPECT_EQ(battle->hasSilver.Value(), 2);
    EXPECT_EQ(Bench().GetCharacterNodes(Side::PLAYER).size(), 1u);
    // A preset without heroes summons nothing and takes nothing.
    battle->hasSilver.SetValue(9);
    // Zero ids stand for empty preset slots. The silver is ample, so the missing heroes are the
    // only reason that nothing is paid.
    battle->heroIds = {0, 0, 0};
    battle->RandomDeploy();
    EXPECT_EQ(battle->hasSilver.Value(), 9);
    // No room anywhere: nothing is paid either.
    battle->heroIds = {1001};
    // Fills the free bench cells. The field is already at its limit of one hero, so after this
    // loop a summon has no cell left to go to.
    for (Node* cell : Bench().nodeList()) {
        if (!cell->character())
            battle->DeployCharacter(std::make_shared<Character::Data>(1001, 1, 1), *cell, false);
    }
    battle->RandomDeploy();
    EXPECT_EQ(battle->hasSilver.Value(), 9);
    // A negative amount is refused. Spending exactly what is there works and leaves 0, so even 1
    // more is refused afterwards.
    EXPECT_FALSE(battle->UseCoin(-1));
    EXPECT_TRUE(battle->UseCoin(9));
    EXPECT_FALSE(battle->UseCoin(1));
}

}  // namespace
