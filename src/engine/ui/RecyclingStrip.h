// An endless-looking horizontal strip over a scroll view: cells of one fixed width side by side, each
// showing one record, with only the views that cover the viewport (plus one cell on each side) alive and
// reused as the strip moves. A cell index is brought to the viewport's centre at once or over a time
// with an out-cubic slide.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

template <typename Record>
class RecyclingStrip : public Component {
public:
    // Makes one cell view under the content; binds a view to a record.
    using MakeCell = std::function<GameObject*(GameObject* content)>;
    using BindCell = std::function<void(GameObject* cell, const Record& record)>;

    ObjectRef<ScrollRect> scroll;
    float cellWidth = 100.0f;
    MakeCell makeCell;
    BindCell bindCell;

    // Appends records as cells.
    void Insert(const std::vector<Record>& more) {
        records_.insert(records_.end(), more.begin(), more.end());
        FitContent();
        Refresh();
    }
    void Clear() {
        slide_.Kill();
        records_.clear();
        FitContent();
        Refresh();
    }
    int Count() const { return static_cast<int>(records_.size()); }
    const Record& RecordAt(int i) const { return records_.at(static_cast<size_t>(i)); }

    // The content offset that puts cell i's centre on the viewport's centre.
    float OffsetOf(int i) const {
        return ViewportWidth() / 2.0f - (static_cast<float>(i) + 0.5f) * cellWidth;
    }
    // The cell index nearest the viewport's centre.
    int CentreIndex() const {
        const float at = (ViewportWidth() / 2.0f - Offset()) / cellWidth;
        return std::clamp(static_cast<int>(std::floor(at)), 0, std::max(0, Count() - 1));
    }
    void JumpToCentre(int i) {
        slide_.Kill();
        SetOffset(OffsetOf(i));
    }
    void MoveToCentre(int i, float seconds) {
        slide_.Kill();
        if (seconds <= 0.0f) {
            SetOffset(OffsetOf(i));
            return;
        }
        ObjectRef<RecyclingStrip> self(this);
        slide_ = TweenShortcuts::Value(this, Offset(), OffsetOf(i), seconds, [self](float value) {
                     if (RecyclingStrip* strip = self.get())
                         strip->SetOffset(value);
                 }).SetEase(Ease::OutCubic);
    }
    bool IsMoving() const { return slide_.IsActive(); }
    // The live cell views and the index each shows (-1: unused).
    const std::vector<std::pair<GameObject*, int>>& Views() const { return views_; }

protected:
    void LateUpdate() override {
        if (Offset() != shownOffset_)
            Refresh();
    }
    void OnDestroy() override { slide_.Kill(); }

private:
    RectTransform* Content() const {
        ScrollRect* view = scroll.get();
        return view ? view->content() : nullptr;
    }
    float ViewportWidth() const {
        ScrollRect* view = scroll.get();
        RectTransform* port = view ? view->viewport() : nullptr;
        return port ? port->rect().width : 0.0f;
    }
    float Offset() const {
        RectTransform* content = Content();
        return content ? content->anchoredPosition().x : 0.0f;
    }
    void SetOffset(float x) {
        if (RectTransform* content = Content()) {
            content->SetAnchoredPosition({x, content->anchoredPosition().y});
            Refresh();
        }
    }
    void FitContent() {
        if (RectTransform* content = Content())
            content->SetSizeDelta({cellWidth * static_cast<float>(Count()), content->sizeDelta().y});
    }
    // Shows cells first-1 .. last+1 of the viewport, reusing the views.
    void Refresh() {
        shownOffset_ = Offset();
        RectTransform* content = Content();
        if (!content || cellWidth <= 0.0f)
            return;
        const int first = static_cast<int>(std::floor(-shownOffset_ / cellWidth)) - 1;
        const int last = static_cast<int>(std::ceil((ViewportWidth() - shownOffset_) / cellWidth));
        const int from = std::max(0, first);
        const int to = std::min(Count() - 1, last);
        const int needed = std::max(0, to - from + 1);
        while (static_cast<int>(views_.size()) < needed && makeCell) {
            GameObject* cell = makeCell(content->gameObject());
            if (!cell)
                break;
            views_.emplace_back(cell, -1);
        }
        // Views still showing a wanted index keep it; the others take the free indices.
        std::vector<bool> taken(static_cast<size_t>(needed), false);
        for (auto& [view, index] : views_) {
            if (index >= from && index <= to && !taken[static_cast<size_t>(index - from)])
                taken[static_cast<size_t>(index - from)] = true;
            else
                index = -1;
        }
        int next = from;
        for (auto& [view, index] : views_) {
            if (index < 0) {
                while (next <= to && taken[static_cast<size_t>(next - from)])
                    ++next;
                if (next <= to) {
                    index = next;
                    taken[static_cast<size_t>(next - from)] = true;
                    if (bindCell)
                        bindCell(view, records_[static_cast<size_t>(index)]);
                }
            }
            view->SetActive(index >= 0);
            if (index >= 0) {
                if (RectTransform* rect = view->rectTransform())
                    rect->SetAnchoredPosition({(static_cast<float>(index) + 0.5f) * cellWidth, 0.0f});
            }
        }
    }

    std::vector<Record> records_;
    std::vector<std::pair<GameObject*, int>> views_;
    Tween slide_;
    float shownOffset_ = 0.0f;
};

}  // namespace engine
