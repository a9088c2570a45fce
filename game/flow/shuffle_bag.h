// ShuffleBag: a list that hands out its items in random order, each once per cycle.
//
// Positions 0..cursor hold the items not yet drawn in this cycle, the positions after it
// the items already drawn. A draw swaps a random undrawn item to the top of that range
// and shrinks the range; the last undrawn item is handed out without a random draw and
// opens the next cycle. Any change to the number of items starts a new cycle.
// Random numbers come from the engine's shared generator.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/random.h"

template <class T>
class ShuffleBag {
  public:
    ShuffleBag() = default;
    explicit ShuffleBag(std::span<const T> initalValues) {
        for (const T& item : initalValues)
            Add(item);
    }
    ShuffleBag(std::initializer_list<T> initalValues)
        : ShuffleBag(std::span<const T>(initalValues.begin(), initalValues.size())) {}

    /// Draws one item: every item comes exactly once per cycle of Count() draws.
    /// An empty bag gives the item type's default value.
    T Next() {
        // A cleared bag can keep a cursor past its items; a draw then starts a fresh cycle
        // over what the bag holds instead of reading outside the list.
        if (cursor > Count() - 1) cursor = Count() - 1;
        if (cursor <= 0) {
            cursor = Count() - 1;
            return data.empty() ? T{} : data[0];
        }
        const int index = static_cast<int>(engine::Random::value() * static_cast<float>(cursor + 1));
        std::swap(data[static_cast<size_t>(index)], data[static_cast<size_t>(cursor)]);
        --cursor;
        return data[static_cast<size_t>(cursor + 1)];
    }

    /// Index of the last item still undrawn in this cycle.
    int Cursor() const { return cursor; }

    void Add(const T& item) {
        data.push_back(item);
        cursor = Count() - 1;
    }

    /// Inserts at `index` (0..Count()); throws OutOfRangeError otherwise.
    void Insert(int index, const T& item) {
        if (index < 0 || index > Count()) throw OutOfRange("Insert", index);
        const int before = Count();
        data.insert(data.begin() + index, item);
        cursor = before;
    }

    /// Removes the item at `index` (0..Count()-1); throws OutOfRangeError otherwise.
    void RemoveAt(int index) {
        CheckIndex("RemoveAt", index);
        const int before = Count();
        data.erase(data.begin() + index);
        cursor = before - 2;
    }

    /// Removes the first item equal to `item`; true if one was found. The cursor moves
    /// to the old count - 2 either way.
    bool Remove(const T& item) {
        const int before = Count();
        auto found = std::find(data.begin(), data.end(), item);
        const bool removed = found != data.end();
        if (removed) data.erase(found);
        cursor = before - 2;
        return removed;
    }

    /// Starts a new cycle: every item can be drawn again.
    void reShuffle() { cursor = Count() - 1; }

    /// Empties the bag; the cursor stays as it was.
    void Clear() { data.clear(); }

    T& operator[](int index) {
        CheckIndex("indexer", index);
        return data[static_cast<size_t>(index)];
    }
    const T& operator[](int index) const {
        CheckIndex("indexer", index);
        return data[static_cast<size_t>(index)];
    }

    int IndexOf(const T& item) const {
        auto found = std::find(data.begin(), data.end(), item);
        return found == data.end() ? -1 : static_cast<int>(found - data.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int Count() const { return static_cast<int>(data.size()); }
    bool IsReadOnly() const { return false; }

    /// Copies the items in storage order into `array` from `arrayIndex` on; throws
    /// OutOfRangeError when they do not fit.
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + data.size() > array.size())
            throw engine::OutOfRangeError(
                "ShuffleBag.CopyTo: " + std::to_string(Count()) + " items do not fit into an array of " +
                std::to_string(array.size()) + " from index " + std::to_string(arrayIndex));
        std::copy(data.begin(), data.end(), array.begin() + arrayIndex);
    }

    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }

  private:
    void CheckIndex(const char* what, int index) const {
        if (index < 0 || index >= Count()) throw OutOfRange(what, index);
    }
    engine::OutOfRangeError OutOfRange(const char* what, int index) const {
        return engine::OutOfRangeError(std::string("ShuffleBag.") + what + ": index " +
                                       std::to_string(index) + " is outside the bag's " +
                                       std::to_string(Count()) + " items");
    }

    std::vector<T> data;
    int cursor = 0;
};
