// A battle equipment item and its view. The item (Equipment::Data): its Equip row (kind, tier, base
// buff), its rolled options, merging two equal items into a higher tier, the option buffs it hands its
// wearer and its description. The view (the component): shows one item, or its empty marker, on a
// unit, a bench slot or a tooltip; every part of the view is optional and filled only when present.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/CombatEnums.h"
#include "engine/Component.h"
#include "engine/Object.h"

struct EquipInfo;
struct BuffInfo;
class BuffList;

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

class Equipment : public engine::Component {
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
        // An item as a saved record kept it: the Equip row of equipId, the options as given (no roll) and,
        // when the saved base value is above the row's, that raised value; none without the row.
        static std::optional<Data> FromRecord(int equipId, std::optional<std::vector<Buff>> options,
                                              float baseBuffVal);

        // Takes the Equip row of its kind one tier higher (Equip.GetInfo), keeping its options; false and
        // unchanged without such a row.
        bool RiseTier();
        // Same kind and tier, and a tier that still merges.
        bool IsMergeEqual(const Data& other) const;
        // Absorbs other when the two are merge-equal (other is unchanged). Returns this.
        Data& Merge(const Data& other);
        // One buff row per option, in option order; a level beyond the row's values takes the last one.
        std::vector<BuffInfo> GetBuffs() const;
        // The item's base buff as Buff.Get(buff_id, buff_val) gives it; none without a row.
        std::optional<BuffInfo> GetBaseBuff() const;
        // "Graphic/Equip/" followed by the row's equip_icon.
        std::string GetIconPath() const;
        // The row's equip_desc with {0} filled by its buff_val, followed by the spirit's bonus of the
        // item's kind in green brackets while the battle's spirit gives one; none without the row or its
        // base buff.
        std::optional<std::string> GetDesc() const;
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

    // ---- the view
    engine::ObjectRef<engine::SpriteRenderer> iconSprite;
    engine::ObjectRef<engine::SpriteRenderer> frameSprite;
    engine::ObjectRef<engine::Image> iconImage;
    engine::ObjectRef<engine::Image> frameImage;  // not filled by the view
    engine::ObjectRef<engine::Text> optionTMP;    // not filled by the view
    engine::ObjectRef<engine::Text> optionText;   // not filled by the view
    engine::ObjectRef<engine::Text> tierText;
    engine::ObjectRef<engine::Text> nameText;
    engine::ObjectRef<engine::Text> descText;
    engine::ObjectRef<BuffList> buffList;
    // The empty marker, shown while the view holds no item.
    engine::ObjectRef<engine::GameObject> noneObj;

    // Shows the item (none: only the empty marker): tier, name, description, options, icon and frame.
    void SetData(std::optional<Data> item);
    // The shown item; none for an empty view.
    const std::optional<Data>& GetData() const { return data_; }
    // Kept for the callers of the view; they change nothing.
    void Levelup() {}
    void Merge(const Data&) {}

private:
    void ShowItem(const Data& item);

    std::optional<Data> data_;
};
