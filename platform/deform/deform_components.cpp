/*
 * Binds the component names and field keys used in content files to the C++ classes and their
 * members. Each Register call names one class, and the Field calls chained to it pair a key with a
 * pointer to the member that receives the value. The loader fills these fields while the object is
 * still inactive, so a component wakes with its authored settings. The strings are the content
 * format: a member can be renamed in C++ freely, but changing a string breaks the files that use
 * it.
 */
#include "platform/deform/deform_components.h"

#include "platform/content/component_registry.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"

namespace engine {

void RegisterDeformComponents() {
    // This is a list of references to deformer components, not of values. References are resolved
    // in the load's second stage, among the objects of the same file, and so before Awake. The
    // order written in content is the order in which Deformable applies the deformers.
    ComponentRegistry::Register<Deformable>("Deformable").Field("deformers", &Deformable::deformers);
    // Keys belong to their component: "factor" here sets MagnetDeformer::factor, and the same key
    // under another component sets that class's own member. A new setting needs a Field line here
    // before content can author it.
    ComponentRegistry::Register<MagnetDeformer>("MagnetDeformer")
        .Field("factor", &MagnetDeformer::factor)
        .Field("falloff", &MagnetDeformer::falloff);
    ComponentRegistry::Register<LatheDisplaceDeformer>("LatheDisplaceDeformer")
        .Field("factor", &LatheDisplaceDeformer::factor)
        .Field("bias", &LatheDisplaceDeformer::bias)
        .Field("offset", &LatheDisplaceDeformer::offset);
    ComponentRegistry::Register<CylindrifyDeformer>("CylindrifyDeformer")
        .Field("factor", &CylindrifyDeformer::factor)
        .Field("radius", &CylindrifyDeformer::radius);
    ComponentRegistry::Register<CurveScaleDeformer>("CurveScaleDeformer")
        .Field("factor", &CurveScaleDeformer::factor)
        .Field("bias", &CurveScaleDeformer::bias)
        .Field("offset", &CurveScaleDeformer::offset);
    ComponentRegistry::Register<CurveDisplaceDeformer>("CurveDisplaceDeformer")
        .Field("factor", &CurveDisplaceDeformer::factor)
        .Field("offset", &CurveDisplaceDeformer::offset);
    // Three separate keys, one for each size, so content can author a box with unequal sides.
    ComponentRegistry::Register<CubifyDeformer>("CubifyDeformer")
        .Field("factor", &CubifyDeformer::factor)
        .Field("width", &CubifyDeformer::width)
        .Field("height", &CubifyDeformer::height)
        .Field("length", &CubifyDeformer::length);
    ComponentRegistry::Register<BulgeDeformer>("BulgeDeformer")
        .Field("factor", &BulgeDeformer::factor)
        .Field("top", &BulgeDeformer::top)
        .Field("bottom", &BulgeDeformer::bottom);
    // Only the angle can be authored here, while BendDeformer below also takes "top" and "bottom".
    ComponentRegistry::Register<BoundedBendDeformer>("BoundedBendDeformer")
        .Field("angle", &BoundedBendDeformer::angle);
    ComponentRegistry::Register<BendDeformer>("BendDeformer")
        .Field("angle", &BendDeformer::angle)
        .Field("top", &BendDeformer::top)
        .Field("bottom", &BendDeformer::bottom);
    // The vertical and the radial settings are separate pairs of frequency and magnitude. Their
    // keys differ only in the prefix, so check that each key still sits beside its own member when
    // editing.
    ComponentRegistry::Register<MeltDeformer>("MeltDeformer")
        .Field("factor", &MeltDeformer::factor)
        .Field("falloff", &MeltDeformer::falloff)
        .Field("radius", &MeltDeformer::radius)
        .Field("top", &MeltDeformer::top)
        .Field("bottom", &MeltDeformer::bottom)
        .Field("verticalFrequency", &MeltDeformer::verticalFrequency)
        .Field("verticalMagnitude", &MeltDeformer::verticalMagnitude)
        .Field("radialFrequency", &MeltDeformer::radialFrequency)
        .Field("radialMagnitude", &MeltDeformer::radialMagnitude);
    ComponentRegistry::Register<RadialCurveDeformer>("RadialCurveDeformer")
        .Field("factor", &RadialCurveDeformer::factor)
        .Field("offset", &RadialCurveDeformer::offset)
        .Field("falloff", &RadialCurveDeformer::falloff);
    ComponentRegistry::Register<WaveDeformer>("WaveDeformer")
        .Field("waveLength", &WaveDeformer::waveLength)
        .Field("steepness", &WaveDeformer::steepness)
        .Field("speed", &WaveDeformer::speed)
        .Field("offset", &WaveDeformer::offset);
    // Takes an angle for each end, unlike TwirlDeformer below, which has a single "angle" and an
    // inner and outer limit.
    ComponentRegistry::Register<TwistDeformer>("TwistDeformer")
        .Field("startAngle", &TwistDeformer::startAngle)
        .Field("endAngle", &TwistDeformer::endAngle)
        .Field("offset", &TwistDeformer::offset)
        .Field("top", &TwistDeformer::top)
        .Field("bottom", &TwistDeformer::bottom);
    ComponentRegistry::Register<TwirlDeformer>("TwirlDeformer")
        .Field("angle", &TwirlDeformer::angle)
        .Field("inner", &TwirlDeformer::inner)
        .Field("outer", &TwirlDeformer::outer);
    ComponentRegistry::Register<TaperDeformer>("TaperDeformer")
        .Field("top", &TaperDeformer::top)
        .Field("bottom", &TaperDeformer::bottom)
        .Field("curvature", &TaperDeformer::curvature);
    // The keys here are "frequency" and "magnitude"; SineDeformer and RippleDeformer call the
    // second one "amplitude", so settings cannot be copied between them unchanged.
    ComponentRegistry::Register<StarDeformer>("StarDeformer")
        .Field("frequency", &StarDeformer::frequency)
        .Field("magnitude", &StarDeformer::magnitude)
        .Field("offset", &StarDeformer::offset)
        .Field("speed", &StarDeformer::speed);
    ComponentRegistry::Register<SquashAndStretchDeformer>("SquashAndStretchDeformer")
        .Field("curvature", &SquashAndStretchDeformer::curvature)
        .Field("top", &SquashAndStretchDeformer::top)
        .Field("bottom", &SquashAndStretchDeformer::bottom);
    ComponentRegistry::Register<SpherifyDeformer>("SpherifyDeformer")
        .Field("factor", &SpherifyDeformer::factor)
        .Field("radius", &SpherifyDeformer::radius);
    ComponentRegistry::Register<SkewDeformer>("SkewDeformer")
        .Field("top", &SkewDeformer::top)
        .Field("bottom", &SkewDeformer::bottom);
    ComponentRegistry::Register<SineDeformer>("SineDeformer")
        .Field("frequency", &SineDeformer::frequency)
        .Field("amplitude", &SineDeformer::amplitude)
        .Field("falloff", &SineDeformer::falloff)
        .Field("offset", &SineDeformer::offset)
        .Field("speed", &SineDeformer::speed);
    // The radius keys are written out in full here, whereas TwirlDeformer uses plain "inner" and
    // "outer".
    ComponentRegistry::Register<RippleDeformer>("RippleDeformer")
        .Field("frequency", &RippleDeformer::frequency)
        .Field("amplitude", &RippleDeformer::amplitude)
        .Field("falloff", &RippleDeformer::falloff)
        .Field("innerRadius", &RippleDeformer::innerRadius)
        .Field("outerRadius", &RippleDeformer::outerRadius)
        .Field("speed", &RippleDeformer::speed)
        .Field("offset", &RippleDeformer::offset);
    ComponentRegistry::Register<RadialSkewDeformer>("RadialSkewDeformer")
        .Field("top", &RadialSkewDeformer::top)
        .Field("bottom", &RadialSkewDeformer::bottom);
}

}  // namespace engine
