// TweenID: how a component remembers the tween it started, to test, cancel or finish it.
//
// The handle stores an id and never asks anything of it but the tweening library: whether
// the tween still runs is always looked up, never cached. Components keep one per
// animation (feverTween, moveTween, cdTween, ...) and store each new run with
// TweenExt::setTweenId, which cancels the run before it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/tween/tween_descr.h"

struct TweenID {
    /// The stored tween id, or none in a new handle.
    std::optional<int32_t> ID;
    /// The id used when none is stored; it never denotes a tween.
    static constexpr int NULL_TWEEN_ID = -1;

    TweenID() = default;
    TweenID(int id) : ID(id) {}
    operator int() const { return unwrapped(); }

    /// True while an id is stored and its tween runs (including its delay).
    bool isTweening() const;
    bool isNotTweening() const { return !isTweening(); }
    /// The running tween's descriptor, or an empty one.
    engine::TweenDescr tween() const;
    /// Cancels the tween (no completion callback); the handle keeps its id.
    void Cancel() const;
    /// Moves the running tween to `ratioPassed` of its duration and shows it at once; empty if none runs.
    engine::TweenDescr UpdateRatio(float ratioPassed) const;
    /// Shows the tween's final state and ends it without its completion callback: a back-and-forth
    /// tween ends at its start value, any other at its end value.
    void SkipToEnd() const;

  private:
    int unwrapped() const { return ID.value_or(NULL_TWEEN_ID); }
};
