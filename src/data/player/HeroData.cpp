// The hero table: the starting roster, copies and levels, the "new" badge, skins and the presets.
#include "data/player/HeroData.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/player/SpiritData.h"
#include "data/player/WorldtreeData.h"
#include "data/tables/Hero.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace {

// Replaces only the first "{0}"; a format without the mark comes back unchanged. With n = 4,
// "hero_preset_add_item_id_{0}" becomes "hero_preset_add_item_id_4".
std::string FillNumber(std::string format, int n) {
    const std::string mark = "{0}";
    if (auto at = format.find(mark); at != std::string::npos)
        format.replace(at, mark.size(), std::to_string(n));
    return format;
}

// Only grows a list, filling with T{}; a list that is already long enough keeps its entries, so
// stored values are not cut off.
template <typename T>
void FitTo(std::vector<T>& values, size_t size) {
    if (values.size() < size)
        values.resize(size, T{});
}

}  // namespace

const TableColumns<HeroData>& HeroData::Columns() {
    // Built on the first call and then shared: it holds member pointers, not values.
    // PresetNumberLast is left out, which is why the current preset is not stored.
    static const TableColumns<HeroData> columns{
        {"Ids", &HeroData::Ids},
        {"Levels", &HeroData::Levels},
        {"Counts", &HeroData::Counts},
        {"PresetNumber", &HeroData::PresetNumber},
        {"Preset", &HeroData::Preset},
        {"hasSkins", &HeroData::hasSkins},
        {"UseSkins", &HeroData::UseSkins},
        {"IsChecked", &HeroData::IsChecked},
        {"CountsAccumulate", &HeroData::CountsAccumulate},
    };
    return columns;
}

// Rebuilds the per-hero lists from the Hero table. Position i in Levels, Counts, CountsAccumulate,
// UseSkins and IsChecked belongs to Ids[i], so all of them must keep the length of Ids.
UserData& HeroData::Create(const std::string& name) {
    UserData::Create(name);
    Ids.clear();
    PresetNumber = 0;
    Preset.assign(PresetCount, std::vector<int>(PresetHeroCount, 0));
    const Hero* heroes = Store() != nullptr ? Store()->GetChart<Hero>() : nullptr;
    if (heroes != nullptr) {
        for (const auto& row : heroes->rows) {
            // A hero id that occurs in several rows gets one position only; a second one would
            // never be found, since IndexOf stops at the first match.
            if (std::find(Ids.begin(), Ids.end(), row.hero_id) == Ids.end())
                Ids.push_back(row.hero_id);
        }
    }
    Levels.assign(Ids.size(), 0);
    Counts.assign(Ids.size(), 0);
    CountsAccumulate.assign(Ids.size(), 0);
    UseSkins.assign(Ids.size(), 0);
    IsChecked.assign(Ids.size(), false);
    // The first six rows marked default_use, in table order, become owned at level 1 and fill
    // preset 0 from slot 0. Their copy counts stay 0, and with fewer than six such rows the
    // remaining slots stay 0, meaning empty.
    if (heroes != nullptr) {
        int placed = 0;
        for (const auto& row : heroes->rows) {
            if (placed >= PresetHeroCount)
                break;
            if (!row.default_use)
                continue;
            // IndexOf cannot give -1 here, because Ids was just filled from these same rows.
            Levels[IndexOf(row.hero_id)] = 1;
            Preset[0][placed++] = row.hero_id;
        }
    }
    return *this;
}

bool HeroData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (!ColumnUserData<HeroData>::ReadRow(row, error))
        return false;
    // Heroes missing from the stored row go to the end of Ids. Inserting or sorting them would
    // shift the positions and tie stored levels and counts to the wrong heroes.
    if (const Hero* heroes = Store() != nullptr ? Store()->GetChart<Hero>() : nullptr) {
        for (const auto& hero : heroes->rows) {
            if (std::find(Ids.begin(), Ids.end(), hero.hero_id) == Ids.end())
                Ids.push_back(hero.hero_id);
        }
    }
    // Must follow the additions to Ids, as the new length decides how far the other lists grow.
    FitArrays();
    return true;
}

// Restores the equal lengths that every lookup through IndexOf relies on, and gives each preset at
// least six slots. IsChecked is handled apart because FitTo's T{} fill is written for plain lists,
// while this one names its false explicitly.
void HeroData::FitArrays() {
    FitTo(Levels, Ids.size());
    FitTo(Counts, Ids.size());
    FitTo(UseSkins, Ids.size());
    FitTo(CountsAccumulate, Ids.size());
    if (IsChecked.size() < Ids.size())
        IsChecked.resize(Ids.size(), false);
    for (auto& preset : Preset)
        FitTo(preset, PresetHeroCount);
}

// A linear search; the result is valid for all the per-hero lists. Reading methods leave `what`
// null, so asking about an unknown hero is silent, while most changing methods pass their name and
// get a log line.
int HeroData::IndexOf(int id, const char* what) const {
    auto it = std::find(Ids.begin(), Ids.end(), id);
    if (it == Ids.end()) {
        if (what != nullptr)
            engine::Log::Error("HeroData::{}: hero {} is not in the table", what, id);
        return -1;
    }
    return static_cast<int>(it - Ids.begin());
}

// ---- presets

const std::vector<int>* HeroData::CurrentPreset() const {
    // Covers both an empty preset list and a stale index. The pointer refers into Preset, so
    // adding a preset can invalidate it.
    if (PresetNumberLast < 0 || PresetNumberLast >= GetPresetCount())
        return nullptr;
    return &Preset[PresetNumberLast];
}

// Asking for a preset also selects it: IsUse, UnUse and ChangePreset work on this one afterwards.
// The answer is a copy, so edits must go through ChangePreset.
std::optional<std::vector<int>> HeroData::GetPreset(int idx) {
    if (idx < 0 || idx >= GetPresetCount())
        return std::nullopt;
    PresetNumberLast = idx;
    return Preset[idx];
}

std::optional<std::vector<int>> HeroData::GetPreset() {
    return GetPreset(PresetNumberLast);
}

// The price of the next preset: with 3 presets n is 4, and the constants ending in _4 are read.
// Ask before calling ChargePresetCount, since afterwards the answer is for the preset after that.
// Without a store the cost is a default one.
CostItem::Data HeroData::GetPresetChargeCost() const {
    const int n = GetPresetCount() + 1;
    DataManager* store = Store();
    if (store == nullptr)
        return CostItem::Data();
    const int itemId = engine::Mathf::TruncToInt(store->GetConstValue(FillNumber(constIdFormat, n)));
    const int count = engine::Mathf::TruncToInt(store->GetConstValue(FillNumber(constCountFormat, n)));
    return CostItem::Data(itemId, count);
}

// Nothing is paid here. The hero, spirit and world-tree tables are extended in the same call so
// that their preset numbers keep matching; if one of those tables is absent, the hero preset is
// still added and the gap is logged.
void HeroData::ChargePresetCount() {
    Preset.emplace_back(PresetHeroCount, 0);
    PresetNumberLast = GetPresetCount() - 1;
    if (DataManager* store = Store()) {
        if (auto* spirits = store->GetTable<SpiritData>()) {
            spirits->ChargePresetCount();
        } else {
            engine::Log::Error("ChargePresetCount: no SpiritData table");
        }
        if (auto* tree = store->GetTable<WorldtreeData>()) {
            tree->ChargePreset();
        } else {
            engine::Log::Error("ChargePresetCount: no WorldtreeData table");
        }
    }
    SaveData(false, true);
}

void HeroData::ChangePreset(int slot, int id) {
    // The null test comes first because it proves PresetNumberLast is in range before Preset is
    // indexed with it.
    if (CurrentPreset() == nullptr || slot < 0 || slot >= static_cast<int>(Preset[PresetNumberLast].size())) {
        engine::Log::Error("ChangePreset: slot {} of preset {} does not exist", slot, PresetNumberLast);
        return;
    }
    Preset[PresetNumberLast][slot] = id;
    SaveData(false, true);
}

// One level per slot, with 0 for an empty slot, so positions match the line-up. Unlike GetPreset
// it leaves the current preset alone.
std::vector<int> HeroData::GetLevels(int idx) const {
    std::vector<int> levels;
    if (idx < 0 || idx >= GetPresetCount())
        return levels;
    for (int id : Preset[idx])
        levels.push_back(id > 0 ? GetLevel(id) : 0);
    return levels;
}

std::vector<HeroListData> HeroData::GetPresetHeroDatas(int idx) {
    std::vector<HeroListData> datas;
    // Selecting the preset before the records are built matters: isEquip in each record is
    // answered by IsUse, which looks at the current preset.
    auto preset = GetPreset(idx < 0 ? PresetNumberLast : idx);
    if (!preset)
        return datas;
    const Hero* heroes = Store() != nullptr ? Store()->GetChart<Hero>() : nullptr;
    for (size_t i = 0; i < preset->size(); ++i) {
        const int id = (*preset)[i];
        // An empty slot, or a hero the Hero table no longer lists, still yields a default record.
        // The line-up {5, 0, 0, 0, 0, 0} therefore gives six records, the first for hero 5 if it
        // is listed.
        const bool listed = id > 0 && heroes != nullptr && heroes->Get(id) != nullptr;
        HeroListData data = listed ? GetHeroData(id) : HeroListData{};
        data.idx = static_cast<int>(i);
        datas.push_back(data);
    }
    return datas;
}

// For an id this table does not know, level, count and skin are 0 and isNew is false.
HeroListData HeroData::GetHeroData(int heroId) const {
    HeroListData data;
    const Hero* heroes = Store() != nullptr ? Store()->GetChart<Hero>() : nullptr;
    data.id = heroId;
    data.info = heroes != nullptr ? heroes->Get(heroId) : nullptr;
    data.level = GetLevel(heroId);
    data.count = GetCount(heroId);
    data.isNew = IsNew(heroId);
    data.isEquip = IsUse(heroId);
    data.currentSkinIdx = GetSkin(heroId);
    return data;
}

bool HeroData::IsUse(int id) const {
    const std::vector<int>* preset = CurrentPreset();
    return preset != nullptr && std::find(preset->begin(), preset->end(), id) != preset->end();
}

// Clears the hero from the current preset only; other presets keep it. IsUse being true also
// guarantees that the index is valid and that the search below finds a slot.
void HeroData::UnUse(int id) {
    if (!IsUse(id))
        return;
    auto& preset = Preset[PresetNumberLast];
    *std::find(preset.begin(), preset.end(), id) = 0;
    SaveData(false, true);
}

// ---- heroes

std::vector<int> HeroData::HasIds() const {
    std::vector<int> owned;
    for (size_t i = 0; i < Ids.size(); ++i) {
        if (Levels[i] > 0)
            owned.push_back(Ids[i]);
    }
    return owned;
}

int HeroData::GetLevel(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? 0 : Levels[i];
}

// Each call reports one level-up, whatever the step: going from 3 to 7 adds 1 to the mission. The
// level is stored as given, without a range check.
void HeroData::SetLevel(int id, int level) {
    const int i = IndexOf(id, "SetLevel");
    if (i < 0)
        return;
    Levels[i] = level;
    if (DataManager* store = Store())
        store->Feedback().UpdateMission(MissionType::Hero_Lv_Up, id, 1);
    SaveData(false, true);
}

int HeroData::GetCount(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? 0 : Counts[i];
}

int HeroData::GetCountAccumulate(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? 0 : CountsAccumulate[i];
}

// New means owned, in no preset at all (not just the current one) and not yet checked. Placing a
// hero hides the badge without setting IsChecked, so taking it out again brings the badge back
// until Check is called.
bool HeroData::IsNew(int id) const {
    const int i = IndexOf(id);
    if (i < 0 || Levels[i] <= 0)
        return false;
    for (const auto& preset : Preset) {
        if (std::find(preset.begin(), preset.end(), id) != preset.end())
            return false;
    }
    return !IsChecked[i];
}

void HeroData::Charge(int id, int count) {
    const int i = IndexOf(id, "Charge");
    if (i < 0)
        return;
    // The first copies unlock the hero at level 1 and are still counted in full: charging 3 to an
    // unowned hero gives level 1 and 3 copies. Clearing IsChecked lets the badge appear.
    if (Levels[i] <= 0) {
        IsChecked[i] = false;
        Levels[i] = 1;
        if (DataManager* store = Store())
            store->Feedback().UpdateMission(MissionType::Hero_Get_New, id, 1);
    }
    Counts[i] += count;
    // The running total; Use lowers Counts but not this.
    CountsAccumulate[i] += count;
    SaveData(false, true);
}

void HeroData::Check(int id) {
    const int i = IndexOf(id, "Check");
    if (i < 0)
        return;
    IsChecked[i] = true;
    SaveData(false, true);
}

// All or nothing: with 5 copies, using 3 leaves 2 and answers true, and using 3 again changes
// nothing and answers false.
bool HeroData::Use(int id, int count) {
    const int i = IndexOf(id, "Use");
    if (i < 0 || Counts[i] < count)
        return false;
    Counts[i] -= count;
    SaveData(false, true);
    return true;
}

// ---- skins

int HeroData::GetSkin(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? 0 : UseSkins[i];
}

// A skin already held is not listed twice, though the table is saved either way.
void HeroData::BuySkin(int id) {
    if (std::find(hasSkins.begin(), hasSkins.end(), id) == hasSkins.end())
        hasSkins.push_back(id);
    SaveData(false, true);
}

void HeroData::UseSkin(int heroId, int skinId) {
    const int i = IndexOf(heroId, "UseSkin");
    if (i < 0)
        return;
    // A skin id above 0 must be held. 0, the value each hero starts with, passes without that
    // test.
    if (skinId > 0 && std::find(hasSkins.begin(), hasSkins.end(), skinId) == hasSkins.end())
        return;
    UseSkins[i] = skinId;
    SaveData(false, true);
}

std::string HeroData::GetLogString() const {
    std::string text;
    for (size_t i = 0; i < Ids.size(); ++i) {
        if (Levels[i] <= 0)
            continue;
        // Tests the text rather than i == 0, since the first heroes may be unowned and skipped.
        // Hero 1 unowned, hero 2 at level 5 and hero 3 at level 1 give "2_5, 3_1".
        if (!text.empty())
            text += ", ";
        text += std::to_string(Ids[i]) + "_" + std::to_string(Levels[i]);
    }
    return text;
}
