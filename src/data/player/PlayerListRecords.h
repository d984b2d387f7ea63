// The row records that the player tables build for the lobby's and the popups' lists. The list classes
// of those screens take them as their Data records (HeroList::Data is a HeroListData, and so on).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/BuffType.h"
#include "data/tables/EconomyEnums.h"

struct HeroInfo;
struct SpiritInfo;
struct SpiritAttackInfo;
struct ArtifactInfo;
struct BuffInfo;
struct MissionInfo;
struct NewbieMissionInfo;

// One slot of a hero preset; an empty slot carries only idx.
struct HeroListData {
    int idx = 0;
    const HeroInfo* info = nullptr;
    int id = 0;
    int level = 0;
    int count = 0;
    bool isNew = false;
    bool isEquip = false;
    int currentSkinIdx = 0;
};

// The potential lines of one artifact, shared with the table so a later re-roll or lock shows in a
// record already handed out.
struct ArtifactPotentials {
    std::vector<int> potenGrades;
    std::vector<BuffType> potenTypes;
    std::vector<float> potenVals;
    std::vector<bool> potenLocks;
};

// One potential line of an artifact.
struct ArtifactPotenListData {
    int idx = 0;
    int grade = 0;
    BuffType buffType{};
    float buffVal = 0;
    bool isLock = false;

    // The ArtifactPoten row's description of that buff kind, filled with the value; empty without a row.
    std::string GetDesc() const;
};

// One owned artifact, or an empty spirit slot (no row; idx and isLock say which slot and whether it is
// open).
struct ArtifactListData {
    int uid = 0;
    int id = 0;
    int level = 0;
    std::shared_ptr<ArtifactPotentials> poten;
    const ArtifactInfo* info = nullptr;
    bool isLock = false;
    int idx = 0;
    std::string unlockCondition;

    // The artifact's own buff with the artifact row's values, then one per potential line; none for an
    // artifact without a row.
    std::vector<BuffInfo> GetBuffInfos() const;
    // One line per potential, in index order.
    std::vector<ArtifactPotenListData> GetPotenDatas() const;
    // The re-roll price: powder by the "artifactpoten_gacha_price_lock_{n}" const, n the locked lines.
    CostItem::Data GetPotenResetCostData() const;
    // The powder a break yields: the "artifact_disassemble_item_count_grade_{rating}" const.
    CostItem::Data GetBreakCostData() const;
    // The row's description through its StringArray row; empty (logged) when that cannot be made.
    std::string GetDesc() const;
    int LockedCount() const;
};

// The same owned artifact: both records are artifacts and their uids match.
bool IsSameArtifact(const ArtifactListData& a, const ArtifactListData& b);

// One attack of a spirit in one of its three slots.
struct SpiritAttackListData {
    enum class Slot { None = 0, Active = 1, Passive1 = 2, Passive2 = 3 };
    // The view animates the selection.
    bool init = false;
    Slot slot = Slot::None;
    bool isLock = false;
    bool isSelect = false;
    const SpiritAttackInfo* info = nullptr;

    // The attack's description at that spirit level: its duration when above 0, else its value.
    std::string GetDesc(int level) const;
};

// One spirit as the lobby shows it.
struct SpiritListData {
    int id = 0;
    const SpiritInfo* info = nullptr;
    int level = 0;
    int count = 0;
    // Cards the next level takes: the SpiritLv row of the current level; 0 when not owned.
    int needCount = 0;
    int skin = 0;
    int artifactSlot = 0;  // open artifact slots
    std::optional<ArtifactListData> artifactData1;
    std::optional<ArtifactListData> artifactData2;
    int activeAttackId = 0;
    int passive1AttackId = 0;
    int passive2AttackId = 0;
    bool isEquip = false;  // the spirit of the current hero preset

    // The SpiritLv row of the current level's items in column order, then the spirit's own cards; none
    // without a row.
    std::vector<CostItem::Data> GetLevelupCosts() const;
};

// One stage button of the stage selector.
struct StageSelectListData {
    int idx = 0;
    bool isClear = false;
    bool isSelectable = false;
    bool isLast = false;
};

// One mission row of the mission popup (a daily, weekly or repeat mission: info) or of the newbie event
// (newbieInfo); exactly one of the two rows is set.
struct MissionListData {
    const MissionInfo* info = nullptr;
    int id = 0;
    bool receive = false;  // always false for a repeat mission
    int count = 0;
    MissionCategory currentPopupCategory = MissionCategory::None;  // None: the tab of every mission
    const NewbieMissionInfo* newbieInfo = nullptr;
};

// One effect line of a world-tree node.
struct WorldTreeEffect {
    WorldTreeStatusType status{};
    std::string desc;
    float rate = 0;
    float val = 0;
    int level = 0;
};
