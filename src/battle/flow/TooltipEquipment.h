// The tooltip of an equipment item: the item's view with its name, description and options, framed by
// the item's tier.
#pragma once

#include "battle/units/Equipment.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TooltipEquipment : public engine::Component {
public:
    engine::ObjectRef<Equipment> equipmentItem;
    engine::ObjectRef<engine::Image> tierFrameImage;
    engine::ObjectRef<engine::Text> tierText;
    engine::ObjectRef<engine::Image> tierBgImage;
    engine::ObjectRef<engine::Image> tierTopBgImage;

    void SetData(const Equipment::Data& item);

    // The equipment kind, hidden, under the tooltip.
    static TooltipEquipment* Build(engine::GameObject* parent);
};
