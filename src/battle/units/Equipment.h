// A battle equipment item: its Equip row (kind, tier, base buff), its rolled options, merging two equal
// items into a higher tier, and the option buffs it hands its wearer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/CombatEnums.h"

struct EquipInfo;
struct BuffInfo;

class Equipment {
public:
    // One option: an EquipOption row and its level (index + 1 into the row's buff_vals).
    struct Buff {
        int optionId = 0;
        int level = 1;
        bool operator==(const Buff&) const = default;
    };

    struct Data {
        static constexpr int MaxTier = 4;

        const EquipInfo* info = nullptr;  // the Equip row, shared with the table (may be absent in a test)
        int equipId = 0;
        EquipmentType equipType = EquipmentType::None;
        int tier = 0;
        // The options; absent for an item made without an option list.
        std::optional<std::vector<Buff>> buffs;

        Data() = default;
        Data(int id, EquipmentType type, int tierValue) : equipId(id), equipType(type), tier(tierValue) {}
        // An item of that row with its starting options rolled (absent when none roll).
        explicit Data(const EquipInfo& row);
        // The item of that equip_id (a reward value's typeId); an empty item without the row.
        static Data FromEquipId(int equipId);
        // The item made from the Equip row of that equip_id; none without the row.
        static std::optional<Data> Find(int equipId);
        // The item made from the first Equip row of that kind and tier; none without such a row.
        static std::optional<Data> Find(EquipmentType type, int tier);

        // Same kind and tier, and a tier that still merges.
        bool IsMergeEqual(const Data& other) const;
        // Absorbs other when the two are merge-equal (other is unchanged). Returns this.
        Data& Merge(const Data& other);
        // One buff row per option, in option order; a level beyond the row's values takes the last one.
        std::vector<BuffInfo> GetBuffs() const;
        // The item's base buff as Buff.Get(buff_id, buff_val) gives it; none without a row.
        std::optional<BuffInfo> GetBaseBuff() const;
        std::string GetIconPath() const;
        // The kind of the item's row (its own kind without a row).
        EquipmentType Kind() const;
        // The base buff's value: the row's, or the item's own once raised.
        float BaseBuffVal() const;
        // Raises this item's base buff value by val percent; the shared row stays as it is.
        void RaiseBaseBuff(float val);

    private:
        void TakeRow(const EquipInfo& row);

        // The raised base value; absent while the row's value holds.
        std::optional<float> raisedBuffVal_;
    };
};
