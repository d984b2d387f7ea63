// Taking a hit in its exact order (dodge, reductions, freeze, immortality, execution, number, reflection,
// life steal, mana, meters, silver, sound), plain damage, healing, the mana rules and tick, and the buff
// book's reactions on items.
#include <gtest/gtest.h>

#include <functional>

#include "CombatFixture.h"
#include "data/tables/Equip.h"

namespace {

using Side = Character::Side;

// Puts a player attacker and an enemy target on neighbouring cells before each test. The expected
// numbers rest on fixture units with 1000 HP and a base attack of 100, so an unmodified default
// row costs the target 100 HP and a percentage bonus or reduction can be read straight off the
// loss.
class CharacterDamageTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        attacker = Unit(1, 1, Side::PLAYER);
        target = Unit(1, 2, Side::ENEMY);
    }
public:
    // The case table's lambdas get the fixture as a CharacterDamageTest&. C++ does not let the
    // test class that TEST_F derives reach a protected member through a reference to its base, so
    // the board needs a public way in.
    CombatBoard& Board() { return board; }

protected:
    Character* attacker = nullptr;
    Character* target = nullptr;
};

// The target's 25 % reduction takes a roll of 198 to 148.5, and each consumer treats that half
// point differently: HP loses the floor (148), the floating number shows the ceiling (149), and
// the damage meter keeps the exact 148.5. Rounding once, early in the chain, would break at least
// one of these.
TEST_F(CharacterDamageTest, WorkedHitFloorsTheHpLossAndRoundsTheNumberUp) {
    attacker->buff.ReceiveBuff(BuffType::ATK_INC, 20, 0);
    attacker->buff.ReceiveBuff(BuffType::DMG_INC, 10, 0);
    target->buff.ReceiveBuff(BuffType::ReceiveDMG_DEC, 25, 0);
    const Character::AttackData attack =
        AttackOf(attacker, Row(AttackGrade::Normal, AttackType::Damage, 150));
    // The attacker's side alone: 100 attack raised 20 % is 120, a 150 % row makes it 180, and the
    // 10 % damage bonus makes it 198. The target's reduction has no part in this value.
    EXPECT_EQ(attack.GetDamage(false).damage, 198);

    target->Damage(attack);

    EXPECT_EQ(Hp(target), 1000 - 148);
    EXPECT_EQ(board.number->text, "-149");
    ASSERT_EQ(board.dealt.size(), 1u);
    EXPECT_EQ(board.dealt[0].first, attacker->ID);
    EXPECT_FLOAT_EQ(board.dealt[0].second, 148.5f);
    // The target is an enemy, so nothing goes into the taken meter; a hit on a player unit does
    // fill it, as the blind attacker's test shows.
    EXPECT_TRUE(board.taken.empty());
    EXPECT_EQ(board.sounds, std::vector<std::string>{"fx_hit"});
}

// The order decides the result. The roll of 300 is halved to 150 and then capped at 49, which
// leaves 1 of 50 HP. With the cap first, 49 would be halved to 24.5 and the target would keep 26
// HP. The number shows the capped loss, not the roll.
TEST_F(CharacterDamageTest, FreezeHalvesBeforeImmortalityCapsAtOneHp) {
    target->hp->Set(50, 1.0f);
    target->buff.ReceiveDebuff(BuffType::Freeze, 0, 0, nullptr);
    target->buff.ReceiveBuff(BuffType::Immortality, 0, 0);
    target->Damage(AttackOf(attacker, Row(AttackGrade::Normal, AttackType::Damage, 300)));
    EXPECT_EQ(Hp(target), 1);
    EXPECT_EQ(board.number->text, "-49");
}

// The target stands at 19 of 100 HP, under the 20 % execution threshold, and the 1 % row rolls
// only 1 damage. The hit alone could not kill, and immortality would hold the target at 1 HP, so
// reaching 0 proves that execution comes after the immortality cap and overrides it.
TEST_F(CharacterDamageTest, ExecutionTakesAllHpEvenOfAnImmortalTarget) {
    attacker->buff.ReceiveBuff(BuffType::Less_HP_Enemy_Kill_Per, 20, 0);
    target->buff.ReceiveBuff(BuffType::Immortality, 0, 0);
    target->hp->Set(100, 0.19f);
    target->Damage(AttackOf(attacker, Row(AttackGrade::Normal, AttackType::Damage, 1)));
    EXPECT_EQ(Hp(target), 0);
    EXPECT_FALSE(target->IsAlive());
}

// A 150 % reduction would turn the factor into -0.5 and a hit of 100 into -50, which subtracted
// from HP or shield would add to them. The damage has to stop at zero, and the number then reads
// "0" without a minus sign.
TEST_F(CharacterDamageTest, ReductionsAboveAHundredPercentNeitherHealNorGrowTheShield) {
    target->hp->Set(1000, 0.5f);
    target->hp->ChargeShield(10);
    target->buff.ReceiveBuff(BuffType::ReceiveDMG_DEC, 150, 0);
    target->Damage(AttackOf(attacker, Row()));
    EXPECT_EQ(Hp(target), 500);
    EXPECT_EQ(target->hp->shield, 10);
    EXPECT_EQ(board.number->text, "0");
}

// Blindness zeroes the roll but does not cancel the hit, unlike a dodge. The number, the sound,
// the hit effect, the taken meter and the target's mana gain all still run with a damage of 0, so
// none of these steps may be skipped just because the damage is zero.
TEST_F(CharacterDamageTest, BlindAttackerStillPlaysTheHitAndFeedsTheTargetsMana) {
    Character* enemy = Unit(2, 2, Side::ENEMY);
    Character* hero = Unit(2, 3, Side::PLAYER);
    enemy->buff.ReceiveDebuff(BuffType::Blind, 1, 0, nullptr);
    board.worldTree[WorldTreeStatusType::MP_Attacked_INC] = 10;
    AttackInfo& row = Row();
    // A 500 % row makes the zero result telling: without the blindness this hit would take half of
    // the hero's HP.
    row.attack_val = 500;
    Character::AttackData attack = AttackOf(enemy, row);
    attack.hitEffectPath = "hit_spark";
    board.effects.clear();  // the set-up's auras; only the hit's own effects count below

    hero->Damage(attack);

    EXPECT_EQ(Hp(hero), 1000);
    EXPECT_EQ(board.number->text, "0");
    EXPECT_EQ(board.sounds, std::vector<std::string>{"fx_hit"});
    EXPECT_EQ(board.effects, std::vector<std::string>{"hit_spark"});
    EXPECT_FLOAT_EQ(hero->manaCurrent(), 10);
    ASSERT_EQ(board.taken.size(), 1u);
    EXPECT_EQ(board.taken[0].first, hero->ID);
}

// A dodge of 100 makes the roll certain. The dodge ends the hit before any later step, so there is
// no number, sound or meter entry, whereas a hit reduced to zero still produces them.
TEST_F(CharacterDamageTest, DodgedHitLeavesNoTrace) {
    StatOf(target).dodge = 100;
    target->Damage(AttackOf(attacker, Row()));
    EXPECT_EQ(Hp(target), 1000);
    EXPECT_EQ(board.numbersShown, 0);
    EXPECT_TRUE(board.sounds.empty());
    EXPECT_TRUE(board.dealt.empty());
}

// With a certain dodge in place, a used count of 1 can only come from a charge spent before the
// dodge roll. The dodge is then removed so that the second charge has to do the absorbing, and the
// third hit finds no charge left and takes the full 100.
TEST_F(CharacterDamageTest, AbsoluteDefenceIsSpentBeforeTheDodgeRoll) {
    StatOf(target).dodge = 100;
    target->buff.ReceiveBuff(BuffType::Absolute_Defense_Val, 2, 0);
    target->Damage(AttackOf(attacker, Row()));
    EXPECT_EQ(target->buff.usedAbsoluteDefenseCount, 1);
    StatOf(target).dodge = 0;
    target->Damage(AttackOf(attacker, Row()));  // the second charge absorbs this one
    EXPECT_EQ(Hp(target), 1000);
    target->Damage(AttackOf(attacker, Row()));
    EXPECT_EQ(Hp(target), 900);
}

// Both Damage overloads must check the fight flag and the invincibility themselves. The fight is
// switched on again before the buff is given, so that the second half tests the invincibility
// alone.
TEST_F(CharacterDamageTest, NothingHappensOutsideAFightOrToTheInvincible) {
    board.fighting = false;
    target->Damage(AttackOf(attacker, Row()));
    target->Damage(50.0f);
    EXPECT_EQ(Hp(target), 1000);
    board.fighting = true;
    target->buff.ReceiveBuff(BuffType::Invincible, 0, 0);
    target->Damage(AttackOf(attacker, Row()));
    target->Damage(50.0f);
    EXPECT_EQ(Hp(target), 1000);
    EXPECT_EQ(board.numbersShown, 0);
}

// Half of the 148.5 taken comes back as 74.25, which is floored to 74. The reflected part goes
// through the plain damage path, so the attacker's own dodge stat can avoid it and it shows no
// number of its own.
TEST_F(CharacterDamageTest, ReflectionIsAPlainHitThatTheAttackerMayDodge) {
    struct Case {
        float attackerDodge;
        int attackerHp;
    };
    for (const Case& c : {Case{100, 1000}, Case{0, 1000 - 74}}) {
        attacker->hp->Set(1000, 1.0f);
        StatOf(attacker).dodge = c.attackerDodge;
        // Entries of one kind add up, so a leftover Reflex or reduction from the first pass would
        // change the second pass's 148.5. The attacker's bonus is cleared after its hit for the
        // same reason, and the records are reset so that the number count covers one pass.
        target->buff.Clear();
        target->buff.ReceiveBuff(BuffType::Reflex, 50, 0);
        target->buff.ReceiveBuff(BuffType::ReceiveDMG_DEC, 25, 0);
        attacker->buff.ReceiveBuff(BuffType::DMG_INC, 98, 0);  // roll 198, taken 148.5
        board.ResetRecords();
        target->Damage(AttackOf(attacker, Row()));
        attacker->buff.Clear();
        EXPECT_EQ(Hp(attacker), c.attackerHp) << "dodge " << c.attackerDodge;
        EXPECT_EQ(board.numbersShown, 1) << "the reflected hit shows no number";
    }
}

// Steal and mana both work from the exact 148.5. Ten percent is 14.85: HP gains the floor, 14, on
// top of 500, while mana keeps the fraction. Taking the already floored 148 would give 14.8 mana
// instead. The "HP_INC" effect comes from the steal.
TEST_F(CharacterDamageTest, AttackerStealsLifeAndGainsManaOnTheUnflooredDamage) {
    attacker->hp->Set(1000, 0.5f);
    attacker->buff.ReceiveBuff(BuffType::Bloodsucking_INC, 10, 0);
    StatOf(attacker).manaChargeDamage = 0.1f;
    target->buff.ReceiveBuff(BuffType::ReceiveDMG_DEC, 25, 0);
    attacker->buff.ReceiveBuff(BuffType::DMG_INC, 98, 0);
    board.effects.clear();  // the set-up's auras; only the hit's own effects count below
    target->Damage(AttackOf(attacker, Row()));
    EXPECT_EQ(Hp(attacker), 514);  // floor(10 % of 148.5)
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), 14.85f);
    EXPECT_EQ(board.effects, std::vector<std::string>{"HP_INC"});
}

// The two mana sources for a kill add up, 10 from the world tree and 5 from the spirit, which
// makes 15. Silver is paid in whole coins, so 3.7 becomes 3.
TEST_F(CharacterDamageTest, KillPaysManaAndSilverToAPlayerAttacker) {
    board.worldTree[WorldTreeStatusType::MP_Kill_INC] = 10;
    board.spirit = true;
    board.spiritTotals[BuffType::MP_Kill_INC] = 5;
    attacker->buff.ReceiveBuff(BuffType::Enemy_Kill_Get_Silver_Val, 3.7f, 0);
    target->hp->Set(50, 1.0f);
    target->Damage(AttackOf(attacker, Row()));
    EXPECT_FALSE(target->IsAlive());
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), 15);
    EXPECT_EQ(board.coins, std::vector<int>{3});
}

// An attack may arrive with a null owner. The Reflex buff is there on purpose: the target would
// reflect, but there is nobody to hit back, so this step has to cope with the null. The target's
// own side of the hit, such as the sound, still runs.
TEST_F(CharacterDamageTest, HitWithoutAnOwnerSkipsTheAttackerSteps) {
    target->buff.ReceiveBuff(BuffType::Reflex, 50, 0);
    target->Damage(AttackOf(nullptr, Row()));
    EXPECT_EQ(Hp(target), 1000);  // no owner rolls nothing
    EXPECT_TRUE(board.dealt.empty());
    EXPECT_EQ(board.sounds, std::vector<std::string>{"fx_hit"});
}

// The drain is added as a new entry by each hit instead of refreshing the old one, so two hits
// leave two debuffs worth 30 + 30 = 60. It goes by the side of the target: when the enemy strikes
// back, the player unit receives nothing.
TEST_F(CharacterDamageTest, EveryHitOnAnEnemyCarriesTheSpiritsDrain) {
    board.spirit = true;
    BuffInfo drain;
    drain.buff_type = BuffType::Bloodsucking_DEC;
    drain.buff_effect = BuffEffect::Debuff;
    drain.buff_rate = 100;
    drain.buff_val = 30;
    board.spiritDrain = drain;
    target->Damage(AttackOf(attacker, Row()));
    target->Damage(AttackOf(attacker, Row()));
    EXPECT_EQ(target->buff.currentDebuffs.size(), 2u);
    EXPECT_FLOAT_EQ(target->buff.GetDebuffVal(BuffType::Bloodsucking_DEC), 60);
    attacker->Damage(AttackOf(target, Row()));
    EXPECT_TRUE(attacker->buff.currentDebuffs.empty()) << "player units are not drained";
}

// Each row gives the HP lost from a base hit of 100, so the figures are the combined factors. The
// skill row, for example, is 100 × 1.2 × 0.5 = 60; if the 90 % basic reduction also counted, it
// would be 6.
TEST_F(CharacterDamageTest, BonusesAndReductionsByKindOfAttackAndSide) {
    struct Case {
        const char* name;
        AttackGrade grade;
        bool attackerIsBossEnemy;
        bool targetIsBoss;
        std::function<void(CharacterDamageTest&, Character&, Character&)> setUp;
        int loss;
    };
    const std::vector<Case> cases = {
        {"boss bonus on a boss", AttackGrade::Normal, false, true,
         [](auto&, Character& a, Character&) { a.buff.ReceiveBuff(BuffType::DMG_Boss_INC, 50, 0); }, 150},
        {"boss bonus on a common enemy", AttackGrade::Normal, false, false,
         [](auto&, Character& a, Character&) { a.buff.ReceiveBuff(BuffType::DMG_Boss_INC, 50, 0); }, 100},
        {"skill bonus and skill reduction", AttackGrade::Skill, false, false,
         [](auto&, Character& a, Character& t) {
             a.buff.ReceiveBuff(BuffType::DMG_Skill_INC, 20, 0);
             t.buff.ReceiveBuff(BuffType::ReceiveDMG_Skill_DEC, 50, 0);
             t.buff.ReceiveBuff(BuffType::ReceiveDMG_Basic_DEC, 90, 0);
         },
         60},
        {"basic bonus is not a skill's", AttackGrade::Skill, false, false,
         [](auto&, Character& a, Character&) { a.buff.ReceiveBuff(BuffType::DMG_Basic_INC, 50, 0); }, 100},
        {"a boss attacker meets the boss reduction", AttackGrade::Normal, true, false,
         [](auto&, Character&, Character& t) { t.buff.ReceiveBuff(BuffType::ReceiveDMG_Boss_DEC, 40, 0); },
         60},
        {"player side bonuses", AttackGrade::Normal, false, false,
         [](CharacterDamageTest& test, Character&, Character&) { test.Board().damageBuff = 30; }, 130},
        {"taken-damage increase", AttackGrade::Normal, false, false,
         [](auto&, Character&, Character& t) {
             t.buff.ReceiveDebuff(BuffType::ReceiveDMG_INC, 10, 0, nullptr);
         },
         110},
    };
    for (const Case& c : cases) {
        Character* a = Unit(5, 5, c.attackerIsBossEnemy ? Side::ENEMY : Side::PLAYER);
        Character* t = Unit(5, 6, c.attackerIsBossEnemy ? Side::PLAYER : Side::ENEMY);
        if (c.attackerIsBossEnemy)
            a->data()->enemyType = EnemyType::Boss;
        if (c.targetIsBoss)
            t->data()->enemyType = EnemyType::Boss;
        // One case raises this board-wide bonus, so it goes back to 0 before each case's own
        // set-up runs.
        board.damageBuff = 0;
        c.setUp(*this, *a, *t);
        t->Damage(AttackOf(a, Row(c.grade)));
        EXPECT_EQ(1000 - Hp(t), c.loss) << c.name;
        // Frees both cells, because the next case deploys its pair on the same two.
        field.GetNode(5, 5)->SetCharacter(nullptr);
        field.GetNode(5, 6)->SetCharacter(nullptr);
    }
    Character* hero = Unit(6, 6, Side::PLAYER);
    // The board's defence bonus protects the player side, so the enemy's 100 arrives as 70.
    board.defenseBuff = 30;
    hero->Damage(AttackOf(target, Row()));
    EXPECT_EQ(Hp(hero), 930);
}

// GetDamageBuff picks only the DMG_CALC entry out of the two. The final value of 10 proves two
// things: the basic hit passed nothing on, and the Always twin did not ride along with the skill,
// since that would have made 20.
TEST_F(CharacterDamageTest, DamageTimePassivesRideOnSkillHitsOnly) {
    BuffInfo curse;
    curse.buff_type = BuffType::ATK_DEC;
    curse.buff_effect = BuffEffect::Debuff;
    curse.buff_trigger = BuffTrigger::DMG_CALC;
    curse.buff_rate = 100;
    curse.buff_val = 10;
    BuffInfo always = curse;
    always.buff_trigger = BuffTrigger::Always;
    attacker->hasBuffs = {always, curse};
    ASSERT_EQ(attacker->GetDamageBuff().size(), 1u);
    target->Damage(AttackOf(attacker, Row(AttackGrade::Normal)));
    EXPECT_FALSE(target->buff.HasDebuff(BuffType::ATK_DEC));
    target->Damage(AttackOf(attacker, Row(AttackGrade::Skill)));
    EXPECT_FLOAT_EQ(target->buff.GetDebuffVal(BuffType::ATK_DEC), 10);
}

// The plain overload looks at the unit's dodge stat but not at Dodge_INC, and it ignores the 50 %
// reduction. So 50.7 is floored to a loss of 50 in spite of both buffs, while a dodge stat of 100
// still avoids the second call.
TEST_F(CharacterDamageTest, PlainDamageSkipsBonusesNumbersAndBuffedDodge) {
    target->buff.ReceiveBuff(BuffType::Dodge_INC, 100, 0);
    target->buff.ReceiveBuff(BuffType::ReceiveDMG_DEC, 50, 0);
    target->Damage(50.7f);
    EXPECT_EQ(Hp(target), 950);
    EXPECT_EQ(board.numbersShown, 0);
    EXPECT_TRUE(board.sounds.empty());
    StatOf(target).dodge = 100;
    target->Damage(50.0f);
    EXPECT_EQ(Hp(target), 950);
}

// The roll is made inside Heal, not when the attack data is built. The same data therefore heals
// 150 while the one-time bonus is there and 100 after it is spent. The healer's mana is 10 % of
// the 150 healed plus the flat 10. The last roll of 1000 stops at max HP.
TEST_F(CharacterDamageTest, HealUsesTheHealersRollAndSpendsTheNextSkillBonusOnce) {
    Character* ally = Unit(2, 1, Side::PLAYER);
    ally->hp->Set(1000, 0.5f);
    attacker->buff.ReceiveBuff(BuffType::DMG_Skill_INC_Next, 50, 0);
    board.worldTree[WorldTreeStatusType::MP_Attacked_INC] = 10;
    StatOf(attacker).manaChargeDamage = 0.1f;
    const Character::AttackData heal = AttackOf(attacker, Row(AttackGrade::Skill, AttackType::Heal, 100));

    ally->Heal(heal);
    EXPECT_EQ(Hp(ally), 650);
    EXPECT_EQ(board.number->text, "150");
    EXPECT_FALSE(attacker->buff.HasBuff(BuffType::DMG_Skill_INC_Next));
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), 15 + 10);

    ally->Heal(heal);
    EXPECT_EQ(Hp(ally), 750);
    ally->Heal(AttackOf(attacker, Row(AttackGrade::Skill, AttackType::Heal, 1000)));
    EXPECT_EQ(Hp(ally), 1000);
}

// 95 + 30 stops at the maximum of 100, but a negative value is stored as it is, so code that reads
// mana must not assume it starts at zero.
TEST_F(CharacterDamageTest, ManaIsCappedAboveButNotBelow) {
    attacker->SetMana(95);
    attacker->ChargeMana(30);
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), 100);
    attacker->SetMana(-5);
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), -5);
}

// A tick is worth 2 raised by 50 %, that is 3. The simulation runs 64 frames a second, so 63
// frames fall just short of the first tick and two more pass it.
TEST_F(CharacterDamageTest, ManaTickAddsEverySecondAfterTheFirstAndStopsAtDeath) {
    StatOf(attacker).manaChargeTime = 2;
    attacker->buff.ReceiveBuff(BuffType::MP_Charge_INC, 50, 0);
    attacker->StartRoutine(attacker->CheckManaChargeTime());
    Frames(63);
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), 3);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), 9);  // three ticks in 3.5 s
    attacker->hp->Damage(5000);
    Seconds(3);
    // One tick may already be under way when the unit dies, hence a bound of 12 and not exactly 9.
    // The second wait of three seconds then shows that the loop has really ended.
    EXPECT_LE(attacker->manaCurrent(), 12);
    const float atDeath = attacker->manaCurrent();
    Seconds(3);
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), atDeath);
}

// Over 3.5 s the debuff ticks three times for 30, and the rest that is shorter than a second adds
// nothing. No numbers appear, because the ticks use the plain damage path.
TEST_F(CharacterDamageTest, DamageOverTimeTicksAsPlainHits) {
    target->buff.ReceiveDebuff(BuffType::Dot, 30, 3.5f, nullptr);
    Seconds(4);
    EXPECT_EQ(Hp(target), 1000 - 90);
    EXPECT_EQ(board.numbersShown, 0);
}

TEST_F(CharacterDamageTest, HealOverTimeHealsByPercentAndByItsTimerTicks) {
    target->hp->Set(1000, 0.5f);
    target->buff.ReceiveBuff(BuffType::Hot, 10, 2);
    EXPECT_EQ(Hp(target), 600);  // 10 % of max at once
    Seconds(3);
    // two more percent heals a second apart, and one flat tick of 10 from the buff's own timer
    EXPECT_EQ(Hp(target), 810);
    EXPECT_FALSE(target->buff.HasBuff(BuffType::Hot));
}

// Loads two items of different types with the same base value of 10, so a raise meant for one type
// shows up at once if it leaks to the other.
class CharacterItemReactionTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Load("Equip", {{{"equip_id", "1"},
                        {"equip_type", "Sword"},
                        {"tier", "1"},
                        {"buff_id", "1"},
                        {"buff_val", "10"}},
                       {{"equip_id", "2"},
                        {"equip_type", "Armor"},
                        {"tier", "1"},
                        {"buff_id", "1"},
                        {"buff_val", "10"}}});
        Load("Buff", {{{"buff_id", "1"}, {"buff_type", "ATK_INC"}, {"buff_val", "0"}}});
    }
    // The item points to its row in the shared chart instead of holding a copy, which is why a
    // raise must be kept in the item and not written through info.
    Equipment::Data Item(int id) {
        Equipment::Data item;
        item.info = Chart<Equip>().Get(id);
        item.equipId = id;
        item.equipType = item.info->equip_type;
        item.tier = 1;
        return item;
    }
};

// The raise compounds on the item's current value: 10 becomes 15, and a second 50 % makes 22.5,
// not 20. The other unit's sword and the chart row stay at 10, because a write to the shared row
// would strengthen every sword of that id.
TEST_F(CharacterItemReactionTest, EquipBuffRaisesTheWornItemAndNotTheSharedRow) {
    Character* a = Unit(1, 1, Side::PLAYER);
    Character* b = Unit(2, 1, Side::PLAYER);
    a->data()->equipments = {Item(1), Item(2)};
    b->data()->equipments = {Item(1)};
    a->buff.ReceiveBuff(BuffType::Equip_Sword_ATK_INC, 50, 0);
    EXPECT_FLOAT_EQ(a->data()->equipments[0].BaseBuffVal(), 15);
    EXPECT_FLOAT_EQ(a->data()->equipments[1].BaseBuffVal(), 10) << "an Armor item is not a Sword";
    EXPECT_FLOAT_EQ(b->data()->equipments[0].BaseBuffVal(), 10);
    EXPECT_FLOAT_EQ(Chart<Equip>().Get(1)->buff_val, 10);
    a->buff.ReceiveBuff(BuffType::Equip_Sword_ATK_INC, 50, 0);
    EXPECT_FLOAT_EQ(a->data()->equipments[0].BaseBuffVal(), 22.5f);
    EXPECT_FLOAT_EQ(a->data()->equipments[0].GetBaseBuff()->buff_val, 22.5f);
    Equipment::Data copy = a->data()->equipments[0];
    EXPECT_FLOAT_EQ(copy.BaseBuffVal(), 22.5f) << "a copy keeps the raise";
}

// The items move to backupEquipments and must come back however the debuff ends. The first round
// ends by its two-second timer. The second has a time of 0, so no timer runs and Clear has to
// return them, in their old order. A further restore finds nothing set aside and reports false.
TEST_F(CharacterItemReactionTest, DisarmedSetsItemsAsideAndEveryWayOutGivesThemBack) {
    Character* unit = Unit(1, 1, Side::PLAYER);
    unit->data()->equipments = {Item(1), Item(2)};
    unit->buff.ReceiveDebuff(BuffType::Disarmed, 0, 2, nullptr);
    EXPECT_TRUE(unit->data()->equipments.empty());
    EXPECT_EQ(unit->backupEquipments.size(), 2u);
    Seconds(2.2f);
    EXPECT_EQ(unit->data()->equipments.size(), 2u);
    EXPECT_TRUE(unit->backupEquipments.empty());

    unit->buff.ReceiveDebuff(BuffType::Disarmed, 0, 0, nullptr);
    EXPECT_TRUE(unit->data()->equipments.empty());
    unit->buff.Clear();
    ASSERT_EQ(unit->data()->equipments.size(), 2u);
    EXPECT_EQ(unit->data()->equipments[0].equipId, 1);
    EXPECT_TRUE(unit->backupEquipments.empty());
    EXPECT_FALSE(unit->RestoreDisarmedEquipments());
}

}  // namespace
