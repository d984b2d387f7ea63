// Artifacts: uids, rolled potential slots and values, re-rolls that keep locked lines, removal from the
// spirits' slots, browsing order, the stored row and the artifact rewards.
#include <gtest/gtest.h>

#include "data/PlayerTableFixture.h"
#include "data/player/ArtifactData.h"
#include "data/player/SpiritData.h"

namespace {

// Runs ArtifactData on small hand-made charts whose weights and bounds force the outcome of a
// roll, or narrow it enough to check. Each test sets the potential rows first and then takes the
// table, since artifacts are rolled from those rows when they are charged. In a row, grade n draws
// its value between bounds n and n+1 of the list, counted from 1, so two equal bounds fix the
// value. Records handed out share their potentials with the table, while the saves fake shows
// which tables were queued.
Cells Poten(int id, const char* buff, const char* sortRate, const char* gradeRate, const char* bounds) {
    return {{"artifactpoten_id", std::to_string(id)},
            {"buff_type", buff},
            {"artifactpoten_sort_rate", sortRate},
            {"grade_rate", gradeRate},
            {"grade_section_val", bounds}};
}

class ArtifactDataTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        // The position of a weight is the number of slots: "0,100,0" always gives two, and
        // "0,0,0,100" always gives four.
        Chart("Artifact", {{{"artifact_id", "301"}, {"artifactpoten_slot_per", "0,100,0"}},
                           {{"artifact_id", "302"}, {"artifactpoten_slot_per", "0,0,0,100"}}});
        Chart("Spirit", {{{"spirit_id", "501"}}});
    }
    void Potentials(const std::vector<Cells>& rows) {
        // A test needs only its own rows, so a chart that is already loaded is dropped before the
        // new one goes in.
        store.DeleteChart("ArtifactPoten");
        Chart("ArtifactPoten", rows);
    }
    ArtifactData& Artifacts(const std::string& raw = "") { return Table<ArtifactData>(raw); }
};

TEST_F(ArtifactDataTest, SlotsComeFromTheWeightsAndValuesRoundHalfToEven) {
    // Both values lie exactly halfway between two hundredths and are exact in binary, so they are
    // true ties. Rounding to the even digit gives 0.12 and 0.38, where rounding half up would give
    // 0.13 for the first. The "0,100" weights force grade 2, whose bounds are both 0.375.
    Potentials({Poten(1, "ATK_INC", "50", "100", "0.125,0.125"),
                Poten(2, "HP_INC", "50", "0,100", "0,0.375,0.375")});
    ArtifactData& artifacts = Artifacts();
    // The type of each slot is an even draw, so twenty artifacts with two slots each make it all
    // but certain that both types are seen.
    for (int i = 0; i < 20; ++i) {
        auto made = artifacts.Charge(301);
        ASSERT_TRUE(made);
        ASSERT_EQ(made->poten->potenGrades.size(), 2u);
        for (size_t slot = 0; slot < 2; ++slot) {
            const bool atk = made->poten->potenTypes[slot] == BuffType::ATK_INC;
            EXPECT_EQ(made->poten->potenVals[slot], atk ? 0.12f : 0.38f);
            EXPECT_EQ(made->poten->potenGrades[slot], atk ? 1 : 2);
            EXPECT_FALSE(made->poten->potenLocks[slot]);
        }
    }
    EXPECT_EQ(artifacts.GetCount(301), 20);
    EXPECT_FALSE(artifacts.Charge(999));  // no Artifact row: nothing made
    EXPECT_EQ(artifacts.UniqueIds.size(), 20u);
}

TEST_F(ArtifactDataTest, UidsRiseAboveTheHighestPresent) {
    Potentials({Poten(1, "ATK_INC", "100", "100", "1,2")});
    ArtifactData& artifacts = Artifacts();
    EXPECT_EQ(artifacts.Charge(301)->uid, 1);
    EXPECT_EQ(artifacts.Charge(301)->uid, 2);
    // The next uid is the highest one present plus 1, not a running counter. With 1 and 5 present
    // it is 6; once 6 is used up the highest is 5 again, so 6 is handed out a second time.
    artifacts.UniqueIds.back() = 5;
    EXPECT_EQ(artifacts.Charge(301)->uid, 6);
    artifacts.Use(6);
    EXPECT_EQ(artifacts.Charge(302)->uid, 6);
    EXPECT_EQ(artifacts.GetArtifactData(6)->poten->potenGrades.size(), 4u);
}

TEST_F(ArtifactDataTest, RerollKeepsLockedLinesAndShowsInRecordsHandedOut) {
    Potentials({Poten(1, "ATK_INC", "50", "50,50", "1,5,10"), Poten(2, "HP_INC", "50", "50,50", "20,50,90")});
    ArtifactData& artifacts = Artifacts();
    // The record is a copy, but its poten still points at the table's potentials, so later
    // re-rolls show through it. For that reason the values to compare with are copied out by
    // dereferencing poten.
    const ArtifactListData record = *artifacts.Charge(302);
    artifacts.ArtifactPotenLock(record.uid, 0);
    ASSERT_TRUE(record.poten->potenLocks[0]);
    const ArtifactPotentials before = *record.poten;
    bool changed = false;
    for (int i = 0; i < 10; ++i) {
        artifacts.ResetArtifactPoten(record.uid);
        EXPECT_EQ(record.poten->potenTypes[0], before.potenTypes[0]);
        EXPECT_EQ(record.poten->potenVals[0], before.potenVals[0]);
        EXPECT_EQ(record.poten->potenGrades[0], before.potenGrades[0]);
        // A single re-roll may happen to draw the old value again, so one difference in ten tries
        // is enough.
        changed = changed || record.poten->potenVals[1] != before.potenVals[1];
    }
    EXPECT_TRUE(changed);

    for (int line = 1; line < 4; ++line)
        artifacts.ArtifactPotenLock(record.uid, line);
    const ArtifactPotentials locked = *record.poten;
    const int savesBefore = saves.saveCalls;
    artifacts.ResetArtifactPoten(record.uid);
    EXPECT_EQ(record.poten->potenVals, locked.potenVals);
    EXPECT_EQ(saves.saveCalls, savesBefore + 1);
}

TEST_F(ArtifactDataTest, RemovingAnEquippedArtifactEmptiesTheSpiritSlot) {
    Potentials({Poten(1, "ATK_INC", "100", "100", "1,2")});
    SpiritData& spirits = Table<SpiritData>();
    ArtifactData& artifacts = Artifacts();
    const int uid = artifacts.Charge(301)->uid;
    spirits.EquipArtifacts(501, 0, uid);
    // Charging and equipping have queued saves of their own. Flushing them leaves only what the
    // removal queues.
    saves.Flush(true);
    // 404 is a uid nobody holds; it is passed over and does not stop the removal of the other. The
    // spirit's slot goes back to 0, and SpiritData is queued ahead of ArtifactData.
    artifacts.Use(std::vector<int>{uid, 404});
    EXPECT_EQ(spirits.GetArtifact(501, 0), 0);
    EXPECT_TRUE(artifacts.UniqueIds.empty());
    EXPECT_EQ(saves.pending, (std::vector<std::string>{"SpiritData", "ArtifactData"}));
}

TEST_F(ArtifactDataTest, BrowsingWrapsAroundTheStorageOrder) {
    Potentials({Poten(1, "ATK_INC", "100", "100", "1,2")});
    ArtifactData& artifacts = Artifacts();
    artifacts.Charge(301);
    // With one artifact in store, both neighbours are the artifact itself.
    EXPECT_EQ(artifacts.GetArtifactDataRight(1)->uid, 1);
    EXPECT_EQ(artifacts.GetArtifactDataLeft(1)->uid, 1);
    artifacts.Charge(301);
    artifacts.Charge(301);
    EXPECT_EQ(artifacts.GetArtifactDataRight(3)->uid, 1);
    EXPECT_EQ(artifacts.GetArtifactDataLeft(1)->uid, 3);
    EXPECT_EQ(artifacts.GetArtifactDataRight(1)->uid, 2);
    // A uid that is not in store has no neighbour, so nothing comes back instead of the first or
    // last artifact.
    EXPECT_FALSE(artifacts.GetArtifactDataRight(9));
}

TEST_F(ArtifactDataTest, StoredRowReadsBackAndBrokenRowsFail) {
    Potentials({Poten(1, "CRI_INC", "100", "100", "1,2")});
    ArtifactData& artifacts = Artifacts();
    store.ChargeCost(CostItem::Data(ItemCategory::Artifact, 302, 2), false);
    ASSERT_EQ(artifacts.UniqueIds.size(), 2u);
    // The arguments are the uid and a line counted from 0, so this locks the last of four lines on
    // the second artifact.
    artifacts.ArtifactPotenLock(2, 3);
    const std::string raw = Stored(artifacts);
    // Copied before the table is loaded again, so that the comparison does not read the reloaded
    // data.
    const std::vector<float> firstVals = artifacts.potentials[0]->potenVals;
    ArtifactData& again = Artifacts(raw);
    EXPECT_EQ(again.UniqueIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(again.Ids, (std::vector<int>{302, 302}));
    EXPECT_EQ(again.Levels, (std::vector<int>{1, 1}));
    EXPECT_EQ(again.potentials[1]->potenLocks, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(again.potentials[0]->potenTypes[0], BuffType::CRI_INC);
    EXPECT_EQ(again.potentials[0]->potenVals, firstVals);

    // One uid but no ids: the columns must be equally long. The mismatch makes the whole table
    // unavailable, and the error names the column that does not fit.
    store.LoadTable("ArtifactData", R"({"UniqueIds": {"L": [{"N": "1"}]}, "Ids": {"L": []}})");
    TableError error;
    EXPECT_EQ(store.GetTable<ArtifactData>(&error), nullptr);
    EXPECT_EQ(error.column, "Ids");
}

}  // namespace
