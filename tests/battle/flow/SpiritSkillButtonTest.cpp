// The spirit skill slot as the battle's skill button: its cooldown falls only while a fight runs and is
// written with two decimals, rounded half to even; the press fires the skill only when it may.
#include <gtest/gtest.h>

#include "battle/flow/BattleSceneFixture.h"
#include "battle/flow/SpiritAttackListItem.h"
#include "core/CheatSwitches.h"
#include "core/UiBuild.h"
#include "data/tables/SpiritAttack.h"
#include "engine/Input.h"

namespace {

using flow_test::BattleSceneFixture;

TEST(SpiritCoolTextTest, SecondsAreRoundedHalfToEvenToTwoDecimals) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{3.0f, "3.00"},        {2.5f, "2.50"},       {0.125f, "0.12"}, {0.375f, "0.38"},
                 {1.0f / 3.0f, "0.33"}, {19.98333f, "19.98"}, {0.0f, "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(SpiritAttackListItem::CoolText(c.seconds), c.text) << c.seconds;
}

// Puts a hand-built skill button into a battle entered with a spirit and counts how often the
// skill is really cast. The tests drive the button through frames and presses and read back its
// cooldown, its text and that count.
class SpiritSkillButtonTest : public BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        EnterWithSpirit({});
        SpiritData* spirits = store.GetTable<SpiritData>();
        // The copied hook is still called after the count, so a cast keeps its normal effect on
        // the battle.
        auto cool = battle->spirit->skillCool;
        battle->spirit->skillCool = [this, cool] {
            ++casts;
            cool();
        };
        // A slot of the spirit's skill with a 3-second cooldown.
        const int attackId = spirits->GetActiveAttackId(4001);
        // The row is copied into the fixture, so the shorter cooldown set below changes this
        // test's copy and not the loaded table.
        for (const SpiritAttackInfo& row : store.GetChart<SpiritAttack>()->rows) {
            if (row.spiritattack_id == attackId)
                info = row;
        }
        // An id of 0 here means no row matched, and the button would be tested with an empty
        // skill.
        ASSERT_NE(info.spiritattack_id, 0);
        info.cooltime = 3.0f;
        engine::GameObject* object =
            ui_build::Box("SkillButton", screen->gameObject(), {0.0f, 0.0f}, {150.0f, 150.0f});
        button = object->AddComponent<SpiritAttackListItem>();
        button->coolImage = object->AddComponent<engine::Image>();
        button->coolText =
            ui_build::Label(ui_build::Box("CoolText", object, {0.0f, 0.0f}, {150.0f, 50.0f}), "", 30);
        auto record = std::make_shared<SpiritAttackListData>();
        record->slot = SpiritAttackListData::Slot::Active;
        // The record keeps a pointer to the fixture's own copy, so that member has to stay in
        // place while the button uses it.
        record->info = &info;
        button->SetData(record);
    }
    void TearDown() override {
        // The switch is static and would carry over into later tests, even when this one stops at
        // a failed assertion.
        CheatSwitches::SetSpiritCoolIgnore(false);
        BattleSceneFixture::TearDown();
    }
    // Three strong heroes alone on the front row, then the fight.
    void Fight() {
        ClearDeployRows();
        for (int x : {1, 2, 3})
            Hero(x, 1, 1001, 30);
        ASSERT_TRUE(battle->StartBattle());
    }
    // A short tap on the skill button.
    void Press() {
        // The press is started on the button directly, while the pointer is already down. The
        // release comes two frames later, and two more frames run before the caller checks the
        // result.
        engine::Input::PointerDown({540.0f, 1200.0f});
        Frames(1);
        button->PressStart();
        Frames(2);
        engine::Input::PointerUp({540.0f, 1200.0f});
        Frames(2);
    }
    std::string Text() const { return button->coolText->text(); }

    SpiritAttackInfo info;
    SpiritAttackListItem* button = nullptr;
    int casts = 0;
};

TEST_F(SpiritSkillButtonTest, TheCooldownFallsOnlyWhileAFightRunsAndEndsEmpty) {
    button->Cool();
    EXPECT_EQ(button->currentCool, 3.0f);
    EXPECT_EQ(Text(), "") << "nothing is written before a frame has counted down";
    Frames(30);
    EXPECT_EQ(button->currentCool, 3.0f) << "the deploy phase does not count";
    EXPECT_EQ(Text(), "");

    Fight();
    Frames(1);
    EXPECT_LT(button->currentCool, 3.0f);
    EXPECT_EQ(Text(), SpiritAttackListItem::CoolText(button->currentCool));
    // The count of four characters holds because less than 3 seconds are left, as in "2.98"; from
    // 10 seconds on there would be five.
    EXPECT_EQ(Text().size(), 4u) << "two decimals: " << Text();
    // The loop also stops when the fight ends, so it cannot spin forever on a cooldown that no
    // longer falls. The assertion after it tells the two endings apart.
    while (button->currentCool > 0 && battle->isBattle())
        Frames(1);
    ASSERT_TRUE(battle->isBattle()) << "the fight outlasts three seconds";
    Frames(1);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(button->coolImage->fillAmount(), 0.0f);
}

TEST_F(SpiritSkillButtonTest, ThePressFiresOnlyInARunningFightAndNotWhileCoolingUnlessTheSwitchIsOn) {
    Press();
    EXPECT_EQ(casts, 0) << "no fight runs";
    Fight();
    // With the fight now running, the cooldown is the one thing left that can refuse the press.
    button->Cool();
    Press();
    EXPECT_EQ(casts, 0) << "cooling down";
    CheatSwitches::SetSpiritCoolIgnore(true);
    Press();
    EXPECT_EQ(casts, 1) << "the developer switch lets it fire";
    CheatSwitches::SetSpiritCoolIgnore(false);
    // The cooldown is started again and one frame is run so that a text is showing. Without it,
    // the check for an empty text after CoolDown would prove nothing.
    button->Cool();
    Frames(1);
    ASSERT_NE(Text(), "");
    button->CoolDown();
    EXPECT_EQ(button->currentCool, 0.0f);
    EXPECT_EQ(Text(), "") << "the cooldown ends at once";
}

}  // namespace
