// The player table of the spirits: owned spirits with level and spare copies, the attack chosen in each
// of the three attack slots and which slots are usable, the two artifact slots of each spirit, and the
// spirit that goes with each hero preset.
#pragma once

#include <string>
#include <vector>

#include "data/player/PlayerListRecords.h"
#include "data/player/UserData.h"

class SpiritData : public ColumnUserData<SpiritData> {
public:
    static constexpr const char* kTableName = "SpiritData";
    static constexpr int ArtifactSlotCount = 2;

    std::vector<int> Ids;
    std::vector<int> Counts;
    std::vector<int> Levels;  // 0 = not owned
    std::vector<int> Preset;  // the spirit of each hero preset; 0 = none
    std::vector<bool> IsUnlocks;
    std::vector<int> UseSkins;
    std::vector<std::vector<int>> Artifacts;  // two artifact uids per spirit; 0 = empty
    std::vector<int> ActiveIds;
    std::vector<int> PassiveIds1;
    std::vector<int> PassiveIds2;
    std::vector<std::vector<bool>> ArtifactsUnLock;
    std::vector<bool> ActiveUnlock;
    std::vector<bool> Passive1Unlock;
    std::vector<bool> Passive2Unlock;

    std::vector<int> hasSkins;  // not stored

    static const TableColumns<SpiritData>& Columns();

    // Presets sized by the hero table's presets when it exists, else three.
    UserData& Create(const std::string& name) override;
    // Reads the row, then gives spirits new to the table zero values.
    bool ReadRow(const nlohmann::json& row, TableError& error) override;

    int GetLevel(int id) const;
    int GetCount(int id) const;
    void Charge(int id, int count);
    bool Use(int id, int count);
    void LevelUp(int id);
    void ChargePresetCount();
    // Hero preset idx gets spirit id, or none when it already had that spirit.
    void Equip(int idx, int id);
    int GetIdByPreset(int idx) const;
    int GetArtifactSlot(int spiritId) const;
    // Opens the first closed artifact slot (not saved).
    void UnlockArtifactSlot(int spiritId);
    void EquipArtifacts(int id, int idx, int artifactId);
    int GetArtifact(int id, int idx) const;
    void RemoveArtifact(int uid);
    std::vector<int> GetEquipArtifactsIds() const;
    int GetActiveAttackId(int spiritId) const;
    int GetPassive1AttackId(int spiritId) const;
    int GetPassive2AttackId(int spiritId) const;
    SpiritAttackListData GetAttackDataActive(int spiritId) const;
    SpiritAttackListData GetAttackDataPassive1(int spiritId) const;
    SpiritAttackListData GetAttackDataPassive2(int spiritId) const;
    std::vector<SpiritAttackListData> GetAttackDatasAll(int spiritId) const;
    // Selects an attack in its slot when that slot is usable; saves either way.
    void EquipAttack(int spiritId, const SpiritAttackInfo& attackInfo);
    // The lobby record of one spirit, and of every spirit in Ids order.
    SpiritListData GetSpiritData(int spiritId) const;
    std::vector<SpiritListData> GetSpiritDatas() const;
    int GetSkin(int id) const;

private:
    struct UnlockLevels {
        int skill = 0;       // lowest unlock level of the Skill attacks
        int normalLow = 0;   // lowest of the Normal attacks (passive slot 1)
        int normalHigh = 0;  // highest of the Normal attacks (passive slot 2)
    };
    int IndexOf(int id, const char* what = nullptr) const;
    void FitArrays();
    std::vector<const SpiritAttackInfo*> Attacks(int spiritId) const;
    UnlockLevels Unlocks(int spiritId) const;
    SpiritAttackListData SlotRecord(int spiritId, int attackId, int unlockLevel,
                                    SpiritAttackListData::Slot slot) const;
    const SpiritAttackInfo* AttackRow(int attackId) const;
    void Report(MissionType type, int id, int val);
};
