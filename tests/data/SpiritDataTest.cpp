// Spirits: the first copy and its active attack, levels opening artifact and passive slots, attack and
// spirit selection, artifact slots, and presets sized by the hero table.
#include <gtest/gtest.h>

#include "data/PlayerTableFixture.h"
#include "data/player/HeroData.h"
#include "data/player/SpiritData.h"
#include "data/tables/SpiritAttack.h"

namespace {

// Tests how spirits are charged, levelled, given attacks and artifacts, and put into presets,
// using small charts built by hand. Attack turns numbers into the text cells of one chart row.
// SetUp loads the spirit, attack and level charts before a test asks for the table through
// Spirits, because the table takes its sizes and unlock levels from them. The tests then drive the
// table and check both its own state and the missions and saves recorded by the shared fixture.
Cells Attack(int id, int spirit, int level, const char* grade) {
    return {{"spiritattack_id", std::to_string(id)},
            {"attack_mom_id", std::to_string(spirit)},
            {"unlock_spirit_lv", std::to_string(level)},
            {"attack_grade", grade}};
}

class SpiritDataTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        Chart("Spirit", {{{"spirit_id", "501"}}, {{"spirit_id", "502"}}});
        Chart("SpiritAttack",
              {Attack(11, 501, 1, "Skill"), Attack(12, 501, 5, "Skill"), Attack(13, 501, 3, "Normal"),
               Attack(14, 501, 10, "Normal"), Attack(21, 502, 1, "Skill"), Attack(22, 502, 2, "Normal")});
        // Level 1 names 0 artifact slots and levels 2 to 10 name 2, so a single level-up has to
        // open two slots at once.
        std::vector<Cells> levels;
        for (int lv = 1; lv <= 10; ++lv)
            levels.push_back(
                {{"spiritlv_id", std::to_string(lv)}, {"artifact_slot_open_num", lv >= 2 ? "2" : "0"}});
        Chart("SpiritLv", levels);
    }
    SpiritData& Spirits() { return Table<SpiritData>(); }
    // The reference points into the loaded chart's rows, so it must not be kept after the chart is
    // deleted. An id that is not there throws, which fails the test instead of passing a wrong row
    // on to EquipAttack.
    const SpiritAttackInfo& AttackRow(int id) {
        for (const auto& row : store.GetChart<SpiritAttack>()->rows) {
            if (row.spiritattack_id == id)
                return row;
        }
        throw std::runtime_error("no attack row");
    }
};

TEST_F(SpiritDataTest, FirstSpiritGetsItsLevelOneSkill) {
    SpiritData& spirits = Spirits();
    // No hero table has been built or stored here, so the count falls back to three presets, with
    // 0 meaning no spirit.
    EXPECT_EQ(spirits.Preset, (std::vector<int>{0, 0, 0}));
    spirits.Charge(501, 1);
    EXPECT_EQ(spirits.GetLevel(501), 1);
    EXPECT_EQ(spirits.GetCount(501), 1);
    // Attack 11 is the Skill row of spirit 501 that unlocks at level 1; 12 is also a Skill but
    // needs level 5.
    EXPECT_EQ(spirits.GetActiveAttackId(501), 11);
    EXPECT_TRUE(spirits.GetAttackDataActive(501).isSelect);
    EXPECT_EQ(feedback.missions, (std::vector<RecordingFeedback::Mission>{{13, 501, 1}, {36, 501, 1}}));
    // A later charge reports the amount just added, 2, and not the new total of 1 + 2 = 3.
    spirits.Charge(501, 2);
    EXPECT_EQ(spirits.GetCount(501), 3);
    EXPECT_EQ(feedback.missions.back(), (RecordingFeedback::Mission{36, 501, 2}));
    // The cost takes exactly the three copies held, so the count may fall to 0.
    EXPECT_TRUE(store.UseCost(CostItem::Data(ItemCategory::Spirit, 501, 3)));
    EXPECT_EQ(spirits.GetCount(501), 0);
}

TEST_F(SpiritDataTest, LevelsOpenArtifactSlotsAndPassiveSlots) {
    SpiritData& spirits = Spirits();
    spirits.Charge(501, 1);
    EXPECT_TRUE(spirits.GetAttackDataPassive1(501).isLock);
    spirits.LevelUp(501);  // level 2 opens two artifact slots at once
    EXPECT_EQ(spirits.GetArtifactSlot(501), 2);
    // Index 0 belongs to 501, the first row of the Spirit chart. Attack 13 needs level 3, so level
    // 2 leaves its slot closed.
    EXPECT_FALSE(spirits.Passive1Unlock[0]);
    spirits.EquipAttack(501, AttackRow(13));
    EXPECT_EQ(spirits.GetPassive1AttackId(501), 0);  // not usable yet
    spirits.LevelUp(501);                            // level 3
    EXPECT_TRUE(spirits.Passive1Unlock[0]);
    EXPECT_FALSE(spirits.Passive2Unlock[0]);
    EXPECT_FALSE(spirits.GetAttackDataPassive1(501).isLock);
    EXPECT_TRUE(spirits.GetAttackDataPassive2(501).isLock);
    // Taking the count here leaves out the earlier saves, so the + 2 below covers just the two
    // EquipAttack calls.
    const int saves_ = saves.saveCalls;
    spirits.EquipAttack(501, AttackRow(13));
    EXPECT_EQ(spirits.GetPassive1AttackId(501), 13);
    spirits.EquipAttack(501, AttackRow(14));  // passive 2 still closed: nothing, but saved
    EXPECT_EQ(spirits.GetPassive2AttackId(501), 0);
    EXPECT_EQ(saves.saveCalls, saves_ + 2);
    // Attack 14 unlocks at level 10, so passive 2 opens on the last of these seven level-ups.
    for (int lv = 4; lv <= 10; ++lv)
        spirits.LevelUp(501);
    EXPECT_TRUE(spirits.Passive2Unlock[0]);
    // The first charge gives level 1 without a level-up report; going from 1 to 10 then makes 2 +
    // 7 = 9 reports.
    EXPECT_EQ(MissionReports(MissionType::Spirit_Lv_Up), 9);
}

TEST_F(SpiritDataTest, AllAttacksKnowTheirSlotLockAndSelection) {
    SpiritData& spirits = Spirits();
    spirits.Charge(501, 1);
    // The list follows the chart order 11, 12, 13, 14 and leaves out rows 21 and 22, which belong
    // to spirit 502. The two Normal rows, with unlock levels 3 and 10, fall into the first and
    // second passive slot.
    const auto all = spirits.GetAttackDatasAll(501);
    ASSERT_EQ(all.size(), 4u);
    using Slot = SpiritAttackListData::Slot;
    EXPECT_EQ(all[0].slot, Slot::Active);
    EXPECT_TRUE(all[0].isSelect);
    EXPECT_FALSE(all[0].isLock);
    EXPECT_EQ(all[1].slot, Slot::Active);
    EXPECT_TRUE(all[1].isLock);
    EXPECT_EQ(all[2].slot, Slot::Passive1);
    EXPECT_EQ(all[3].slot, Slot::Passive2);
}

TEST_F(SpiritDataTest, EquipTogglesThePresetSpirit) {
    SpiritData& spirits = Spirits();
    // Spirit 5 is not in the chart and was never charged: Equip does not check the id. Giving the
    // same id again takes the spirit off.
    spirits.Equip(0, 5);
    EXPECT_EQ(spirits.GetIdByPreset(0), 5);
    spirits.Equip(0, 5);
    EXPECT_EQ(spirits.GetIdByPreset(0), 0);
    spirits.Equip(9, 5);  // no such preset: nothing
    EXPECT_EQ(spirits.GetIdByPreset(9), 0);
}

TEST_F(SpiritDataTest, ArtifactSlotsOpenInOrderAndLoseRemovedArtifacts) {
    SpiritData& spirits = Spirits();
    spirits.UnlockArtifactSlot(501);
    EXPECT_EQ(spirits.GetArtifactSlot(501), 1);
    // The count goes 0, 1, 2 and then stays at 2 on the third call.
    spirits.UnlockArtifactSlot(501);
    spirits.UnlockArtifactSlot(501);
    EXPECT_EQ(spirits.GetArtifactSlot(501), 2);
    spirits.EquipArtifacts(501, 0, 7);
    spirits.EquipArtifacts(502, 1, 7);
    spirits.EquipArtifacts(501, 2, 8);  // no third slot
    // Artifact 7 was given for both 501 and 502, yet the list holds it once, beside the 0 of an
    // empty slot.
    EXPECT_EQ(spirits.GetEquipArtifactsIds(), (std::vector<int>{7, 0}));
    spirits.RemoveArtifact(7);
    EXPECT_EQ(spirits.GetArtifact(501, 0), 0);
    EXPECT_EQ(spirits.GetArtifact(502, 1), 0);
}

TEST_F(SpiritDataTest, PresetsFollowTheHeroTableWhenItExists) {
    HeroData& heroes = Table<HeroData>();
    // The hero presets must have their size before Spirits is first called, since the spirit table
    // reads the count while it is built.
    heroes.Preset.resize(5, std::vector<int>(6, 0));
    SpiritData& spirits = Spirits();
    EXPECT_EQ(spirits.Preset.size(), 5u);
    spirits.Equip(4, 502);
    // The hero table's current preset is changed after the Equip, so isEquip has to be worked out
    // when asked for, not stored at equip time.
    heroes.PresetNumberLast = 4;
    EXPECT_TRUE(spirits.GetSpiritData(502).isEquip);
    EXPECT_FALSE(spirits.GetSpiritData(501).isEquip);
    EXPECT_EQ(spirits.GetSpiritDatas().size(), 2u);
}

TEST_F(SpiritDataTest, PresetsFollowAStoredHeroRowNotYetBuilt) {
    // Four empty inner lists are enough, because the number of presets is the length of the outer
    // list.
    const std::string fourPresets = R"({"Preset": {"L": [{"L": []}, {"L": []}, {"L": []}, {"L": []}]}})";
    ASSERT_TRUE(store.LoadTable("HeroData", fourPresets));
    EXPECT_EQ(Spirits().Preset.size(), 4u);
}

TEST_F(SpiritDataTest, StoredRowReadsBackWithSpiritsNewToTheTable) {
    SpiritData& spirits = Spirits();
    spirits.Charge(501, 1);
    spirits.LevelUp(501);
    spirits.EquipArtifacts(501, 1, 3);
    std::string raw = Stored(spirits);
    // Counts the stored fields, so a field added to or dropped from the row makes this fail.
    EXPECT_EQ(nlohmann::json::parse(raw).size(), 14u);
    store.DeleteChart("Spirit");
    // Spirit 503 is new to the chart and has no entry in raw. The arrays read back must be
    // lengthened for it while the values of 501 stay at their index.
    Chart("Spirit", {{{"spirit_id", "501"}}, {{"spirit_id", "502"}}, {{"spirit_id", "503"}}});
    SpiritData& again = Table<SpiritData>(raw);
    EXPECT_EQ(again.GetLevel(501), 2);
    EXPECT_EQ(again.GetArtifact(501, 1), 3);
    EXPECT_EQ(again.GetArtifactSlot(501), 2);
    again.Charge(503, 1);
    EXPECT_EQ(again.GetLevel(503), 1);
}

}  // namespace
