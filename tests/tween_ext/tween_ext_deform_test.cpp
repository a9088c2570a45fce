/*
 * Checks the TweenExtDeform functions, which animate one float field of a mesh deformer, by
 * stepping a TestWorld by hand and reading the field back. A table pairs a deformer field with the
 * two tween forms that drive it, one given an end value and one given a start and end, and a
 * single parameterised test runs over the rows. Separate tests cover what the table leaves out:
 * the shared factor, two tweens on one field, ForceUpdate and null targets. The checks rely on a
 * tween being linear, lasting half a second unless setTime says otherwise, and writing nothing
 * until a frame is stepped.
 */
#include "tween_ext/tween_ext_deform.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

using engine::TweenDescr;

// One setting of one deformer kind: its two tween forms, run on a fresh deformer.
struct SettingCase {
    // GoogleTest finds this friend by argument lookup and uses it when it prints the parameter.
    // Without it, a failure would show the struct as raw bytes instead of the row's name.
    friend void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table
    // and made of letters, digits and underscores.
    std::string name;
    // Adds the deformer to `go`, sets the setting to `start` and returns where it is kept.
    std::function<float*(engine::GameObject& go, float start)> make;
    // Runs from the field's present value to `to`. It looks the deformer up on `go`, so `make`
    // must have been called on the same object first.
    std::function<TweenDescr(engine::GameObject& go, float to)> to;
    // Runs from `range.x` to `range.y`, whatever the field holds beforehand. It depends on `make`
    // in the same way as `to`.
    std::function<TweenDescr(engine::GameObject& go, glm::vec2 range)> range;
};

// Builds a table row for the field `Member` of deformer `D`. The field to watch and the functions
// that write it are given separately, so a tween that wrote some other field would leave the
// watched one at its start value and fail the test. Both template arguments are spelled out by the
// caller, which lets captureless lambdas convert to the plain function pointers taken here; `D`
// could not be deduced from a lambda.
template <class D, float D::*Member>
SettingCase Row(std::string name, TweenDescr (*to)(D*, float), TweenDescr (*range)(D*, glm::vec2)) {
    // The initialisers follow the field order of SettingCase: name, make, to, range. The last two
    // lambdas copy the function pointers because Row has returned long before they run; the first
    // needs no capture, since `Member` is a template argument.
    return {std::move(name),
            [](engine::GameObject& go, float start) {
                // The deformer is made here, when the test runs, and not with the table, because
                // GoogleTest builds the table before a fixture and its world exist.
                D& d = go.AddComponent<D>();
                // Set before a tween is created, so the form with an end value has a known place
                // to start from.
                d.*Member = start;
                // The parentheses are needed: `&` binds tighter than `.*`, so without them this
                // would not compile. The pointer leads into the component itself and is good for
                // as long as that component lives.
                return &(d.*Member);
            },
            [to](engine::GameObject& go, float v) { return to(go.GetComponent<D>(), v); },
            [range](engine::GameObject& go, glm::vec2 r) { return range(go.GetComponent<D>(), r); }};
}

// The table of settings under test, a row for each pairing of deformer kind and float field. A new
// tween function for a float field is covered by adding a row here. The deformers' `factor` has no
// row; it is tested by itself further down.
std::vector<SettingCase> Settings() {
    // The TweenExtDeform functions are overloaded by deformer kind and by float or vec2, so a row
    // wraps each call in a lambda whose parameter types choose the overload. In the first row, the
    // MagnetDeformer pointer with a float picks the end value form of TweenFalloff, and with a
    // vec2 the range form. The watched field and the function called have to name the same
    // setting.
    return {
        Row<engine::MagnetDeformer, &engine::MagnetDeformer::falloff>(
            "Magnet_TweenFalloff",
            [](engine::MagnetDeformer* d, float to) { return TweenExtDeform::TweenFalloff(d, to); },
            [](engine::MagnetDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenFalloff(d, r); }),
        Row<engine::LatheDisplaceDeformer, &engine::LatheDisplaceDeformer::bias>(
            "LatheDisplace_TweenBias",
            [](engine::LatheDisplaceDeformer* d, float to) { return TweenExtDeform::TweenBias(d, to); },
            [](engine::LatheDisplaceDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBias(d, r); }),
        Row<engine::LatheDisplaceDeformer, &engine::LatheDisplaceDeformer::offset>(
            "LatheDisplace_TweenOffset",
            [](engine::LatheDisplaceDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::LatheDisplaceDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::CylindrifyDeformer, &engine::CylindrifyDeformer::radius>(
            "Cylindrify_TweenRadius",
            [](engine::CylindrifyDeformer* d, float to) { return TweenExtDeform::TweenRadius(d, to); },
            [](engine::CylindrifyDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenRadius(d, r); }),
        Row<engine::CurveScaleDeformer, &engine::CurveScaleDeformer::bias>(
            "CurveScale_TweenBias",
            [](engine::CurveScaleDeformer* d, float to) { return TweenExtDeform::TweenBias(d, to); },
            [](engine::CurveScaleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBias(d, r); }),
        Row<engine::CurveScaleDeformer, &engine::CurveScaleDeformer::offset>(
            "CurveScale_TweenOffset",
            [](engine::CurveScaleDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::CurveScaleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::CurveDisplaceDeformer, &engine::CurveDisplaceDeformer::offset>(
            "CurveDisplace_TweenOffset",
            [](engine::CurveDisplaceDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::CurveDisplaceDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::CubifyDeformer, &engine::CubifyDeformer::width>(
            "Cubify_TweenWidth",
            [](engine::CubifyDeformer* d, float to) { return TweenExtDeform::TweenWidth(d, to); },
            [](engine::CubifyDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenWidth(d, r); }),
        Row<engine::CubifyDeformer, &engine::CubifyDeformer::height>(
            "Cubify_TweenHeight",
            [](engine::CubifyDeformer* d, float to) { return TweenExtDeform::TweenHeight(d, to); },
            [](engine::CubifyDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenHeight(d, r); }),
        Row<engine::CubifyDeformer, &engine::CubifyDeformer::length>(
            "Cubify_TweenLength",
            [](engine::CubifyDeformer* d, float to) { return TweenExtDeform::TweenLength(d, to); },
            [](engine::CubifyDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenLength(d, r); }),
        Row<engine::BulgeDeformer, &engine::BulgeDeformer::top>(
            "Bulge_TweenTop",
            [](engine::BulgeDeformer* d, float to) { return TweenExtDeform::TweenTop(d, to); },
            [](engine::BulgeDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenTop(d, r); }),
        Row<engine::BulgeDeformer, &engine::BulgeDeformer::bottom>(
            "Bulge_TweenBottom",
            [](engine::BulgeDeformer* d, float to) { return TweenExtDeform::TweenBottom(d, to); },
            [](engine::BulgeDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBottom(d, r); }),
        Row<engine::BoundedBendDeformer, &engine::BoundedBendDeformer::angle>(
            "BoundedBend_TweenAngle",
            [](engine::BoundedBendDeformer* d, float to) { return TweenExtDeform::TweenAngle(d, to); },
            [](engine::BoundedBendDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenAngle(d, r); }),
        Row<engine::BendDeformer, &engine::BendDeformer::angle>(
            "Bend_TweenAngle",
            [](engine::BendDeformer* d, float to) { return TweenExtDeform::TweenAngle(d, to); },
            [](engine::BendDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenAngle(d, r); }),
        Row<engine::BendDeformer, &engine::BendDeformer::top>(
            "Bend_TweenTop",
            [](engine::BendDeformer* d, float to) { return TweenExtDeform::TweenTop(d, to); },
            [](engine::BendDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenTop(d, r); }),
        Row<engine::BendDeformer, &engine::BendDeformer::bottom>(
            "Bend_TweenBottom",
            [](engine::BendDeformer* d, float to) { return TweenExtDeform::TweenBottom(d, to); },
            [](engine::BendDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBottom(d, r); }),
        Row<engine::MeltDeformer, &engine::MeltDeformer::falloff>(
            "Melt_TweenFalloff",
            [](engine::MeltDeformer* d, float to) { return TweenExtDeform::TweenFalloff(d, to); },
            [](engine::MeltDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenFalloff(d, r); }),
        Row<engine::MeltDeformer, &engine::MeltDeformer::radius>(
            "Melt_TweenRadius",
            [](engine::MeltDeformer* d, float to) { return TweenExtDeform::TweenRadius(d, to); },
            [](engine::MeltDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenRadius(d, r); }),
        Row<engine::MeltDeformer, &engine::MeltDeformer::top>(
            "Melt_TweenTop",
            [](engine::MeltDeformer* d, float to) { return TweenExtDeform::TweenTop(d, to); },
            [](engine::MeltDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenTop(d, r); }),
        Row<engine::MeltDeformer, &engine::MeltDeformer::bottom>(
            "Melt_TweenBottom",
            [](engine::MeltDeformer* d, float to) { return TweenExtDeform::TweenBottom(d, to); },
            [](engine::MeltDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBottom(d, r); }),
        Row<engine::MeltDeformer, &engine::MeltDeformer::verticalFrequency>(
            "Melt_TweenVerticalFrequency",
            [](engine::MeltDeformer* d, float to) { return TweenExtDeform::TweenVerticalFrequency(d, to); },
            [](engine::MeltDeformer* d, glm::vec2 r) {
                // The vertical and radial settings of MeltDeformer have the same types, so the
                // compiler would accept a mix-up between their rows; the watched field not moving
                // is what would show it.
                return TweenExtDeform::TweenVerticalFrequency(d, r);
            }),
        Row<engine::MeltDeformer, &engine::MeltDeformer::verticalMagnitude>(
            "Melt_TweenVerticalMagnitude",
            [](engine::MeltDeformer* d, float to) { return TweenExtDeform::TweenVerticalMagnitude(d, to); },
            [](engine::MeltDeformer* d, glm::vec2 r) {
                return TweenExtDeform::TweenVerticalMagnitude(d, r);
            }),
        Row<engine::MeltDeformer, &engine::MeltDeformer::radialFrequency>(
            "Melt_TweenRadialFrequency",
            [](engine::MeltDeformer* d, float to) { return TweenExtDeform::TweenRadialFrequency(d, to); },
            [](engine::MeltDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenRadialFrequency(d, r); }),
        Row<engine::MeltDeformer, &engine::MeltDeformer::radialMagnitude>(
            "Melt_TweenRadialMagnitude",
            [](engine::MeltDeformer* d, float to) { return TweenExtDeform::TweenRadialMagnitude(d, to); },
            [](engine::MeltDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenRadialMagnitude(d, r); }),
        Row<engine::RadialCurveDeformer, &engine::RadialCurveDeformer::offset>(
            "RadialCurve_TweenOffset",
            [](engine::RadialCurveDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::RadialCurveDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::RadialCurveDeformer, &engine::RadialCurveDeformer::falloff>(
            "RadialCurve_TweenFalloff",
            [](engine::RadialCurveDeformer* d, float to) { return TweenExtDeform::TweenFalloff(d, to); },
            [](engine::RadialCurveDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenFalloff(d, r); }),
        Row<engine::WaveDeformer, &engine::WaveDeformer::waveLength>(
            "Wave_TweenWaveLength",
            [](engine::WaveDeformer* d, float to) { return TweenExtDeform::TweenWaveLength(d, to); },
            [](engine::WaveDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenWaveLength(d, r); }),
        Row<engine::WaveDeformer, &engine::WaveDeformer::steepness>(
            "Wave_TweenSteepness",
            [](engine::WaveDeformer* d, float to) { return TweenExtDeform::TweenSteepness(d, to); },
            [](engine::WaveDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenSteepness(d, r); }),
        Row<engine::WaveDeformer, &engine::WaveDeformer::speed>(
            "Wave_TweenSpeed",
            [](engine::WaveDeformer* d, float to) { return TweenExtDeform::TweenSpeed(d, to); },
            [](engine::WaveDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenSpeed(d, r); }),
        Row<engine::WaveDeformer, &engine::WaveDeformer::offset>(
            "Wave_TweenOffset",
            [](engine::WaveDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::WaveDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::TwistDeformer, &engine::TwistDeformer::startAngle>(
            "Twist_TweenStartAngle",
            [](engine::TwistDeformer* d, float to) { return TweenExtDeform::TweenStartAngle(d, to); },
            [](engine::TwistDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenStartAngle(d, r); }),
        Row<engine::TwistDeformer, &engine::TwistDeformer::endAngle>(
            "Twist_TweenEndAngle",
            [](engine::TwistDeformer* d, float to) { return TweenExtDeform::TweenEndAngle(d, to); },
            [](engine::TwistDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenEndAngle(d, r); }),
        Row<engine::TwistDeformer, &engine::TwistDeformer::offset>(
            "Twist_TweenOffset",
            [](engine::TwistDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::TwistDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::TwistDeformer, &engine::TwistDeformer::top>(
            "Twist_TweenTop",
            [](engine::TwistDeformer* d, float to) { return TweenExtDeform::TweenTop(d, to); },
            [](engine::TwistDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenTop(d, r); }),
        Row<engine::TwistDeformer, &engine::TwistDeformer::bottom>(
            "Twist_TweenBottom",
            [](engine::TwistDeformer* d, float to) { return TweenExtDeform::TweenBottom(d, to); },
            [](engine::TwistDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBottom(d, r); }),
        Row<engine::TwirlDeformer, &engine::TwirlDeformer::angle>(
            "Twirl_TweenAngle",
            [](engine::TwirlDeformer* d, float to) { return TweenExtDeform::TweenAngle(d, to); },
            [](engine::TwirlDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenAngle(d, r); }),
        Row<engine::TwirlDeformer, &engine::TwirlDeformer::inner>(
            "Twirl_TweenInner",
            [](engine::TwirlDeformer* d, float to) { return TweenExtDeform::TweenInner(d, to); },
            [](engine::TwirlDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenInner(d, r); }),
        Row<engine::TwirlDeformer, &engine::TwirlDeformer::outer>(
            "Twirl_TweenOuter",
            [](engine::TwirlDeformer* d, float to) { return TweenExtDeform::TweenOuter(d, to); },
            [](engine::TwirlDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOuter(d, r); }),
        Row<engine::TaperDeformer, &engine::TaperDeformer::top>(
            "Taper_TweenTop",
            [](engine::TaperDeformer* d, float to) { return TweenExtDeform::TweenTop(d, to); },
            [](engine::TaperDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenTop(d, r); }),
        Row<engine::TaperDeformer, &engine::TaperDeformer::bottom>(
            "Taper_TweenBottom",
            [](engine::TaperDeformer* d, float to) { return TweenExtDeform::TweenBottom(d, to); },
            [](engine::TaperDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBottom(d, r); }),
        Row<engine::TaperDeformer, &engine::TaperDeformer::curvature>(
            "Taper_TweenCurvature",
            [](engine::TaperDeformer* d, float to) { return TweenExtDeform::TweenCurvature(d, to); },
            [](engine::TaperDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenCurvature(d, r); }),
        Row<engine::StarDeformer, &engine::StarDeformer::frequency>(
            "Star_TweenFrequency",
            [](engine::StarDeformer* d, float to) { return TweenExtDeform::TweenFrequency(d, to); },
            [](engine::StarDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenFrequency(d, r); }),
        Row<engine::StarDeformer, &engine::StarDeformer::magnitude>(
            "Star_TweenMagnitude",
            [](engine::StarDeformer* d, float to) { return TweenExtDeform::TweenMagnitude(d, to); },
            [](engine::StarDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenMagnitude(d, r); }),
        Row<engine::StarDeformer, &engine::StarDeformer::offset>(
            "Star_TweenOffset",
            [](engine::StarDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::StarDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::StarDeformer, &engine::StarDeformer::speed>(
            "Star_TweenSpeed",
            [](engine::StarDeformer* d, float to) { return TweenExtDeform::TweenSpeed(d, to); },
            [](engine::StarDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenSpeed(d, r); }),
        Row<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::curvature>(
            "SquashAndStretch_TweenCurvature",
            [](engine::SquashAndStretchDeformer* d, float to) {
                // TweenCurvature also exists for TaperDeformer; the pointer's type is what selects
                // the version for this kind.
                return TweenExtDeform::TweenCurvature(d, to);
            },
            [](engine::SquashAndStretchDeformer* d, glm::vec2 r) {
                return TweenExtDeform::TweenCurvature(d, r);
            }),
        Row<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::top>(
            "SquashAndStretch_TweenTop",
            [](engine::SquashAndStretchDeformer* d, float to) { return TweenExtDeform::TweenTop(d, to); },
            [](engine::SquashAndStretchDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenTop(d, r); }),
        Row<engine::SquashAndStretchDeformer, &engine::SquashAndStretchDeformer::bottom>(
            "SquashAndStretch_TweenBottom",
            [](engine::SquashAndStretchDeformer* d, float to) { return TweenExtDeform::TweenBottom(d, to); },
            [](engine::SquashAndStretchDeformer* d, glm::vec2 r) {
                return TweenExtDeform::TweenBottom(d, r);
            }),
        Row<engine::SpherifyDeformer, &engine::SpherifyDeformer::radius>(
            "Spherify_TweenRadius",
            [](engine::SpherifyDeformer* d, float to) { return TweenExtDeform::TweenRadius(d, to); },
            [](engine::SpherifyDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenRadius(d, r); }),
        Row<engine::SkewDeformer, &engine::SkewDeformer::top>(
            "Skew_TweenTop",
            [](engine::SkewDeformer* d, float to) { return TweenExtDeform::TweenTop(d, to); },
            [](engine::SkewDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenTop(d, r); }),
        Row<engine::SkewDeformer, &engine::SkewDeformer::bottom>(
            "Skew_TweenBottom",
            [](engine::SkewDeformer* d, float to) { return TweenExtDeform::TweenBottom(d, to); },
            [](engine::SkewDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBottom(d, r); }),
        Row<engine::SineDeformer, &engine::SineDeformer::frequency>(
            "Sine_TweenFrequency",
            [](engine::SineDeformer* d, float to) { return TweenExtDeform::TweenFrequency(d, to); },
            [](engine::SineDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenFrequency(d, r); }),
        Row<engine::SineDeformer, &engine::SineDeformer::amplitude>(
            "Sine_TweenAmplitude",
            [](engine::SineDeformer* d, float to) { return TweenExtDeform::TweenAmplitude(d, to); },
            [](engine::SineDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenAmplitude(d, r); }),
        Row<engine::SineDeformer, &engine::SineDeformer::falloff>(
            "Sine_TweenFalloff",
            [](engine::SineDeformer* d, float to) { return TweenExtDeform::TweenFalloff(d, to); },
            [](engine::SineDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenFalloff(d, r); }),
        Row<engine::SineDeformer, &engine::SineDeformer::offset>(
            "Sine_TweenOffset",
            [](engine::SineDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::SineDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::SineDeformer, &engine::SineDeformer::speed>(
            "Sine_TweenSpeed",
            [](engine::SineDeformer* d, float to) { return TweenExtDeform::TweenSpeed(d, to); },
            [](engine::SineDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenSpeed(d, r); }),
        Row<engine::RippleDeformer, &engine::RippleDeformer::frequency>(
            "Ripple_TweenFrequency",
            [](engine::RippleDeformer* d, float to) { return TweenExtDeform::TweenFrequency(d, to); },
            [](engine::RippleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenFrequency(d, r); }),
        Row<engine::RippleDeformer, &engine::RippleDeformer::amplitude>(
            "Ripple_TweenAmplitude",
            [](engine::RippleDeformer* d, float to) { return TweenExtDeform::TweenAmplitude(d, to); },
            [](engine::RippleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenAmplitude(d, r); }),
        Row<engine::RippleDeformer, &engine::RippleDeformer::falloff>(
            "Ripple_TweenFalloff",
            [](engine::RippleDeformer* d, float to) { return TweenExtDeform::TweenFalloff(d, to); },
            [](engine::RippleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenFalloff(d, r); }),
        Row<engine::RippleDeformer, &engine::RippleDeformer::innerRadius>(
            "Ripple_TweenInnerRadius",
            [](engine::RippleDeformer* d, float to) { return TweenExtDeform::TweenInnerRadius(d, to); },
            [](engine::RippleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenInnerRadius(d, r); }),
        Row<engine::RippleDeformer, &engine::RippleDeformer::outerRadius>(
            "Ripple_TweenOuterRadius",
            [](engine::RippleDeformer* d, float to) { return TweenExtDeform::TweenOuterRadius(d, to); },
            [](engine::RippleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOuterRadius(d, r); }),
        Row<engine::RippleDeformer, &engine::RippleDeformer::speed>(
            "Ripple_TweenSpeed",
            [](engine::RippleDeformer* d, float to) { return TweenExtDeform::TweenSpeed(d, to); },
            [](engine::RippleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenSpeed(d, r); }),
        Row<engine::RippleDeformer, &engine::RippleDeformer::offset>(
            "Ripple_TweenOffset",
            [](engine::RippleDeformer* d, float to) { return TweenExtDeform::TweenOffset(d, to); },
            [](engine::RippleDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenOffset(d, r); }),
        Row<engine::RadialSkewDeformer, &engine::RadialSkewDeformer::top>(
            "RadialSkew_TweenTop",
            [](engine::RadialSkewDeformer* d, float to) { return TweenExtDeform::TweenTop(d, to); },
            [](engine::RadialSkewDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenTop(d, r); }),
        Row<engine::RadialSkewDeformer, &engine::RadialSkewDeformer::bottom>(
            "RadialSkew_TweenBottom",
            [](engine::RadialSkewDeformer* d, float to) { return TweenExtDeform::TweenBottom(d, to); },
            [](engine::RadialSkewDeformer* d, glm::vec2 r) { return TweenExtDeform::TweenBottom(d, r); }),
    };
}

// GoogleTest builds a new fixture for every row, so a tween left running by one row ends with its
// world and cannot write into the next.
class TweenExtDeformSettingTest : public ::testing::TestWithParam<SettingCase> {
  protected:
    // Uses the default delta of 1/60 s, which the step counts and tolerances below are worked out
    // from.
    engine::TestWorld world;
};

// Runs both forms in turn on one deformer. The first half checks the default duration and the
// straight path from the present value; the second checks that a range ignores the present value
// and waits for a frame before writing.
TEST_P(TweenExtDeformSettingTest, BothFormsWriteTheirOwnSettingOverHalfASecond) {
    const SettingCase& c = GetParam();
    engine::GameObject& go = world.Create("Deformer");
    // Starts at 4, away from the end value 2, so that a tween that did nothing could not pass.
    float* setting = c.make(go, 4.0f);
    // The returned descriptor is dropped, and the tween runs on without it. No setTime call
    // follows, because the default duration is part of what is being checked.
    c.to(go, 2.0f);
    // 0.25 s is 15 frames of 1/60 s, half of the default half second.
    world.StepSeconds(0.25);
    // Halfway from 4 to 2 is 3. One frame moves the value by 2/30, about 0.067, so a tolerance of
    // 0.001 also catches a tween that is a single frame early or late, as well as one with a
    // curved easing.
    EXPECT_NEAR(*setting, 3.0f, 1e-3f);
    // Brings the total to 0.55 s, or 33 frames where 30 are enough. The margin makes sure the
    // tween has finished, which matters below too: if it were still running it would overwrite the
    // 5 set by hand.
    world.StepSeconds(0.3);
    // A finished tween must rest on its end value, with no overshoot from the extra frames.
    EXPECT_FLOAT_EQ(*setting, 2.0f);

    *setting = 5.0f;
    // The value 5 lies outside the range 0 to 2, so it cannot be mistaken for a point on the
    // tween's path. The very long duration keeps the tween next to its start after one frame:
    // 2/1000/60 is about 0.00003, whereas the default duration would already have moved it by
    // about 0.067.
    c.range(go, {0.0f, 2.0f}).setTime(1000.0f);
    // Creating the tween must not touch the field; the jump to the range's start belongs to the
    // first update.
    EXPECT_EQ(*setting, 5.0f);
    world.Step();
    // Now at the range's start, give or take that tiny first step. A tween that began from the
    // present value would still be near 5.
    EXPECT_NEAR(*setting, 0.0f, 1e-3f);
}

// The generator at the end names tests after their rows instead of numbering them, giving for
// example
// EveryKind/TweenExtDeformSettingTest.BothFormsWriteTheirOwnSettingOverHalfASecond/Magnet_TweenFalloff,
// so one row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(EveryKind, TweenExtDeformSettingTest, ::testing::ValuesIn(Settings()),
                         [](const auto& info) { return info.param.name; });

// Fixture for the cases that need more than one field or a particular deformer; a test adds the
// components it wants to `go`.
class TweenExtDeformTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    // Must stay declared below `world`: members are initialised in declaration order, and this one
    // calls into it. The object belongs to the world, so the reference ends with it.
    engine::GameObject& go = world.Create("Soap");
};

// Follows a range over its full default duration, where the table's test looks just at a range's
// first frame.
TEST_F(TweenExtDeformTest, RangeAngleStartsAtZeroWhateverTheAngleAndEndsAtNinety) {
    auto& bend = go.AddComponent<engine::BendDeformer>();
    // Well above what one frame can reach from 0, so the first check can tell a start at 0 from a
    // start at the present angle.
    bend.angle = 45.0f;
    TweenExtDeform::TweenAngle(&bend, glm::vec2(0.0f, 90.0f));
    world.Step();
    // One frame is 1/30 of the half second, so the angle should be 90/30 = 3, just under the limit
    // of 4. Starting from 45 would land far above it.
    EXPECT_LT(bend.angle, 4.0f);
    // 36 more frames make 37 in total, past the 30 that the tween needs.
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(bend.angle, 90.0f);
}

// Covers both forms of TweenFactor, which takes different deformer kinds: a SpherifyDeformer for
// the range and a MagnetDeformer for the end value.
TEST_F(TweenExtDeformTest, FactorRangeLeavesTheFactorUntilTheFirstUpdateThenRunsFromItsStart) {
    auto& spherify = go.AddComponent<engine::SpherifyDeformer>();
    // Lies inside the range but on neither end, so both an early write and a start from the
    // present value would be noticed.
    spherify.factor = 0.7f;
    // Slowed to 1000 s so that the first frame shows the start: it adds 0.8/60000, about 0.00001,
    // to 0.2.
    TweenExtDeform::TweenFactor(&spherify, glm::vec2(0.2f, 1.0f)).setTime(1000.0f);
    EXPECT_EQ(spherify.factor, 0.7f);
    world.Step();
    EXPECT_NEAR(spherify.factor, 0.2f, 1e-3f);

    auto& magnet = go.AddComponent<engine::MagnetDeformer>();
    magnet.factor = 1.0f;
    // The spherify tween is still running at this point, but it writes to another component and
    // does not disturb this one.
    TweenExtDeform::TweenFactor(&magnet, 0.0f);
    world.StepSeconds(0.25);
    // 15 of 30 frames on the way from 1 to 0 gives 0.5.
    EXPECT_NEAR(magnet.factor, 0.5f, 1e-3f);
}

// Starting a second tween on a field is allowed, and the value left after a frame is the one from
// the tween created later.
TEST_F(TweenExtDeformTest, TwoTweensOfOneSettingBothWriteIt) {
    auto& twist = go.AddComponent<engine::TwistDeformer>();
    // Both tweens are stretched to one second so that they are still under way at the check; with
    // the default duration they would be ending just then.
    TweenExtDeform::TweenEndAngle(&twist, 10.0f).setTime(1.0f);
    // The range 50 to 60 is kept clear of the first tween's end value of 10, so the result shows
    // which tween wrote last.
    TweenExtDeform::TweenEndAngle(&twist, glm::vec2(50.0f, 60.0f)).setTime(1.0f);
    world.StepSeconds(0.5);
    // Halfway through, the second tween stands near 55. The two bounds accept its whole run, since
    // what matters here is whose value remains, not the exact timing.
    EXPECT_GE(twist.endAngle, 50.0f);
    EXPECT_LE(twist.endAngle, 60.0f);
}

// The world is not stepped anywhere in this test, so a change in the count or the mesh after the
// setup has to come from ForceUpdate itself.
TEST_F(TweenExtDeformTest, ForceUpdateShowsTheSettingsWithoutWaitingForAFrame) {
    // The cube gives the Deformable a shape with known bounds, reaching 0.5 from its centre along
    // x.
    go.AddComponent<engine::MeshFilter>().sharedMesh =
        engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    auto& deformable = go.AddComponent<engine::Deformable>();
    auto& skew = go.AddComponent<engine::SkewDeformer>();
    // The list holds a pointer to the component, and adding a deformer to the object is not relied
    // on to enter it here. Both components belong to the same object, so the pointer stays good
    // for the test.
    deformable.deformers = {&skew};
    // Taken after the setup and compared with afterwards, so the test does not depend on how many
    // updates, if any, adding the components has already caused.
    const int before = deformable.updateCount();
    // Called with the skew's default settings; the expected bounds below depend on those defaults.
    TweenExtDeform::ForceUpdate(&deformable);
    // Asks for at least one more update without fixing how many a forced update may count as.
    EXPECT_GT(deformable.updateCount(), before);
    // Skewed by one unit from bottom to top: the top face moved along x.
    EXPECT_NEAR(deformable.mesh()->bounds().max().x, 1.5f, 1e-5f);
}

// The error must come from the call itself: no frame is stepped, so a failure put off until the
// tween's first update would not be seen here.
TEST_F(TweenExtDeformTest, AMissingTargetIsRefused) {
    // The cast is needed to choose an overload, because TweenAngle is defined for several deformer
    // kinds and a bare nullptr would fit them equally well.
    EXPECT_THROW(TweenExtDeform::TweenAngle(static_cast<engine::BendDeformer*>(nullptr), 1.0f),
                 engine::NullReferenceError);
    // A bare nullptr compiles here, as the vec2 form of TweenFactor leaves no choice between
    // deformer kinds.
    EXPECT_THROW(TweenExtDeform::TweenFactor(nullptr, glm::vec2(0, 1)), engine::NullReferenceError);
    // ForceUpdate makes no tween, yet it keeps the same rule and reports a null target with the
    // same error type.
    EXPECT_THROW(TweenExtDeform::ForceUpdate(nullptr), engine::NullReferenceError);
}

}  // namespace
