// One sort option of the hero page's sort overlay, and the sort display beside the grid: the option's
// name, its up/down toggle, or its attribute or class filter toggles. Leaving an option (focusing
// another) resets it; the first tap on a filter option enables all of its values.
#pragma once

#include <vector>

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "core/ToggleObj.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "lobby/HeroSort.h"

class HeroSortListItem : public ListItem<HeroSortListData> {
public:
    engine::ObjectRef<engine::Text> typeText;
    engine::ObjectRef<engine::GameObject> commonObj, attributeObj, characterClassObj;
    // Indexed by the enumeration value (0 unused).
    std::vector<engine::ObjectRef<ToggleObj>> attributeObjs, classObjs;
    engine::ObjectRef<ToggleObj> upObj, downObj;
    bool isPreFocus = false;

    using ListItem::Focus;
    void SetData(Record record) override;
    void Focus(const ListItem<HeroSortListData>* row) override;
    void ClickItem() override;
    // The filter toggles; the forms taking an object read its name as the member.
    void ClickAttribute(engine::GameObject* toggle);
    void ClickAttribute(CharacterAttribute attribute);
    void ClickCharacterClass(engine::GameObject* toggle);
    void ClickCharacterClass(CharacterClass characterClass);
    void ClickUpDownToggle();

private:
    void ShowToggles();
    void Resort();
};

class HeroSortList : public CustomList<HeroSortListData> {
public:
    using Data = HeroSortListData;
    using Type = HeroSortType;
};
