/*
 * Chains tweens by turning a running total, the sequenceEnd in the sequence's cold record, into
 * start delays on ordinary tweens. append takes that total as the step's start, adds it to the
 * step's own delay and moves the total on by the step's length; SetEnd then stretches the
 * sequence's own record to match. The pool advances the steps one by one like other tweens, so the
 * order of the append calls alone fixes the timing.
 */
#include "platform/tween/tween_sequence.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/base/errors.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tween_pool.h"
#include "platform/tween/tweens.h"

namespace engine {

using detail::HotRecord;
using detail::TweenPool;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

HotRecord& LiveSequence(int32_t id) {
    TweenPool& pool = TweenPool::Get();
    const int64_t index = pool.Find(id);
    if (index < 0) throw NullReferenceError("this sequence has ended, been cancelled or was never set");
    HotRecord& h = pool.hot[static_cast<uint32_t>(index)];
    // A handle can be built from any id, so a live tween of another kind is refused here.
    if (h.kind != TweenKind::Sequence)
        throw std::invalid_argument("tween " + std::to_string(id) + " is not a sequence");
    return h;
}

// The sequence's own record ends with its last step; after an endless step it never ends.
void SetEnd(HotRecord& sequence, double end) {
    TweenPool::Get().Cold(sequence).sequenceEnd = end;
    if (std::isinf(end)) {
        sequence.SetLoopKind(LoopKind::Clamp);
        // EndPeriods counts down only a positive loopsLeft, so -1 repeats without end.
        sequence.loopsLeft = -1;
        if (!(sequence.duration > 0.0f)) sequence.SetDuration(1.0f);
    } else {
        sequence.SetDuration(static_cast<float>(end));
    }
}

}  // namespace

TweenSequence::operator bool() const {
    return TweenEngine::IsTweening(sequenceId);
}

double TweenSequence::duration() const {
    HotRecord& h = LiveSequence(sequenceId);
    return TweenPool::Get().Cold(h).sequenceEnd;
}

TweenSequence TweenSequence::append(TweenDescr tween) const {
    HotRecord& sequence = LiveSequence(sequenceId);
    TweenPool& pool = TweenPool::Get();
    const int64_t index = pool.Find(tween.id());
    if (index < 0) throw NullReferenceError("append: the tween has ended or was never set");
    HotRecord& step = pool.hot[static_cast<uint32_t>(index)];
    const double start = pool.Cold(sequence).sequenceEnd;
    // Read before SetDelay overwrites it. With the total at 0.5, a step of delay 0.1, duration 0.4
    // and two loops waits 0.6 and moves the total to 1.4.
    const double delay = pool.Cold(step).delay;
    const double length =
        step.loopsLeft < 0 ? kNever : delay + static_cast<double>(step.duration) * step.loopsLeft;
    pool.SetDelay(step, std::isinf(start) ? kNever : delay + start);
    step.flags |= detail::kStartAfterDelay;
    pool.Cold(sequence).members.push_back(tween.id());
    SetEnd(sequence, start + length);
    return *this;
}

TweenSequence TweenSequence::appendDelay(float seconds) const {
    HotRecord& sequence = LiveSequence(sequenceId);
    if (seconds > 0.0f) SetEnd(sequence, TweenPool::Get().Cold(sequence).sequenceEnd + seconds);
    return *this;
}

TweenSequence TweenSequence::appendCallback(TweenAction callback) const {
    // Throws before the timer exists; otherwise a failed append would leave it to run the callback
    // on its own.
    LiveSequence(sequenceId);
    return append(Tweens::DelayedCall(Ref<Object>(), 0.0f, std::move(callback)));
}

void TweenSequence::Cancel() const {
    TweenEngine::Cancel(sequenceId);
}

}  // namespace engine
