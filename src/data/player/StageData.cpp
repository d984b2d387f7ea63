// The stage-progress table: array sizes from the stage tables, wins of stages and dungeons, presets per
// stage, and the entry and sweep tests.
#include "data/player/StageData.h"

#include <algorithm>
#include <set>

#include "data/DataManager.h"
#include "data/tables/Battle.h"
#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonRuin.h"
#include "engine/Log.h"

namespace {

// The number of stage indices a dungeon table needs: its distinct stages, or its highest stage when
// the numbers have gaps.
template <typename Table>
int DungeonStages(DataManager* store) {
    auto* table = store != nullptr ? store->template GetChart<Table>() : nullptr;
    if (table == nullptr)
        return 0;
    std::set<int> stages;
    int highest = 0;
    for (const auto& row : table->rows) {
        stages.insert(row.stage);
        highest = std::max(highest, row.stage);
    }
    return std::max(static_cast<int>(stages.size()), highest);
}

template <typename T>
bool Has(const std::vector<T>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size());
}

template <typename T>
bool Has(const std::vector<std::vector<T>>& values, int outer, int inner) {
    return Has(values, outer) && Has(values[outer], inner);
}

// Copies every value whose index exists in both.
template <typename T>
void CopyOver(const std::vector<T>& from, std::vector<T>& to) {
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i)
        to[i] = from[i];
}

}  // namespace

const TableColumns<StageData>& StageData::Columns() {
    static const TableColumns<StageData> columns{
        {"clearChapterStageEasy", &StageData::clearChapterStageEasy},
        {"clearChapterStageHard", &StageData::clearChapterStageHard},
        {"clearRoundEasy", &StageData::clearRoundEasy},
        {"clearRoundHard", &StageData::clearRoundHard},
        {"chapterPresetEasy", &StageData::chapterPresetEasy},
        {"chapterPresetHard", &StageData::chapterPresetHard},
        {"lastBattleType", &StageData::lastBattleType},
        {"lastChapterEasy", &StageData::lastChapterEasy},
        {"lastStageEasy", &StageData::lastStageEasy},
        {"unlockChapterEasy", &StageData::unlockChapterEasy},
        {"lastChapterHard", &StageData::lastChapterHard},
        {"lastStageHard", &StageData::lastStageHard},
        {"unlockChapterHard", &StageData::unlockChapterHard},
        {"clearChapterLifeEasy", &StageData::clearChapterLifeEasy},
        {"clearChapterLifeHard", &StageData::clearChapterLifeHard},
        {"clearGoldStage", &StageData::clearGoldStage},
        {"goldPreset", &StageData::goldPreset},
        {"clearGoldRemainHP", &StageData::clearGoldRemainHP},
        {"lastGoldStage", &StageData::lastGoldStage},
        {"clearExpHeroStage", &StageData::clearExpHeroStage},
        {"expHeroPreset", &StageData::expHeroPreset},
        {"lastExpHeroStage", &StageData::lastExpHeroStage},
        {"clearExpHeroRound", &StageData::clearExpHeroRound},
        {"clearArtifactStage", &StageData::clearArtifactStage},
        {"artifactPreset", &StageData::artifactPreset},
        {"lastArtifactStage", &StageData::lastArtifactStage},
    };
    return columns;
}

// ---- sizes

StageData::Sizes StageData::CurrentSizes() const {
    Sizes sizes;
    DataManager* store = Store();
    if (auto* battles = store != nullptr ? store->GetChart<Battle>() : nullptr) {
        std::set<int> chapters;
        int highest = 0;
        for (const auto& row : battles->rows) {
            chapters.insert(row.chapter);
            highest = std::max(highest, row.chapter);
        }
        sizes.stagesByChapter.assign(std::max(static_cast<int>(chapters.size()), highest) + 1, 0);
        for (const auto& row : battles->rows) {
            if (row.chapter >= 0)
                sizes.stagesByChapter[row.chapter] = std::max(sizes.stagesByChapter[row.chapter], row.stage);
        }
    } else {
        sizes.stagesByChapter.assign(1, 0);
    }
    sizes.gold = DungeonStages<DungeonGold>(store);
    sizes.expHero = DungeonStages<DungeonBreak>(store);
    sizes.artifact = DungeonStages<DungeonRuin>(store);
    return sizes;
}

bool StageData::FitsSizes(const Sizes& sizes) const {
    const size_t chapters = sizes.stagesByChapter.size();
    if (clearChapterStageEasy.size() != chapters || clearChapterStageHard.size() != chapters)
        return false;
    for (const auto* perStage :
         {&chapterPresetEasy, &chapterPresetHard, &clearChapterLifeEasy, &clearChapterLifeHard}) {
        if (perStage->size() != chapters)
            return false;
        for (size_t c = 0; c < chapters; ++c) {
            const size_t inner = c == 0 ? 1 : static_cast<size_t>(sizes.stagesByChapter[c]) + 1;
            if ((*perStage)[c].size() != inner)
                return false;
        }
    }
    return goldPreset.size() == static_cast<size_t>(sizes.gold) + 1 &&
           clearGoldRemainHP.size() == static_cast<size_t>(sizes.gold) + 1 &&
           expHeroPreset.size() == static_cast<size_t>(sizes.expHero) + 1 &&
           clearExpHeroRound.size() == static_cast<size_t>(sizes.expHero) + 1 &&
           artifactPreset.size() == static_cast<size_t>(sizes.artifact) + 1;
}

// ---- life cycle

UserData& StageData::Create(const std::string& name) {
    UserData::Create(name);
    InitializeData();
    return *this;
}

void StageData::InitializeData() {
    const Sizes sizes = CurrentSizes();
    const size_t chapters = sizes.stagesByChapter.size();
    clearChapterStageEasy.assign(chapters, 0);
    clearChapterStageHard.assign(chapters, 0);
    std::vector<std::vector<int>> perStage(chapters);
    for (size_t c = 0; c < chapters; ++c)
        perStage[c].assign(c == 0 ? 1 : sizes.stagesByChapter[c] + 1, 0);
    chapterPresetEasy = perStage;
    chapterPresetHard = perStage;
    clearChapterLifeEasy = perStage;
    clearChapterLifeHard = perStage;
    goldPreset.assign(sizes.gold + 1, 0);
    clearGoldRemainHP.assign(sizes.gold + 1, 0.0f);
    expHeroPreset.assign(sizes.expHero + 1, 0);
    clearExpHeroRound.assign(sizes.expHero + 1, 0);
    artifactPreset.assign(sizes.artifact + 1, 0);
    clearRoundEasy = 0;
    clearRoundHard = 0;
    lastBattleType = BattleType::Easy;
    lastChapterEasy = 1;
    lastStageEasy = 1;
    unlockChapterEasy = 1;
    lastChapterHard = 0;
    lastStageHard = 0;
    unlockChapterHard = 0;
    lastGoldStage = 1;
    clearExpHeroStage = 0;
    lastExpHeroStage = 1;
    clearArtifactStage = 0;
    lastArtifactStage = 1;
}

void StageData::UpdateData() {
    const Sizes sizes = CurrentSizes();
    if (expHeroPreset.empty()) {
        expHeroPreset.assign(sizes.expHero + 1, 0);
        clearExpHeroRound.assign(sizes.expHero + 1, 0);
        clearExpHeroStage = 0;
        lastExpHeroStage = 1;
    }
    if (artifactPreset.empty()) {
        artifactPreset.assign(sizes.artifact + 1, 0);
        clearArtifactStage = 0;
        lastArtifactStage = 1;
    }
    if (FitsSizes(sizes))
        return;

    const auto oldStageEasy = clearChapterStageEasy, oldStageHard = clearChapterStageHard;
    const auto oldPresetEasy = chapterPresetEasy, oldPresetHard = chapterPresetHard;
    const auto oldLifeEasy = clearChapterLifeEasy, oldLifeHard = clearChapterLifeHard;
    const auto oldGoldPreset = goldPreset, oldExpPreset = expHeroPreset, oldArtifactPreset = artifactPreset;
    const auto oldGoldHP = clearGoldRemainHP;
    const auto oldExpRound = clearExpHeroRound;
    const int values[] = {clearRoundEasy,   clearRoundHard,     static_cast<int>(lastBattleType),
                          lastChapterEasy,  lastStageEasy,      unlockChapterEasy,
                          lastChapterHard,  lastStageHard,      unlockChapterHard,
                          clearGoldStage,   lastGoldStage,      clearExpHeroStage,
                          lastExpHeroStage, clearArtifactStage, lastArtifactStage};

    InitializeData();
    CopyOver(oldStageEasy, clearChapterStageEasy);
    CopyOver(oldStageHard, clearChapterStageHard);
    const auto copyPerStage = [](const auto& from, auto& to) {
        for (size_t c = 0; c < std::min(from.size(), to.size()); ++c)
            CopyOver(from[c], to[c]);
    };
    copyPerStage(oldPresetEasy, chapterPresetEasy);
    copyPerStage(oldPresetHard, chapterPresetHard);
    copyPerStage(oldLifeEasy, clearChapterLifeEasy);
    copyPerStage(oldLifeHard, clearChapterLifeHard);
    CopyOver(oldGoldPreset, goldPreset);
    CopyOver(oldGoldHP, clearGoldRemainHP);
    CopyOver(oldExpPreset, expHeroPreset);
    CopyOver(oldExpRound, clearExpHeroRound);
    CopyOver(oldArtifactPreset, artifactPreset);
    int* targets[] = {&clearRoundEasy,    &clearRoundHard,     nullptr,           &lastChapterEasy,
                      &lastStageEasy,     &unlockChapterEasy,  &lastChapterHard,  &lastStageHard,
                      &unlockChapterHard, &clearGoldStage,     &lastGoldStage,    &clearExpHeroStage,
                      &lastExpHeroStage,  &clearArtifactStage, &lastArtifactStage};
    for (size_t i = 0; i < std::size(targets); ++i) {
        if (targets[i] != nullptr)
            *targets[i] = values[i];
    }
    lastBattleType = static_cast<BattleType>(values[2]);
}

// ---- table look-ups

int StageData::LastStage(BattleType battleType, int chapter) const {
    int highest = 0;
    if (auto* battles = Store() != nullptr ? Store()->GetChart<Battle>() : nullptr) {
        for (const auto& row : battles->rows) {
            if (row.chapter == chapter && (battleType == BattleType::None || row.battle_type == battleType))
                highest = std::max(highest, row.stage);
        }
    }
    return highest;
}

int StageData::LastRoundBattleId(BattleType battleType, int chapter, int stage) const {
    const BattleInfo* last = nullptr;
    if (auto* battles = Store() != nullptr ? Store()->GetChart<Battle>() : nullptr) {
        for (const auto& row : battles->rows) {
            if (row.battle_type == battleType && row.chapter == chapter && row.stage == stage &&
                (last == nullptr || row.round > last->round)) {
                last = &row;
            }
        }
    }
    return last != nullptr ? last->battle_id : 0;
}

int StageData::ExpHeroRounds(int stage) const {
    int rounds = 0;
    if (auto* rows = Store() != nullptr ? Store()->GetChart<DungeonBreak>() : nullptr) {
        for (const auto& row : rows->rows)
            rounds += row.stage == stage ? 1 : 0;
    }
    return rounds;
}

void StageData::Report(MissionType type, int id, int val) {
    if (DataManager* store = Store())
        store->Feedback().UpdateMission(type, id, val);
}

// ---- normal stages

std::vector<StageSelectListData> StageData::GetStageSelectList(BattleType battleType, int chapter) const {
    std::vector<StageSelectListData> list;
    const int n = LastStage(BattleType::None, chapter);
    const int k = GetClearStage(battleType, chapter);
    for (int i = 1; i <= n; ++i)
        list.push_back({i, i <= k, i <= k + 1, i == n});
    return list;
}

int StageData::GetClearStage(BattleType battleType, int chapter) const {
    const auto& cleared = IsEasy(battleType) ? clearChapterStageEasy : clearChapterStageHard;
    return Has(cleared, chapter) ? cleared[chapter] : 0;
}

void StageData::ClearStage(BattleType battleType, int chapter, int stage, int remainLife) {
    const bool easy = IsEasy(battleType);
    auto& cleared = easy ? clearChapterStageEasy : clearChapterStageHard;
    auto& lives = easy ? clearChapterLifeEasy : clearChapterLifeHard;
    if (!Has(cleared, chapter) || !Has(lives, chapter, stage) || stage < 1) {
        engine::Log::Error("ClearStage: chapter {} stage {} is not in the stage table", chapter, stage);
        return;
    }
    const BattleType kind = easy ? BattleType::Easy : BattleType::Hard;
    Report(MissionType::Stage_Clear, LastRoundBattleId(kind, chapter, stage), 1);
    lives[chapter][stage] = std::max(lives[chapter][stage], remainLife);
    if (stage > cleared[chapter]) {
        cleared[chapter] = stage;
        const bool chapterDone = stage == LastStage(kind, chapter);
        if (easy) {
            if (chapterDone) {
                lastStageEasy = 1;
                unlockChapterEasy = chapter + 1;
                lastChapterEasy = chapter + 1;
                unlockChapterHard = std::max(unlockChapterHard, chapter);
            } else {
                lastStageEasy = stage + 1;
            }
        } else {
            if (chapterDone) {
                lastChapterHard = chapter + 1;
                lastStageHard = 1;
            } else {
                lastStageHard = stage + 1;
            }
        }
        if (chapterDone)
            Report(MissionType::Dungeon_Chapter_Clear, chapter, 1);
    }
    SaveData(true, true);
}

void StageData::ClearStageRound(BattleType battleType, int battleIdx) {
    int& best = IsEasy(battleType) ? clearRoundEasy : clearRoundHard;
    if (battleIdx <= best)
        return;
    best = battleIdx;
    SaveData(false, true);
}

// ---- dungeons

namespace {

// A dungeon's best cleared stage only rises; the next stage to play follows it.
void RaiseDungeonClear(int& clearStage, int& lastStage, int stage) {
    if (stage > clearStage) {
        clearStage = stage;
        lastStage = stage + 1;
    }
}

}  // namespace

void StageData::ClearDungeon(DungeonType dungeonType, int stage, float remainHp, int remainLife) {
    switch (dungeonType) {
        case DungeonType::Artifact:
            RaiseDungeonClear(clearArtifactStage, lastArtifactStage, stage);
            break;
        case DungeonType::EXP_Hero:
            if (!Has(clearExpHeroRound, stage)) {
                engine::Log::Error("ClearDungeon: hero-experience stage {} is not in the table", stage);
                return;
            }
            RaiseDungeonClear(clearExpHeroStage, lastExpHeroStage, stage);
            clearExpHeroRound[stage] = std::max(clearExpHeroRound[stage], remainLife);
            break;
        case DungeonType::Gold:
            if (!Has(clearGoldRemainHP, stage)) {
                engine::Log::Error("ClearDungeon: Gold stage {} is not in the table", stage);
                return;
            }
            RaiseDungeonClear(clearGoldStage, lastGoldStage, stage);
            clearGoldRemainHP[stage] = std::max(clearGoldRemainHP[stage], remainHp);
            break;
        default:
            break;
    }
    SaveData(true, true);
    Report(MissionType::Dungeon_Clear, static_cast<int>(dungeonType), 1);
    if (DataManager* store = Store())
        store->Feedback().UpdateContents();
}

int StageData::GetClearDungeon(DungeonType dungeonType) const {
    switch (dungeonType) {
        case DungeonType::Gold:
            return clearGoldStage;
        case DungeonType::EXP_Hero:
            return clearExpHeroStage;
        case DungeonType::Artifact:
            return clearArtifactStage;
        default:
            return 0;
    }
}

// ---- presets and the current stage

int StageData::GetPreset(DungeonType dungeonType, BattleType battleType, int chapter, int stage) const {
    const std::vector<int>* list = nullptr;
    switch (dungeonType) {
        case DungeonType::Stage: {
            const auto& presets = IsEasy(battleType) ? chapterPresetEasy : chapterPresetHard;
            return Has(presets, chapter, stage) ? presets[chapter][stage] : 0;
        }
        case DungeonType::Gold:
            list = &goldPreset;
            break;
        case DungeonType::EXP_Hero:
            list = &expHeroPreset;
            break;
        case DungeonType::Artifact:
            list = &artifactPreset;
            break;
        default:
            return 0;
    }
    return Has(*list, stage) ? (*list)[stage] : 0;
}

void StageData::SetPreset(DungeonType dungeonType, BattleType battleType, int chapter, int stage, int idx) {
    std::vector<int>* list = nullptr;
    switch (dungeonType) {
        case DungeonType::Stage: {
            auto& presets = IsEasy(battleType) ? chapterPresetEasy : chapterPresetHard;
            if (Has(presets, chapter, stage)) {
                presets[chapter][stage] = idx;
            } else {
                engine::Log::Error("SetPreset: chapter {} stage {} is not in the table", chapter, stage);
            }
            return;
        }
        case DungeonType::Gold:
            list = &goldPreset;
            break;
        case DungeonType::EXP_Hero:
            list = &expHeroPreset;
            break;
        case DungeonType::Artifact:
            list = &artifactPreset;
            break;
        default:
            return;
    }
    if (Has(*list, stage)) {
        (*list)[stage] = idx;
    } else {
        engine::Log::Error("SetPreset: dungeon stage {} is not in the table", stage);
    }
}

void StageData::SetLastChapterStage(BattleType battleType, int chapter, int stage) {
    lastBattleType = battleType;
    if (IsEasy(battleType)) {
        lastChapterEasy = chapter;
        lastStageEasy = stage;
    } else {
        lastChapterHard = chapter;
        lastStageHard = stage;
    }
    SaveData(false, true);
}

void StageData::SetLastDungeonStage(DungeonType dungeonType, int stage) {
    switch (dungeonType) {
        case DungeonType::Gold:
            lastGoldStage = stage;
            break;
        case DungeonType::EXP_Hero:
            lastExpHeroStage = stage;
            break;
        case DungeonType::Artifact:
            lastArtifactStage = stage;
            break;
        default:
            break;
    }
}

// ---- tests

bool StageData::IsSweepStage(DungeonType dungeonType, BattleType battleType, int chapter, int stage) const {
    switch (dungeonType) {
        case DungeonType::Stage: {
            const auto& lives = IsEasy(battleType) ? clearChapterLifeEasy : clearChapterLifeHard;
            return Has(lives, chapter, stage) && lives[chapter][stage] >= swipeLifeCondition;
        }
        case DungeonType::Gold:
            return Has(clearGoldRemainHP, stage) && clearGoldRemainHP[stage] >= 1.0f;
        case DungeonType::EXP_Hero:
            return Has(clearExpHeroRound, stage) && clearExpHeroRound[stage] >= ExpHeroRounds(stage);
        case DungeonType::Artifact:
            return clearArtifactStage >= stage;
        default:
            return false;
    }
}

bool StageData::IsEnterStage(DungeonType dungeonType, BattleType battleType, int chapter, int stage) const {
    switch (dungeonType) {
        case DungeonType::Stage: {
            if (chapter >= 2) {
                const BattleType kind = IsEasy(battleType) ? BattleType::Easy : BattleType::Hard;
                if (GetClearStage(battleType, chapter - 1) < LastStage(kind, chapter - 1))
                    return false;
            }
            return GetClearStage(battleType, chapter) + 1 >= stage;
        }
        case DungeonType::Gold:
            return clearGoldStage + 1 >= stage;
        case DungeonType::Artifact:
            return clearArtifactStage + 1 >= stage;
        case DungeonType::EXP_Hero:
            if (stage <= 1)
                return true;
            return Has(clearExpHeroRound, stage - 1) &&
                   clearExpHeroRound[stage - 1] >= ExpHeroRounds(stage - 1);
        default:
            return false;
    }
}

bool StageData::IsClearStage(DungeonType dungeonType, BattleType battleType, int chapter, int stage) const {
    switch (dungeonType) {
        case DungeonType::Stage:
            return GetClearStage(battleType, chapter) >= stage;
        case DungeonType::Gold:
            return clearGoldStage >= stage;
        case DungeonType::EXP_Hero:
            return clearExpHeroStage >= stage;
        case DungeonType::Artifact:
            return clearArtifactStage >= stage;
        default:
            return false;
    }
}
