// The swing on its timing: the hit after delay / speed, hits apart, the buff swing's second wait, the
// cooldown, a stun at the hit moment, the every-third-skill rule, areas, random and ordered targets,
// shots, extra hits and the attack queries that read the owner's buffs.
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatFixture.h"
#include "battle/units/ProjectileTemplates.h"

namespace {

using Side = Character::Side;
using Direction = Character::Direction;

// Starts Character::Attack as a routine on a player unit at (4, 3), mostly against an enemy at (4,
// 4), steps the world by frames and reads back HP, state, mana, cooldown and buffs. A test first
// fills in the attack row, then has AttackOf build the attack data from it, and sets delay,
// duration and effect fields on that data. With the default row one hit takes 100 from a unit of
// 1000 HP, which most expected values build on. The last tests call the attack queries and the
// effect's target pick directly, without a swing.
class CharacterAttackTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        attacker = Unit(4, 3, Side::PLAYER);
        target = Unit(4, 4, Side::ENEMY);
    }
    // Runs a swing at the cell and records, frame by frame, when the target's HP changes.
    std::vector<int> SwingAndRecordHits(Character::AttackData& attack, Node* cell, int frames) {
        std::vector<int> hitFrames;
        int last = Hp(target);
        attacker->StartRoutine(attacker->Attack(attack, cell, Direction::Up));
        for (int frame = 1; frame <= frames; ++frame) {
            // One frame at a time, so an index is the frame in which the hit landed, counted from
            // 1. Two hits in the same frame would leave a single entry.
            Frames(1);
            if (Hp(target) != last)
                hitFrames.push_back(frame);
            last = Hp(target);
        }
        return hitFrames;
    }
    // Runs a whole swing at the target's cell (attacks whose waits are all 0).
    void QuickSwing(Character::AttackData& attack) {
        // The routine writes the cooldown into the caller's attack, so that object has to outlive
        // the swing.
        attacker->StartRoutine(attacker->Attack(attack, target->node, Direction::Up));
        Frames(4);
    }
    Character* attacker = nullptr;
    Character* target = nullptr;
};

TEST_F(CharacterAttackTest, HitsFollowTheDelayAndTheHitIntervalAtTheAttackSpeed) {
    StatOf(attacker).atkSpeed = 2;
    AttackInfo& row = Row();
    row.attack_hit_count = 3;
    row.cooltime = 1;
    Character::AttackData attack = AttackOf(attacker, row);
    // The hits share the time after the delay: (1.0 - 0.4) / 3 = 0.2 s apart, halved to 0.1 s by
    // the attack speed of 2. The delay itself shrinks to 0.2 s.
    attack.delay = 0.4f;
    attack.duration = 1.0f;

    // 0.2 s is frame 12.8 and 0.1 s is 6.4 frames: each wait ends at the first frame past its time.
    EXPECT_EQ(SwingAndRecordHits(attack, target->node, 33), (std::vector<int>{13, 20, 27}));
    // One more interval follows the third hit, so the swing ends at frame 27 + 7 = 34 and is still
    // running at 33.
    EXPECT_EQ(attacker->state, Character::State::ATTACK);
    EXPECT_FLOAT_EQ(attack.currentCool, 0);
    Frames(1);
    EXPECT_EQ(attacker->state, Character::State::IDLE);
    EXPECT_NEAR(attack.currentCool, 0.5f - kFrame, 1e-5f);  // cooltime / speed, lowered each frame end
    // 32 more frames against the 31 that are left: the cooldown stops at exactly 0 and does not go
    // negative.
    Seconds(0.5f);
    EXPECT_EQ(attack.currentCool, 0);
    EXPECT_EQ(Hp(target), 700);
}

TEST_F(CharacterAttackTest, BuffSwingWaitsTheUndividedRestAndNeverCoolsDown) {
    Load("Buff", {{{"buff_id", "5"},
                   {"buff_type", "ATK_INC"},
                   {"buff_effect", "Buff"},
                   {"buff_rate", "100"},
                   {"buff_target_type", "Self"},
                   {"buff_val", "0"}}});
    StatOf(attacker).atkSpeed = 2;
    Character* ally = Unit(4, 2, Side::PLAYER);
    // Outside the cross of range 1 around the attacker, whereas the ally at (4, 2) is next to the
    // centre.
    Character* far = Unit(1, 7, Side::PLAYER);
    AttackInfo& row = Row(AttackGrade::Skill, AttackType::Buff);
    row.attack_buff_id = 5;
    row.target_type = AttackTargetType::Self;
    row.target_range_type = RangeType::Cross;
    row.target_range = 1;
    row.cooltime = 3;
    Character::AttackData attack = AttackOf(attacker, row);
    attack.delay = 0.4f;
    attack.duration = 1.0f;
    // The table row says 0 for buff_val, yet the receivers get 25: the amount comes from the
    // attack, the kind from the table.
    attack.buffVal = 25;

    attacker->StartRoutine(attacker->Attack(attack, Direction::None));
    Frames(12);
    EXPECT_FALSE(attacker->buff.HasBuff(BuffType::ATK_INC));
    Frames(1);
    EXPECT_FLOAT_EQ(attacker->buff.GetBuffVal(BuffType::ATK_INC), 25);
    EXPECT_FLOAT_EQ(ally->buff.GetBuffVal(BuffType::ATK_INC), 25);
    EXPECT_FALSE(far->buff.HasBuff(BuffType::ATK_INC));
    EXPECT_FALSE(target->buff.HasBuff(BuffType::ATK_INC)) << "the other side receives nothing";
    // The first wait is 0.4 / 2 = 0.2 s and ends at frame 13. The second is 1.0 - 0.2 = 0.8 s, not
    // divided by the speed again, so it needs 52 frames.
    Frames(51);  // 0.8 s is 51.2 frames
    EXPECT_EQ(attacker->state, Character::State::ATTACK);
    Frames(1);
    EXPECT_EQ(attacker->state, Character::State::IDLE);
    // The row has a cooltime of 3, but a buff swing leaves the cooldown alone.
    EXPECT_FLOAT_EQ(attack.currentCool, 0);
}

TEST_F(CharacterAttackTest, BuffSwingOnOthersCentresOnThePriorityTargetAndNamesTheGiver) {
    Load("Buff", {{{"buff_id", "6"},
                   {"buff_type", "Taunt"},
                   {"buff_effect", "Debuff"},
                   {"buff_rate", "100"},
                   {"buff_target_type", "Enemy"},
                   {"buff_val", "1"}}});
    Character* beside = Unit(5, 4, Side::ENEMY);
    Character* far = Unit(7, 7, Side::ENEMY);
    // Stands on the cross around the target too, so it is its side and not the distance that keeps
    // the Taunt off it.
    Character* ally = Unit(3, 4, Side::PLAYER);
    AttackInfo& row = Row(AttackGrade::Normal, AttackType::Buff);
    row.attack_buff_id = 6;
    row.target_range_type = RangeType::Cross;
    row.target_range = 1;
    Character::AttackData attack = AttackOf(attacker, row);
    attack.buffVal = 1;
    QuickSwing(attack);
    // The attacker is recorded as the giver on each enemy reached, which tells the taunted unit
    // whom to turn on.
    EXPECT_EQ(target->buff.tauntCharacter, attacker);
    EXPECT_EQ(beside->buff.tauntCharacter, attacker);
    EXPECT_EQ(far->buff.tauntCharacter, nullptr);
    EXPECT_FALSE(ally->buff.HasDebuff(BuffType::Taunt));
    EXPECT_EQ(target->buff.currentDebuffs.size(), 1u) << "each receiver once";
}

TEST_F(CharacterAttackTest, StunnedAtTheHitMomentMeansNoHitAndNoCooldown) {
    AttackInfo& row = Row();
    row.cooltime = 2;
    Character::AttackData attack = AttackOf(attacker, row);
    attack.delay = 0.5f;
    attack.duration = 1.0f;
    attacker->StartRoutine(attacker->Attack(attack, target->node, Direction::Up));
    Frames(10);
    // The delay of 0.5 s is 32 frames, so the stun after 10 arrives well before the hit. Its time
    // of 0 means it does not wear off before the check.
    attacker->buff.ReceiveDebuff(BuffType::Stun, 0, 0, nullptr);
    Seconds(1);
    EXPECT_EQ(Hp(target), 1000);
    // The stunned swing still returns the unit to IDLE; left in ATTACK it would look busy for
    // good.
    EXPECT_EQ(attacker->state, Character::State::IDLE);
    EXPECT_FLOAT_EQ(attack.currentCool, 0);
}

TEST_F(CharacterAttackTest, StunAfterAHitStopsTheRemainingHits) {
    AttackInfo& row = Row();
    row.attack_hit_count = 4;
    Character::AttackData attack = AttackOf(attacker, row);
    // The hits would come (1.25 - 0.25) / 4 = 0.25 s apart, so the other three would fall within
    // the 2 s waited below if the stun did not stop them.
    attack.delay = 0.25f;
    attack.duration = 1.25f;
    attacker->StartRoutine(attacker->Attack(attack, target->node, Direction::Up));
    Frames(17);  // the first hit at 0.25 s
    EXPECT_EQ(Hp(target), 900);
    attacker->buff.ReceiveDebuff(BuffType::Stun, 0, 0, nullptr);
    Seconds(2);
    EXPECT_EQ(Hp(target), 900);
}

TEST_F(CharacterAttackTest, EveryThirdSkillKeepsItsManaAndStartsNoCooldown) {
    attacker->buff.ReceiveBuff(BuffType::Third_Skill_Double_Use_Val, 1, 0);
    AttackInfo& skillRow = Row(AttackGrade::Skill);
    skillRow.cooltime = 5;
    Character::AttackData skill = AttackOf(attacker, skillRow);
    struct Expect {
        float mana;
        bool cooling;
    };
    // The skills count as 1, 2, 3 and 4. Only 3 divides by three, so only that swing leaves the
    // mana at 100 and starts no cooldown.
    for (const Expect& e : {Expect{0, true}, Expect{0, true}, Expect{100, false}, Expect{0, true}}) {
        // Mana and cooldown are set again before each swing, so a result cannot be left over from
        // the one before.
        attacker->SetMana(100);
        skill.currentCool = 0;
        QuickSwing(skill);
        EXPECT_FLOAT_EQ(attacker->manaCurrent(), e.mana) << "skill " << attacker->skillCount;
        EXPECT_EQ(skill.currentCool > 0, e.cooling) << "skill " << attacker->skillCount;
    }

    AttackInfo& normalRow = Row();
    normalRow.cooltime = 5;
    Character::AttackData normal = AttackOf(attacker, normalRow);
    // A normal attack does not raise the skill count, which therefore stays at 4; as 4 is not
    // divisible by three, the cooldown starts.
    QuickSwing(normal);
    EXPECT_GT(normal.currentCool, 0) << "skill count 4";
    // 0 divides by three as well, so before the first skill a normal attack of this unit starts no
    // cooldown.
    attacker->skillCount = 0;
    normal.currentCool = 0;
    QuickSwing(normal);
    EXPECT_FLOAT_EQ(normal.currentCool, 0) << "a normal attack looks at the skill count too, 0 included";
}

TEST_F(CharacterAttackTest, SkillSwingEmptiesTheManaAndCountsItself) {
    attacker->SetMana(100);
    Character::AttackData skill = AttackOf(attacker, Row(AttackGrade::Skill));
    QuickSwing(skill);
    EXPECT_FLOAT_EQ(attacker->manaCurrent(), 0);
    EXPECT_EQ(attacker->skillCount, 1);
    EXPECT_EQ(Hp(target), 900);
}

TEST_F(CharacterAttackTest, AreaAroundTheAttackCellHitsEveryEnemyOnIt) {
    Character* beside = Unit(5, 4, Side::ENEMY);
    Character* apart = Unit(6, 6, Side::ENEMY);
    Character* friendNear = Unit(3, 4, Side::PLAYER);
    AttackInfo& row = Row();
    // The area lies around the attack cell, not the attacker: the cross of 1 on (4, 4) takes in
    // (5, 4) and (3, 4) but not (6, 6).
    row.target_direct = AttackTargetDirection::All;
    row.target_range_type = RangeType::Cross;
    row.target_range = 1;
    Character::AttackData attack = AttackOf(attacker, row);
    QuickSwing(attack);
    EXPECT_EQ(Hp(target), 900);
    EXPECT_EQ(Hp(beside), 900);
    EXPECT_EQ(Hp(apart), 1000);
    EXPECT_EQ(Hp(friendNear), 1000);
}

TEST_F(CharacterAttackTest, RandomHealPicksOneUnitOfItsSideEvenAtFullHp) {
    Character* hurt = Unit(1, 1, Side::PLAYER);
    hurt->hp->Set(1000, 0.5f);
    AttackInfo& row = Row(AttackGrade::Normal, AttackType::Heal);
    row.target_priority = AttackPriority::Random;
    Character::AttackData heal = AttackOf(attacker, row);
    for (int i = 0; i < 6; ++i) {
        // Without the reset numbersShown would add up over the rounds and could not show that one
        // heal came from one hit.
        board.ResetRecords();
        const int before = Hp(hurt);
        attacker->StartRoutine(attacker->Attack(heal, attacker->node, Direction::None));
        Frames(4);
        EXPECT_EQ(board.numbersShown, 1) << "one heal per hit, shown even at full HP";
        EXPECT_EQ(board.number->text, "100");
        // Either the hurt unit or the attacker, already full, may be picked. From 500 HP five
        // heals fill the hurt unit, so a sixth would leave it unchanged, which the first half of
        // the condition also allows.
        EXPECT_TRUE(Hp(hurt) == before || Hp(hurt) == before + 100);
    }
    EXPECT_EQ(Hp(target), 1000);
}

TEST_F(CharacterAttackTest, ExtraHitsAndEquipmentShotsFollowTheHits) {
    attacker->buff.ReceiveBuff(BuffType::Attack_Count_Increase_Per, 50, 0);
    attacker->buff.ReceiveBuff(BuffType::Attack_Add_Damage_Per, 30, 0);
    AttackInfo& row = Row();
    row.attack_hit_count = 2;
    Character::AttackData attack = AttackOf(attacker, row);
    QuickSwing(attack);
    // Two hits of 100 and one extra hit at 50 percent leave 750. The equipment shots are merely
    // recorded by the board and take no HP here.
    EXPECT_EQ(Hp(target), 1000 - 100 - 100 - 50);
    // One shot for each of the row's two hits; the extra half hit brings none. The recorded value
    // is the buff's 30.
    ASSERT_EQ(board.extraShots.size(), 2u);
    EXPECT_EQ(std::get<0>(board.extraShots[0]), attacker);
    EXPECT_FLOAT_EQ(std::get<2>(board.extraShots[0]), 30);
}

TEST_F(CharacterAttackTest, ShotsGoToTheLowestHpUnitsInCellOrderUpToTheTargetCount) {
    ASSERT_TRUE(ProjectileTemplates::RegisterProjectile(
        {{"name", "combat_fast"}, {"speed", 40.0}, {"lifeTime", 3.0}, {"completeDelay", 0.1}}));
    target->hp->Set(1000, 0.05f);  // 50
    Character* low = Unit(3, 4, Side::ENEMY, 20);
    Character* lowToo = Unit(5, 4, Side::ENEMY, 20);
    AttackInfo& row = Row();
    // A damage of 1 keeps the 20 HP units alive, so each shot shows up as a drop from 20 to 19.
    row.attack_val = 1;
    row.target_priority = AttackPriority::HPLow;
    row.target_count = 2;
    row.search_range_type = RangeType::Square;
    row.search_range = 2;
    Character::AttackData attack = AttackOf(attacker, row);
    attack.bulletPath = "combat_fast";
    attack.isTargetting = true;
    attacker->StartRoutine(attacker->Attack(attack, target->node, Direction::Up));
    Seconds(1);
    // The attack was aimed at this unit's cell, but with a target count of 2 both shots go to the
    // units at 20 HP and its 50 HP stay untouched.
    EXPECT_EQ(Hp(target), 50);
    EXPECT_EQ(Hp(low), 19);
    EXPECT_EQ(Hp(lowToo), 19);
}

TEST_F(CharacterAttackTest, SwingEffectWaitsItsOwnDelayAndMirrorsItsOffsetWithTheFacing) {
    board.shown = {"slash", "burst"};
    StatOf(attacker).atkSpeed = 2;
    Character* left = Unit(3, 3, Side::ENEMY);
    Character::AttackData attack = AttackOf(attacker, Row());
    attack.delay = 1.0f;
    attack.duration = 2.0f;
    attack.effectPath = "slash";
    // Counted from the start of the swing: 0.4 / 2 = 0.2 s, or 13 frames, long before the hit at
    // 1.0 / 2 = 0.5 s.
    attack.effectDelay = 0.4f;
    attack.effectOffset = {1.0f, 0.5f, 0.0f};
    attacker->StartRoutine(attacker->Attack(attack, left->node, Direction::Left));
    EXPECT_EQ(attacker->direction(), Direction::Left);
    Frames(12);
    EXPECT_TRUE(board.played.empty());
    Frames(1);  // 0.4 s / speed 2
    ASSERT_EQ(board.played.size(), 1u);
    const engine::Vector3 at = board.played[0]->transform()->position();
    // Facing left turns the x offset of 1 into -1; the y offset is not mirrored.
    EXPECT_FLOAT_EQ(at.x, attacker->position().x - 1.0f);
    EXPECT_FLOAT_EQ(at.y, attacker->position().y + 0.5f);
    // Lets the first swing run out, 2.0 / 2 = 1 s, before the same attacker starts another.
    Seconds(2);

    Character* beside = Unit(5, 4, Side::ENEMY);
    AttackInfo& row = Row();
    row.target_direct = AttackTargetDirection::All;
    row.target_range_type = RangeType::Cross;
    row.target_range = 1;
    Character::AttackData onTargets = AttackOf(attacker, row);
    onTargets.effectPath = "burst";
    onTargets.effectTarget = true;
    onTargets.effectOffset = {0.0f, 1.0f, 0.0f};
    board.played.clear();
    QuickSwing(onTargets);
    // The unit at (3, 3) from the first half is not on the cross around (4, 4), so two enemies
    // remain.
    ASSERT_EQ(board.played.size(), 2u) << "one effect on each enemy of the area";
    EXPECT_FLOAT_EQ(board.played[0]->transform()->position().y, target->position().y + 1.0f);
    EXPECT_FLOAT_EQ(board.played[1]->transform()->position().x, beside->position().x);
}

TEST_F(CharacterAttackTest, SkillQueriesAddTheOwnersCountBuffsFloored) {
    attacker->buff.ReceiveBuff(BuffType::Range_Extend, 1.9f, 0);
    attacker->buff.ReceiveBuff(BuffType::Hit_Plus, 2, 0);
    attacker->buff.ReceiveBuff(BuffType::Target_Plus, 3, 0);
    AttackInfo& skillRow = Row(AttackGrade::Skill);
    skillRow.target_range = 2;
    skillRow.target_count = 1;
    const Character::AttackData skill = AttackOf(attacker, skillRow);
    EXPECT_EQ(skill.GetRange(), 2);
    // Range_Extend of 1.9 counts as 1, so 2 + 1 = 3; rounding to the nearest would give 4.
    EXPECT_EQ(skill.GetTargetRange(), 3);
    EXPECT_EQ(skill.GetHitCount(), 3);
    EXPECT_EQ(skill.GetTargetCount(), 4);
    // The same owner holds the same buffs, but a normal attack does not add them.
    const Character::AttackData normal = AttackOf(attacker, Row());
    EXPECT_EQ(normal.GetRange(), 1);
    EXPECT_EQ(normal.GetHitCount(), 1);
}

TEST_F(CharacterAttackTest, TargetSideFollowsConfusionAndDomination) {
    const Character::AttackData strike = AttackOf(attacker, Row());
    const Character::AttackData heal = AttackOf(attacker, Row(AttackGrade::Normal, AttackType::Heal));
    // An attack without an owner has no buffs to read and falls back to ENEMY.
    EXPECT_EQ(Character::AttackData().TargetSide(), Side::ENEMY);
    EXPECT_EQ(strike.TargetSide(), Side::ENEMY);
    EXPECT_EQ(heal.TargetSide(), Side::PLAYER);
    attacker->buff.ReceiveDebuff(BuffType::Dominate, 0, 0, nullptr);
    // Both attacks were built before the debuff arrived, so the side is worked out from the
    // owner's book at the call and not stored.
    EXPECT_EQ(strike.TargetSide(), Side::PLAYER);
    EXPECT_EQ(heal.TargetSide(), Side::ENEMY);
    attacker->buff.ReceiveDebuff(BuffType::Berserk, 0, 0, nullptr);
    // With Dominate still in the book, Berserk takes precedence and the attack is tied to no side.
    EXPECT_EQ(strike.TargetSide(), Side::NONE);
}

TEST_F(CharacterAttackTest, ScaledCopyOwnsItsRowAndLeavesTheOriginal) {
    AttackInfo& row = Row(AttackGrade::Normal, AttackType::Damage, 200);
    Character::AttackData attack = AttackOf(attacker, row);
    attack.hitEffectPath = "spark";
    // 25 percent of 200 is 50. The result goes into a row of the copy's own, because the original
    // row is shared with the other attack.
    Character::AttackData copy(attack, 25);
    EXPECT_FLOAT_EQ(copy.info->attack_val, 50);
    EXPECT_FLOAT_EQ(row.attack_val, 200);
    EXPECT_EQ(copy.owner, attacker);
    EXPECT_EQ(copy.hitEffectPath, "spark");
    Character::AttackData moved = copy;  // a copy of a copy keeps the scaled row alive
    // Overwriting the first copy drops its hold on the scaled row; the second must still own it,
    // or info would dangle.
    copy = Character::AttackData();
    EXPECT_FLOAT_EQ(moved.info->attack_val, 50);
    // This form also replaces the owner: 10 percent of 200 is 20, now for the target unit.
    Character::AttackData given(attack, target, row, 10);
    EXPECT_EQ(given.owner, target);
    EXPECT_FLOAT_EQ(given.info->attack_val, 20);
}

}  // namespace

namespace {
// Reaches the protected target pick of a swing's effect.
struct EffectReach : Character {
    using Character::EffectTargets;
};
}  // namespace

TEST_F(CharacterAttackTest, SwingEffectsPlayOnTheReachedSideDominateTurnsItConfusionWidensIt) {
    Character* ally = Unit(5, 3, Side::PLAYER);
    // The null stands for a missing cell and must be skipped without ending the pick.
    const std::vector<Node*> cells{target->node, ally->node, nullptr};
    AttackInfo& row = Row();
    row.target_type = AttackTargetType::Enemy;
    const Character::AttackData attack = AttackOf(attacker, row);
    // The using declaration makes the name accessible, but the pointer's type is still that of a
    // Character member, so it can be called on a plain Character.
    const auto pick = &EffectReach::EffectTargets;
    EXPECT_EQ((attacker->*pick)(attack, cells), std::vector<Character*>{target});
    attacker->buff.ReceiveDebuff(BuffType::Dominate, 1, 10, nullptr);
    EXPECT_EQ((attacker->*pick)(attack, cells), std::vector<Character*>{ally});
    // Dominate is still active here, yet both sides are returned, in the order of the cells.
    attacker->buff.ReceiveDebuff(BuffType::Confusion, 1, 10, nullptr);
    EXPECT_EQ((attacker->*pick)(attack, cells), (std::vector<Character*>{target, ally}));
}
