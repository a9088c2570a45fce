// TryTrue: a one-shot latch. The first Try() reports false and sets it; every later one reports true.
#pragma once

struct TryTrue {
    bool value = false;

    TryTrue() = default;
    TryTrue(bool initial) : value(initial) {}

    /// False the first time on a fresh latch (and sets it), true ever after.
    bool Try() {
        if (value) return true;
        value = true;
        return false;
    }
    operator bool() const { return value; }
};
