// Advancing and evaluating tween records. Internal to platform/tween.
#pragma once

#include "platform/tween/tween_pool.h"

namespace engine::detail {

/// One library update: every record that existed when it began advances by its clock's delta (seconds).
/// Call inside a CallbackSpan.
void StepAll(float scaledDelta, float unscaledDelta, float manualDelta);

/// Writes the value of the record at `index` at its current passed time into its target and runs its
/// update callback. Call inside a CallbackSpan.
void Apply(uint32_t index);

/// Reads a transform tween's start pose (its from value unless the caller set one, and the rotate-around
/// anchor), once.
void CaptureStart(HotRecord& h);

}  // namespace engine::detail
