// The buff book: stacking of buffs, debuffs side by side, blocking and resistance, cleansing, timers
// and Duration_Plus, absolute defence, and a cleared book whose old timers stay silent.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "battle/units/Character.h"
#include "battle/units/CharacterMove.h"
#include "battle/units/EffectDamageNum.h"
#include "battle/units/HPObject.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

// Builds one player unit from an HP holder, a Character and a mover, and drives its buff book
// directly, without attacks. The tests give or remove entries, step the world so that timers and
// ticks run, and check what reached the unit: maximum HP, move and attack speed, stun, charges,
// messages. The board reports a running battle and can pose as a spirit or supply a number effect.
// Base values that the expected numbers rest on are 100 HP, full, and a move speed of 2.
constexpr float kFrame = 1.0f / 64.0f;

// Timer ticks hit and heal through the unit's own rules, which act only while a fight runs.
class FightingBoard : public FakeBoard {
public:
    bool isBattle() const override { return true; }
    // The spirit and its charge-restoring artifact buff, when set.
    bool spirit = false;
    std::optional<BuffInfo> restore;
    bool HasSpirit() const override { return spirit; }
    // Answers only for the kind held in restore; another kind, or an unset restore, gives no buff
    // info.
    std::optional<BuffInfo> SpiritBuffInfo(BuffType type) const override {
        return restore && restore->buff_type == type ? restore : std::nullopt;
    }
    // Null until a test sets it, so the other tests run without a number to write on.
    EffectDamageNum* number = nullptr;
    EffectDamageNum* GetHPEffect() override { return number; }
};

class CharacterBuffTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(7);
        engine::GameObject* object = engine::GameObject::Create("unit");
        holder = object->AddComponent<HPObject>();
        unit = object->AddComponent<Character>();
        mover = object->AddComponent<CharacterMove>();
        world.Step(kFrame);
        auto record = std::make_shared<Character::Data>(1, 1, 1, Character::Side::PLAYER);
        // The stat block is created before the record goes to the unit, since the tests write
        // speed and resistance straight through data()->stat.
        record->stat = std::make_shared<Character::Stat>();
        record->stat->moveSpeed = 2.0f;
        unit->SetData(record);
        holder->Set(100, 1.0f);
        unit->state = Character::State::IDLE;
    }
    void Seconds(float seconds) {
        // Rounded to whole frames: 3.1 s is 198.4 frames and becomes 198, just over 3.09 s, still
        // past a 3 s timer.
        for (int i = 0; i < static_cast<int>(seconds * 64.0f + 0.5f); ++i)
            world.Step(kFrame);
    }
    CharacterBuff& book() { return unit->buff; }

    engine::World world;
    FightingBoard board;
    HPObject* holder = nullptr;
    Character* unit = nullptr;
    CharacterMove* mover = nullptr;
};

TEST_F(CharacterBuffTest, BuffsOfAKindStackIntoTheFirstEntryAndRepeatTheirAction) {
    book().ReceiveBuff(BuffType::HP_INC, 10, 3);
    book().ReceiveBuff(BuffType::HP_INC, 10, 9);
    ASSERT_EQ(book().currentBuffs.size(), 1u);
    EXPECT_FLOAT_EQ(book().GetBuffVal(BuffType::HP_INC), 20);
    // The second receipt raises the already raised maximum: 100 to 110, then 110 to 121. The
    // stored value is the plain sum of 20.
    EXPECT_EQ(holder->maxHP(), 121);
    Seconds(3.1f);  // the first entry's timer ends the stacked entry
    EXPECT_FALSE(book().HasBuff(BuffType::HP_INC));
    EXPECT_EQ(holder->maxHP(), 97);  // 121 lowered by 20 percent, rounded up
}

TEST_F(CharacterBuffTest, HpBuffAndItsRemoval) {
    book().ReceiveBuff(BuffType::HP_INC, 50, 0);
    EXPECT_EQ(holder->maxHP(), 150);
    EXPECT_EQ(holder->currentHP(), 150);
    book().RemoveBuff(BuffType::HP_INC);
    // Removal takes 50 percent off the current 150, so the maximum ends at 75 and not back at 100.
    EXPECT_EQ(holder->maxHP(), 75);
    EXPECT_EQ(holder->currentHP(), 75);
}

TEST_F(CharacterBuffTest, DebuffsNeverMergeAndSlowSumsIntoTheSpeed) {
    book().ReceiveDebuff(BuffType::Slow, 20, 0, nullptr);
    book().ReceiveDebuff(BuffType::Slow, 20, 0, nullptr);
    EXPECT_EQ(book().currentDebuffs.size(), 2u);
    // The two slows are summed to 40 percent, 2.0 * 0.6 = 1.2; applied one after the other they
    // would give 1.28.
    EXPECT_FLOAT_EQ(unit->MoveSpeed(), 1.2f);
    book().ReceiveDebuff(BuffType::Flee, 0, 0, nullptr);  // nothing to flee from: it ends at once
    EXPECT_FALSE(book().HasDebuff(BuffType::Flee));
    EXPECT_FLOAT_EQ(unit->MoveSpeed(), 1.2f);
    book().ReceiveDebuff(BuffType::Root, 0, 0, nullptr);
    book().ReceiveBuff(BuffType::SPD_Move_INC, 50, 0);
    EXPECT_FLOAT_EQ(unit->MoveSpeed(), 0);  // a rooted unit stays rooted whatever else arrives
}

TEST_F(CharacterBuffTest, AttackSpeedIsOnePercentOfTheSummedKindsAndNeverZero) {
    unit->data()->stat->atkSpeed = 2.0f;
    book().ReceiveBuff(BuffType::SPD_Attack_INC, 30, 0);
    book().ReceiveDebuff(BuffType::SPD_Attack_DEC, 10, 0, nullptr);
    book().ReceiveDebuff(BuffType::Slow, 10, 0, nullptr);
    // 100 + 30 - 10 - 10 = 110 percent of 2.0. Slow counts against the attack speed too.
    EXPECT_FLOAT_EQ(unit->AttackSpeed(), 2.2f);
    book().ReceiveDebuff(BuffType::Slow, 110, 0, nullptr);
    // The further 110 brings the sum to 0 percent; the floor of 0.01 keeps waits that are divided
    // by the speed finite.
    EXPECT_FLOAT_EQ(unit->AttackSpeed(), 0.01f);
}

TEST_F(CharacterBuffTest, BlockedAndResistedDebuffsLeaveTheBookUnchanged) {
    book().ReceiveBuff(BuffType::Block_Debuff, 1, 0);
    book().ReceiveDebuff(BuffType::Stun, 1, 2, nullptr);
    EXPECT_FALSE(book().HasDebuff(BuffType::Stun));
    // The block has to go first, or it and not the resistance would stop the next stun.
    book().RemoveBuff(BuffType::Block_Debuff);
    unit->data()->stat->resistance = 100;
    book().ReceiveDebuff(BuffType::Stun, 1, 2, nullptr);
    EXPECT_FALSE(book().HasDebuff(BuffType::Stun));
    unit->data()->stat->resistance = 0;
    // Proves that the same stun does land once nothing stops it, which gives the two refusals
    // above their meaning.
    book().ReceiveDebuff(BuffType::Stun, 1, 2, nullptr);
    EXPECT_TRUE(unit->IsStun());
}

TEST_F(CharacterBuffTest, CleansingRemovesAndUndoesEveryDebuff) {
    Character* taunter = unit;  // any unit serves as the giver
    book().ReceiveDebuff(BuffType::Stun, 1, 0, nullptr);
    book().ReceiveDebuff(BuffType::Slow, 50, 0, nullptr);
    book().ReceiveDebuff(BuffType::Taunt, 0, 0, taunter);
    EXPECT_EQ(book().tauntCharacter, taunter);
    book().ReceiveBuff(BuffType::Cleansing_Debuff, 1, 0);
    EXPECT_TRUE(book().currentDebuffs.empty());
    EXPECT_FALSE(unit->IsStun());
    EXPECT_EQ(book().tauntCharacter, nullptr);
    // Up from the 1.0 that the 50 percent slow had left, so cleansing undoes the effects and does
    // not just drop the entries.
    EXPECT_FLOAT_EQ(unit->MoveSpeed(), 2.0f);
}

TEST_F(CharacterBuffTest, DurationPlusLengthensRunningBuffsOnly) {
    book().ReceiveBuff(BuffType::ATK_INC, 10, 3);
    book().ReceiveDebuff(BuffType::ATK_DEC, 10, 3, nullptr);
    Seconds(2.0f);
    // Both 3 s entries have about a second left here. The wait after it takes the clock past 3 s,
    // where the debuff ends on time and the buff goes on.
    book().ReceiveBuff(BuffType::Duration_Plus, 5, 0);
    Seconds(1.1f);
    EXPECT_TRUE(book().HasBuff(BuffType::ATK_INC));
    EXPECT_FALSE(book().HasDebuff(BuffType::ATK_DEC));
    Seconds(5.0f);
    EXPECT_FALSE(book().HasBuff(BuffType::ATK_INC));
}

TEST_F(CharacterBuffTest, DotTicksEverySecondAfterTheFirst) {
    book().ReceiveDebuff(BuffType::Dot, 30, 3.5f, nullptr);
    Seconds(4.0f);
    // Ticks at 1, 2 and 3 s take 30 each from 100. The entry ends at 3.5 s, before a fourth.
    EXPECT_EQ(holder->currentHP(), 10);
    EXPECT_FALSE(book().HasDebuff(BuffType::Dot));
}

TEST_F(CharacterBuffTest, AbsoluteDefenseChargesAreSpentAndCounted) {
    book().ReceiveBuff(BuffType::Absolute_Defense_Val, 2, 0);
    EXPECT_TRUE(book().UseAbsoluteDefense());
    EXPECT_TRUE(book().UseAbsoluteDefense());
    EXPECT_FALSE(book().HasBuff(BuffType::Absolute_Defense_Val));
    EXPECT_FALSE(book().UseAbsoluteDefense());
    book().ReceiveBuff(BuffType::Absolute_Defense_Val, 2, 0);
    // The two spent charges are still counted against the new buff, and 2 - 2 leaves nothing to
    // use.
    EXPECT_FALSE(book().UseAbsoluteDefense());
    // Taken out first because buffs of a kind stack, and a held 2 would add to the 3. Then 3 - 2
    // spent leaves exactly one use.
    book().RemoveBuff(BuffType::Absolute_Defense_Val);
    book().ReceiveBuff(BuffType::Absolute_Defense_Val, 3, 0);
    EXPECT_TRUE(book().UseAbsoluteDefense());
    EXPECT_FALSE(book().HasBuff(BuffType::Absolute_Defense_Val));
    book().ResetAbsoluteDefense();  // a unit taken again from its pool
    book().ReceiveBuff(BuffType::Absolute_Defense_Val, 1, 0);
    EXPECT_TRUE(book().UseAbsoluteDefense());
}

TEST_F(CharacterBuffTest, TheSpiritsArtifactRestoresSpentChargesOfPlayerUnitsOnItsRoll) {
    BuffInfo restore;
    restore.buff_type = BuffType::Invincible_Restore;
    restore.buff_rate = 100;
    board.restore = restore;
    book().ReceiveBuff(BuffType::Absolute_Defense_Val, 1, 0);
    EXPECT_TRUE(book().UseAbsoluteDefense());  // no spirit yet: the last charge goes with its buff
    EXPECT_FALSE(book().HasBuff(BuffType::Absolute_Defense_Val));

    board.spirit = true;
    // The use above is still counted; without the reset the new single charge would be spent from
    // the start.
    book().ResetAbsoluteDefense();
    book().ReceiveBuff(BuffType::Absolute_Defense_Val, 1, 0);
    // A single charge outlasts three hits because a rate of 100 gives it back after each one,
    // leaving the used count at 0.
    for (int hit = 0; hit < 3; ++hit)
        EXPECT_TRUE(book().UseAbsoluteDefense());
    EXPECT_TRUE(book().HasBuff(BuffType::Absolute_Defense_Val));
    EXPECT_EQ(book().usedAbsoluteDefenseCount, 0);

    unit->side = Character::Side::ENEMY;  // the spirit stands by its own side only
    EXPECT_TRUE(book().UseAbsoluteDefense());
    EXPECT_FALSE(book().HasBuff(BuffType::Absolute_Defense_Val));

    unit->side = Character::Side::PLAYER;
    board.restore->buff_rate = 0;  // a failed roll
    book().ResetAbsoluteDefense();
    book().ReceiveBuff(BuffType::Absolute_Defense_Val, 1, 0);
    EXPECT_TRUE(book().UseAbsoluteDefense());
    EXPECT_FALSE(book().HasBuff(BuffType::Absolute_Defense_Val));
}

TEST_F(CharacterBuffTest, BuffMessagesShowTheKindInGreenOrRedUnlessBlocked) {
    board.number = engine::GameObject::Create("number")->AddComponent<EffectDamageNum>();
    book().ReceiveBuff(BuffType::ATK_INC, 10, 0);
    EXPECT_EQ(board.number->text, "");  // no server profile asks for them

    GameManager* game = engine::GameObject::Create("game")->AddComponent<GameManager>();
    // The same buff that stayed silent above is announced once a GameManager holds a profile of
    // its own server type with buffMessage on.
    GameManager::ServerInfo profile;
    profile.serverType = GameManager::ServerType::Dev;
    profile.buffMessage = true;
    game->serverSettings = {profile};
    game->serverType = GameManager::ServerType::Dev;
    book().ReceiveBuff(BuffType::ATK_INC, 10, 0);
    EXPECT_EQ(board.number->text, "ATK_INC");
    EXPECT_EQ(board.number->textColor, engine::Color(0, 1, 0, 1));
    unit->data()->stat->resistance = 100;
    book().ReceiveDebuff(BuffType::Slow, 10, 0, nullptr);  // resisted, yet announced
    EXPECT_FALSE(book().HasDebuff(BuffType::Slow));
    EXPECT_EQ(board.number->text, "Slow");
    EXPECT_EQ(board.number->textColor, engine::Color(1, 0, 0, 1));
    book().ReceiveBuff(BuffType::Block_Debuff, 1, 0);
    // Empties the earlier message, so that an empty text afterwards shows the blocked stun wrote
    // nothing. Resistance is still 100, but a resisted debuff would have been announced.
    board.number->text.clear();
    book().ReceiveDebuff(BuffType::Stun, 1, 0, nullptr);
    EXPECT_EQ(board.number->text, "");
}

TEST_F(CharacterBuffTest, ClearStopsTimersSoAFreshBookIsNotUndoneLater) {
    book().ReceiveBuff(BuffType::HP_INC, 50, 1);
    book().Clear();
    // Puts the maximum back to 100 after the Clear. Had the old 1 s timer survived, it would lower
    // this value during the 2 s below.
    holder->Set(100, 1.0f);
    book().ReceiveBuff(BuffType::ATK_INC, 10, 0);
    Seconds(2.0f);
    EXPECT_EQ(holder->maxHP(), 100);
    EXPECT_TRUE(book().HasBuff(BuffType::ATK_INC));
}

TEST_F(CharacterBuffTest, EntryIdsNeverRepeatAndResurrectionIsConsumedOnce) {
    book().ReceiveBuff(BuffType::Resurrection, 30, 0);
    book().ReceiveBuff(BuffType::ATK_INC, 10, 2);
    book().ReceiveDebuff(BuffType::ATK_DEC, 10, 2, nullptr);
    EXPECT_NE(book().currentBuffs[0].id, book().currentBuffs[1].id);
    // Buffs and debuffs draw their ids from one sequence, so an id names a single entry across
    // both lists.
    EXPECT_NE(book().currentBuffs[1].id, book().currentDebuffs[0].id);
    EXPECT_FLOAT_EQ(book().UseResurrection(), 30);
    // The first call returned the 30 and used the entry up, so a second finds none and gets 0.
    EXPECT_FLOAT_EQ(book().UseResurrection(), 0);
}

}  // namespace
