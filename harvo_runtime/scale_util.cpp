/*
 * Turns a requested axis value or factor into a new scale and delivers it as a returned vector, a
 * write to a local scale, or a short tween. Each computing call first maps its Axis to component
 * indices; if there is no mapping the scale passes through unchanged, otherwise VolumeRule or
 * PlaneRule does the arithmetic. The By forms multiply the stretched component first and then
 * share the To forms' rules. Nothing is stored between calls.
 */
#include "harvo_runtime/scale_util.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

namespace {

constexpr float kStretchSeconds = 0.1f;

// Index of a single axis (X, Y, Z) in a vector, or -1.
int AxisIndex(Axis axis) {
    switch (axis) {
        case Axis::X:
            return 0;
        case Axis::Y:
            return 1;
        case Axis::Z:
            return 2;
        default:
            return -1;
    }
}

struct Pair {
    int stretched;
    int compensating;
    int kept;
};

// On false, `pair` is left unwritten, so callers test the result before reading its indices.
bool PairOf(Axis axis, Pair& pair) {
    switch (axis) {
        case Axis::XY:
            pair = {0, 1, 2};
            return true;
        case Axis::YX:
            pair = {1, 0, 2};
            return true;
        case Axis::XZ:
            pair = {0, 2, 1};
            return true;
        case Axis::ZX:
            pair = {2, 0, 1};
            return true;
        case Axis::YZ:
            pair = {1, 2, 0};
            return true;
        case Axis::ZY:
            pair = {2, 1, 0};
            return true;
        default:
            return false;
    }
}

float Bulk(glm::vec3 s) {
    return (s.x * s.y) * s.z;
}

// Fills all three components with the share, then overwrites the stretched one, so the other two
// end up equal whatever their ratio was. Example: (4, 1, 1) with Y set to 1 has bulk 4, share
// sqrt(4 / 1) = 2, and gives (2, 1, 2).
glm::vec3 VolumeRule(glm::vec3 s, int a, float v) {
    // The negated test also stops a NaN, which `v <= 0` would let through.
    if (!(v > 0.0f)) return s;
    const float share = std::sqrt(Bulk(s) / v);
    glm::vec3 out(share);
    out[a] = v;
    return out;
}

// The kept product is computed directly, not as the bulk over the kept axis: a flat scale (the
// kept axis at 0) would otherwise give 0 / 0.
float PlaneShare(glm::vec3 s, int stretched, int compensating, float v) {
    return (s[stretched] * s[compensating]) / v;
}

// Example for XY: (1, 2, 3) with v = 2 gives Y = (1 * 2) / 2 = 1, so (2, 1, 3).
glm::vec3 PlaneRule(glm::vec3 s, const Pair& p, float v) {
    if (!(v > 0.0f)) return s;
    glm::vec3 out = s;
    out[p.stretched] = v;
    // Reads the old scale `s`, because the stretched component of `out` already holds v.
    out[p.compensating] = PlaneShare(s, p.stretched, p.compensating, v);
    return out;
}

}  // namespace

bool ScaleUtil::Is2D(Axis _axis) {
    Pair unused;
    return PairOf(_axis, unused);
}

glm::vec3 ScaleUtil::StretchTo3D(glm::vec3 scale, float axisInput, Axis byAxis) {
    const int a = AxisIndex(byAxis);
    return a < 0 ? scale : VolumeRule(scale, a, axisInput);
}

glm::vec3 ScaleUtil::StretchTo2D(glm::vec3 scale, float axisInput, Axis axis) {
    Pair p;
    return PairOf(axis, p) ? PlaneRule(scale, p, axisInput) : scale;
}

glm::vec3 ScaleUtil::StretchBy3D(glm::vec3 scale, float multiFactor, Axis byAxis) {
    const int a = AxisIndex(byAxis);
    return a < 0 ? scale : VolumeRule(scale, a, scale[a] * multiFactor);
}

glm::vec3 ScaleUtil::StretchBy2D(glm::vec3 scale, float multiFactor, Axis axis) {
    Pair p;
    return PairOf(axis, p) ? PlaneRule(scale, p, scale[p.stretched] * multiFactor) : scale;
}

// Inside the Transform form, the inner call passes a vec3 and so picks the value-returning
// overload from the header rather than recursing.
#define SUDSY_SCALE_APPLY(Name)                               \
    void ScaleUtil::Name(engine::Transform& tf, float arg) {  \
        tf.SetLocalScale(Name(tf.localScale(), arg));         \
    }                                                         \
    void ScaleUtil::Name(engine::GameObject& go, float arg) { \
        Name(go.transform(), arg);                            \
    }
SUDSY_SCALE_APPLY(StretchToX)
SUDSY_SCALE_APPLY(StretchToY)
SUDSY_SCALE_APPLY(StretchToZ)
SUDSY_SCALE_APPLY(StretchToXY)
SUDSY_SCALE_APPLY(StretchToYX)
SUDSY_SCALE_APPLY(StretchToXZ)
SUDSY_SCALE_APPLY(StretchToZX)
SUDSY_SCALE_APPLY(StretchToYZ)
SUDSY_SCALE_APPLY(StretchToZY)
SUDSY_SCALE_APPLY(StretchByX)
SUDSY_SCALE_APPLY(StretchByY)
SUDSY_SCALE_APPLY(StretchByZ)
SUDSY_SCALE_APPLY(StretchByXY)
SUDSY_SCALE_APPLY(StretchByYX)
SUDSY_SCALE_APPLY(StretchByXZ)
SUDSY_SCALE_APPLY(StretchByZX)
SUDSY_SCALE_APPLY(StretchByYZ)
SUDSY_SCALE_APPLY(StretchByZY)
#undef SUDSY_SCALE_APPLY

float ScaleUtil::StretchTo(glm::vec3 _scale, float _value, Axis lockAxis) {
    const int locked = AxisIndex(lockAxis);
    // The modulo picks the two other axes: locked Y (1) gives 2 and 0. Scale (2, 5, 3) with value
    // 4 returns (3 * 2) / 4 = 1.5.
    if (locked >= 0) return PlaneShare(_scale, (locked + 1) % 3, (locked + 2) % 3, _value);
    return std::sqrt(Bulk(_scale) / _value);
}

engine::TweenDescr ScaleUtil::LeanStretchTo(engine::GameObject& target, float _toScale, Axis _axis) {
    return LeanStretchTo(target.transform(), _toScale, _axis);
}

engine::TweenDescr ScaleUtil::LeanStretchTo(engine::Transform& target, float _toScale, Axis _axis) {
    const glm::vec3 now = target.localScale();
    // NONE and D2 take the 3D branch, where no index is found, so the tween's goal is the current
    // scale.
    const glm::vec3 to = Is2D(_axis) ? StretchTo2D(now, _toScale, _axis) : StretchTo3D(now, _toScale, _axis);
    return engine::Tweens::Scale(&target, to, kStretchSeconds);
}

engine::TweenDescr ScaleUtil::LeanStretchBy(engine::GameObject& target, glm::vec3 _orgScale, float _factor,
                                            Axis _axis) {
    return LeanStretchBy(target.transform(), _orgScale, _factor, _axis);
}

engine::TweenDescr ScaleUtil::LeanStretchBy(engine::Transform& target, glm::vec3 _orgScale, float _factor,
                                            Axis _axis) {
    // Relies on the enum's numbering: the pairs start at XY = 5, and everything below goes to the
    // 3D rule.
    const glm::vec3 to = static_cast<int32_t>(_axis) < 5 ? StretchBy3D(_orgScale, _factor, _axis)
                                                         : StretchBy2D(_orgScale, _factor, _axis);
    return engine::Tweens::Scale(&target, to, kStretchSeconds);
}
