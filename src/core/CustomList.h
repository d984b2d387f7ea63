// Every scrolling list or grid of rows: reuses the row views placed under it, creates more from a row
// template as the data grows, hides the surplus, hands each row its record, and keeps the focused row
// and the check marks.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/LayoutExtensions.h"
#include "core/ListItem.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

template <typename T>
class CustomList : public engine::Component {
public:
    using Item = ListItem<T>;
    using Record = typename Item::Record;
    using ClickEvent = typename Item::ClickEvent;
    using ClickCountEvent = typename Item::ClickCountEvent;

    std::vector<Item*> listItems;
    engine::ObjectRef<engine::GridLayoutGroup> grid;
    engine::ObjectRef<engine::GameObject> listParent;
    engine::Vector2 itemSize{100.0f, 100.0f};
    engine::Vector2 itemSpace;
    int itemCountInRow = 0;
    // The template key of a row ("Prefabs/List/HeroListItem").
    std::string itemObj;
    engine::ObjectRef<engine::ScrollRect> scroll;
    bool isContentSizeFit = false;
    bool isContentSizeFitHorizontal = false;
    ClickEvent clickEvent;
    ClickCountEvent clickCountEvent;
    int currentCount = 0;

    int currentIdx() const { return currentIdx_; }
    void SetCurrentIdx(int idx) { currentIdx_ = idx; }

    // The list form: created rows are sized and placed by the list when no grid places them.
    virtual void UpdateList(const std::vector<Record>& records) { Fill(records, true); }
    // The array form: created rows stay where the grid or the template puts them.
    virtual void UpdateArray(const std::vector<Record>& records) { Fill(records, false); }
    // Convenience for value records: each one becomes a new record object.
    void UpdateList(const std::vector<T>& values) { UpdateList(Wrap(values)); }
    void UpdateArray(const std::vector<T>& values) { UpdateArray(Wrap(values)); }

    // The records of the shown rows, 0 to currentCount - 1.
    std::vector<Record> GetDatas() const {
        std::vector<Record> out;
        for (int i = 0; i < currentCount && i < static_cast<int>(listItems.size()); ++i)
            out.push_back(listItems[i]->data);
        return out;
    }
    std::vector<Item*> GetList() const {
        std::vector<Item*> out;
        for (int i = 0; i < currentCount && i < static_cast<int>(listItems.size()); ++i)
            out.push_back(listItems[i]);
        return out;
    }

    void SetEvent(ClickEvent handler) {
        clickEvent = std::move(handler);
        for (Item* row : listItems)
            row->SetEvent(clickEvent);
    }
    void SetCountEvent(ClickCountEvent handler) {
        clickCountEvent = std::move(handler);
        for (Item* row : listItems)
            row->SetCountEvent(clickCountEvent);
    }

    // Records idx; highlights only below the known rows (a negative idx clears every highlight).
    void Focus(int idx) {
        currentIdx_ = idx;
        if (idx >= static_cast<int>(listItems.size()))
            return;
        const Item* target = idx < 0 ? nullptr : listItems[idx];
        for (Item* row : listItems)
            row->Focus(target);
    }
    void Focus(const Item* target) {
        for (int i = 0; i < static_cast<int>(listItems.size()); ++i) {
            listItems[i]->Focus(target);
            if (listItems[i] == target)
                currentIdx_ = i;
        }
    }
    // By identity of the record.
    void Focus(const Record& record) {
        for (int i = 0; i < static_cast<int>(listItems.size()); ++i) {
            listItems[i]->Focus(record);
            if (listItems[i]->data == record)
                currentIdx_ = i;
        }
    }
    void FocusAll(bool flag) {
        for (Item* row : listItems)
            row->Focus(flag);
    }
    // Check marks by record equality.
    void UpdateCheck(const std::vector<Record>& list) {
        for (Item* row : listItems)
            row->Check(list);
    }
    void Active(bool flag) {
        for (Item* row : listItems)
            row->Active(flag);
    }

    Item* GetItem(int idx) const {
        return idx >= 0 && idx < static_cast<int>(listItems.size()) ? listItems[idx] : nullptr;
    }
    // The first row holding that same record.
    Item* GetItem(const Record& record) const {
        const int idx = GetIdx(record);
        return idx < 0 ? nullptr : listItems[idx];
    }
    int GetIdx(const Record& record) const {
        for (int i = 0; i < static_cast<int>(listItems.size()); ++i) {
            if (listItems[i]->data == record)
                return i;
        }
        return -1;
    }

    // Sets the vertical scroll position (0 to 1), finding the scroll view on the list or below it.
    void SetScroll(float value) {
        if (!scroll)
            scroll = GetComponentInChildren<engine::ScrollRect>(true);
        if (engine::ScrollRect* view = scroll.get())
            view->SetVerticalNormalizedPosition(value);
    }

    // Destroys every child of listParent, last first, and forgets all rows.
    void Clear() {
        if (engine::GameObject* parent = listParent.get()) {
            const std::vector<engine::GameObject*> children = parent->children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                engine::GameObject::Destroy(*it);
        }
        listItems.clear();
    }

protected:
    engine::GameObject* RowParent() const {
        if (engine::GridLayoutGroup* layout = grid.get())
            return layout->gameObject();
        return listParent.get();
    }

    void Fill(const std::vector<Record>& records, bool placeRows) {
        engine::GameObject* parent = RowParent();
        AdoptPlacedRows(parent);
        currentCount = static_cast<int>(records.size());
        for (int i = 0; i < currentCount; ++i) {
            if (i >= static_cast<int>(listItems.size()) && !CreateRow(parent, i, placeRows)) {
                currentCount = i;
                break;
            }
            listItems[i]->gameObject()->SetActive(true);
            listItems[i]->SetData(records[i]);
        }
        for (int i = currentCount; i < static_cast<int>(listItems.size()); ++i)
            listItems[i]->gameObject()->SetActive(false);
        FitContent();
    }

    // Rows already under the parent join the list (every child that is a row view), with the handlers.
    void AdoptPlacedRows(engine::GameObject* parent) {
        if (!parent || static_cast<int>(listItems.size()) >= parent->childCount())
            return;
        for (engine::GameObject* child : parent->children()) {
            Item* row = child->GetComponent<Item>();
            if (!row || std::find(listItems.begin(), listItems.end(), row) != listItems.end())
                continue;
            listItems.push_back(row);
            GiveHandlers(*row);
        }
    }

    bool CreateRow(engine::GameObject* parent, int i, bool placeRows) {
        engine::GameObject* created = engine::Templates::Instantiate(itemObj, parent);
        Item* row = created ? created->GetComponentInChildren<Item>(true) : nullptr;
        if (!row) {
            engine::Log::Error("List {}: row template \"{}\" makes no row view", name(), itemObj);
            if (created)
                engine::GameObject::Destroy(created);
            return false;
        }
        created->SetName(created->name() + "_" + std::to_string(i));
        if (placeRows && !grid)
            PlaceRow(*created, i);
        listItems.push_back(row);
        GiveHandlers(*row);
        return true;
    }

    void PlaceRow(engine::GameObject& row, int i) const {
        engine::RectTransform* rect = row.rectTransform();
        if (!rect)
            return;
        rect->SetSizeDelta(itemSize);
        if (itemCountInRow <= 0)
            return;
        const float x = (itemSize.x + itemSpace.x) * static_cast<float>(i % itemCountInRow);
        const float y = -(itemSize.y + itemSpace.y) * static_cast<float>(i / itemCountInRow);
        rect->SetAnchoredPosition({x, y});
    }

    void GiveHandlers(Item& row) const {
        if (clickEvent)
            row.SetEvent(clickEvent);
        if (clickCountEvent)
            row.SetCountEvent(clickCountEvent);
    }

    void FitContent() {
        engine::GridLayoutGroup* layout = grid.get();
        if (!layout)
            return;
        if (isContentSizeFit)
            ExtensionMethods::SetRectSizeHeight(layout, currentCount, itemCountInRow);
        else if (isContentSizeFitHorizontal)
            ExtensionMethods::SetRectSizeWidth(layout, currentCount);
    }

    static std::vector<Record> Wrap(const std::vector<T>& values) {
        std::vector<Record> out;
        out.reserve(values.size());
        for (const T& value : values)
            out.push_back(std::make_shared<T>(value));
        return out;
    }

private:
    int currentIdx_ = 0;
};
