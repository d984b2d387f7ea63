// Stage progress: array sizes from the stage tables, stage and dungeon wins, the entry and sweep tests,
// presets per stage, and the resize that keeps progress when the tables grow.
#include <gtest/gtest.h>

#include "data/PlayerTableFixture.h"
#include "data/player/StageData.h"

namespace {

// Tests the stage progress table: how its arrays are sized from the stage charts, how wins move
// progress on, and how stored rows survive larger charts. Round and Stages build chart rows, and
// LoadBattles can be called again in a test to swap the Battle chart for a longer one. Stage
// builds the table from the charts loaded at that moment, so charts must be in place before it is
// called. The growth tests store a table, change the chart and build again from the stored text.
Cells Round(const char* type, int chapter, int stage, int round) {
    return {{"battle_id", std::to_string(chapter * 1000 + stage * 10 + round)},
            {"battle_type", type},
            {"chapter", std::to_string(chapter)},
            {"stage", std::to_string(stage)},
            {"round", std::to_string(round)}};
}

std::vector<Cells> Stages(int count) {
    std::vector<Cells> rows;
    for (int stage = 1; stage <= count; ++stage)
        rows.push_back({{"stage", std::to_string(stage)}});
    return rows;
}

class StageDataTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        LoadBattles(3);
        Chart("DungeonGold", Stages(2));
        // Stage 1 gets five rows and stage 2 gets two, so a stage's rounds are its number of rows.
        // The five of stage 1 decide when it counts as fully beaten.
        std::vector<Cells> breakRows;
        for (int round = 0; round < 5; ++round)
            breakRows.push_back({{"stage", "1"}});
        breakRows.push_back({{"stage", "2"}});
        breakRows.push_back({{"stage", "2"}});
        Chart("DungeonBreak", breakRows);
        Chart("DungeonRuin", Stages(3));
    }
    // Chapter 1: Easy stages 1-3 and Hard stages 1-4, two rounds each; chapters 2.. `chapters`: Easy 1-3.
    void LoadBattles(int chapters, int chapterOneEasyStages = 3) {
        // Removes the chart of an earlier call, so the new rows replace the old ones instead of
        // meeting them.
        store.DeleteChart("Battle");
        std::vector<Cells> rows;
        for (int stage = 1; stage <= chapterOneEasyStages; ++stage) {
            // Round 2 goes in before round 1, so the code under test cannot take the last row of a
            // stage for its last round.
            rows.push_back(Round("Easy", 1, stage, 2));
            rows.push_back(Round("Easy", 1, stage, 1));
        }
        for (int stage = 1; stage <= 4; ++stage)
            rows.push_back(Round("Hard", 1, stage, 1));
        // The bound is exclusive: `chapters` is the array length with the unused index 0 counted.
        // With 3 the chart holds chapters 1 and 2; with 5 it holds chapters 1 to 4.
        for (int chapter = 2; chapter < chapters; ++chapter) {
            for (int stage = 1; stage <= 3; ++stage)
                rows.push_back(Round("Easy", chapter, stage, 1));
        }
        Chart("Battle", rows);
    }
    StageData& Stage(const std::string& raw = "") { return Table<StageData>(raw); }
};

TEST_F(StageDataTest, NewTableIsSizedByTheStageTables) {
    StageData& stage = Stage();
    // Arrays are indexed by chapter or stage number, so index 0 is spare: two chapters give three
    // entries.
    EXPECT_EQ(stage.clearChapterStageEasy, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(stage.chapterPresetEasy[0].size(), 1u);
    // Easy and Hard share one inner length, the highest stage of the chapter plus one: max(3, 4) +
    // 1 = 5.
    EXPECT_EQ(stage.chapterPresetEasy[1].size(), 5u);  // the Hard stages reach 4
    // Chapter 2 has no Hard rows but still gets room for its three Easy stages: 3 + 1 = 4.
    EXPECT_EQ(stage.clearChapterLifeHard[2].size(), 4u);
    // The dungeons follow the same rule: two Gold stages and two DungeonBreak stages give 3, three
    // Ruin stages give 4.
    EXPECT_EQ(stage.clearGoldRemainHP.size(), 3u);
    EXPECT_EQ(stage.clearExpHeroRound.size(), 3u);
    EXPECT_EQ(stage.artifactPreset.size(), 4u);
    EXPECT_EQ(stage.lastChapterEasy, 1);
    EXPECT_EQ(stage.lastStageEasy, 1);
    // Easy starts at chapter 1 stage 1, while Hard starts at 0 because none of its chapters is
    // open yet.
    EXPECT_EQ(stage.lastChapterHard, 0);
    EXPECT_EQ(stage.lastBattleType, BattleType::Easy);
    // Guards the number of stored fields; a change to the stored row has to change this count too.
    EXPECT_EQ(nlohmann::json::parse(Stored(stage)).size(), 26u);
}

TEST_F(StageDataTest, ClearingAnEasyChapterOpensTheNextAndItsHardChapter) {
    StageData& stage = Stage();
    EXPECT_FALSE(stage.IsEnterStage(DungeonType::Stage, BattleType::Easy, 2, 1));
    // Winning stages 1 and 2 moves the last stage on to 3 but leaves chapter 2 closed, as stage 3
    // is still to win.
    stage.ClearStage(BattleType::Easy, 1, 1, 2);
    stage.ClearStage(BattleType::Easy, 1, 2, 2);
    EXPECT_EQ(stage.lastStageEasy, 3);
    // Drops the missions and writes of the first two wins, so the checks below see just the win
    // that ends the chapter.
    feedback.missions.clear();
    saves.writes.clear();
    stage.ClearStage(BattleType::Easy, 1, 3, 3);
    EXPECT_EQ(stage.GetClearStage(BattleType::Easy, 1), 3);
    EXPECT_EQ(stage.clearChapterLifeEasy[1][3], 3);
    EXPECT_EQ(stage.unlockChapterEasy, 2);
    EXPECT_EQ(stage.lastChapterEasy, 2);
    EXPECT_EQ(stage.lastStageEasy, 1);
    EXPECT_EQ(stage.unlockChapterHard, 1);
    // The mission names the last round of the stage: 1 x 1000 + 3 x 10 + 2 = 1032, although round
    // 2 comes first in the chart.
    EXPECT_EQ(feedback.missions, (std::vector<RecordingFeedback::Mission>{{18, 1032, 1}, {16, 1, 1}}));
    EXPECT_EQ(saves.writes.size(), 1u);  // a win writes at once
    // A sweep needs a win with all 3 lives: stage 3 was won with 3, stage 1 with 2.
    EXPECT_TRUE(stage.IsSweepStage(DungeonType::Stage, BattleType::Easy, 1, 3));
    EXPECT_FALSE(stage.IsSweepStage(DungeonType::Stage, BattleType::Easy, 1, 1));
    EXPECT_TRUE(stage.IsEnterStage(DungeonType::Stage, BattleType::Easy, 2, 1));
    // Opening chapter 2 opens its first stage; stage 3 stays closed until stages 1 and 2 are won.
    EXPECT_FALSE(stage.IsEnterStage(DungeonType::Stage, BattleType::Easy, 2, 3));

    stage.ClearStage(BattleType::Easy, 1, 3, 1);  // a replay keeps the best lives and opens nothing
    EXPECT_EQ(stage.clearChapterLifeEasy[1][3], 3);
    EXPECT_EQ(stage.lastChapterEasy, 2);
    EXPECT_EQ(MissionReports(MissionType::Dungeon_Chapter_Clear), 1);

    stage.ClearStage(BattleType::Easy, 2, 1, 3);
    stage.ClearStage(BattleType::Easy, 2, 2, 3);
    EXPECT_TRUE(stage.IsEnterStage(DungeonType::Stage, BattleType::Easy, 2, 3));
    // The list starts at stage 1, so list[2] is stage 3: open because stage 2 is won, not yet
    // cleared, and the last of its chapter.
    const auto list = stage.GetStageSelectList(BattleType::Easy, 2);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[1].isClear);
    EXPECT_TRUE(list[2].isSelectable);
    EXPECT_FALSE(list[2].isClear);
    EXPECT_TRUE(list[2].isLast);
}

TEST_F(StageDataTest, ClearingAHardChapterOpensNothing) {
    StageData& stage = Stage();
    // ClearStage does not ask whether the stage may be entered: Hard chapter 1 is still closed
    // here and the wins are counted all the same.
    for (int s = 1; s <= 4; ++s)
        stage.ClearStage(BattleType::Hard, 1, s, 3);
    // The last position moves on to chapter 2 stage 1 even though no Hard chapter has been
    // unlocked.
    EXPECT_EQ(stage.lastChapterHard, 2);
    EXPECT_EQ(stage.lastStageHard, 1);
    EXPECT_EQ(stage.unlockChapterHard, 0);
    EXPECT_EQ(stage.unlockChapterEasy, 1);
    EXPECT_EQ(MissionReports(MissionType::Dungeon_Chapter_Clear), 1);
    // Easy and Hard wins are kept apart, so four Hard wins leave Easy stage 1 uncleared.
    EXPECT_FALSE(stage.IsClearStage(DungeonType::Stage, BattleType::Easy, 1, 1));
    EXPECT_TRUE(stage.IsClearStage(DungeonType::Stage, BattleType::Hard, 1, 4));
}

TEST_F(StageDataTest, DungeonBestsImproveOnReplays) {
    StageData& stage = Stage();
    // For Gold, 0.8 of the HP left is a win and opens stage 2, but a sweep needs the full 1.0. The
    // replay raises the stored best from 0.8 to 1.0.
    stage.ClearDungeon(DungeonType::Gold, 1, 0.8f, 0);
    EXPECT_TRUE(stage.IsClearStage(DungeonType::Gold, BattleType::None, 0, 1));
    EXPECT_FALSE(stage.IsSweepStage(DungeonType::Gold, BattleType::None, 0, 1));
    EXPECT_TRUE(stage.IsEnterStage(DungeonType::Gold, BattleType::None, 0, 2));
    stage.ClearDungeon(DungeonType::Gold, 1, 1.0f, 0);
    EXPECT_TRUE(stage.IsSweepStage(DungeonType::Gold, BattleType::None, 0, 1));
    EXPECT_EQ(stage.lastGoldStage, 2);

    // Stage 1 has five rounds. Reaching round 4 counts as a clear but allows neither a sweep nor
    // stage 2; round 5 allows both.
    stage.ClearDungeon(DungeonType::EXP_Hero, 1, 0, 4);
    EXPECT_EQ(stage.GetClearDungeon(DungeonType::EXP_Hero), 1);
    EXPECT_FALSE(stage.IsSweepStage(DungeonType::EXP_Hero, BattleType::None, 0, 1));
    EXPECT_FALSE(stage.IsEnterStage(DungeonType::EXP_Hero, BattleType::None, 0, 2));
    stage.ClearDungeon(DungeonType::EXP_Hero, 1, 0, 5);
    EXPECT_TRUE(stage.IsSweepStage(DungeonType::EXP_Hero, BattleType::None, 0, 1));
    EXPECT_TRUE(stage.IsEnterStage(DungeonType::EXP_Hero, BattleType::None, 0, 2));

    // For Artifact a plain win is enough for a sweep and for the next stage. Stage 2 is won here
    // without stage 1, and the last stage becomes 2 + 1 = 3.
    stage.ClearDungeon(DungeonType::Artifact, 2, 0, 0);
    EXPECT_TRUE(stage.IsSweepStage(DungeonType::Artifact, BattleType::None, 0, 2));
    EXPECT_TRUE(stage.IsEnterStage(DungeonType::Artifact, BattleType::None, 0, 3));
    EXPECT_EQ(stage.lastArtifactStage, 3);
    EXPECT_EQ(feedback.missions.back(), (RecordingFeedback::Mission{3, 4, 1}));
    // Two Gold, two EXP_Hero and one Artifact win make five, so replays and partial clears are
    // reported as well.
    EXPECT_EQ(MissionReports(MissionType::Dungeon_Clear), 5);
    EXPECT_EQ(feedback.contentUpdates, 5);
}

TEST_F(StageDataTest, PresetsAndLastStagesAreKeptPerPlace) {
    StageData& stage = Stage();
    stage.SetPreset(DungeonType::Stage, BattleType::Hard, 1, 4, 2);
    stage.SetPreset(DungeonType::Gold, BattleType::None, 0, 2, 1);
    stage.SetPreset(DungeonType::Gold, BattleType::None, 0, 9, 1);  // no such stage: nothing
    EXPECT_EQ(stage.GetPreset(DungeonType::Stage, BattleType::Hard, 1, 4), 2);
    // Easy has no stage 4 in chapter 1, but the shared inner length of 5 makes the read valid, and
    // the Hard preset does not show through.
    EXPECT_EQ(stage.GetPreset(DungeonType::Stage, BattleType::Easy, 1, 4), 0);
    EXPECT_EQ(stage.GetPreset(DungeonType::Gold, BattleType::None, 0, 2), 1);
    EXPECT_EQ(stage.GetPreset(DungeonType::Gold, BattleType::None, 0, 9), 0);
    // Besides the Hard position this changes the last battle type, so later screens can return to
    // the same place.
    stage.SetLastChapterStage(BattleType::Hard, 1, 2);
    EXPECT_EQ(stage.lastBattleType, BattleType::Hard);
    EXPECT_EQ(stage.lastStageHard, 2);
    stage.ClearStageRound(BattleType::Easy, 1012);
    // The smaller id comes second and must not lower the stored round: the highest of 1012 and
    // 1011 is kept.
    stage.ClearStageRound(BattleType::Easy, 1011);
    EXPECT_EQ(stage.clearRoundEasy, 1012);
    stage.ClearStage(BattleType::Easy, 7, 1, 3);  // a chapter the tables do not hold
    // Index 0 exists in the arrays but is no stage, so a win there has to be ignored too.
    stage.ClearStage(BattleType::Easy, 1, 0, 3);
    EXPECT_EQ(stage.clearChapterStageEasy, (std::vector<int>{0, 0, 0}));
}

TEST_F(StageDataTest, GrowingTablesLengthenTheArraysAndKeepProgress) {
    StageData& stage = Stage();
    stage.ClearStage(BattleType::Easy, 1, 1, 3);
    stage.ClearStage(BattleType::Hard, 1, 1, 2);
    stage.ClearDungeon(DungeonType::Gold, 2, 0.5f, 0);
    stage.ClearStageRound(BattleType::Hard, 1011);
    stage.SetPreset(DungeonType::Stage, BattleType::Easy, 2, 3, 1);
    // The text must be taken before the charts change, so that it holds the short arrays.
    const std::string raw = Stored(stage);

    LoadBattles(3, 5);  // chapter 1 gains Easy stage 5: the chapter count stays the same
    StageData& longer = Stage(raw);
    // Highest stage 5 plus the spare index gives 6. A check of the chapter count alone would miss
    // this growth and leave stage 5 without an entry.
    EXPECT_EQ(longer.chapterPresetEasy[1].size(), 6u);
    EXPECT_EQ(longer.clearChapterLifeEasy[1][1], 3);
    EXPECT_EQ(longer.clearChapterLifeHard[1][1], 2);
    EXPECT_EQ(longer.GetPreset(DungeonType::Stage, BattleType::Easy, 2, 3), 1);
    EXPECT_EQ(longer.clearRoundHard, 1011);
    EXPECT_EQ(longer.lastStageEasy, 2);

    LoadBattles(5, 5);  // two more chapters
    // The argument is evaluated before the call, so the row of `longer` is written out before the
    // table is built anew from it.
    StageData& more = Stage(Stored(longer));
    // Four chapters plus the spare index give 5, and the earlier Hard and Gold results stay at
    // their old indexes.
    EXPECT_EQ(more.clearChapterStageEasy.size(), 5u);
    EXPECT_EQ(more.clearChapterStageHard[1], 1);
    EXPECT_EQ(more.clearGoldStage, 2);
    EXPECT_EQ(more.clearGoldRemainHP[2], 0.5f);
}

TEST_F(StageDataTest, RowsFromBeforeTheNewerDungeonsGetThem) {
    // The row holds a single field, with chapter 1 cleared up to stage 2. The fields it lacks must
    // get their sizes and starting values from the charts, without resetting that progress.
    StageData& stage = Stage(R"({"clearChapterStageEasy": {"L": [{"N": "0"}, {"N": "2"}, {"N": "0"}]}})");
    EXPECT_EQ(stage.expHeroPreset.size(), 3u);
    EXPECT_EQ(stage.artifactPreset.size(), 4u);
    EXPECT_EQ(stage.lastExpHeroStage, 1);
    EXPECT_EQ(stage.GetClearStage(BattleType::Easy, 1), 2);
    EXPECT_EQ(stage.clearChapterLifeEasy[1].size(), 5u);
}

}  // namespace
