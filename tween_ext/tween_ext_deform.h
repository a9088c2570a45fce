// TweenExtDeform: one-call tweens of a mesh deformer's settings, and ForceUpdate.
//
// Each tween operation starts a float tween owned by the deformer's scene object (it ends silently
// with it), lasting 0.5 s, and returns its descriptor at once, so the caller chains duration, ease,
// delay, callbacks and TweenExt::setTweenId onto it. Every update writes the tweened value into the
// one setting the operation names; the Deformable shows it at its next update (or at once after
// ForceUpdate). Two tweens of the same setting both write it; the one updated last wins.
//
// Argument forms: a float `to` runs from the setting's value read now to `to`; a range pair runs
// from range.x to range.y without reading the setting. TweenFactor's range form is its end-value
// form to range.y with its start set to range.x, so the factor jumps to range.x at the first
// update. A missing deformer throws engine::NullReferenceError.
#pragma once

#include <glm/vec2.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class Deformable;
class FactorDeformer;
class MagnetDeformer;
class LatheDisplaceDeformer;
class CylindrifyDeformer;
class CurveScaleDeformer;
class CurveDisplaceDeformer;
class CubifyDeformer;
class BulgeDeformer;
class BoundedBendDeformer;
class BendDeformer;
class MeltDeformer;
class RadialCurveDeformer;
class WaveDeformer;
class TwistDeformer;
class TwirlDeformer;
class TaperDeformer;
class StarDeformer;
class SquashAndStretchDeformer;
class SpherifyDeformer;
class SkewDeformer;
class SineDeformer;
class RippleDeformer;
class RadialSkewDeformer;
}  // namespace engine

class TweenExtDeform {
  public:
    TweenExtDeform() = delete;

    /// Completes the mesh's pending work, updates it now and schedules its next update at once.
    static void ForceUpdate(engine::Deformable* deformable);

    /// The strength factor of any deformer that has one.
    static engine::TweenDescr TweenFactor(engine::FactorDeformer* deformer, float to);
    static engine::TweenDescr TweenFactor(engine::FactorDeformer* deformer, glm::vec2 range);

    // ---- Magnet ----
    static engine::TweenDescr TweenFalloff(engine::MagnetDeformer* deformer, float to);
    static engine::TweenDescr TweenFalloff(engine::MagnetDeformer* deformer, glm::vec2 range);

    // ---- Lathe displace ----
    static engine::TweenDescr TweenBias(engine::LatheDisplaceDeformer* deformer, float to);
    static engine::TweenDescr TweenBias(engine::LatheDisplaceDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOffset(engine::LatheDisplaceDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::LatheDisplaceDeformer* deformer, glm::vec2 range);

    // ---- Cylindrify ----
    static engine::TweenDescr TweenRadius(engine::CylindrifyDeformer* deformer, float to);
    static engine::TweenDescr TweenRadius(engine::CylindrifyDeformer* deformer, glm::vec2 range);

    // ---- Curve scale ----
    static engine::TweenDescr TweenBias(engine::CurveScaleDeformer* deformer, float to);
    static engine::TweenDescr TweenBias(engine::CurveScaleDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOffset(engine::CurveScaleDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::CurveScaleDeformer* deformer, glm::vec2 range);

    // ---- Curve displace ----
    static engine::TweenDescr TweenOffset(engine::CurveDisplaceDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::CurveDisplaceDeformer* deformer, glm::vec2 range);

    // ---- Cubify ----
    static engine::TweenDescr TweenWidth(engine::CubifyDeformer* deformer, float to);
    static engine::TweenDescr TweenWidth(engine::CubifyDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenHeight(engine::CubifyDeformer* deformer, float to);
    static engine::TweenDescr TweenHeight(engine::CubifyDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenLength(engine::CubifyDeformer* deformer, float to);
    static engine::TweenDescr TweenLength(engine::CubifyDeformer* deformer, glm::vec2 range);

    // ---- Bulge ----
    static engine::TweenDescr TweenTop(engine::BulgeDeformer* deformer, float to);
    static engine::TweenDescr TweenTop(engine::BulgeDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenBottom(engine::BulgeDeformer* deformer, float to);
    static engine::TweenDescr TweenBottom(engine::BulgeDeformer* deformer, glm::vec2 range);

    // ---- Bounded bend ----
    static engine::TweenDescr TweenAngle(engine::BoundedBendDeformer* deformer, float to);
    static engine::TweenDescr TweenAngle(engine::BoundedBendDeformer* deformer, glm::vec2 range);

    // ---- Bend ----
    static engine::TweenDescr TweenAngle(engine::BendDeformer* deformer, float to);
    static engine::TweenDescr TweenAngle(engine::BendDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenTop(engine::BendDeformer* deformer, float to);
    static engine::TweenDescr TweenTop(engine::BendDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenBottom(engine::BendDeformer* deformer, float to);
    static engine::TweenDescr TweenBottom(engine::BendDeformer* deformer, glm::vec2 range);

    // ---- Melt ----
    static engine::TweenDescr TweenFalloff(engine::MeltDeformer* deformer, float to);
    static engine::TweenDescr TweenFalloff(engine::MeltDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenRadius(engine::MeltDeformer* deformer, float to);
    static engine::TweenDescr TweenRadius(engine::MeltDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenTop(engine::MeltDeformer* deformer, float to);
    static engine::TweenDescr TweenTop(engine::MeltDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenBottom(engine::MeltDeformer* deformer, float to);
    static engine::TweenDescr TweenBottom(engine::MeltDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenVerticalFrequency(engine::MeltDeformer* deformer, float to);
    static engine::TweenDescr TweenVerticalFrequency(engine::MeltDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenVerticalMagnitude(engine::MeltDeformer* deformer, float to);
    static engine::TweenDescr TweenVerticalMagnitude(engine::MeltDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenRadialFrequency(engine::MeltDeformer* deformer, float to);
    static engine::TweenDescr TweenRadialFrequency(engine::MeltDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenRadialMagnitude(engine::MeltDeformer* deformer, float to);
    static engine::TweenDescr TweenRadialMagnitude(engine::MeltDeformer* deformer, glm::vec2 range);

    // ---- Radial curve ----
    static engine::TweenDescr TweenOffset(engine::RadialCurveDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::RadialCurveDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenFalloff(engine::RadialCurveDeformer* deformer, float to);
    static engine::TweenDescr TweenFalloff(engine::RadialCurveDeformer* deformer, glm::vec2 range);

    // ---- Wave ----
    static engine::TweenDescr TweenWaveLength(engine::WaveDeformer* deformer, float to);
    static engine::TweenDescr TweenWaveLength(engine::WaveDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenSteepness(engine::WaveDeformer* deformer, float to);
    static engine::TweenDescr TweenSteepness(engine::WaveDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenSpeed(engine::WaveDeformer* deformer, float to);
    static engine::TweenDescr TweenSpeed(engine::WaveDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOffset(engine::WaveDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::WaveDeformer* deformer, glm::vec2 range);

    // ---- Twist ----
    static engine::TweenDescr TweenStartAngle(engine::TwistDeformer* deformer, float to);
    static engine::TweenDescr TweenStartAngle(engine::TwistDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenEndAngle(engine::TwistDeformer* deformer, float to);
    static engine::TweenDescr TweenEndAngle(engine::TwistDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOffset(engine::TwistDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::TwistDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenTop(engine::TwistDeformer* deformer, float to);
    static engine::TweenDescr TweenTop(engine::TwistDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenBottom(engine::TwistDeformer* deformer, float to);
    static engine::TweenDescr TweenBottom(engine::TwistDeformer* deformer, glm::vec2 range);

    // ---- Twirl ----
    static engine::TweenDescr TweenAngle(engine::TwirlDeformer* deformer, float to);
    static engine::TweenDescr TweenAngle(engine::TwirlDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenInner(engine::TwirlDeformer* deformer, float to);
    static engine::TweenDescr TweenInner(engine::TwirlDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOuter(engine::TwirlDeformer* deformer, float to);
    static engine::TweenDescr TweenOuter(engine::TwirlDeformer* deformer, glm::vec2 range);

    // ---- Taper ----
    static engine::TweenDescr TweenTop(engine::TaperDeformer* deformer, float to);
    static engine::TweenDescr TweenTop(engine::TaperDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenBottom(engine::TaperDeformer* deformer, float to);
    static engine::TweenDescr TweenBottom(engine::TaperDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenCurvature(engine::TaperDeformer* deformer, float to);
    static engine::TweenDescr TweenCurvature(engine::TaperDeformer* deformer, glm::vec2 range);

    // ---- Star ----
    static engine::TweenDescr TweenFrequency(engine::StarDeformer* deformer, float to);
    static engine::TweenDescr TweenFrequency(engine::StarDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenMagnitude(engine::StarDeformer* deformer, float to);
    static engine::TweenDescr TweenMagnitude(engine::StarDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOffset(engine::StarDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::StarDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenSpeed(engine::StarDeformer* deformer, float to);
    static engine::TweenDescr TweenSpeed(engine::StarDeformer* deformer, glm::vec2 range);

    // ---- Squash and stretch ----
    static engine::TweenDescr TweenCurvature(engine::SquashAndStretchDeformer* deformer, float to);
    static engine::TweenDescr TweenCurvature(engine::SquashAndStretchDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenTop(engine::SquashAndStretchDeformer* deformer, float to);
    static engine::TweenDescr TweenTop(engine::SquashAndStretchDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenBottom(engine::SquashAndStretchDeformer* deformer, float to);
    static engine::TweenDescr TweenBottom(engine::SquashAndStretchDeformer* deformer, glm::vec2 range);

    // ---- Spherify ----
    static engine::TweenDescr TweenRadius(engine::SpherifyDeformer* deformer, float to);
    static engine::TweenDescr TweenRadius(engine::SpherifyDeformer* deformer, glm::vec2 range);

    // ---- Skew ----
    static engine::TweenDescr TweenTop(engine::SkewDeformer* deformer, float to);
    static engine::TweenDescr TweenTop(engine::SkewDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenBottom(engine::SkewDeformer* deformer, float to);
    static engine::TweenDescr TweenBottom(engine::SkewDeformer* deformer, glm::vec2 range);

    // ---- Sine ----
    static engine::TweenDescr TweenFrequency(engine::SineDeformer* deformer, float to);
    static engine::TweenDescr TweenFrequency(engine::SineDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenAmplitude(engine::SineDeformer* deformer, float to);
    static engine::TweenDescr TweenAmplitude(engine::SineDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenFalloff(engine::SineDeformer* deformer, float to);
    static engine::TweenDescr TweenFalloff(engine::SineDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOffset(engine::SineDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::SineDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenSpeed(engine::SineDeformer* deformer, float to);
    static engine::TweenDescr TweenSpeed(engine::SineDeformer* deformer, glm::vec2 range);

    // ---- Ripple ----
    static engine::TweenDescr TweenFrequency(engine::RippleDeformer* deformer, float to);
    static engine::TweenDescr TweenFrequency(engine::RippleDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenAmplitude(engine::RippleDeformer* deformer, float to);
    static engine::TweenDescr TweenAmplitude(engine::RippleDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenFalloff(engine::RippleDeformer* deformer, float to);
    static engine::TweenDescr TweenFalloff(engine::RippleDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenInnerRadius(engine::RippleDeformer* deformer, float to);
    static engine::TweenDescr TweenInnerRadius(engine::RippleDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOuterRadius(engine::RippleDeformer* deformer, float to);
    static engine::TweenDescr TweenOuterRadius(engine::RippleDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenSpeed(engine::RippleDeformer* deformer, float to);
    static engine::TweenDescr TweenSpeed(engine::RippleDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenOffset(engine::RippleDeformer* deformer, float to);
    static engine::TweenDescr TweenOffset(engine::RippleDeformer* deformer, glm::vec2 range);

    // ---- Radial skew ----
    static engine::TweenDescr TweenTop(engine::RadialSkewDeformer* deformer, float to);
    static engine::TweenDescr TweenTop(engine::RadialSkewDeformer* deformer, glm::vec2 range);
    static engine::TweenDescr TweenBottom(engine::RadialSkewDeformer* deformer, float to);
    static engine::TweenDescr TweenBottom(engine::RadialSkewDeformer* deformer, glm::vec2 range);
};
