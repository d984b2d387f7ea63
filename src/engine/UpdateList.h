// The components a per-frame hook (Update or LateUpdate) runs on: only the live ones, in creation order,
// so a frame walks what it calls and not every component of the world.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Entries are kept sorted by the components' creation numbers. While a walk runs, a component added
// after the one being called is called in the same walk, one added before it waits for the next walk
// and one removed is skipped: what a walk over every component that tests each one as it comes to it
// would do. Removal leaves a hole, closed after the walk.
class UpdateList {
public:
    void Add(Component* component, std::uint64_t order) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, std::uint64_t o) { return e.order < o; });
        if (at != entries_.end() && at->order == order) {
            at->component = component;
            return;
        }
        const std::size_t index = static_cast<std::size_t>(at - entries_.begin());
        entries_.insert(at, {order, component});
        if (walking_ && index <= cursor_)
            ++cursor_;
    }

    void Remove(std::uint64_t order) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, std::uint64_t o) { return e.order < o; });
        if (at == entries_.end() || at->order != order || !at->component)
            return;
        at->component = nullptr;
        holes_ = true;
    }

    // Calls call(component) on every live entry in order; call answers false when the component is to
    // leave the list.
    template <typename Call>
    void Walk(Call call) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            Component* c = entries_[cursor_].component;
            if (c && !call(c)) {
                // The call may have removed or re-added entries; the entry at the cursor is still c's.
                entries_[cursor_].component = nullptr;
                holes_ = true;
            }
        }
        walking_ = false;
        CloseHoles();
    }

    void Clear() {
        entries_.clear();
        holes_ = false;
    }

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t order;
        Component* component;
    };

    void CloseHoles() {
        if (!holes_ || walking_)
            return;
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        holes_ = false;
    }

    std::vector<Entry> entries_;
    std::size_t cursor_ = 0;
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace engine
