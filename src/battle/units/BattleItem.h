// A battle item, something the player holds during one battle only: an equipment item (to be worn or
// merged) or a cost item of the item table (the rating-up items), and its view. The record
// (BattleItem::Data) travels between rewards, drops, the bench, the drag hand and the resume file; the
// view shows one on a bench cell (the pooled board object "battle_item"), in an offer's reward list, in the
// drag ghost and in the item tooltip. Every part of the view is optional and touched only when present.
#pragma once

#include <optional>

#include "battle/units/Equipment.h"
#include "core/ListItem.h"
#include "data/player/CostItem.h"
#include "engine/Object.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

class BattleItem : public ListItem<CostItem::Data> {
public:
    // The pool's prefix and the board object's name.
    static constexpr const char* prePath = "Prefabs/Battle/";
    static constexpr const char* poolName = "battle_item";

    // Exactly one of the two is set for a real item; both empty for a blank record.
    struct Data {
        std::optional<CostItem::Data> data;
        std::optional<Equipment::Data> equipmentData;

        Data() = default;
        // isGet: the item is picked up (a reward or an enemy's drop). A picked-up equipment item of tier 3
        // or less rises one tier when the battle's spirit rolls its Equip_RatingUP_Take chance; its options
        // stay. Items handed on (a sold hero's, the resume file's, a swap's) keep their tier.
        Data(const Equipment::Data& equipment, bool isGet);
        // A cost of category BattleEquipment becomes the equipment item of its typeId (with its starting
        // options); any other cost is kept as it is.
        explicit Data(const CostItem::Data& cost, bool isGet = false);

        bool IsEquipment() const { return equipmentData.has_value(); }

    private:
        void PickUp();
    };

    // ---- the view's parts
    engine::ObjectRef<Equipment> equipment;
    engine::ObjectRef<engine::Text> typeText;
    engine::ObjectRef<engine::Image> frameImage;
    engine::ObjectRef<engine::Image> iconImage;
    engine::ObjectRef<engine::SpriteRenderer> iconSprite;
    engine::ObjectRef<engine::Text> nameText;
    engine::ObjectRef<engine::Text> descText;

    // The item the view holds.
    Data battleItemData;

    // Hides every part.
    void Init();
    // The row operation: shows a cost item (a BattleEquipment cost as its equipment item); a cost whose
    // item type has no Item row stays hidden (logged).
    void SetData(Record record) override;
    void SetData(const CostItem::Data& cost);
    // Shows an equipment item; the record then holds it (cost cleared).
    virtual void SetEquipmentData(const Equipment::Data& item);
    // The equipment item held, or none.
    const Equipment::Data* GetEquipmentData() const;
    // Merges the equipment into the one held; true only when the tier rose (the view is redrawn then).
    bool Merge(const Equipment::Data& other);
    // The same for a BattleEquipment cost; false for any other cost.
    bool Merge(const CostItem::Data& other);
    // The drawing order of every sprite of the view (the board object's cell depth).
    void SetDepth(int depth);

    // Registers the board object "Prefabs/Battle/battle_item": the icon as a world sprite and an equipment
    // view of world sprites and its tier number.
    static void RegisterTemplate();

private:
    void ShowCost(const CostItem::Data& cost);
};
