/*
 * Remembers an object's scale at binding and forwards stretch requests to ScaleUtil. Single-axis
 * calls pass through AxisFor, which swaps in a pair when another axis is locked; LeanTo and LeanBy
 * then check the binding and start the tween.
 */
#include "harvo_runtime/stretch_tween.h"

#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

namespace {
constexpr float kRecoverSeconds = 0.1f;
}

// Binding again replaces orgScale with the scale of that moment, so binding in mid-stretch makes
// the stretched shape the new rest scale.
void StretchTween::BindTo(engine::GameObject& _go) {
    go = engine::Ref<engine::GameObject>(&_go);
    orgScale = _go.transform().localScale();
}

glm::vec3 StretchTween::localScale() const {
    return go->transform().localScale();
}

void StretchTween::Reset() {
    go->transform().SetLocalScale(orgScale);
}

engine::TweenDescr StretchTween::Recover() {
    return engine::Tweens::Scale(&go->transform(), orgScale, kRecoverSeconds);
}

Axis StretchTween::AxisFor(Axis requested) const {
    // Rows: requested X, Y, Z. Columns: locked X, Y, Z.
    static constexpr Axis kTable[3][3] = {
        {Axis::X, Axis::XZ, Axis::XY},
        {Axis::YZ, Axis::Y, Axis::YX},
        {Axis::ZY, Axis::ZX, Axis::Z},
    };
    // X, Y and Z are 1 to 3, so subtracting 1 gives table indices. Example: X requested with Y
    // locked reads row 0, column 1, which is XZ: Z compensates and Y is kept.
    const int row = static_cast<int>(requested) - 1;
    const int column = static_cast<int>(lockAxis) - 1;
    if (row < 0 || row > 2) return requested;
    if (column < 0 || column > 2) return requested;
    return kTable[row][column];
}

engine::TweenDescr StretchTween::LeanToX(float toScale) {
    return LeanTo(toScale, AxisFor(Axis::X));
}
engine::TweenDescr StretchTween::LeanToY(float toScale) {
    return LeanTo(toScale, AxisFor(Axis::Y));
}
engine::TweenDescr StretchTween::LeanToZ(float toScale) {
    return LeanTo(toScale, AxisFor(Axis::Z));
}
engine::TweenDescr StretchTween::LeanByX(float toScale) {
    return LeanBy(toScale, AxisFor(Axis::X));
}
engine::TweenDescr StretchTween::LeanByY(float toScale) {
    return LeanBy(toScale, AxisFor(Axis::Y));
}
engine::TweenDescr StretchTween::LeanByZ(float toScale) {
    return LeanBy(toScale, AxisFor(Axis::Z));
}

engine::TweenDescr StretchTween::LeanTo(float toScale, Axis axis) {
    engine::GameObject* bound = go.Get();
    if (bound == nullptr) return {};
    return ScaleUtil::LeanStretchTo(*bound, toScale, axis);
}

engine::TweenDescr StretchTween::LeanBy(float factor, Axis axis) {
    engine::GameObject* bound = go.Get();
    if (bound == nullptr) return {};
    // Starts from orgScale, so repeated calls do not compound: factor 1.5 on a bound Y of 2 aims
    // at 3 each time.
    return ScaleUtil::LeanStretchBy(*bound, orgScale, factor, axis);
}
