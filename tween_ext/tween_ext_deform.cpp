#include "tween_ext/tween_ext_deform.h"

#include "core/tween_ext.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"
#include "platform/scene/object.h"
#include "tween_ext/tween_ext_forms.h"

namespace {

using engine::TweenDescr;

constexpr const char* kFamily = "TweenExtDeform";

// A float tween of one setting; the closure holds the deformer weakly, so a deformer destroyed
// before its object is simply no longer written.
template <class D, float D::*Member>
TweenDescr Setting(D& deformer, float from, float to) {
    const engine::Ref<D> held(&deformer);
    return TweenExt::Tween(&deformer, from, to).setOnUpdate([held](float value) {
        if (held) held.Get()->*Member = value;
    });
}

template <class D, float D::*Member>
TweenDescr To(D* deformer, float to, const char* operation) {
    D& target = tween_forms::Need(deformer, kFamily, operation);
    return Setting<D, Member>(target, target.*Member, to);
}

template <class D, float D::*Member>
TweenDescr Range(D* deformer, glm::vec2 range, const char* operation) {
    D& target = tween_forms::Need(deformer, kFamily, operation);
    return Setting<D, Member>(target, range.x, range.y);
}

}  // namespace

void TweenExtDeform::ForceUpdate(engine::Deformable* deformable) {
    engine::Deformable& target = tween_forms::Need(deformable, kFamily, "ForceUpdate");
    target.Complete();
    target.ForceImmediateUpdate();
    target.PreSchedule();
    target.Schedule();
}

TweenDescr TweenExtDeform::TweenFactor(engine::FactorDeformer* deformer, float to) {
    return To<engine::FactorDeformer, &engine::FactorDeformer::factor>(deformer, to, "TweenFactor");
}

TweenDescr TweenExtDeform::TweenFactor(engine::FactorDeformer* deformer, glm::vec2 range) {
    return TweenFactor(deformer, range.y).setFrom(range.x);
}

// ---- Magnet ----

TweenDescr TweenExtDeform::TweenFalloff(engine::MagnetDeformer* deformer, float to) {
    return To<engine::MagnetDeformer, &engine::MagnetDeformer::falloff>(deformer, to, "TweenFalloff");
}
TweenDescr TweenExtDeform::TweenFalloff(engine::MagnetDeformer* deformer, glm::vec2 range) {
    return Range<engine::MagnetDeformer, &engine::MagnetDeformer::falloff>(deformer, range, "TweenFalloff");
}

// ---- Lathe displace ----

TweenDescr TweenExtDeform::TweenBias(engine::LatheDisplaceDeformer* deformer, float to) {
    return To<engine::LatheDisplaceDeformer, &engine::LatheDisplaceDeformer::bias>(deformer, to, "TweenBias");
}
TweenDescr TweenExtDeform::TweenBias(engine::LatheDisplaceDeformer* deformer, glm::vec2 range) {
    return Range<engine::LatheDisplaceDeformer, &engine::LatheDisplaceDeformer::bias>(deformer, range,
                                                                                      "TweenBias");
}

TweenDescr TweenExtDeform::TweenOffset(engine::LatheDisplaceDeformer* deformer, float to) {
    return To<engine::LatheDisplaceDeformer, &engine::LatheDisplaceDeformer::offset>(deformer, to,
                                                                                     "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::LatheDisplaceDeformer* deformer, glm::vec2 range) {
    return Range<engine::LatheDisplaceDeformer, &engine::LatheDisplaceDeformer::offset>(deformer, range,
                                                                                        "TweenOffset");
}

// ---- Cylindrify ----

TweenDescr TweenExtDeform::TweenRadius(engine::CylindrifyDeformer* deformer, float to) {
    return To<engine::CylindrifyDeformer, &engine::CylindrifyDeformer::radius>(deformer, to, "TweenRadius");
}
TweenDescr TweenExtDeform::TweenRadius(engine::CylindrifyDeformer* deformer, glm::vec2 range) {
    return Range<engine::CylindrifyDeformer, &engine::CylindrifyDeformer::radius>(deformer, range,
                                                                                  "TweenRadius");
}

// ---- Curve scale ----

TweenDescr TweenExtDeform::TweenBias(engine::CurveScaleDeformer* deformer, float to) {
    return To<engine::CurveScaleDeformer, &engine::CurveScaleDeformer::bias>(deformer, to, "TweenBias");
}
TweenDescr TweenExtDeform::TweenBias(engine::CurveScaleDeformer* deformer, glm::vec2 range) {
    return Range<engine::CurveScaleDeformer, &engine::CurveScaleDeformer::bias>(deformer, range, "TweenBias");
}

TweenDescr TweenExtDeform::TweenOffset(engine::CurveScaleDeformer* deformer, float to) {
    return To<engine::CurveScaleDeformer, &engine::CurveScaleDeformer::offset>(deformer, to, "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::CurveScaleDeformer* deformer, glm::vec2 range) {
    return Range<engine::CurveScaleDeformer, &engine::CurveScaleDeformer::offset>(deformer, range,
                                                                                  "TweenOffset");
}

// ---- Curve displace ----

TweenDescr TweenExtDeform::TweenOffset(engine::CurveDisplaceDeformer* deformer, float to) {
    return To<engine::CurveDisplaceDeformer, &engine::CurveDisplaceDeformer::offset>(deformer, to,
                                                                                     "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::CurveDisplaceDeformer* deformer, glm::vec2 range) {
    return Range<engine::CurveDisplaceDeformer, &engine::CurveDisplaceDeformer::offset>(deformer, range,
                                                                                        "TweenOffset");
}

// ---- Cubify ----

TweenDescr TweenExtDeform::TweenWidth(engine::CubifyDeformer* deformer, float to) {
    return To<engine::CubifyDeformer, &engine::CubifyDeformer::width>(deformer, to, "TweenWidth");
}
TweenDescr TweenExtDeform::TweenWidth(engine::CubifyDeformer* deformer, glm::vec2 range) {
    return Range<engine::CubifyDeformer, &engine::CubifyDeformer::width>(deformer, range, "TweenWidth");
}

TweenDescr TweenExtDeform::TweenHeight(engine::CubifyDeformer* deformer, float to) {
    return To<engine::CubifyDeformer, &engine::CubifyDeformer::height>(deformer, to, "TweenHeight");
}
TweenDescr TweenExtDeform::TweenHeight(engine::CubifyDeformer* deformer, glm::vec2 range) {
    return Range<engine::CubifyDeformer, &engine::CubifyDeformer::height>(deformer, range, "TweenHeight");
}

TweenDescr TweenExtDeform::TweenLength(engine::CubifyDeformer* deformer, float to) {
    return To<engine::CubifyDeformer, &engine::CubifyDeformer::length>(deformer, to, "TweenLength");
}
TweenDescr TweenExtDeform::TweenLength(engine::CubifyDeformer* deformer, glm::vec2 range) {
    return Range<engine::CubifyDeformer, &engine::CubifyDeformer::length>(deformer, range, "TweenLength");
}

// ---- Bulge ----

TweenDescr TweenExtDeform::TweenTop(engine::BulgeDeformer* deformer, float to) {
    return To<engine::BulgeDeformer, &engine::BulgeDeformer::top>(deformer, to, "TweenTop");
}
TweenDescr TweenExtDeform::TweenTop(engine::BulgeDeformer* deformer, glm::vec2 range) {
    return Range<engine::BulgeDeformer, &engine::BulgeDeformer::top>(deformer, range, "TweenTop");
}

TweenDescr TweenExtDeform::TweenBottom(engine::BulgeDeformer* deformer, float to) {
    return To<engine::BulgeDeformer, &engine::BulgeDeformer::bottom>(deformer, to, "TweenBottom");
}
TweenDescr TweenExtDeform::TweenBottom(engine::BulgeDeformer* deformer, glm::vec2 range) {
    return Range<engine::BulgeDeformer, &engine::BulgeDeformer::bottom>(deformer, range, "TweenBottom");
}

// ---- Bounded bend ----

TweenDescr TweenExtDeform::TweenAngle(engine::BoundedBendDeformer* deformer, float to) {
    return To<engine::BoundedBendDeformer, &engine::BoundedBendDeformer::angle>(deformer, to, "TweenAngle");
}
TweenDescr TweenExtDeform::TweenAngle(engine::BoundedBendDeformer* deformer, glm::vec2 range) {
    return Range<engine::BoundedBendDeformer, &engine::BoundedBendDeformer::angle>(deformer, range,
                                                                                   "TweenAngle");
}

// ---- Bend ----

TweenDescr TweenExtDeform::TweenAngle(engine::BendDeformer* deformer, float to) {
    return To<engine::BendDeformer, &engine::BendDeformer::angle>(deformer, to, "TweenAngle");
}
TweenDescr TweenExtDeform::TweenAngle(engine::BendDeformer* deformer, glm::vec2 range) {
    return Range<engine::BendDeformer, &engine::BendDeformer::angle>(deformer, range, "TweenAngle");
}

TweenDescr TweenExtDeform::TweenTop(engine::BendDeformer* deformer, float to) {
    return To<engine::BendDeformer, &engine::BendDeformer::top>(deformer, to, "TweenTop");
}
TweenDescr TweenExtDeform::TweenTop(engine::BendDeformer* deformer, glm::vec2 range) {
    return Range<engine::BendDeformer, &engine::BendDeformer::top>(deformer, range, "TweenTop");
}

TweenDescr TweenExtDeform::TweenBottom(engine::BendDeformer* deformer, float to) {
    return To<engine::BendDeformer, &engine::BendDeformer::bottom>(deformer, to, "TweenBottom");
}
TweenDescr TweenExtDeform::TweenBottom(engine::BendDeformer* deformer, glm::vec2 range) {
    return Range<engine::BendDeformer, &engine::BendDeformer::bottom>(deformer, range, "TweenBottom");
}

// ---- Melt ----

TweenDescr TweenExtDeform::TweenFalloff(engine::MeltDeformer* deformer, float to) {
    return To<engine::MeltDeformer, &engine::MeltDeformer::falloff>(deformer, to, "TweenFalloff");
}
TweenDescr TweenExtDeform::TweenFalloff(engine::MeltDeformer* deformer, glm::vec2 range) {
    return Range<engine::MeltDeformer, &engine::MeltDeformer::falloff>(deformer, range, "TweenFalloff");
}

TweenDescr TweenExtDeform::TweenRadius(engine::MeltDeformer* deformer, float to) {
    return To<engine::MeltDeformer, &engine::MeltDeformer::radius>(deformer, to, "TweenRadius");
}
TweenDescr TweenExtDeform::TweenRadius(engine::MeltDeformer* deformer, glm::vec2 range) {
    return Range<engine::MeltDeformer, &engine::MeltDeformer::radius>(deformer, range, "TweenRadius");
}

TweenDescr TweenExtDeform::TweenTop(engine::MeltDeformer* deformer, float to) {
    return To<engine::MeltDeformer, &engine::MeltDeformer::top>(deformer, to, "TweenTop");
}
TweenDescr TweenExtDeform::TweenTop(engine::MeltDeformer* deformer, glm::vec2 range) {
    return Range<engine::MeltDeformer, &engine::MeltDeformer::top>(deformer, range, "TweenTop");
}

TweenDescr TweenExtDeform::TweenBottom(engine::MeltDeformer* deformer, float to) {
    return To<engine::MeltDeformer, &engine::MeltDeformer::bottom>(deformer, to, "TweenBottom");
}
TweenDescr TweenExtDeform::TweenBottom(engine::MeltDeformer* deformer, glm::vec2 range) {
    return Range<engine::MeltDeformer, &engine::MeltDeformer::bottom>(deformer, range, "TweenBottom");
}

TweenDescr TweenExtDeform::TweenVerticalFrequency(engine::MeltDeformer* deformer, float to) {
    return To<engine::MeltDeformer, &engine::MeltDeformer::verticalFrequency>(deformer, to,
                                                                              "TweenVerticalFrequency");
}
TweenDescr TweenExtDeform::TweenVerticalFrequency(engine::MeltDeformer* deformer, glm::vec2 range) {
    return Range<engine::MeltDeformer, &engine::MeltDeformer::verticalFrequency>(deformer, range,
                                                                                 "TweenVerticalFrequency");
}

TweenDescr TweenExtDeform::TweenVerticalMagnitude(engine::MeltDeformer* deformer, float to) {
    return To<engine::MeltDeformer, &engine::MeltDeformer::verticalMagnitude>(deformer, to,
                                                                              "TweenVerticalMagnitude");
}
TweenDescr TweenExtDeform::TweenVerticalMagnitude(engine::MeltDeformer* deformer, glm::vec2 range) {
    return Range<engine::MeltDeformer, &engine::MeltDeformer::verticalMagnitude>(deformer, range,
                                                                                 "TweenVerticalMagnitude");
}

TweenDescr TweenExtDeform::TweenRadialFrequency(engine::MeltDeformer* deformer, float to) {
    return To<engine::MeltDeformer, &engine::MeltDeformer::radialFrequency>(deformer, to,
                                                                            "TweenRadialFrequency");
}
TweenDescr TweenExtDeform::TweenRadialFrequency(engine::MeltDeformer* deformer, glm::vec2 range) {
    return Range<engine::MeltDeformer, &engine::MeltDeformer::radialFrequency>(deformer, range,
                                                                               "TweenRadialFrequency");
}

TweenDescr TweenExtDeform::TweenRadialMagnitude(engine::MeltDeformer* deformer, float to) {
    return To<engine::MeltDeformer, &engine::MeltDeformer::radialMagnitude>(deformer, to,
                                                                            "TweenRadialMagnitude");
}
TweenDescr TweenExtDeform::TweenRadialMagnitude(engine::MeltDeformer* deformer, glm::vec2 range) {
    return Range<engine::MeltDeformer, &engine::MeltDeformer::radialMagnitude>(deformer, range,
                                                                               "TweenRadialMagnitude");
}

// ---- Radial curve ----

TweenDescr TweenExtDeform::TweenOffset(engine::RadialCurveDeformer* deformer, float to) {
    return To<engine::RadialCurveDeformer, &engine::RadialCurveDeformer::offset>(deformer, to, "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::RadialCurveDeformer* deformer, glm::vec2 range) {
    return Range<engine::RadialCurveDeformer, &engine::RadialCurveDeformer::offset>(deformer, range,
                                                                                    "TweenOffset");
}

TweenDescr TweenExtDeform::TweenFalloff(engine::RadialCurveDeformer* deformer, float to) {
    return To<engine::RadialCurveDeformer, &engine::RadialCurveDeformer::falloff>(deformer, to,
                                                                                  "TweenFalloff");
}
TweenDescr TweenExtDeform::TweenFalloff(engine::RadialCurveDeformer* deformer, glm::vec2 range) {
    return Range<engine::RadialCurveDeformer, &engine::RadialCurveDeformer::falloff>(deformer, range,
                                                                                     "TweenFalloff");
}

// ---- Wave ----

TweenDescr TweenExtDeform::TweenWaveLength(engine::WaveDeformer* deformer, float to) {
    return To<engine::WaveDeformer, &engine::WaveDeformer::waveLength>(deformer, to, "TweenWaveLength");
}
TweenDescr TweenExtDeform::TweenWaveLength(engine::WaveDeformer* deformer, glm::vec2 range) {
    return Range<engine::WaveDeformer, &engine::WaveDeformer::waveLength>(deformer, range, "TweenWaveLength");
}

TweenDescr TweenExtDeform::TweenSteepness(engine::WaveDeformer* deformer, float to) {
    return To<engine::WaveDeformer, &engine::WaveDeformer::steepness>(deformer, to, "TweenSteepness");
}
TweenDescr TweenExtDeform::TweenSteepness(engine::WaveDeformer* deformer, glm::vec2 range) {
    return Range<engine::WaveDeformer, &engine::WaveDeformer::steepness>(deformer, range, "TweenSteepness");
}

TweenDescr TweenExtDeform::TweenSpeed(engine::WaveDeformer* deformer, float to) {
    return To<engine::WaveDeformer, &engine::WaveDeformer::speed>(deformer, to, "TweenSpeed");
}
TweenDescr TweenExtDeform::TweenSpeed(engine::WaveDeformer* deformer, glm::vec2 range) {
    return Range<engine::WaveDeformer, &engine::WaveDeformer::speed>(deformer, range, "TweenSpeed");
}

TweenDescr TweenExtDeform::TweenOffset(engine::WaveDeformer* deformer, float to) {
    return To<engine::WaveDeformer, &engine::WaveDeformer::offset>(deformer, to, "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::WaveDeformer* deformer, glm::vec2 range) {
    return Range<engine::WaveDeformer, &engine::WaveDeformer::offset>(deformer, range, "TweenOffset");
}

// ---- Twist ----

TweenDescr TweenExtDeform::TweenStartAngle(engine::TwistDeformer* deformer, float to) {
    return To<engine::TwistDeformer, &engine::TwistDeformer::startAngle>(deformer, to, "TweenStartAngle");
}
TweenDescr TweenExtDeform::TweenStartAngle(engine::TwistDeformer* deformer, glm::vec2 range) {
    return Range<engine::TwistDeformer, &engine::TwistDeformer::startAngle>(deformer, range,
                                                                            "TweenStartAngle");
}

TweenDescr TweenExtDeform::TweenEndAngle(engine::TwistDeformer* deformer, float to) {
    return To<engine::TwistDeformer, &engine::TwistDeformer::endAngle>(deformer, to, "TweenEndAngle");
}
TweenDescr TweenExtDeform::TweenEndAngle(engine::TwistDeformer* deformer, glm::vec2 range) {
    return Range<engine::TwistDeformer, &engine::TwistDeformer::endAngle>(deformer, range, "TweenEndAngle");
}

TweenDescr TweenExtDeform::TweenOffset(engine::TwistDeformer* deformer, float to) {
    return To<engine::TwistDeformer, &engine::TwistDeformer::offset>(deformer, to, "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::TwistDeformer* deformer, glm::vec2 range) {
    return Range<engine::TwistDeformer, &engine::TwistDeformer::offset>(deformer, range, "TweenOffset");
}

TweenDescr TweenExtDeform::TweenTop(engine::TwistDeformer* deformer, float to) {
    return To<engine::TwistDeformer, &engine::TwistDeformer::top>(deformer, to, "TweenTop");
}
TweenDescr TweenExtDeform::TweenTop(engine::TwistDeformer* deformer, glm::vec2 range) {
    return Range<engine::TwistDeformer, &engine::TwistDeformer::top>(deformer, range, "TweenTop");
}

TweenDescr TweenExtDeform::TweenBottom(engine::TwistDeformer* deformer, float to) {
    return To<engine::TwistDeformer, &engine::TwistDeformer::bottom>(deformer, to, "TweenBottom");
}
TweenDescr TweenExtDeform::TweenBottom(engine::TwistDeformer* deformer, glm::vec2 range) {
    return Range<engine::TwistDeformer, &engine::TwistDeformer::bottom>(deformer, range, "TweenBottom");
}

// ---- Twirl ----

TweenDescr TweenExtDeform::TweenAngle(engine::TwirlDeformer* deformer, float to) {
    return To<engine::TwirlDeformer, &engine::TwirlDeformer::angle>(deformer, to, "TweenAngle");
}
TweenDescr TweenExtDeform::TweenAngle(engine::TwirlDeformer* deformer, glm::vec2 range) {
    return Range<engine::TwirlDeformer, &engine::TwirlDeformer::angle>(deformer, range, "TweenAngle");
}

TweenDescr TweenExtDeform::TweenInner(engine::TwirlDeformer* deformer, float to) {
    return To<engine::TwirlDeformer, &engine::TwirlDeformer::inner>(deformer, to, "TweenInner");
}
TweenDescr TweenExtDeform::TweenInner(engine::TwirlDeformer* deformer, glm::vec2 range) {
    return Range<engine::TwirlDeformer, &engine::TwirlDeformer::inner>(deformer, range, "TweenInner");
}

TweenDescr TweenExtDeform::TweenOuter(engine::TwirlDeformer* deformer, float to) {
    return To<engine::TwirlDeformer, &engine::TwirlDeformer::outer>(deformer, to, "TweenOuter");
}
TweenDescr TweenExtDeform::TweenOuter(engine::TwirlDeformer* deformer, glm::vec2 range) {
    return Range<engine::TwirlDeformer, &engine::TwirlDeformer::outer>(deformer, range, "TweenOuter");
}

// ---- Taper ----

TweenDescr TweenExtDeform::TweenTop(engine::TaperDeformer* deformer, float to) {
    return To<engine::TaperDeformer, &engine::TaperDeformer::top>(deformer, to, "TweenTop");
}
TweenDescr TweenExtDeform::TweenTop(engine::TaperDeformer* deformer, glm::vec2 range) {
    return Range<engine::TaperDeformer, &engine::TaperDeformer::top>(deformer, range, "TweenTop");
}

TweenDescr TweenExtDeform::TweenBottom(engine::TaperDeformer* deformer, float to) {
    return To<engine::TaperDeformer, &engine::TaperDeformer::bottom>(deformer, to, "TweenBottom");
}
TweenDescr TweenExtDeform::TweenBottom(engine::TaperDeformer* deformer, glm::vec2 range) {
    return Range<engine::TaperDeformer, &engine::TaperDeformer::bottom>(deformer, range, "TweenBottom");
}

TweenDescr TweenExtDeform::TweenCurvature(engine::TaperDeformer* deformer, float to) {
    return To<engine::TaperDeformer, &engine::TaperDeformer::curvature>(deformer, to, "TweenCurvature");
}
TweenDescr TweenExtDeform::TweenCurvature(engine::TaperDeformer* deformer, glm::vec2 range) {
    return Range<engine::TaperDeformer, &engine::TaperDeformer::curvature>(deformer, range, "TweenCurvature");
}

// ---- Star ----

TweenDescr TweenExtDeform::TweenFrequency(engine::StarDeformer* deformer, float to) {
    return To<engine::StarDeformer, &engine::StarDeformer::frequency>(deformer, to, "TweenFrequency");
}
TweenDescr TweenExtDeform::TweenFrequency(engine::StarDeformer* deformer, glm::vec2 range) {
    return Range<engine::StarDeformer, &engine::StarDeformer::frequency>(deformer, range, "TweenFrequency");
}

TweenDescr TweenExtDeform::TweenMagnitude(engine::StarDeformer* deformer, float to) {
    return To<engine::StarDeformer, &engine::StarDeformer::magnitude>(deformer, to, "TweenMagnitude");
}
TweenDescr TweenExtDeform::TweenMagnitude(engine::StarDeformer* deformer, glm::vec2 range) {
    return Range<engine::StarDeformer, &engine::StarDeformer::magnitude>(deformer, range, "TweenMagnitude");
}

TweenDescr TweenExtDeform::TweenOffset(engine::StarDeformer* deformer, float to) {
    return To<engine::StarDeformer, &engine::StarDeformer::offset>(deformer, to, "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::StarDeformer* deformer, glm::vec2 range) {
    return Range<engine::StarDeformer, &engine::StarDeformer::offset>(deformer, range, "TweenOffset");
}

TweenDescr TweenExtDeform::TweenSpeed(engine::StarDeformer* deformer, float to) {
    return To<engine::StarDeformer, &engine::StarDeformer::speed>(deformer, to, "TweenSpeed");
}
TweenDescr TweenExtDeform::TweenSpeed(engine::StarDeformer* deformer, glm::vec2 range) {
    return Range<engine::StarDeformer, &engine::StarDeformer::speed>(deformer, range, "TweenSpeed");
}

// ---- Squash and stretch ----

TweenDescr TweenExtDeform::TweenCurvature(engine::SquashAndStretchDeformer* deformer, float to) {
    return To<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::curvature>(
        deformer, to, "TweenCurvature");
}
TweenDescr TweenExtDeform::TweenCurvature(engine::SquashAndStretchDeformer* deformer, glm::vec2 range) {
    return Range<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::curvature>(
        deformer, range, "TweenCurvature");
}

TweenDescr TweenExtDeform::TweenTop(engine::SquashAndStretchDeformer* deformer, float to) {
    return To<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::top>(deformer, to,
                                                                                        "TweenTop");
}
TweenDescr TweenExtDeform::TweenTop(engine::SquashAndStretchDeformer* deformer, glm::vec2 range) {
    return Range<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::top>(deformer, range,
                                                                                           "TweenTop");
}

TweenDescr TweenExtDeform::TweenBottom(engine::SquashAndStretchDeformer* deformer, float to) {
    return To<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::bottom>(deformer, to,
                                                                                           "TweenBottom");
}
TweenDescr TweenExtDeform::TweenBottom(engine::SquashAndStretchDeformer* deformer, glm::vec2 range) {
    return Range<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::bottom>(deformer, range,
                                                                                              "TweenBottom");
}

// ---- Spherify ----

TweenDescr TweenExtDeform::TweenRadius(engine::SpherifyDeformer* deformer, float to) {
    return To<engine::SpherifyDeformer, &engine::SpherifyDeformer::radius>(deformer, to, "TweenRadius");
}
TweenDescr TweenExtDeform::TweenRadius(engine::SpherifyDeformer* deformer, glm::vec2 range) {
    return Range<engine::SpherifyDeformer, &engine::SpherifyDeformer::radius>(deformer, range, "TweenRadius");
}

// ---- Skew ----

TweenDescr TweenExtDeform::TweenTop(engine::SkewDeformer* deformer, float to) {
    return To<engine::SkewDeformer, &engine::SkewDeformer::top>(deformer, to, "TweenTop");
}
TweenDescr TweenExtDeform::TweenTop(engine::SkewDeformer* deformer, glm::vec2 range) {
    return Range<engine::SkewDeformer, &engine::SkewDeformer::top>(deformer, range, "TweenTop");
}

TweenDescr TweenExtDeform::TweenBottom(engine::SkewDeformer* deformer, float to) {
    return To<engine::SkewDeformer, &engine::SkewDeformer::bottom>(deformer, to, "TweenBottom");
}
TweenDescr TweenExtDeform::TweenBottom(engine::SkewDeformer* deformer, glm::vec2 range) {
    return Range<engine::SkewDeformer, &engine::SkewDeformer::bottom>(deformer, range, "TweenBottom");
}

// ---- Sine ----

TweenDescr TweenExtDeform::TweenFrequency(engine::SineDeformer* deformer, float to) {
    return To<engine::SineDeformer, &engine::SineDeformer::frequency>(deformer, to, "TweenFrequency");
}
TweenDescr TweenExtDeform::TweenFrequency(engine::SineDeformer* deformer, glm::vec2 range) {
    return Range<engine::SineDeformer, &engine::SineDeformer::frequency>(deformer, range, "TweenFrequency");
}

TweenDescr TweenExtDeform::TweenAmplitude(engine::SineDeformer* deformer, float to) {
    return To<engine::SineDeformer, &engine::SineDeformer::amplitude>(deformer, to, "TweenAmplitude");
}
TweenDescr TweenExtDeform::TweenAmplitude(engine::SineDeformer* deformer, glm::vec2 range) {
    return Range<engine::SineDeformer, &engine::SineDeformer::amplitude>(deformer, range, "TweenAmplitude");
}

TweenDescr TweenExtDeform::TweenFalloff(engine::SineDeformer* deformer, float to) {
    return To<engine::SineDeformer, &engine::SineDeformer::falloff>(deformer, to, "TweenFalloff");
}
TweenDescr TweenExtDeform::TweenFalloff(engine::SineDeformer* deformer, glm::vec2 range) {
    return Range<engine::SineDeformer, &engine::SineDeformer::falloff>(deformer, range, "TweenFalloff");
}

TweenDescr TweenExtDeform::TweenOffset(engine::SineDeformer* deformer, float to) {
    return To<engine::SineDeformer, &engine::SineDeformer::offset>(deformer, to, "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::SineDeformer* deformer, glm::vec2 range) {
    return Range<engine::SineDeformer, &engine::SineDeformer::offset>(deformer, range, "TweenOffset");
}

TweenDescr TweenExtDeform::TweenSpeed(engine::SineDeformer* deformer, float to) {
    return To<engine::SineDeformer, &engine::SineDeformer::speed>(deformer, to, "TweenSpeed");
}
TweenDescr TweenExtDeform::TweenSpeed(engine::SineDeformer* deformer, glm::vec2 range) {
    return Range<engine::SineDeformer, &engine::SineDeformer::speed>(deformer, range, "TweenSpeed");
}

// ---- Ripple ----

TweenDescr TweenExtDeform::TweenFrequency(engine::RippleDeformer* deformer, float to) {
    return To<engine::RippleDeformer, &engine::RippleDeformer::frequency>(deformer, to, "TweenFrequency");
}
TweenDescr TweenExtDeform::TweenFrequency(engine::RippleDeformer* deformer, glm::vec2 range) {
    return Range<engine::RippleDeformer, &engine::RippleDeformer::frequency>(deformer, range,
                                                                             "TweenFrequency");
}

TweenDescr TweenExtDeform::TweenAmplitude(engine::RippleDeformer* deformer, float to) {
    return To<engine::RippleDeformer, &engine::RippleDeformer::amplitude>(deformer, to, "TweenAmplitude");
}
TweenDescr TweenExtDeform::TweenAmplitude(engine::RippleDeformer* deformer, glm::vec2 range) {
    return Range<engine::RippleDeformer, &engine::RippleDeformer::amplitude>(deformer, range,
                                                                             "TweenAmplitude");
}

TweenDescr TweenExtDeform::TweenFalloff(engine::RippleDeformer* deformer, float to) {
    return To<engine::RippleDeformer, &engine::RippleDeformer::falloff>(deformer, to, "TweenFalloff");
}
TweenDescr TweenExtDeform::TweenFalloff(engine::RippleDeformer* deformer, glm::vec2 range) {
    return Range<engine::RippleDeformer, &engine::RippleDeformer::falloff>(deformer, range, "TweenFalloff");
}

TweenDescr TweenExtDeform::TweenInnerRadius(engine::RippleDeformer* deformer, float to) {
    return To<engine::RippleDeformer, &engine::RippleDeformer::innerRadius>(deformer, to, "TweenInnerRadius");
}
TweenDescr TweenExtDeform::TweenInnerRadius(engine::RippleDeformer* deformer, glm::vec2 range) {
    return Range<engine::RippleDeformer, &engine::RippleDeformer::innerRadius>(deformer, range,
                                                                               "TweenInnerRadius");
}

TweenDescr TweenExtDeform::TweenOuterRadius(engine::RippleDeformer* deformer, float to) {
    return To<engine::RippleDeformer, &engine::RippleDeformer::outerRadius>(deformer, to, "TweenOuterRadius");
}
TweenDescr TweenExtDeform::TweenOuterRadius(engine::RippleDeformer* deformer, glm::vec2 range) {
    return Range<engine::RippleDeformer, &engine::RippleDeformer::outerRadius>(deformer, range,
                                                                               "TweenOuterRadius");
}

TweenDescr TweenExtDeform::TweenSpeed(engine::RippleDeformer* deformer, float to) {
    return To<engine::RippleDeformer, &engine::RippleDeformer::speed>(deformer, to, "TweenSpeed");
}
TweenDescr TweenExtDeform::TweenSpeed(engine::RippleDeformer* deformer, glm::vec2 range) {
    return Range<engine::RippleDeformer, &engine::RippleDeformer::speed>(deformer, range, "TweenSpeed");
}

TweenDescr TweenExtDeform::TweenOffset(engine::RippleDeformer* deformer, float to) {
    return To<engine::RippleDeformer, &engine::RippleDeformer::offset>(deformer, to, "TweenOffset");
}
TweenDescr TweenExtDeform::TweenOffset(engine::RippleDeformer* deformer, glm::vec2 range) {
    return Range<engine::RippleDeformer, &engine::RippleDeformer::offset>(deformer, range, "TweenOffset");
}

// ---- Radial skew ----

TweenDescr TweenExtDeform::TweenTop(engine::RadialSkewDeformer* deformer, float to) {
    return To<engine::RadialSkewDeformer, &engine::RadialSkewDeformer::top>(deformer, to, "TweenTop");
}
TweenDescr TweenExtDeform::TweenTop(engine::RadialSkewDeformer* deformer, glm::vec2 range) {
    return Range<engine::RadialSkewDeformer, &engine::RadialSkewDeformer::top>(deformer, range, "TweenTop");
}

TweenDescr TweenExtDeform::TweenBottom(engine::RadialSkewDeformer* deformer, float to) {
    return To<engine::RadialSkewDeformer, &engine::RadialSkewDeformer::bottom>(deformer, to, "TweenBottom");
}
TweenDescr TweenExtDeform::TweenBottom(engine::RadialSkewDeformer* deformer, glm::vec2 range) {
    return Range<engine::RadialSkewDeformer, &engine::RadialSkewDeformer::bottom>(deformer, range,
                                                                                  "TweenBottom");
}
