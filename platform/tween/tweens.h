// Tweens: the factories that start tweens. Each returns the new tween's descriptor for chaining.
//
// A tween's target bounds its life: once the target is destroyed, the tween ends at its next update
// without its completion callback. Pass TweenEngine::SharedOwner() for something that is not a scene
// object, or an unset reference for no target at all; a target that is already destroyed throws
// NullReferenceError. Times are seconds on the scaled clock unless the descriptor says otherwise.
//
//     Tweens::DelayedCall(owner, 1.0f, [this] { ShowWinPanel(); });
//     Tweens::Value(owner, 0.0f, 1.0f, 0.5f)
//         .setEase(Ease::OutCirc)
//         .setOnUpdate([this](float v) { Fill(v); });
//     Tweens::MoveLocalZ(knife, knife->localPosition().z - 1.0f, 0.1f)
//         .setEase(Ease::OutSine)
//         .setLoopPingPong(1);
//
// Value tweens take both ends when they are made. Transform tweens (which target the Transform itself)
// fix their end now and read their start pose when they start moving, at their first update after the
// delay, unless the caller sets from first.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_descr.h"
#include "platform/tween/tween_sequence.h"

namespace engine {

class Tweens {
  public:
    Tweens() = delete;

    // ---- Timers ----
    /// A timer of `seconds` whose completion runs `onComplete`. Set to repeat, it calls back at the end
    /// of every period (first after `seconds`).
    static TweenDescr DelayedCall(Ref<Object> target, float seconds, TweenAction onComplete);
    /// The same, handing `onComplete` the completion parameter object (empty unless one is set).
    static TweenDescr DelayedCall(Ref<Object> target, float seconds, TweenParamAction onComplete);

    // ---- Values (the update callback receives the current value) ----
    static TweenDescr Value(Ref<Object> target, float from, float to, float seconds);
    static TweenDescr Value(Ref<Object> target, glm::vec2 from, glm::vec2 to, float seconds);
    static TweenDescr Value(Ref<Object> target, glm::vec3 from, glm::vec3 to, float seconds);
    /// An RGBA colour. Its from/to vectors are (0, from.a, 0) → (1, to.a, 0): x runs the RGB blend
    /// from `from` to `to`, y carries alpha, so setFrom((0, a, 0)) starts at `from`'s colour with alpha a.
    static TweenDescr Color(Ref<Object> target, glm::vec4 from, glm::vec4 to, float seconds);

    // ---- Transforms ----
    /// World position to `to`.
    static TweenDescr Move(Ref<Transform> transform, glm::vec3 to, float seconds);
    /// Local position to `to`.
    static TweenDescr MoveLocal(Ref<Transform> transform, glm::vec3 to, float seconds);
    /// One world coordinate to `to`; the other two are left as they are on every update.
    static TweenDescr MoveX(Ref<Transform> transform, float to, float seconds);
    static TweenDescr MoveY(Ref<Transform> transform, float to, float seconds);
    static TweenDescr MoveZ(Ref<Transform> transform, float to, float seconds);
    /// One local coordinate to `to`; the other two are left as they are on every update.
    static TweenDescr MoveLocalX(Ref<Transform> transform, float to, float seconds);
    static TweenDescr MoveLocalY(Ref<Transform> transform, float to, float seconds);
    static TweenDescr MoveLocalZ(Ref<Transform> transform, float to, float seconds);
    /// Local scale to `to`.
    static TweenDescr Scale(Ref<Transform> transform, glm::vec3 to, float seconds);
    /// World rotation to Euler `toDegrees`, by the shortest turn.
    static TweenDescr Rotate(Ref<Transform> transform, glm::vec3 toDegrees, float seconds);
    static TweenDescr Rotate(Ref<Transform> transform, glm::quat to, float seconds);
    /// Local rotation to Euler `toDegrees`, by the shortest turn.
    static TweenDescr RotateLocal(Ref<Transform> transform, glm::vec3 toDegrees, float seconds);
    /// Turns by `degrees` about the world `axis` through the object's own position, starting from the
    /// rotation it has when the tween starts (from/to are the angle, 0 → degrees, in x).
    static TweenDescr RotateAround(Ref<Transform> transform, glm::vec3 axis, float degrees, float seconds);
    /// The same about an axis in the object's local space.
    static TweenDescr RotateAroundLocal(Ref<Transform> transform, glm::vec3 axis, float degrees,
                                        float seconds);
    /// World position along the cubic Bezier curve from `p0` to `p3` pulled by `c1` and `c2`
    /// (from/to run the curve 0 → 1 in x; the ease applies to that run).
    static TweenDescr MoveBezier(Ref<Transform> transform, glm::vec3 p0, glm::vec3 c1, glm::vec3 c2,
                                 glm::vec3 p3, float seconds);
    /// The same with the points in the parent's space (local position).
    static TweenDescr MoveBezierLocal(Ref<Transform> transform, glm::vec3 p0, glm::vec3 c1, glm::vec3 c2,
                                      glm::vec3 p3, float seconds);

    // ---- Chains ----
    /// An empty sequence; append its steps in the same frame.
    static TweenSequence Sequence();
};

}  // namespace engine
