// The player table of the hero roster: owned heroes with levels, copies and totals ever received, the
// "new" badge, skins, and the hero presets (line-ups of six) among which the current one is chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/player/PlayerListRecords.h"
#include "data/player/UserData.h"

class HeroData : public ColumnUserData<HeroData> {
public:
    static constexpr const char* kTableName = "HeroData";
    static constexpr int PresetCount = 3;
    static constexpr int PresetHeroCount = 6;
    static constexpr int PresetMaxCount = 6;
    static constexpr const char* constIdFormat = "hero_preset_add_item_id_{0}";
    static constexpr const char* constCountFormat = "hero_preset_add_item_count_{0}";

    std::vector<int> Ids;
    std::vector<int> Levels;  // 0 = not owned
    std::vector<int> Counts;
    int PresetNumber = 0;  // written, never read
    std::vector<std::vector<int>> Preset;
    std::vector<int> hasSkins;
    std::vector<int> UseSkins;
    std::vector<bool> IsChecked;
    std::vector<int> CountsAccumulate;

    int PresetNumberLast = 0;  // the current preset (not stored)

    static const TableColumns<HeroData>& Columns();

    UserData& Create(const std::string& name) override;
    // Reads the row, then gives heroes new to the table (and columns the row lacks) zero values.
    bool ReadRow(const nlohmann::json& row, TableError& error) override;

    // Makes idx current and answers its hero ids; none (current unchanged) for an index out of range.
    std::optional<std::vector<int>> GetPreset(int idx);
    std::optional<std::vector<int>> GetPreset();
    int GetPresetCount() const { return static_cast<int>(Preset.size()); }
    CostItem::Data GetPresetChargeCost() const;
    // Adds an empty preset and makes it current, with the matching spirit and world-tree presets.
    void ChargePresetCount();
    void ChangePreset(int slot, int id);
    std::vector<int> GetLevels(int idx) const;
    std::vector<int> HasIds() const;
    int GetLevel(int id) const;
    void SetLevel(int id, int level);
    int GetCount(int id) const;
    int GetCountAccumulate(int id) const;
    bool IsNew(int id) const;
    void Charge(int id, int count);
    void Check(int id);
    bool Use(int id, int count);
    // One record per slot of preset idx (below 0: the current one), which becomes current.
    std::vector<HeroListData> GetPresetHeroDatas(int idx);
    // The record of one hero (no row when the Hero table lacks it).
    HeroListData GetHeroData(int heroId) const;
    bool IsUse(int id) const;
    void UnUse(int id);
    int GetSkin(int id) const;
    void BuySkin(int id);
    void UseSkin(int heroId, int skinId);
    // "id_level" of every owned hero, joined by ", ".
    std::string GetLogString() const;

private:
    // The position of id in Ids, or -1 (logged when `what` names the operation).
    int IndexOf(int id, const char* what = nullptr) const;
    void FitArrays();
    const std::vector<int>* CurrentPreset() const;
};
