// The open set of the path search: a binary heap over a fixed array whose items keep their own index,
// so membership is a constant-time test and updates are logarithmic. The greatest item is at the root.
// A search empties it with Clear and keeps its storage for the next one.
#pragma once

#include <vector>

// T offers HeapIndex(), SetHeapIndex(int) and CompareTo(const T&) (> 0: this one comes first).
template <typename T>
class Heap {
public:
    explicit Heap(int maxHeapSize)
        : items_(static_cast<size_t>(maxHeapSize > 0 ? maxHeapSize : 0), nullptr) {}

    int Count() const { return currentItemCount_; }
    // Empties the heap; its storage stays.
    void Clear() { currentItemCount_ = 0; }
    int Capacity() const { return static_cast<int>(items_.size()); }

    // The caller keeps Count() below Capacity().
    void Add(T* item) {
        item->SetHeapIndex(currentItemCount_);
        items_[static_cast<size_t>(currentItemCount_)] = item;
        SortUp(item);
        ++currentItemCount_;
    }

    // The caller tests Count() first.
    T* RemoveFirst() {
        T* first = items_[0];
        --currentItemCount_;
        items_[0] = items_[static_cast<size_t>(currentItemCount_)];
        items_[0]->SetHeapIndex(0);
        SortDown(items_[0]);
        return first;
    }

    // The item has only become cheaper.
    void UpdateItem(T* item) { SortUp(item); }

    // Stale indices from earlier searches are harmless: the slot is compared with the item itself.
    bool Contains(const T* item) const {
        int index = item->HeapIndex();
        return index >= 0 && index < currentItemCount_ && items_[static_cast<size_t>(index)] == item;
    }

private:
    void SortUp(T* item) {
        while (true) {
            int parentIndex = (item->HeapIndex() - 1) / 2;
            T* parent = items_[static_cast<size_t>(parentIndex)];
            if (parent == item || item->CompareTo(*parent) <= 0)
                return;
            Swap(item, parent);
        }
    }

    void SortDown(T* item) {
        while (true) {
            int left = item->HeapIndex() * 2 + 1;
            int right = left + 1;
            if (left >= currentItemCount_)
                return;
            int swapIndex = left;
            if (right < currentItemCount_ &&
                items_[static_cast<size_t>(left)]->CompareTo(*items_[static_cast<size_t>(right)]) < 0) {
                swapIndex = right;
            }
            T* child = items_[static_cast<size_t>(swapIndex)];
            if (item->CompareTo(*child) >= 0)
                return;
            Swap(item, child);
        }
    }

    void Swap(T* a, T* b) {
        int ia = a->HeapIndex(), ib = b->HeapIndex();
        items_[static_cast<size_t>(ia)] = b;
        items_[static_cast<size_t>(ib)] = a;
        a->SetHeapIndex(ib);
        b->SetHeapIndex(ia);
    }

    std::vector<T*> items_;
    int currentItemCount_ = 0;
};
