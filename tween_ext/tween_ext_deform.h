// TweenExtDeform: one-call tweens of a mesh deformer's settings, and ForceUpdate.
//
// Each tween operation starts a float tween owned by the deformer's scene object (it ends silently
// with it), lasting 0.5 s, and returns its descriptor at once, so the caller chains duration, ease,
// delay, callbacks and TweenExt::setTweenId onto it. Every update writes the tweened value into the
// one setting the operation names; the Deformable shows it at its next update (or at once after
// ForceUpdate). Two tweens of the same setting both write it; the one updated last wins.
//
// The settings are listed in tween_ext_deform_settings.h, one line per (deformer, setting,
// operation); each has two forms under the operation's name:
//
//   TweenAngle(engine::BendDeformer* deformer, float to)          from the value read now to `to`
//   TweenAngle(engine::BendDeformer* deformer, glm::vec2 range)   from range.x to range.y
//
// The range form does not read the setting: it jumps to range.x at the first update. TweenFactor
// takes any deformer with a strength factor (engine::FactorDeformer). A missing deformer throws
// engine::NullReferenceError.
#pragma once

#include <glm/vec2.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class Deformable;
#define DEFORM_SETTING(Deformer, setting, Operation) class Deformer;
#include "tween_ext/tween_ext_deform_settings.h"
#undef DEFORM_SETTING
}  // namespace engine

class TweenExtDeform {
  public:
    TweenExtDeform() = delete;

    /// Completes the mesh's pending work, updates it now and schedules its next update at once.
    static void ForceUpdate(engine::Deformable* deformable);

#define DEFORM_SETTING(Deformer, setting, Operation)                           \
    static engine::TweenDescr Operation(engine::Deformer* deformer, float to); \
    static engine::TweenDescr Operation(engine::Deformer* deformer, glm::vec2 range);
#include "tween_ext/tween_ext_deform_settings.h"
#undef DEFORM_SETTING
};
