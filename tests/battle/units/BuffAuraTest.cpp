// Buff auras on units: each entry's aura plays on its unit and follows it, ends with the entry (timer,
// removal, cleansing, a cleared book), is never taken for a blocked or resisted debuff, and an aura that
// ended by itself is not completed again once another entry holds the pooled instance.
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatFixture.h"
#include "battle/units/EffectManager.h"
#include "battle/units/EffectTemplates.h"
#include "engine/Paths.h"

namespace {

using Side = Character::Side;

// Puts buffs and debuffs into a unit's book and watches the effect tied to each entry: when it
// starts, what it hangs from and when it stops. SetUp registers three templates and maps ATK_INC,
// ATK_DEC and Blind to them, so a kind outside that map gets no aura. The tests take the Effect
// pointer from an entry, let time pass or change the book, and then question that same pointer.
// Because instances are pooled, an equal pointer later on means reuse. The second fixture runs the
// same idea on the content directory's templates.
class BuffAuraTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        EffectTemplates::RegisterEffect({{"name", "aura_power"}, {"pool", "buff"}});
        EffectTemplates::RegisterEffect({{"name", "aura_weak"}, {"pool", "buff"}});
        // Lasts a second of its own when its entry has no timer.
        EffectTemplates::RegisterEffect({{"name", "aura_dark"}, {"pool", "buff"}, {"duration", 1.0}});
        EffectTemplates::RegisterManager(
            {{"buffEffects", {{"ATK_INC", "aura_power"}, {"ATK_DEC", "aura_weak"}, {"Blind", "aura_dark"}}}});
        manager = EffectManager::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // manager.
        ASSERT_NE(manager, nullptr);
        unit = Unit(3, 3, Side::PLAYER);
    }
    // Counts the requests recorded on the board under this kind's name, which tells an aura that
    // was never requested from one that was requested and has ended.
    int Asked(const std::string& kind) const {
        return static_cast<int>(std::count(board.effects.begin(), board.effects.end(), kind));
    }
    // A null pointer counts as not playing, so the result of effect() can be passed in directly. A
    // completed aura fails even if its object were still active.
    static bool Playing(const Effect* aura) {
        return aura && !aura->isComplete && aura->gameObject()->activeSelf();
    }

    EffectManager* manager = nullptr;
    Character* unit = nullptr;
};

TEST_F(BuffAuraTest, TimedBuffAuraFollowsItsUnitAndEndsWithTheEntry) {
    unit->SetDirection(Character::Direction::Left);
    unit->buff.ReceiveBuff(BuffType::ATK_INC, 10, 2);
    ASSERT_EQ(unit->buff.currentBuffs.size(), 1u);
    Effect* aura = unit->buff.currentBuffs[0].effect();
    ASSERT_TRUE(Playing(aura));
    EXPECT_EQ(aura->gameObject()->parent(), unit->gameObject());
    // The aura_power template registers no duration, so the 2 comes from the entry's own time.
    EXPECT_FLOAT_EQ(aura->duration, 2.0f);
    EXPECT_FLOAT_EQ(aura->transform()->localEulerAngles().y, 180.0f);  // faces the unit's way

    const engine::Vector3 start = unit->position();
    // Only the unit is moved; the aura's world position follows because its object is a child of
    // the unit's.
    unit->transform()->SetPosition(start + engine::Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(aura->transform()->position().x, start.x + 1);

    // A stacked receipt keeps the first entry's aura and takes no second one.
    unit->buff.ReceiveBuff(BuffType::ATK_INC, 5, 4);
    EXPECT_EQ(Asked("ATK_INC"), 1);
    EXPECT_EQ(unit->buff.currentBuffs[0].effect(), aura);

    // The two waits add up to 2.1 s and straddle the first receipt's 2 s. The stacked receipt's 4
    // s does not prolong the entry.
    Seconds(1.9f);
    EXPECT_TRUE(Playing(aura));
    Seconds(0.2f);
    EXPECT_TRUE(unit->buff.currentBuffs.empty());
    EXPECT_FALSE(Playing(aura));
    // Back in the buff pool: the next aura of the kind is the same instance.
    EXPECT_EQ(manager->GetEffect(BuffType::ATK_INC, unit->gameObject()), aura);
}

TEST_F(BuffAuraTest, EachDebuffWearsItsOwnAuraUntilItIsRemoved) {
    unit->buff.ReceiveDebuff(BuffType::ATK_DEC, 10, 0, nullptr);
    unit->buff.ReceiveDebuff(BuffType::ATK_DEC, 10, 0, nullptr);
    unit->buff.ReceiveDebuff(BuffType::Blind, 1, 0, nullptr);
    unit->buff.ReceiveDebuff(BuffType::Silence, 1, 0, nullptr);  // a kind without an aura
    // Debuffs are kept side by side in order of arrival: the two ATK_DEC at 0 and 1, Blind at 2,
    // Silence at 3.
    ASSERT_EQ(unit->buff.currentDebuffs.size(), 4u);
    Effect* first = unit->buff.currentDebuffs[0].effect();
    Effect* second = unit->buff.currentDebuffs[1].effect();
    ASSERT_TRUE(Playing(first));
    ASSERT_TRUE(Playing(second));
    EXPECT_NE(first, second);
    EXPECT_EQ(unit->buff.currentDebuffs[3].effect(), nullptr);

    // RemoveBuff also takes debuff kinds and ends one entry per call, the oldest of that kind, so
    // the second ATK_DEC keeps its aura.
    unit->buff.RemoveBuff(BuffType::ATK_DEC);
    EXPECT_FALSE(Playing(first));
    EXPECT_TRUE(Playing(second));

    // With the first entry gone the others move up, which puts Blind at index 1.
    Effect* dark = unit->buff.currentDebuffs[1].effect();
    unit->buff.ReceiveBuff(BuffType::Cleansing_Debuff, 0, 0);
    EXPECT_TRUE(unit->buff.currentDebuffs.empty());
    EXPECT_FALSE(Playing(second));
    // No time passes in this test, so Blind's aura cannot have used up its template's own second;
    // the cleansing ended it.
    EXPECT_FALSE(Playing(dark));
}

TEST_F(BuffAuraTest, AuraEndsWithAnEntryRemovedFromADeadUnit) {
    unit->buff.ReceiveDebuff(BuffType::ATK_DEC, 10, 1, nullptr);
    Effect* aura = unit->buff.currentDebuffs[0].effect();
    // A fill of 0 leaves the unit dead with its debuff still in the book. The entry's 1 s timer
    // must run on after death, or the aura would stay on the body.
    unit->hp->Set(1000, 0.0f);
    ASSERT_FALSE(unit->IsAlive());
    Seconds(1.1f);
    EXPECT_TRUE(unit->buff.currentDebuffs.empty());
    EXPECT_FALSE(Playing(aura));
}

TEST_F(BuffAuraTest, BlockedOrResistedDebuffTakesNoAura) {
    struct Case {
        const char* what;
        BuffType guard;
        float resistance;
    };
    for (const Case& c :
         {Case{"blocked", BuffType::Block_Debuff, 0}, Case{"invincible", BuffType::Invincible, 0},
          Case{"resisted", BuffType::None, 100}}) {
        // Each case starts from an empty book, so the guard of the case before cannot stop the
        // debuff in this one.
        unit->buff.Clear();
        StatOf(unit).resistance = c.resistance;
        if (c.guard != BuffType::None)
            unit->buff.ReceiveBuff(c.guard, 0, 0);
        // Cleared after the guard is given, so the record holds just what the debuff itself asks
        // for.
        board.effects.clear();
        unit->buff.ReceiveDebuff(BuffType::ATK_DEC, 10, 3, nullptr);
        EXPECT_TRUE(unit->buff.currentDebuffs.empty()) << c.what;
        EXPECT_EQ(Asked("ATK_DEC"), 0) << c.what;
    }
}

TEST_F(BuffAuraTest, ClearCompletesEveryAuraAndTheyServeTheNextEntries) {
    unit->buff.ReceiveBuff(BuffType::ATK_INC, 10, 0);
    unit->buff.ReceiveDebuff(BuffType::ATK_DEC, 10, 5, nullptr);
    Effect* power = unit->buff.currentBuffs[0].effect();
    Effect* weak = unit->buff.currentDebuffs[0].effect();

    unit->buff.Clear();
    EXPECT_FALSE(Playing(power));
    EXPECT_FALSE(Playing(weak));

    unit->buff.ReceiveBuff(BuffType::ATK_INC, 10, 0);
    unit->buff.ReceiveDebuff(BuffType::ATK_DEC, 10, 0, nullptr);
    // Same pointers as before the Clear: the completed instances went back to the pool and were
    // handed out again.
    EXPECT_EQ(unit->buff.currentBuffs[0].effect(), power);
    EXPECT_EQ(unit->buff.currentDebuffs[0].effect(), weak);
    Seconds(6.0f);  // the cleared entry's timer ends nothing of the new ones
    EXPECT_TRUE(Playing(power));
    EXPECT_TRUE(Playing(weak));
}

TEST_F(BuffAuraTest, AuraThatEndedByItselfIsNotCompletedForItsNextHolder) {
    Character* other = Unit(5, 5, Side::ENEMY);
    unit->buff.ReceiveDebuff(BuffType::Blind, 1, 0, nullptr);
    Effect* aura = unit->buff.currentDebuffs[0].effect();
    ASSERT_TRUE(Playing(aura));
    Seconds(1.1f);  // the template's own second is over; the debuff lasts until removed
    EXPECT_FALSE(Playing(aura));
    ASSERT_EQ(unit->buff.currentDebuffs.size(), 1u);
    EXPECT_EQ(unit->buff.currentDebuffs[0].effect(), nullptr);

    other->buff.ReceiveDebuff(BuffType::Blind, 1, 0, nullptr);
    ASSERT_EQ(other->buff.currentDebuffs[0].effect(), aura);  // the pooled instance, now the other's
    EXPECT_EQ(aura->gameObject()->parent(), other->gameObject());

    // This unit's Blind entry let go of the aura when it ended. If it still held the pointer,
    // removing it would complete the effect the other unit now wears; the Clear below checks the
    // second way an entry can end.
    unit->buff.RemoveBuff(BuffType::Blind);
    unit->buff.ReceiveDebuff(BuffType::ATK_DEC, 10, 0, nullptr);
    unit->buff.Clear();
    EXPECT_TRUE(Playing(aura));
    EXPECT_EQ(other->buff.currentDebuffs[0].effect(), aura);
}

TEST_F(BuffAuraTest, HiddenUnitsAurasEndAndTheBookLetsGoOfThem) {
    unit->buff.ReceiveBuff(BuffType::ATK_INC, 10, 0);
    Effect* aura = unit->buff.currentBuffs[0].effect();
    unit->gameObject()->SetActive(false);
    EXPECT_FALSE(Playing(aura));
    // The entry itself stays in the book and only its aura is dropped, so the later Clear has no
    // stale instance to complete.
    EXPECT_EQ(unit->buff.currentBuffs[0].effect(), nullptr);
    unit->gameObject()->SetActive(true);
    unit->buff.Clear();
    EXPECT_TRUE(aura->isComplete);
}

// The game's own aura list and templates: an untimed entry's aura stays until the entry ends.
class ShippedAuraTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // A result of 0 stops the test here, so content that fails to load is not mistaken for a
        // wrong aura.
        ASSERT_GT(EffectTemplates::Register(engine::Paths::ContentDir() / "effects"), 0);
        ASSERT_NE(EffectManager::Instance(), nullptr);
    }
};

TEST_F(ShippedAuraTest, CrowdControlAndShieldAurasLastAsLongAsTheirEntries) {
    Character* unit = Unit(3, 3, Side::ENEMY);
    unit->buff.ReceiveBuff(BuffType::Shield, 0, 0);
    unit->buff.ReceiveDebuff(BuffType::Stun, 1, 0, nullptr);
    unit->buff.ReceiveDebuff(BuffType::Freeze, 1, 3, nullptr);
    ASSERT_EQ(unit->buff.currentDebuffs.size(), 2u);
    Effect* shield = unit->buff.currentBuffs[0].effect();
    Effect* stun = unit->buff.currentDebuffs[0].effect();
    Effect* freeze = unit->buff.currentDebuffs[1].effect();
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(stun, nullptr);
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(stun->gameObject()->name(), "Prefabs/Battle/BuffEffect/aura_stun");

    Seconds(5.0f);
    // Five seconds is past Freeze's 3 s timer, while Shield and Stun were given a time of 0 and
    // run until the Clear.
    EXPECT_FALSE(freeze->gameObject()->activeSelf());
    EXPECT_TRUE(shield->gameObject()->activeSelf());
    EXPECT_TRUE(stun->gameObject()->activeSelf());
    unit->buff.Clear();
    EXPECT_TRUE(shield->isComplete);
    EXPECT_TRUE(stun->isComplete);
}

}  // namespace
