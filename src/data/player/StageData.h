// The player table of progress through the battles: per chapter and difficulty the highest stage
// cleared, the best lives kept and the preset chosen per stage, the current and opened chapters; per
// dungeon the highest stage cleared, the best result and the preset per stage. Chapters and stages index
// the arrays from 1.
#pragma once

#include <string>
#include <vector>

#include "data/player/PlayerListRecords.h"
#include "data/player/UserData.h"
#include "data/tables/StageEnums.h"

class StageData : public ColumnUserData<StageData> {
public:
    static constexpr const char* kTableName = "StageData";
    static constexpr int swipeLifeCondition = 3;

    std::vector<int> clearChapterStageEasy;
    std::vector<int> clearChapterStageHard;
    int clearRoundEasy = 0;
    int clearRoundHard = 0;
    std::vector<std::vector<int>> chapterPresetEasy;
    std::vector<std::vector<int>> chapterPresetHard;
    BattleType lastBattleType = BattleType::Easy;
    int lastChapterEasy = 1;
    int lastStageEasy = 1;
    int unlockChapterEasy = 1;
    int lastChapterHard = 0;
    int lastStageHard = 0;
    int unlockChapterHard = 0;
    std::vector<std::vector<int>> clearChapterLifeEasy;
    std::vector<std::vector<int>> clearChapterLifeHard;
    int clearGoldStage = 0;
    std::vector<int> goldPreset;
    std::vector<float> clearGoldRemainHP;
    int lastGoldStage = 1;
    int clearExpHeroStage = 0;
    std::vector<int> expHeroPreset;
    int lastExpHeroStage = 1;
    std::vector<int> clearExpHeroRound;
    int clearArtifactStage = 0;
    std::vector<int> artifactPreset;
    int lastArtifactStage = 1;

    static const TableColumns<StageData>& Columns();

    UserData& Create(const std::string& name) override;
    // Fresh arrays sized by the current tables, with the starting values.
    void InitializeData();
    // Resizes to the current tables, keeping every value whose index still exists.
    void UpdateData() override;

    std::vector<StageSelectListData> GetStageSelectList(BattleType battleType, int chapter) const;
    int GetClearStage(BattleType battleType, int chapter) const;
    void ClearStage(BattleType battleType, int chapter, int stage, int remainLife);
    void ClearStageRound(BattleType battleType, int battleIdx);
    void ClearDungeon(DungeonType dungeonType, int stage, float remainHp, int remainLife);
    int GetClearDungeon(DungeonType dungeonType) const;
    int GetPreset(DungeonType dungeonType, BattleType battleType, int chapter, int stage) const;
    void SetPreset(DungeonType dungeonType, BattleType battleType, int chapter, int stage, int idx);
    void SetLastChapterStage(BattleType battleType, int chapter, int stage);
    void SetLastDungeonStage(DungeonType dungeonType, int stage);
    bool IsSweepStage(DungeonType dungeonType, BattleType battleType, int chapter, int stage) const;
    bool IsEnterStage(DungeonType dungeonType, BattleType battleType, int chapter, int stage) const;
    bool IsClearStage(DungeonType dungeonType, BattleType battleType, int chapter, int stage) const;

private:
    struct Sizes {
        std::vector<int> stagesByChapter;  // entry c: the highest stage of chapter c (both difficulties)
        int gold = 0;
        int expHero = 0;
        int artifact = 0;
    };
    Sizes CurrentSizes() const;
    bool FitsSizes(const Sizes& sizes) const;
    // The highest stage of the chapter among the rows of one difficulty (None: both).
    int LastStage(BattleType battleType, int chapter) const;
    int LastRoundBattleId(BattleType battleType, int chapter, int stage) const;
    int ExpHeroRounds(int stage) const;
    void Report(MissionType type, int id, int val);
    static bool IsEasy(BattleType battleType) { return battleType == BattleType::Easy; }
};
