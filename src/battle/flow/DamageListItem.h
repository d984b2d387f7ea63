// One row of the damage meter: the hero's figure and name, and the damage it dealt or took as a grouped
// number and a bar against the fight's top value. Either pair of text and bar may be absent.
#pragma once

#include <string>

#include "battle/flow/DamageList.h"
#include "core/ListItem.h"
#include "engine/Object.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

class DamageListItem : public ListItem<DamageListData> {
public:
    engine::ObjectRef<engine::SkeletonGraphic> skeleton;
    engine::ObjectRef<engine::Text> nameText;
    engine::ObjectRef<engine::Text> damageText;
    engine::ObjectRef<engine::Image> damageBar;
    engine::ObjectRef<engine::Text> dealText;
    engine::ObjectRef<engine::Image> dealBar;
    // The resource the figure holds, so a view reused for the same hero does not reload it.
    std::string resName;
    // How many times the figure was loaded (a reload is the costly part of a refresh).
    int loadCount = 0;

    void SetData(Record record) override;

    // A value's share of the top one; 0 when the top is not above 0.
    static float Fill(float value, float top);
};
