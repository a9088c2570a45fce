// SlotList: a list of items that each keep their own place in it, so that taking any one out costs the
// same however long the list is. It keeps no order: the last item moves into the place left free.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// `Slot(item)` is the item's record of its place: -1 while it is in no list of this kind.
template <class T, int32_t& (*Slot)(T&)>
class SlotList {
  public:
    bool Contains(T& item) const { return Slot(item) >= 0; }
    /// Adds an item that is not in the list yet.
    void Add(T& item) {
        Slot(item) = static_cast<int32_t>(items.size());
        items.push_back(&item);
    }
    /// Adds the item unless it is in the list already.
    void Include(T& item) {
        if (!Contains(item)) Add(item);
    }
    /// Takes the item out if it is in.
    void Remove(T& item) {
        int32_t& slot = Slot(item);
        if (slot < 0) return;
        T* last = items.back();
        items[static_cast<size_t>(slot)] = last;
        Slot(*last) = slot;
        items.pop_back();
        slot = -1;
    }
    /// Empties the list.
    void Clear() {
        for (T* item : items)
            Slot(*item) = -1;
        items.clear();
    }
    /// Puts the items in the order `less` gives (their places follow).
    template <class Less>
    void Sort(Less&& less) {
        std::sort(items.begin(), items.end(), less);
        for (size_t i = 0; i < items.size(); ++i)
            Slot(*items[i]) = static_cast<int32_t>(i);
    }

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    T* operator[](size_t i) const { return items[i]; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

  private:
    std::vector<T*> items;
};

}  // namespace engine
