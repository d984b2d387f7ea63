// The spirit table: receiving and levelling spirits, attack and artifact slots, per-preset spirits.
#include "data/player/SpiritData.h"

#include <algorithm>
#include <climits>

#include "data/DataManager.h"
#include "data/player/ArtifactData.h"
#include "data/player/HeroData.h"
#include "data/tables/Spirit.h"
#include "data/tables/SpiritAttack.h"
#include "data/tables/SpiritLv.h"
#include "engine/Log.h"

namespace {

template <typename T>
void FitTo(std::vector<T>& values, size_t size, T value = T{}) {
    if (values.size() < size)
        values.resize(size, value);
}

}  // namespace

const TableColumns<SpiritData>& SpiritData::Columns() {
    static const TableColumns<SpiritData> columns{
        {"Ids", &SpiritData::Ids},
        {"Counts", &SpiritData::Counts},
        {"Levels", &SpiritData::Levels},
        {"Preset", &SpiritData::Preset},
        {"IsUnlocks", &SpiritData::IsUnlocks},
        {"UseSkins", &SpiritData::UseSkins},
        {"Artifacts", &SpiritData::Artifacts},
        {"ActiveIds", &SpiritData::ActiveIds},
        {"PassiveIds1", &SpiritData::PassiveIds1},
        {"PassiveIds2", &SpiritData::PassiveIds2},
        {"ArtifactsUnLock", &SpiritData::ArtifactsUnLock},
        {"ActiveUnlock", &SpiritData::ActiveUnlock},
        {"Passive1Unlock", &SpiritData::Passive1Unlock},
        {"Passive2Unlock", &SpiritData::Passive2Unlock},
    };
    return columns;
}

UserData& SpiritData::Create(const std::string& name) {
    UserData::Create(name);
    Ids.clear();
    if (DataManager* store = Store()) {
        if (auto* spirits = store->GetChart<Spirit>()) {
            for (const auto& row : spirits->rows) {
                if (std::find(Ids.begin(), Ids.end(), row.spirit_id) == Ids.end())
                    Ids.push_back(row.spirit_id);
            }
        }
    }
    int presets = HeroData::PresetCount;
    if (Store() != nullptr) {
        if (auto* heroes = Store()->GetTable<HeroData>())
            presets = heroes->GetPresetCount();
    }
    Preset.assign(presets, 0);
    FitArrays();
    return *this;
}

bool SpiritData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (!ColumnUserData<SpiritData>::ReadRow(row, error))
        return false;
    if (DataManager* store = Store()) {
        if (auto* spirits = store->GetChart<Spirit>()) {
            for (const auto& spirit : spirits->rows) {
                if (std::find(Ids.begin(), Ids.end(), spirit.spirit_id) == Ids.end())
                    Ids.push_back(spirit.spirit_id);
            }
        }
    }
    FitArrays();
    return true;
}

void SpiritData::FitArrays() {
    const size_t n = Ids.size();
    FitTo(Counts, n);
    FitTo(Levels, n);
    FitTo(IsUnlocks, n, false);
    FitTo(UseSkins, n);
    FitTo(Artifacts, n);
    FitTo(ActiveIds, n);
    FitTo(PassiveIds1, n);
    FitTo(PassiveIds2, n);
    FitTo(ArtifactsUnLock, n);
    FitTo(ActiveUnlock, n, false);
    FitTo(Passive1Unlock, n, false);
    FitTo(Passive2Unlock, n, false);
    for (auto& slots : Artifacts)
        FitTo(slots, static_cast<size_t>(ArtifactSlotCount));
    for (auto& open : ArtifactsUnLock)
        FitTo(open, static_cast<size_t>(ArtifactSlotCount), false);
}

int SpiritData::IndexOf(int id, const char* what) const {
    auto it = std::find(Ids.begin(), Ids.end(), id);
    if (it == Ids.end()) {
        if (what != nullptr)
            engine::Log::Error("SpiritData::{}: spirit {} is not in the table", what, id);
        return -1;
    }
    return static_cast<int>(it - Ids.begin());
}

void SpiritData::Report(MissionType type, int id, int val) {
    if (DataManager* store = Store())
        store->Feedback().UpdateMission(type, id, val);
}

// ---- attacks of a spirit

std::vector<const SpiritAttackInfo*> SpiritData::Attacks(int spiritId) const {
    std::vector<const SpiritAttackInfo*> rows;
    if (Store() != nullptr) {
        if (auto* attacks = Store()->GetChart<SpiritAttack>()) {
            for (const auto& row : attacks->rows) {
                if (row.attack_mom_id == spiritId)
                    rows.push_back(&row);
            }
        }
    }
    return rows;
}

SpiritData::UnlockLevels SpiritData::Unlocks(int spiritId) const {
    UnlockLevels levels;
    int skill = INT_MAX, low = INT_MAX, high = INT_MIN;
    for (const SpiritAttackInfo* row : Attacks(spiritId)) {
        if (row->attack_grade == AttackGrade::Skill) {
            skill = std::min(skill, row->unlock_spirit_lv);
        } else if (row->attack_grade == AttackGrade::Normal) {
            low = std::min(low, row->unlock_spirit_lv);
            high = std::max(high, row->unlock_spirit_lv);
        }
    }
    levels.skill = skill == INT_MAX ? 0 : skill;
    levels.normalLow = low == INT_MAX ? 0 : low;
    levels.normalHigh = high == INT_MIN ? 0 : high;
    return levels;
}

const SpiritAttackInfo* SpiritData::AttackRow(int attackId) const {
    if (Store() != nullptr) {
        if (auto* attacks = Store()->GetChart<SpiritAttack>()) {
            for (const auto& row : attacks->rows) {
                if (row.spiritattack_id == attackId)
                    return &row;
            }
        }
    }
    return nullptr;
}

// ---- copies and levels

int SpiritData::GetLevel(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? 0 : Levels[i];
}

int SpiritData::GetCount(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? 0 : Counts[i];
}

void SpiritData::Charge(int id, int count) {
    const int i = IndexOf(id, "Charge");
    if (i < 0)
        return;
    Counts[i] += count;
    if (Levels[i] <= 0) {
        Levels[i] = 1;
        for (const SpiritAttackInfo* row : Attacks(id)) {
            if (row->unlock_spirit_lv == 1) {
                ActiveIds[i] = row->spiritattack_id;
                ActiveUnlock[i] = true;
                break;
            }
        }
        Report(MissionType::Spirit_Get_New, id, 1);
    }
    Report(MissionType::Spirit_Get, id, count);
    SaveData(false, true);
}

bool SpiritData::Use(int id, int count) {
    const int i = IndexOf(id, "Use");
    if (i < 0 || Counts[i] < count)
        return false;
    Counts[i] -= count;
    SaveData(false, true);
    return true;
}

void SpiritData::LevelUp(int id) {
    const int i = IndexOf(id, "LevelUp");
    if (i < 0)
        return;
    Levels[i] += 1;
    const SpiritLvInfo* lv = nullptr;
    if (Store() != nullptr) {
        if (auto* levels = Store()->GetChart<SpiritLv>()) {
            for (const auto& row : levels->rows) {
                if (row.spiritlv_id == Levels[i])
                    lv = &row;
            }
        }
    }
    if (lv == nullptr) {
        engine::Log::Error("SpiritData::LevelUp: no SpiritLv row of level {}", Levels[i]);
    } else {
        while (GetArtifactSlot(id) < std::min(lv->artifact_slot_open_num, ArtifactSlotCount))
            UnlockArtifactSlot(id);
    }
    const UnlockLevels unlocks = Unlocks(id);
    if (!Passive1Unlock[i] && Levels[i] >= unlocks.normalLow)
        Passive1Unlock[i] = true;
    if (!Passive2Unlock[i] && Levels[i] >= unlocks.normalHigh)
        Passive2Unlock[i] = true;
    Report(MissionType::Spirit_Lv_Up, id, 1);
    SaveData(false, true);
}

// ---- presets

void SpiritData::ChargePresetCount() {
    Preset.push_back(0);
    SaveData(false, true);
}

void SpiritData::Equip(int idx, int id) {
    if (idx < 0 || idx >= static_cast<int>(Preset.size())) {
        engine::Log::Error("SpiritData::Equip: hero preset {} does not exist", idx);
        return;
    }
    Preset[idx] = Preset[idx] == id ? 0 : id;
    SaveData(false, true);
}

int SpiritData::GetIdByPreset(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(Preset.size()))
        return 0;
    return Preset[idx];
}

// ---- artifact slots

int SpiritData::GetArtifactSlot(int spiritId) const {
    const int i = IndexOf(spiritId);
    if (i < 0)
        return 0;
    for (int slot = 0; slot < ArtifactSlotCount; ++slot) {
        if (!ArtifactsUnLock[i][slot])
            return slot;
    }
    return ArtifactSlotCount;
}

void SpiritData::UnlockArtifactSlot(int spiritId) {
    const int i = IndexOf(spiritId, "UnlockArtifactSlot");
    if (i < 0)
        return;
    const int slot = GetArtifactSlot(spiritId);
    if (slot < ArtifactSlotCount)
        ArtifactsUnLock[i][slot] = true;
}

void SpiritData::EquipArtifacts(int id, int idx, int artifactId) {
    const int i = IndexOf(id, "EquipArtifacts");
    if (i < 0 || idx < 0 || idx >= ArtifactSlotCount) {
        engine::Log::Error("SpiritData::EquipArtifacts: slot {} of spirit {} does not exist", idx, id);
        return;
    }
    Artifacts[i][idx] = artifactId;
    SaveData(false, true);
}

int SpiritData::GetArtifact(int id, int idx) const {
    const int i = IndexOf(id);
    if (i < 0 || idx < 0 || idx >= ArtifactSlotCount)
        return 0;
    return Artifacts[i][idx];
}

void SpiritData::RemoveArtifact(int uid) {
    for (auto& slots : Artifacts) {
        for (int& slot : slots) {
            if (slot == uid)
                slot = 0;
        }
    }
    SaveData(false, true);
}

std::vector<int> SpiritData::GetEquipArtifactsIds() const {
    std::vector<int> ids;
    for (const auto& slots : Artifacts) {
        for (int uid : slots) {
            if (std::find(ids.begin(), ids.end(), uid) == ids.end())
                ids.push_back(uid);
        }
    }
    return ids;
}

// ---- attack slots

int SpiritData::GetActiveAttackId(int spiritId) const {
    const int i = IndexOf(spiritId);
    return i < 0 ? 0 : ActiveIds[i];
}

int SpiritData::GetPassive1AttackId(int spiritId) const {
    const int i = IndexOf(spiritId);
    return i < 0 ? 0 : PassiveIds1[i];
}

int SpiritData::GetPassive2AttackId(int spiritId) const {
    const int i = IndexOf(spiritId);
    return i < 0 ? 0 : PassiveIds2[i];
}

SpiritAttackListData SpiritData::SlotRecord(int spiritId, int attackId, int unlockLevel,
                                            SpiritAttackListData::Slot slot) const {
    SpiritAttackListData data;
    data.slot = slot;
    if (attackId > 0) {
        data.info = AttackRow(attackId);
        data.isLock = false;
        data.isSelect = true;
    } else {
        data.isSelect = false;
        data.isLock = GetLevel(spiritId) < unlockLevel;
    }
    return data;
}

SpiritAttackListData SpiritData::GetAttackDataActive(int spiritId) const {
    return SlotRecord(spiritId, GetActiveAttackId(spiritId), Unlocks(spiritId).skill,
                      SpiritAttackListData::Slot::Active);
}

SpiritAttackListData SpiritData::GetAttackDataPassive1(int spiritId) const {
    return SlotRecord(spiritId, GetPassive1AttackId(spiritId), Unlocks(spiritId).normalLow,
                      SpiritAttackListData::Slot::Passive1);
}

SpiritAttackListData SpiritData::GetAttackDataPassive2(int spiritId) const {
    return SlotRecord(spiritId, GetPassive2AttackId(spiritId), Unlocks(spiritId).normalHigh,
                      SpiritAttackListData::Slot::Passive2);
}

std::vector<SpiritAttackListData> SpiritData::GetAttackDatasAll(int spiritId) const {
    std::vector<SpiritAttackListData> datas;
    const UnlockLevels unlocks = Unlocks(spiritId);
    const int level = GetLevel(spiritId);
    for (const SpiritAttackInfo* row : Attacks(spiritId)) {
        SpiritAttackListData data;
        data.info = row;
        data.isLock = level < row->unlock_spirit_lv;
        int selected = 0;
        if (row->attack_grade == AttackGrade::Skill) {
            data.slot = SpiritAttackListData::Slot::Active;
            selected = GetActiveAttackId(spiritId);
        } else if (row->unlock_spirit_lv == unlocks.normalLow) {
            data.slot = SpiritAttackListData::Slot::Passive1;
            selected = GetPassive1AttackId(spiritId);
        } else {
            data.slot = SpiritAttackListData::Slot::Passive2;
            selected = GetPassive2AttackId(spiritId);
        }
        data.isSelect = selected == row->spiritattack_id;
        datas.push_back(data);
    }
    return datas;
}

void SpiritData::EquipAttack(int spiritId, const SpiritAttackInfo& attackInfo) {
    const int i = IndexOf(spiritId, "EquipAttack");
    if (i >= 0) {
        const UnlockLevels unlocks = Unlocks(spiritId);
        if (attackInfo.attack_grade == AttackGrade::Normal) {
            if (attackInfo.unlock_spirit_lv == unlocks.normalLow) {
                if (Passive1Unlock[i])
                    PassiveIds1[i] = attackInfo.spiritattack_id;
            } else if (attackInfo.unlock_spirit_lv == unlocks.normalHigh) {
                if (Passive2Unlock[i])
                    PassiveIds2[i] = attackInfo.spiritattack_id;
            }
        } else if (attackInfo.attack_grade == AttackGrade::Skill && ActiveUnlock[i]) {
            ActiveIds[i] = attackInfo.spiritattack_id;
        }
    }
    SaveData(false, true);
}

// ---- lobby records

SpiritListData SpiritData::GetSpiritData(int spiritId) const {
    SpiritListData data;
    data.id = spiritId;
    if (Store() != nullptr) {
        if (auto* spirits = Store()->GetChart<Spirit>()) {
            for (const auto& row : spirits->rows) {
                if (row.spirit_id == spiritId) {
                    data.info = &row;
                    break;
                }
            }
        }
    }
    data.level = GetLevel(spiritId);
    data.count = GetCount(spiritId);
    data.skin = GetSkin(spiritId);
    data.artifactSlot = GetArtifactSlot(spiritId);
    if (data.level > 0 && Store() != nullptr) {
        if (auto* levels = Store()->GetChart<SpiritLv>()) {
            for (const auto& row : levels->rows) {
                if (row.spiritlv_id == data.level) {
                    data.needCount = row.cost_spirit_count;
                    break;
                }
            }
        }
    }
    ArtifactData* artifacts =
        Store() != nullptr ? dynamic_cast<ArtifactData*>(Store()->GetBuiltTable(ArtifactData::kTableName))
                           : nullptr;
    // A slot without an artifact is an empty record of that slot, locked while the slot is closed.
    auto slotRecord = [&](int slot) {
        std::optional<ArtifactListData> record;
        if (const int uid = GetArtifact(spiritId, slot); uid > 0 && artifacts != nullptr)
            record = artifacts->GetArtifactData(uid);
        if (!record) {
            record = ArtifactListData{};
            record->idx = slot;
            record->isLock = data.artifactSlot < slot + 1;
        }
        return record;
    };
    data.artifactData1 = slotRecord(0);
    data.artifactData2 = slotRecord(1);
    data.activeAttackId = GetActiveAttackId(spiritId);
    data.passive1AttackId = GetPassive1AttackId(spiritId);
    data.passive2AttackId = GetPassive2AttackId(spiritId);
    if (Store() != nullptr) {
        if (auto* heroes = dynamic_cast<HeroData*>(Store()->GetBuiltTable(HeroData::kTableName)))
            data.isEquip = GetIdByPreset(heroes->PresetNumberLast) == spiritId;
    }
    return data;
}

std::vector<SpiritListData> SpiritData::GetSpiritDatas() const {
    std::vector<SpiritListData> datas;
    for (int id : Ids)
        datas.push_back(GetSpiritData(id));
    return datas;
}

int SpiritData::GetSkin(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? 0 : UseSkins[i];
}
