// Base of every row view of a scrolling list: the row's record, the click handlers copied from its list,
// the highlight and check marks, and the font swap of its texts when the language changed.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/Locale.h"
#include "core/TextManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

template <typename T>
class CustomList;

// Records are shared objects: the same record means the same object, an equal record one whose values
// compare equal (records without operator== compare by identity only).
template <typename T>
class ListItem : public engine::Component {
public:
    using Record = std::shared_ptr<T>;
    using ClickEvent = std::function<void(const Record&)>;
    using ClickCountEvent = std::function<void(const Record&, int)>;

    Record data;
    std::vector<engine::ObjectRef<engine::Text>> fontUpdateTexts;
    Locale lastUpdateLocale = Locale::EN;
    ClickEvent clickEvent;
    ClickCountEvent clickCountEvent;
    bool isActive = false;
    CustomList<T>* scroll = nullptr;
    engine::ObjectRef<engine::GameObject> focusObj;
    engine::ObjectRef<engine::GameObject> checkObj;

    const Record& GetData() const { return data; }

    virtual void SetData(Record record) {
        UpdateFonts();
        FindList();
        data = std::move(record);
    }
    virtual void SetEvent(ClickEvent handler) { clickEvent = std::move(handler); }
    virtual void SetCountEvent(ClickCountEvent handler) { clickCountEvent = std::move(handler); }
    virtual void Active(bool flag) { isActive = flag; }

    // The row's button calls it: the list focuses this row, then the handler gets the record.
    virtual void ClickItem();
    virtual void ClickCountItem(int count);

    virtual void Focus(const ListItem<T>* row) { ShowFocus(row == this); }
    virtual void Focus(const Record& record) { ShowFocus(record == data); }
    virtual void Focus(bool flag) { ShowFocus(flag); }
    virtual void Check(const std::vector<Record>& list) {
        engine::GameObject* mark = checkObj.get();
        if (!mark)
            return;
        mark->SetActive(
            std::any_of(list.begin(), list.end(), [this](const Record& r) { return SameValue(r, data); }));
    }

    // Equality of two records: identity, or both set and equal by value when T compares.
    static bool SameValue(const Record& a, const Record& b) {
        if (a == b)
            return true;
        if constexpr (std::equality_comparable<T>) {
            return a && b && *a == *b;
        } else {
            return false;
        }
    }

    // The list above this row, searched once.
    CustomList<T>* FindList() {
        if (!scroll && gameObject()) {
            for (engine::GameObject* o = gameObject()->parent(); o && !scroll; o = o->parent())
                scroll = o->GetComponent<CustomList<T>>();
        }
        return scroll;
    }

private:
    void ShowFocus(bool shown) {
        if (engine::GameObject* mark = focusObj.get())
            mark->SetActive(shown);
    }
    void UpdateFonts() { TextManager::FollowFont(fontUpdateTexts, lastUpdateLocale); }
};

#include "core/CustomList.h"

template <typename T>
void ListItem<T>::ClickItem() {
    if (CustomList<T>* list = FindList())
        list->Focus(this);
    if (clickEvent)
        clickEvent(data);
}

template <typename T>
void ListItem<T>::ClickCountItem(int count) {
    if (CustomList<T>* list = FindList())
        list->Focus(this);
    if (clickCountEvent)
        clickCountEvent(data, count);
}
