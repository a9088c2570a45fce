// TweenSequence: tweens, pauses and callbacks that run one after another.
//
// A sequence is a schedule laid down when its steps are appended: each step waits (as extra delay)
// until everything appended before it has ended, and its start callback waits for its turn too. The
// sequence has an id of its own: it runs until its last step has ended, and cancelling it cancels
// every step that has not ended yet. Append tweens in the frame they are made, before they first
// move. Steps keep their own clocks; the schedule assumes they all use the sequence's (scaled, unless
// set on descr()).
//
//     Tweens::Sequence()
//         .append(Tweens::MoveLocalY(hand, 1.0f, 0.3f))
//         .appendDelay(0.2f)
//         .appendCallback([this] { Wave(); });
#pragma once

#include <cstdint>

#include "platform/tween/tween_descr.h"

namespace engine {

class TweenSequence {
  public:
    /// An empty handle (id −1).
    TweenSequence() = default;
    /// A handle to the sequence with this id (see Tweens::Sequence).
    explicit TweenSequence(int32_t id) : sequenceId(id) {}

    /// The sequence's id, for TweenEngine::IsTweening and Cancel; also after it has ended.
    int32_t id() const { return sequenceId; }
    /// True while the sequence runs.
    explicit operator bool() const;
    /// The sequence's own descriptor: its completion callback, its clock.
    TweenDescr descr() const { return TweenDescr(sequenceId); }
    /// Seconds from the sequence's start to the end of its last step; infinite after an endless step.
    double duration() const;

    /// Runs `tween` (with its own delay, loops and callbacks) after everything appended so far. A step
    /// after an endless one never comes. Throws NullReferenceError for an ended sequence or tween.
    TweenSequence append(TweenDescr tween) const;
    /// Waits `seconds` before the next step.
    TweenSequence appendDelay(float seconds) const;
    /// Runs `callback` once everything appended so far has ended.
    TweenSequence appendCallback(TweenAction callback) const;
    /// Cancels the sequence and its steps.
    void Cancel() const;

  private:
    int32_t sequenceId = -1;
};

}  // namespace engine
