// ScaleUtil: squash-and-stretch rules that keep an object's bulk.
//
// Volume rule (X, Y, Z): the stretched axis takes the new value v and both other axes become
// sqrt(V / v), where V = (x * y) * z. Plane rule (pairs, first letter stretched, second
// compensating, third kept): the stretched axis takes v, the compensating one (a * b) / v, so the
// product of those two stays what it was (also on a flat scale, the kept axis at 0).
// A new value of 0 or less, and any axis the operation does not handle, return the scale as it is.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The stretch rule to apply; pairs name the stretched axis first and the compensating one second.
enum class Axis : int32_t {
    NONE = 0,
    X = 1,
    Y = 2,
    Z = 3,
    D2 = 4,
    XY = 5,
    YX = 6,
    XZ = 7,
    ZX = 8,
    YZ = 9,
    ZY = 10
};

class ScaleUtil {
  public:
    ScaleUtil() = delete;

    /// True for the pair axes (XY to ZY).
    static bool Is2D(Axis _axis);

    static glm::vec3 StretchTo3D(glm::vec3 scale, float axisInput, Axis byAxis);
    static glm::vec3 StretchTo2D(glm::vec3 scale, float axisInput, Axis axis);
    static glm::vec3 StretchBy3D(glm::vec3 scale, float multiFactor, Axis byAxis);
    static glm::vec3 StretchBy2D(glm::vec3 scale, float multiFactor, Axis axis);

    static glm::vec3 StretchToX(glm::vec3 scale, float input) { return StretchTo3D(scale, input, Axis::X); }
    static glm::vec3 StretchToY(glm::vec3 scale, float input) { return StretchTo3D(scale, input, Axis::Y); }
    static glm::vec3 StretchToZ(glm::vec3 scale, float input) { return StretchTo3D(scale, input, Axis::Z); }
    static glm::vec3 StretchToXY(glm::vec3 scale, float _value) {
        return StretchTo2D(scale, _value, Axis::XY);
    }
    static glm::vec3 StretchToYX(glm::vec3 scale, float _value) {
        return StretchTo2D(scale, _value, Axis::YX);
    }
    static glm::vec3 StretchToXZ(glm::vec3 scale, float _value) {
        return StretchTo2D(scale, _value, Axis::XZ);
    }
    static glm::vec3 StretchToZX(glm::vec3 scale, float _value) {
        return StretchTo2D(scale, _value, Axis::ZX);
    }
    static glm::vec3 StretchToYZ(glm::vec3 scale, float _value) {
        return StretchTo2D(scale, _value, Axis::YZ);
    }
    static glm::vec3 StretchToZY(glm::vec3 scale, float _value) {
        return StretchTo2D(scale, _value, Axis::ZY);
    }
    static glm::vec3 StretchByX(glm::vec3 scale, float f) { return StretchBy3D(scale, f, Axis::X); }
    static glm::vec3 StretchByY(glm::vec3 scale, float f) { return StretchBy3D(scale, f, Axis::Y); }
    static glm::vec3 StretchByZ(glm::vec3 scale, float f) { return StretchBy3D(scale, f, Axis::Z); }
    static glm::vec3 StretchByXY(glm::vec3 scale, float f) { return StretchBy2D(scale, f, Axis::XY); }
    static glm::vec3 StretchByYX(glm::vec3 scale, float f) { return StretchBy2D(scale, f, Axis::YX); }
    static glm::vec3 StretchByXZ(glm::vec3 scale, float f) { return StretchBy2D(scale, f, Axis::XZ); }
    static glm::vec3 StretchByZX(glm::vec3 scale, float f) { return StretchBy2D(scale, f, Axis::ZX); }
    static glm::vec3 StretchByYZ(glm::vec3 scale, float f) { return StretchBy2D(scale, f, Axis::YZ); }
    static glm::vec3 StretchByZY(glm::vec3 scale, float f) { return StretchBy2D(scale, f, Axis::ZY); }

// Applying forms: read the local scale, compute, write it back.
#define SUDSY_SCALE_APPLY(Name, Arg)                    \
    static void Name(engine::Transform& tf, float Arg); \
    static void Name(engine::GameObject& go, float Arg);
    SUDSY_SCALE_APPLY(StretchToX, input)
    SUDSY_SCALE_APPLY(StretchToY, input)
    SUDSY_SCALE_APPLY(StretchToZ, input)
    SUDSY_SCALE_APPLY(StretchToXY, _value)
    SUDSY_SCALE_APPLY(StretchToYX, _value)
    SUDSY_SCALE_APPLY(StretchToXZ, _value)
    SUDSY_SCALE_APPLY(StretchToZX, _value)
    SUDSY_SCALE_APPLY(StretchToYZ, _value)
    SUDSY_SCALE_APPLY(StretchToZY, _value)
    SUDSY_SCALE_APPLY(StretchByX, multiFactor)
    SUDSY_SCALE_APPLY(StretchByY, multiFactor)
    SUDSY_SCALE_APPLY(StretchByZ, multiFactor)
    SUDSY_SCALE_APPLY(StretchByXY, multiFactor)
    SUDSY_SCALE_APPLY(StretchByYX, multiFactor)
    SUDSY_SCALE_APPLY(StretchByXZ, multiFactor)
    SUDSY_SCALE_APPLY(StretchByZX, multiFactor)
    SUDSY_SCALE_APPLY(StretchByYZ, multiFactor)
    SUDSY_SCALE_APPLY(StretchByZY, multiFactor)
#undef SUDSY_SCALE_APPLY

    /// The compensating value: for lockAxis X, Y or Z the product of the other two axes over
    /// _value (the plane rule's), otherwise sqrt(V / _value). No guard on _value.
    static float StretchTo(glm::vec3 _scale, float _value, Axis lockAxis);

    /// A 0.1 s scale tween of `target` toward the rule of `_axis` applied to its local scale now.
    static engine::TweenDescr LeanStretchTo(engine::GameObject& target, float _toScale, Axis _axis);
    static engine::TweenDescr LeanStretchTo(engine::Transform& target, float _toScale, Axis _axis);
    /// A 0.1 s scale tween of `target` toward the By rule of `_axis` applied to `_orgScale`.
    static engine::TweenDescr LeanStretchBy(engine::GameObject& target, glm::vec3 _orgScale, float _factor,
                                            Axis _axis);
    static engine::TweenDescr LeanStretchBy(engine::Transform& target, glm::vec3 _orgScale, float _factor,
                                            Axis _axis);
};
