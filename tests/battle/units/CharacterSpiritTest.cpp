// The spirit unit: binding its record (slots, size, artifact buffs), the spirit values with the
// placement rules, its fight timers, and casting its active skill at the best cell or an aimed one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BoardFixture.h"
#include "battle/units/CharacterSpirit.h"
#include "data/ChartFixture.h"
#include "data/tables/Artifact.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/Spirit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SkeletonAnimation.h"

namespace {

using Side = Character::Side;
using State = Character::State;
using Direction = Character::Direction;

// The spirit with its hits on the area recorded instead of dealt.
class RecordingSpirit : public CharacterSpirit {
public:
    // One entry per ActualAttack call, in call order, so the outer size tells how often the spirit
    // struck and the inner lists keep the cell order.
    std::vector<std::vector<Node*>> actualAttacks;
    engine::Routine ActualAttack(AttackData&, std::vector<Node*> cells) override {
        actualAttacks.push_back(std::move(cells));
        // With no co_await in the body, this co_return is what makes the method a coroutine. The
        // routine ends without waiting, so a damage cast in these tests is idle again right after
        // the strike and not at the end of its duration.
        co_return;
    }
};

class FightBoard : public FakeBoard {
public:
    // True from the start, so timers can run. A test sets it to false in mid-run to check that the
    // spirit's routines stop with the fight.
    bool fight = true;
    bool isBattle() const override { return fight; }
};

class SpiritTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        // Rows 11 and 12 are active skills that differ in unlock_spirit_lv, which decides the slot
        // they are bound to. Rows 21 to 23 serve as passives: one without a timer, one with a
        // timer and one that follows the placement rule. The lv_plus columns are added once per
        // spirit level, so at level 3 row 21 gives 3 + 0.5 x 3 = 4.5.
        Load("SpiritAttack",
             {{{"spiritattack_id", "11"},
               {"unlock_spirit_lv", "1"},
               {"attack_grade", "Skill"},
               {"attack_type", "Damage"},
               {"target_type", "Enemy"},
               {"target_priority", "Near"},
               {"attack_val", "100"},
               {"attack_val_lv_plus", "10"},
               {"attack_time", "1"},
               {"attack_time_lv_plus", "0.5"},
               {"attack_hit_count", "1"},
               {"cooltime", "12"}},
              {{"spiritattack_id", "12"},
               {"unlock_spirit_lv", "5"},
               {"attack_grade", "Skill"},
               {"attack_type", "Buff"},
               {"target_type", "Ally"},
               {"attack_val", "7"}},
              {{"spiritattack_id", "21"},
               {"buff_type", "Hero_RatingUP_Merge"},
               {"attack_val", "3"},
               {"attack_val_lv_plus", "0.5"},
               {"cooltime", "2"}},
              {{"spiritattack_id", "22"},
               {"buff_type", "MP_Start_INC"},
               {"attack_val", "5"},
               {"cooltime", "2"}},
              {{"spiritattack_id", "23"}, {"buff_type", "Place_Many_DMG_INC"}, {"attack_val", "1"}}});
        // The two placement buffs take their cap or starting value from buff_val_max here, while
        // the step per unit comes from the artifact or passive. Buff 5 has a duration of its own
        // so that it can compete with the buff_time of artifact 105.
        Load("Buff", {{{"buff_id", "1"}, {"buff_type", "Place_Many_DMG_INC"}, {"buff_val_max", "10"}},
                      {{"buff_id", "2"}, {"buff_type", "Place_Few_DMG_INC"}, {"buff_val_max", "10"}},
                      {{"buff_id", "3"},
                       {"buff_type", "Slow"},
                       {"buff_effect", "Debuff"},
                       {"buff_duration", "0"},
                       {"buff_rate", "100"}},
                      {{"buff_id", "4"}, {"buff_type", "ATK_INC"}, {"buff_duration", "6"}},
                      {{"buff_id", "5"}, {"buff_type", "MP_Kill_INC"}, {"buff_duration", "3"}}});
        // Artifacts 101 and 102 share a buff so that their values and maxima can be summed.
        // Artifact 105 fills nearly all the optional columns, with numbers that differ from each
        // other, so a value copied from the wrong column shows up.
        Load("Artifact", {{{"artifact_id", "101"},
                           {"buff_id", "1"},
                           {"buff_type", "Place_Many_DMG_INC"},
                           {"buff_val", "2"}},
                          {{"artifact_id", "102"},
                           {"buff_id", "1"},
                           {"buff_type", "Place_Many_DMG_INC"},
                           {"buff_val", "3"}},
                          {{"artifact_id", "103"},
                           {"buff_id", "2"},
                           {"buff_type", "Place_Few_DMG_INC"},
                           {"buff_val", "4"}},
                          {{"artifact_id", "104"},
                           {"buff_id", "3"},
                           {"buff_type", "Slow"},
                           {"buff_val", "20"},
                           {"cooltime", "5"}},
                          {{"artifact_id", "105"},
                           {"buff_id", "5"},
                           {"buff_type", "MP_Kill_INC"},
                           {"buff_val", "1"},
                           {"buff_time", "9"},
                           {"buff_rate", "40"},
                           {"target_type", "Ally"},
                           {"target_priority", "HPLow"},
                           {"cooltime", "4"},
                           {"buff_target_count", "7"},
                           {"buff_cost", "2"}}});
        Load("ArtifactPoten", {{{"artifactpoten_id", "1"}, {"buff_type", "ATK_INC"}, {"buff_id", "4"}}});

        std::string error;
        // A plain field of 9 x 9 equal cells: no test has to allow for the shape of the map, and
        // cells up to (8, 8) can be used.
        auto parsed = BattleMap::Parse(FieldMapJson(std::vector<std::string>(9, std::string(9, '#'))), error);
        ASSERT_TRUE(parsed) << error;
        map = std::move(*parsed);
        map.SetUpField(grid);
        board.field = &grid;

        root = engine::GameObject::Create("spirit");
        spirit = root->AddComponent<RecordingSpirit>();
        // The skeleton sits on a child object, so the size that SetData applies can be read from
        // the child's transform apart from the root.
        skeleton = engine::GameObject::Create("skeleton", root)->AddComponent<engine::SkeletonAnimation>();
        spirit->skeletonAnimation = skeleton;
        spirit->SetPosition({0, 0, 0});
        // One step lets the components join the world before a test binds data or starts routines.
        world.Step(kFrame);
    }

    ArtifactListData Artifact(int id) {
        ArtifactListData data;
        data.id = id;
        data.uid = id * 10;
        // The leading :: is needed because this method hides the table type of the same name. The
        // info pointer refers to a row inside the loaded chart, so the data is valid only as long
        // as that table stays loaded.
        for (const ArtifactInfo& row : Chart<::Artifact>().rows) {
            if (row.artifact_id == id)
                data.info = &row;
        }
        EXPECT_NE(data.info, nullptr) << id;
        return data;
    }
    // An id of 0 leaves that slot without a skill. The record points to the fixture's spiritRow
    // and does not own it. The default level 3 is the one behind the grown values expected below.
    SpiritListData Record(int active, int passive1, int passive2, int level = 3) {
        SpiritListData record;
        record.level = level;
        record.info = &spiritRow;
        record.activeAttackId = active;
        record.passive1AttackId = passive1;
        record.passive2AttackId = passive2;
        return record;
    }
    // Player units on the field: the n used by the placement rules.
    void PlacePlayers(int count) {
        // The HP makes them living units. They stand in row 1 from x = 1 on, away from the enemies
        // that the tests place elsewhere.
        for (int i = 0; i < count; ++i)
            board.Place(grid.GetNode(1 + i, 1), Side::PLAYER)->currentHp = 10;
    }
    void Run(float seconds) {
        // Whole frames only, rounded up: Run(0.15) takes 3 frames, which is 0.1875 s, and Run(0.1)
        // takes 2. The small tolerance keeps a rounding error in the argument from adding a frame.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.Step(kFrame);
    }

    static constexpr float kFrame = 0.0625f;  // exact in binary, so timings land on frames
    engine::World world;
    FightBoard board;
    BattleMap map;
    PathGrid grid;
    SpiritInfo spiritRow = [] {
        SpiritInfo row;
        row.res_scale = 2.0f;
        return row;
    }();
    engine::GameObject* root = nullptr;
    RecordingSpirit* spirit = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SpiritTest, ArtifactBuffsTakeTheArtifactRowsValuesThenOnePerPotential) {
    ArtifactListData artifact = Artifact(105);
    artifact.poten = std::make_shared<ArtifactPotentials>();
    // Types and values are parallel lists. The second pair has no row to build a buff from and is
    // dropped, which is why two buffs come back and not three.
    artifact.poten->potenTypes = {BuffType::ATK_INC,
                                  BuffType::CRI_INC};  // the second has no ArtifactPoten row
    artifact.poten->potenVals = {4.5f, 9.0f};
    std::vector<BuffInfo> buffs = artifact.GetBuffInfos();
    ASSERT_EQ(buffs.size(), 2u);
    const BuffInfo& own = buffs[0];
    EXPECT_EQ(own.buff_id, 5);
    EXPECT_EQ(own.buff_type, BuffType::MP_Kill_INC);
    EXPECT_EQ(own.buff_target_type, AttackTargetType::Ally);
    EXPECT_EQ(own.buff_target_priority, AttackPriority::HPLow);
    EXPECT_EQ(own.cooltime, 4.0f);
    EXPECT_EQ(own.buff_duration, 3.0f);  // the buff row's own duration wins over buff_time
    EXPECT_EQ(own.buff_rate, 40.0f);
    EXPECT_EQ(own.buff_val, 2.0f);  // buff_cost and buff_target_count replace value and maximum
    EXPECT_EQ(own.buff_val_max, 7.0f);
    EXPECT_EQ(buffs[1].buff_type, BuffType::ATK_INC);
    EXPECT_EQ(buffs[1].buff_val, 4.5f);

    // Artifact 104 has neither buff_cost nor buff_target_count, so its buff_val of 20 stays,
    // unlike the replaced value of 105.
    std::vector<BuffInfo> slow = Artifact(104).GetBuffInfos();
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_EQ(slow[0].buff_val, 20.0f);
    EXPECT_EQ(slow[0].buff_rate, 100.0f);  // no rate on the artifact: always
    EXPECT_EQ(slow[0].buff_effect, BuffEffect::Debuff);

    // A default record has no row, and the method must return an empty list instead of reading
    // through the null pointer.
    EXPECT_TRUE(ArtifactListData{}.GetBuffInfos().empty());
}

TEST_F(SpiritTest, SetDataBindsTheSlotsTheSizeAndTheArtifactsInOrder) {
    // The swing's look is the skill look of the spirit's object.
    spirit->skillAttack.aniKey = "skill";
    spirit->skillAttack.delay = 0.3f;
    spirit->skillAttack.effectPath = "spirit_cast";
    SpiritListData record = Record(11, 21, 0);
    // The higher id goes into the first slot on purpose: the order expected below can then come
    // only from the slots, not from sorted ids.
    record.artifactData1 = Artifact(103);
    record.artifactData2 = Artifact(101);
    spirit->SetData(record);
    // Row 11 unlocks at level 1, so it lands in the first slot, and active points at the slot
    // itself rather than at a copy.
    ASSERT_EQ(spirit->active, &spirit->active1);
    EXPECT_EQ(spirit->active1.aniKey, "skill");
    EXPECT_EQ(spirit->active1.delay, 0.3f);
    EXPECT_EQ(spirit->active1.effectPath, "spirit_cast");
    ASSERT_NE(spirit->active1.info, nullptr);
    EXPECT_EQ(spirit->active1.info->attack_val, 130.0f);  // 100 + 10 x level 3
    // Grown like the attack value: 1 + 0.5 x 3 = 2.5 seconds.
    EXPECT_EQ(spirit->active1.buffTime, 2.5f);
    EXPECT_EQ(spirit->active1.owner, spirit);
    ASSERT_NE(spirit->passive1.info, nullptr);
    EXPECT_EQ(spirit->passive1.buffType, BuffType::Hero_RatingUP_Merge);
    EXPECT_EQ(spirit->passive1.buffVal, 4.5f);
    EXPECT_EQ(spirit->passive2.info, nullptr);
    ASSERT_EQ(spirit->artifactBuffs.size(), 2u);
    EXPECT_EQ(spirit->artifactBuffs[0].buff_type, BuffType::Place_Few_DMG_INC);
    EXPECT_EQ(spirit->artifactBuffs[1].buff_type, BuffType::Place_Many_DMG_INC);
    // The row's res_scale of 2 doubles x and y against z: 0.35 x 2 = 0.7, while z stays at 0.35.
    const engine::Vector3 scale = skeleton->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 0.7f);
    EXPECT_FLOAT_EQ(scale.y, 0.7f);
    EXPECT_FLOAT_EQ(scale.z, 0.35f);

    // A skill unlocked above level 1 goes to the second slot; a rebinding forgets the earlier passives
    // and artifacts, and an artifact without its row gives nothing.
    SpiritListData next = Record(12, 0, 22);
    next.artifactData1 = ArtifactListData{};
    spirit->SetData(next);
    EXPECT_EQ(spirit->active, &spirit->active2);
    EXPECT_EQ(spirit->passive1.info, nullptr);
    EXPECT_EQ(spirit->passive1.buffType, BuffType::None);
    EXPECT_EQ(spirit->GetBuffs(BuffType::Hero_RatingUP_Merge), 0.0f);
    EXPECT_TRUE(spirit->artifactBuffs.empty());

    // No active skill: the slot in use loses its row.
    spirit->SetData(Record(0, 0, 0));
    // The pointer itself stays set, so code that wants to know whether there is an active skill
    // has to look at info, not at active.
    EXPECT_EQ(spirit->active->info, nullptr);
}

TEST_F(SpiritTest, TheSkillHitsWithItsGrownValueWithoutCritAtSpeedOne) {
    spirit->SetData(Record(11, 0, 0, 4));
    EXPECT_EQ(spirit->AttackSpeed(), 1.0f);
    EXPECT_EQ(spirit->GetCriDamage(), 0.0f);
    // A crit is a matter of chance, so one roll could pass by luck. Twenty equal rolls make it
    // very unlikely that a crit chance or a spread in the damage goes unnoticed.
    for (int i = 0; i < 20; ++i) {
        const Character::DamageData roll = spirit->active->GetDamage(false);
        EXPECT_EQ(roll.damage, 140);  // 100 + 10 x level 4
        EXPECT_FALSE(roll.isCri);
    }
}

TEST_F(SpiritTest, PlacementValuesFollowThePlayerUnitsOnTheField) {
    struct Case {
        std::vector<int> artifacts;
        BuffType type;
        int players;
        float expected;
    };
    // Many-units artifacts add up both their steps and their maxima: 2 + 3 = 5 per unit with a cap
    // of 10 + 10 = 20. The few-units one starts at its maximum and loses 4 per unit, so an empty
    // field gives the full 10.
    const std::vector<Case> cases{
        {{101, 102}, BuffType::Place_Many_DMG_INC, 3, 15.0f},  // min(20, 5 x 3)
        {{101, 102}, BuffType::Place_Many_DMG_INC, 5, 20.0f},  // min(20, 5 x 5)
        {{101, 102}, BuffType::Place_Many_DMG_INC, 0, 0.0f},
        {{103}, BuffType::Place_Few_DMG_INC, 1, 6.0f},   // 10 - 4 x 1
        {{103}, BuffType::Place_Few_DMG_INC, 3, -2.0f},  // no floor
        {{103}, BuffType::Place_Few_DMG_INC, 0, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumNames::ToString(c.type)) + " with " + std::to_string(c.players));
        // The cases share one grid, so the units of the previous case have to leave it or they
        // would be counted again.
        for (Node* cell : grid.nodeList())
            cell->SetCharacter(nullptr);
        PlacePlayers(c.players);
        board.Place(grid.GetNode(8, 8), Side::ENEMY);  // enemies never count
        // No passives in the record, so the value under test comes from the artifacts alone.
        SpiritListData record = Record(0, 0, 0);
        record.artifactData1 = Artifact(c.artifacts[0]);
        if (c.artifacts.size() > 1)
            record.artifactData2 = Artifact(c.artifacts[1]);
        spirit->SetData(record);
        EXPECT_FLOAT_EQ(spirit->GetBuffs(c.type), c.expected);
    }
}

TEST_F(SpiritTest, OtherValuesSumThePassivesAndArtifacts) {
    // The rating passive is in the second slot here and the placement passive in the first, so the
    // sums must look through both slots and not expect a kind in a fixed place.
    SpiritListData record = Record(11, 23, 21);
    record.artifactData1 = Artifact(101);
    spirit->SetData(record);
    EXPECT_FLOAT_EQ(spirit->GetBuffs(BuffType::Hero_RatingUP_Merge), 4.5f);
    EXPECT_FLOAT_EQ(spirit->GetBuffs(BuffType::MP_Kill_INC), 0.0f);
    // A placement passive adds to the artifacts' total: min(10, (1 + 2) x 2).
    PlacePlayers(2);
    // The players came after SetData and still count, so the number of units is read when the
    // value is asked for and must not be cached at binding.
    EXPECT_FLOAT_EQ(spirit->GetBuffs(BuffType::Place_Many_DMG_INC), 6.0f);

    ASSERT_NE(spirit->GetBuffInfo(BuffType::Place_Many_DMG_INC), nullptr);
    // This is the artifact's own buff with its value of 2, not the total of 3 per unit that
    // GetBuffs works with.
    EXPECT_EQ(spirit->GetBuffInfo(BuffType::Place_Many_DMG_INC)->buff_val, 2.0f);
    EXPECT_EQ(spirit->GetBuffInfo(BuffType::Bloodsucking_DEC), nullptr);
}

TEST_F(SpiritTest, RatingPassivesStartNoTimerButOthersCountDownTheirCooltime) {
    spirit->SetData(Record(11, 21, 22));
    spirit->StartBattle();
    EXPECT_EQ(spirit->passive1.currentCool, 0.0f);  // Hero_RatingUP_Merge: no routine
    // The full cooltime is there as soon as StartBattle returns, before any frame has run.
    EXPECT_FLOAT_EQ(spirit->passive2.currentCool, 2.0f);
    Run(0.5f);
    EXPECT_NEAR(spirit->passive2.currentCool, 1.5f, 1e-4f);
    Run(1.625f);  // reached 0 after 2 s and set to the cooltime again
    // 0.5 s and 1.625 s make 2.125 s. The timer ran out at 2 s, started again at 2 and has since
    // lost two frames: 2 - 0.125 = 1.875.
    EXPECT_NEAR(spirit->passive2.currentCool, 1.875f, 1e-4f);
    board.fight = false;
    Run(0.5f);
    EXPECT_NEAR(spirit->passive2.currentCool, 1.875f, 1e-4f);  // the routine ended with the fight
    // Passive values do not depend on a timer or on a running fight: this one is unchanged after
    // the fight has ended.
    EXPECT_FLOAT_EQ(spirit->GetBuffs(BuffType::Hero_RatingUP_Merge), 4.5f);
}

TEST_F(SpiritTest, AnArtifactDebuffReachesEveryEnemyAtStartAndAgainEachCooltime) {
    Character* first = board.Place(grid.GetNode(5, 5), Side::ENEMY);
    first->currentHp = 10;
    Character* player = board.Place(grid.GetNode(1, 1), Side::PLAYER);
    player->currentHp = 10;
    SpiritListData record = Record(0, 0, 0);
    record.artifactData1 = Artifact(104);
    spirit->SetData(record);
    spirit->StartBattle();
    // The first round of debuffs is handed out inside StartBattle itself, without waiting for a
    // frame.
    EXPECT_EQ(first->buff.currentDebuffs.size(), 1u);
    Character* later = board.Place(grid.GetNode(6, 6), Side::ENEMY);
    later->currentHp = 10;
    // 79 frames, or 4.9375 s, stop one frame short of the 5 s cooltime. The next Run crosses it.
    Run(4.9f);
    EXPECT_EQ(first->buff.currentDebuffs.size(), 1u);
    // Targets are collected anew for each round, so an enemy that arrives after the start gets
    // nothing until the next one.
    EXPECT_TRUE(later->buff.currentDebuffs.empty());
    Run(0.2f);
    // The first debuff is still held when the second arrives, so the count shows the number of
    // rounds.
    EXPECT_EQ(first->buff.currentDebuffs.size(), 2u);
    EXPECT_EQ(later->buff.currentDebuffs.size(), 1u);
    EXPECT_TRUE(player->buff.currentDebuffs.empty());
    board.fight = false;
    // Longer than one whole cooltime, so a routine that outlived the fight would have added a
    // third debuff.
    Run(6.0f);
    EXPECT_EQ(first->buff.currentDebuffs.size(), 2u);
}

TEST_F(SpiritTest, ASecondFightStartDoesNotDoubleTheTimers) {
    Character* enemy = board.Place(grid.GetNode(5, 5), Side::ENEMY);
    enemy->currentHp = 10;
    SpiritListData record = Record(0, 0, 0);
    record.artifactData1 = Artifact(104);
    spirit->SetData(record);
    spirit->StartBattle();
    spirit->StartBattle();
    // Both starts hand out their debuff at once. After 5 s only one more follows, so the second
    // start must have ended the first timer; two running timers would give four.
    EXPECT_EQ(enemy->buff.currentDebuffs.size(), 2u);
    Run(5.1f);
    EXPECT_EQ(enemy->buff.currentDebuffs.size(), 3u);
}

class SpiritCastTest : public SpiritTest {
protected:
    void SetUp() override {
        SpiritTest::SetUp();
        spirit->SetData(Record(11, 0, 0));
        // SetData copies the look of skillAttack into the slot, delay included, so these timings
        // have to be set after it.
        spirit->active->delay = 0.2f;
        spirit->active->duration = 0.6f;
        // Counts how often a cast asks for the cooldown to start.
        spirit->skillCool = [this] { ++cools; };
        near = board.Place(grid.GetNode(2, 2), Side::ENEMY);
        near->currentHp = 10;
        far = board.Place(grid.GetNode(7, 7), Side::ENEMY);
        far->currentHp = 10;
    }
    int cools = 0;
    Character* near = nullptr;
    Character* far = nullptr;
};

TEST_F(SpiritCastTest, ACastOffTheBoardGoesToTheBestCellAndStartsTheCoolDownOnce) {
    // The point lies outside the field, so there is no cell under it and the spirit picks its own
    // target. The row's priority is Near, which selects the enemy at (2, 2).
    spirit->DoSkill(engine::Vector3(-20, -20, 0));
    EXPECT_EQ(cools, 1);
    ASSERT_EQ(board.guides.size(), 1u);
    // Only a cast that finds its own cell reports this guide step; the aimed cast in the next test
    // leaves the list empty.
    EXPECT_EQ(board.guides[0], std::make_pair(MissionType::Dungeon_Clear_1, 14));
    EXPECT_EQ(spirit->state, State::ATTACK);
    // 0.1875 s is just under the delay of 0.2 s; the two frames that follow pass it.
    Run(0.15f);
    EXPECT_TRUE(spirit->actualAttacks.empty());
    Run(0.1f);
    ASSERT_EQ(spirit->actualAttacks.size(), 1u);
    EXPECT_EQ(spirit->actualAttacks[0], std::vector<Node*>{near->node});
    EXPECT_EQ(spirit->state, State::IDLE);
}

TEST_F(SpiritCastTest, AnAimedCastHitsTheCellUnderThePoint) {
    spirit->DoSkill(far->node->worldPosition);
    EXPECT_EQ(cools, 1);
    EXPECT_TRUE(board.guides.empty());
    // Checked before any frame has run: the spirit turns to its target when the cast begins, not
    // when it strikes.
    EXPECT_EQ(spirit->direction(), Direction::Right);
    Run(0.3f);
    ASSERT_EQ(spirit->actualAttacks.size(), 1u);
    EXPECT_EQ(spirit->actualAttacks[0], std::vector<Node*>{far->node});
}

TEST_F(SpiritCastTest, ATargetThatMovedDuringTheDelayIsFollowed) {
    Node* aimed = far->node;
    spirit->DoSkill(aimed->worldPosition);
    Run(0.1f);
    // The old cell is emptied by hand so that a cast which kept the cell would find nobody there.
    // The strike must go to the enemy's new cell alone.
    aimed->SetCharacter(nullptr);
    Node* moved = grid.GetNode(8, 7);
    moved->SetCharacter(far);
    Run(0.2f);
    ASSERT_EQ(spirit->actualAttacks.size(), 1u);
    EXPECT_EQ(spirit->actualAttacks[0], std::vector<Node*>{moved});
}

TEST_F(SpiritCastTest, AStunnedSpiritCastsNothing) {
    spirit->DoSkill();
    // The stun comes after the cast has begun, so the cooldown has started already and is not
    // given back. Only the strike is dropped.
    spirit->stunned = true;
    Run(0.5f);
    EXPECT_TRUE(spirit->actualAttacks.empty());
    EXPECT_EQ(cools, 1);
}

TEST_F(SpiritCastTest, ABuffSkillHandsOutItsBuffAndHoldsTheRestOfTheSwing) {
    spirit->SetData(Record(12, 0, 0));
    // Row 12 binds the second slot, so the timings from SetUp do not apply and have to be set
    // again.
    spirit->active->delay = 0.2f;
    spirit->active->duration = 0.6f;
    spirit->DoSkill(near->node->worldPosition);
    Run(0.5f);
    EXPECT_TRUE(spirit->actualAttacks.empty());
    // At 0.5 s the delay is over but the duration of 0.6 s is not. A buff cast does not go through
    // ActualAttack, so it waits out the rest of its swing by itself.
    EXPECT_EQ(spirit->state, State::ATTACK);
    Run(0.4f);
    EXPECT_EQ(spirit->state, State::IDLE);
}

TEST_F(SpiritCastTest, WithoutAnActiveSkillNothingIsCast) {
    spirit->SetData(Record(0, 0, 0));
    spirit->DoSkill();
    spirit->DoSkill(near->node->worldPosition);
    Run(0.5f);
    // Neither an aimed nor an unaimed cast may start the cooldown when there is no skill, or the
    // player would wait for nothing.
    EXPECT_EQ(cools, 0);
    EXPECT_TRUE(spirit->actualAttacks.empty());
    EXPECT_NE(spirit->state, State::ATTACK);
}

}  // namespace
