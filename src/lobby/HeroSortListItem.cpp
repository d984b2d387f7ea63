// The sort option view.
#include "lobby/HeroSortListItem.h"

#include <algorithm>

#include "base/Util.h"
#include "core/TextManager.h"
#include "lobby/MainManager.h"
#include "lobby/MainPageHero.h"

namespace {

void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get())
        o->SetActive(shown);
}

// An index outside the list does nothing, so a view may carry fewer toggles than the enumeration
// has values.
void Toggle(const std::vector<engine::ObjectRef<ToggleObj>>& toggles, int idx, bool on) {
    if (idx < 0 || idx >= static_cast<int>(toggles.size()))
        return;
    if (ToggleObj* toggle = toggles[static_cast<size_t>(idx)].get())
        toggle->Activate(on);
}

// New values go to the end in the order they were tapped. That order has no effect on the result,
// because HeroSort only tests whether a value is present.
template <typename E>
void Flip(std::vector<E>& enabled, E value) {
    auto it = std::find(enabled.begin(), enabled.end(), value);
    if (it == enabled.end())
        enabled.push_back(value);
    else
        enabled.erase(it);
}

template <typename E>
bool Has(const std::vector<E>& enabled, E value) {
    return std::find(enabled.begin(), enabled.end(), value) != enabled.end();
}

}  // namespace

// The record is moved into the base class here, so everything after this reads the option through
// data and not through the emptied parameter.
void HeroSortListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const HeroSortListData* option = data.get();
    if (option == nullptr)
        return;
    if (engine::Text* text = typeText.get())
        text->SetText(TextManager::Get(EnumNames::ToString(option->type)));
    const bool attribute = option->type == HeroSortType::Attribute;
    const bool characterClass = option->type == HeroSortType::CharacterClass;
    Show(attributeObj, attribute);
    Show(characterClassObj, characterClass);
    // Exactly one of the three objects is shown. Level, Tier and Name share the common one, which
    // leaves the two filter types with their own.
    Show(commonObj, !attribute && !characterClass);
    ShowToggles();
}

void HeroSortListItem::ShowToggles() {
    const HeroSortListData* option = data.get();
    if (option == nullptr)
        return;
    // Both loops start at 1 because slot 0 of the toggle lists is unused, and they stop before
    // Max, which is an end marker and not a choice.
    for (int i = 1; i < static_cast<int>(CharacterAttribute::Max); ++i)
        Toggle(attributeObjs, i, Has(option->enableAttributes, static_cast<CharacterAttribute>(i)));
    for (int i = 1; i < static_cast<int>(CharacterClass::Max); ++i)
        Toggle(classObjs, i, Has(option->enableClasses, static_cast<CharacterClass>(i)));
    if (ToggleObj* up = upObj.get())
        up->Activate(option->isUp);
    if (ToggleObj* down = downObj.get())
        down->Activate(!option->isUp);
}

// Focus is decided by address, so a call with another row or with null takes the reset branch. The
// reset writes to the option itself, not just to the view.
void HeroSortListItem::Focus(const ListItem<HeroSortListData>* row) {
    ListItem::Focus(row);
    const bool focused = row == this;
    if (!focused) {
        if (HeroSortListData* option = data.get()) {
            option->enableAttributes.clear();
            option->enableClasses.clear();
            option->isUp = true;
        }
        // The toggles are switched off directly because this must also work when the row has no
        // option, a case in which ShowToggles returns early.
        for (const auto& toggle : attributeObjs) {
            if (ToggleObj* t = toggle.get())
                t->Activate(false);
        }
        for (const auto& toggle : classObjs) {
            if (ToggleObj* t = toggle.get())
                t->Activate(false);
        }
    }
    isPreFocus = focused;
}

// The filters are filled only while the row is not yet focused; tapping a focused row again keeps
// the player's choice. The base call comes last, so the option is complete when the tap is
// handled, and isPreFocus still holds the state from before it.
void HeroSortListItem::ClickItem() {
    HeroSortListData* option = data.get();
    if (option != nullptr && !isPreFocus) {
        if (option->type == HeroSortType::CharacterClass) {
            option->enableClasses.clear();
            for (int i = 1; i < static_cast<int>(CharacterClass::Max); ++i)
                option->enableClasses.push_back(static_cast<CharacterClass>(i));
        } else if (option->type == HeroSortType::Attribute) {
            option->enableAttributes.clear();
            for (int i = 1; i < static_cast<int>(CharacterAttribute::Max); ++i)
                option->enableAttributes.push_back(static_cast<CharacterAttribute>(i));
        }
        ShowToggles();
    }
    ListItem::ClickItem();
}

void HeroSortListItem::ClickAttribute(engine::GameObject* toggle) {
    // The object's name must match an enumerator's name, since the value is parsed from it.
    if (toggle != nullptr)
        ClickAttribute(Util::EnumParse<CharacterAttribute>(toggle->name()));
}

void HeroSortListItem::ClickAttribute(CharacterAttribute attribute) {
    HeroSortListData* option = data.get();
    if (option == nullptr)
        return;
    // The value is flipped first and then looked up again, so the toggle shows the new state.
    // Turning off the last enabled attribute leaves an empty list, and the sort then returns no
    // heroes.
    Flip(option->enableAttributes, attribute);
    Toggle(attributeObjs, static_cast<int>(attribute), Has(option->enableAttributes, attribute));
    Resort();
}

void HeroSortListItem::ClickCharacterClass(engine::GameObject* toggle) {
    if (toggle != nullptr)
        ClickCharacterClass(Util::EnumParse<CharacterClass>(toggle->name()));
}

void HeroSortListItem::ClickCharacterClass(CharacterClass characterClass) {
    HeroSortListData* option = data.get();
    if (option == nullptr)
        return;
    // This works like the attribute form: with classes 1 and 2 enabled, tapping 2 leaves only 1,
    // switches toggle 2 off and sorts again.
    Flip(option->enableClasses, characterClass);
    Toggle(classObjs, static_cast<int>(characterClass), Has(option->enableClasses, characterClass));
    Resort();
}

void HeroSortListItem::ClickUpDownToggle() {
    HeroSortListData* option = data.get();
    if (option == nullptr)
        return;
    // True means descending in HeroSort::Sort. ShowToggles then lights one of the two arrows and
    // clears the other, since they get opposite values.
    option->isUp = !option->isUp;
    ShowToggles();
    Resort();
}

// Every filter or direction change ends here. Without a lobby, an option or a hero page the change
// stays in the option but no list is sorted.
void HeroSortListItem::Resort() {
    if (!MainManager::HasInstance() || !data)
        return;
    if (MainPageHero* page = MainManager::Instance()->GetPage<MainPageHero>())
        page->SortHero(data);
}
