/*
 * Turns each factory call into a record in the shared TweenPool and hands back a descriptor that
 * holds only its id. Value tweens and timers go through MakeValue, which stores both ends at once;
 * transform tweens go through MakeTransform, which stores the end and leaves the start pose to
 * CaptureStart. Extra data such as colours, curve points, axes and completion callbacks goes into
 * the cold record afterwards. Nothing moves here: StepAll advances the records later, so a caller
 * can still adjust a new tween through its descriptor.
 */
#include "platform/tween/tweens.h"

#include <utility>

#include "platform/base/errors.h"
#include "platform/tween/tween_pool.h"

namespace engine {

using detail::HotRecord;
using detail::TweenPool;

namespace {

// An unset target is accepted, while one that was set and has since been destroyed throws. The
// test comes before Create, so a refused call takes no record from the pool.
HotRecord& Make(TweenKind kind, Ref<Object> target, float seconds) {
    if (target.IsSet() && !target)
        throw NullReferenceError(
            "a tween's target has been destroyed; test the reference before starting a tween on it");
    TweenPool& pool = TweenPool::Get();
    HotRecord& h = pool.hot[pool.Create(kind, std::move(target))];
    h.SetDuration(seconds);
    return h;
}

HotRecord& MakeValue(TweenKind kind, Ref<Object> target, glm::vec3 from, glm::vec3 to, float seconds) {
    HotRecord& h = Make(kind, std::move(target), seconds);
    h.from = from;
    h.to = to;
    h.flags |= detail::kCaptured;  // nothing to read at start
    return h;
}

// Stricter than Make: an unset reference is refused too, since the runner has to write to a
// Transform. The from value is not written here, and kCaptured stays clear so that Prepare calls
// CaptureStart.
HotRecord& MakeTransform(TweenKind kind, const Ref<Transform>& transform, glm::vec3 to, float seconds) {
    if (!transform)
        throw NullReferenceError(transform.IsSet()
                                     ? "a transform tween's transform has been destroyed"
                                     : "a transform tween needs a transform; this one was never set");
    HotRecord& h = Make(kind, Ref<Object>(transform), seconds);
    h.to = to;
    return h;
}

TweenDescr Descr(const HotRecord& h) {
    return TweenDescr(TweenPool::Get().Id(h));
}

// Single numbers travel in x, the component the runner reads for floats, angles and one-axis
// moves.
glm::vec3 X(float x) {
    return glm::vec3(x, 0.0f, 0.0f);
}

// The angle is the tweened value: with degrees 90, an eased progress of 0.5 turns 45 degrees from
// startRotation. CaptureStart must still run to read that rotation, so kCaptured is not set.
// Normalizing makes only the axis direction count: (0, 2, 0) becomes (0, 1, 0), the unit length
// angleAxis needs.
TweenDescr MakeTurn(TweenKind kind, const Ref<Transform>& transform, glm::vec3 axis, float degrees,
                    float seconds) {
    HotRecord& h = MakeTransform(kind, transform, X(degrees), seconds);
    // A zero axis stays zero: the tween then turns nothing rather than producing a broken rotation.
    TweenPool::Get().Cold(h).axis = glm::dot(axis, axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0.0f);
    return Descr(h);
}

// The transform's own position plays no part, so it jumps to p0 when the tween starts elsewhere.
// Halfway along, the four points weigh 1/8, 3/8, 3/8 and 1/8.
TweenDescr MakeCurve(TweenKind kind, const Ref<Transform>& transform, glm::vec3 p0, glm::vec3 c1,
                     glm::vec3 c2, glm::vec3 p3, float seconds) {
    HotRecord& h = MakeTransform(kind, transform, X(1.0f), seconds);
    h.flags |= detail::kCaptured;  // the curve fixes every point
    glm::vec3* points = TweenPool::Get().Cold(h).points;
    points[0] = p0;
    points[1] = c1;
    points[2] = c2;
    points[3] = p3;
    return Descr(h);
}

}  // namespace

TweenDescr Tweens::DelayedCall(Ref<Object> target, float seconds, TweenAction onComplete) {
    HotRecord& h = MakeValue(TweenKind::Callback, std::move(target), glm::vec3(0.0f), X(1.0f), seconds);
    TweenPool::Get().Cold(h).onComplete = std::move(onComplete);
    return Descr(h);
}

// RunComplete tries onComplete first, so this callback runs only while that one is empty.
TweenDescr Tweens::DelayedCall(Ref<Object> target, float seconds, TweenParamAction onComplete) {
    HotRecord& h = MakeValue(TweenKind::Callback, std::move(target), glm::vec3(0.0f), X(1.0f), seconds);
    TweenPool::Get().Cold(h).onCompleteWithParam = std::move(onComplete);
    return Descr(h);
}

TweenDescr Tweens::Value(Ref<Object> target, float from, float to, float seconds) {
    return Descr(MakeValue(TweenKind::Float, std::move(target), X(from), X(to), seconds));
}

TweenDescr Tweens::Value(Ref<Object> target, glm::vec2 from, glm::vec2 to, float seconds) {
    return Descr(MakeValue(TweenKind::Vector2, std::move(target), glm::vec3(from, 0.0f), glm::vec3(to, 0.0f),
                           seconds));
}

TweenDescr Tweens::Value(Ref<Object> target, glm::vec3 from, glm::vec3 to, float seconds) {
    return Descr(MakeValue(TweenKind::Vector3, std::move(target), from, to, seconds));
}

// ApplyRecord mixes only the RGB of the two stored colours, by x, and takes alpha from y. Fading
// alpha from 1 to 0, a quarter of the way gives x 0.25 and alpha 0.75.
TweenDescr Tweens::Color(Ref<Object> target, glm::vec4 from, glm::vec4 to, float seconds) {
    HotRecord& h = MakeValue(TweenKind::Color, std::move(target), glm::vec3(0.0f, from.a, 0.0f),
                             glm::vec3(1.0f, to.a, 0.0f), seconds);
    detail::ColdRecord& c = TweenPool::Get().Cold(h);
    c.startColor = from;
    c.endColor = to;
    return Descr(h);
}

TweenDescr Tweens::Move(Ref<Transform> transform, glm::vec3 to, float seconds) {
    return Descr(MakeTransform(TweenKind::Move, transform, to, seconds));
}
TweenDescr Tweens::MoveLocal(Ref<Transform> transform, glm::vec3 to, float seconds) {
    return Descr(MakeTransform(TweenKind::MoveLocal, transform, to, seconds));
}
TweenDescr Tweens::MoveX(Ref<Transform> transform, float to, float seconds) {
    return Descr(MakeTransform(TweenKind::MoveX, transform, X(to), seconds));
}
TweenDescr Tweens::MoveY(Ref<Transform> transform, float to, float seconds) {
    return Descr(MakeTransform(TweenKind::MoveY, transform, X(to), seconds));
}
// The goal goes in x for Z as well; the runner finds the coordinate to write from the kind's
// distance to MoveX, so the X, Y and Z kinds must stay consecutive in that order.
TweenDescr Tweens::MoveZ(Ref<Transform> transform, float to, float seconds) {
    return Descr(MakeTransform(TweenKind::MoveZ, transform, X(to), seconds));
}
TweenDescr Tweens::MoveLocalX(Ref<Transform> transform, float to, float seconds) {
    return Descr(MakeTransform(TweenKind::MoveLocalX, transform, X(to), seconds));
}
TweenDescr Tweens::MoveLocalY(Ref<Transform> transform, float to, float seconds) {
    return Descr(MakeTransform(TweenKind::MoveLocalY, transform, X(to), seconds));
}
TweenDescr Tweens::MoveLocalZ(Ref<Transform> transform, float to, float seconds) {
    return Descr(MakeTransform(TweenKind::MoveLocalZ, transform, X(to), seconds));
}
TweenDescr Tweens::Scale(Ref<Transform> transform, glm::vec3 to, float seconds) {
    return Descr(MakeTransform(TweenKind::Scale, transform, to, seconds));
}
// Both ends are kept as Euler angles, but ApplyRecord converts them to quaternions and slerps, so
// going from 350 to 10 degrees about one axis turns 20 degrees, not 340.
TweenDescr Tweens::Rotate(Ref<Transform> transform, glm::vec3 toDegrees, float seconds) {
    return Descr(MakeTransform(TweenKind::Rotate, transform, toDegrees, seconds));
}
TweenDescr Tweens::Rotate(Ref<Transform> transform, glm::quat to, float seconds) {
    return Rotate(std::move(transform), QuatToEuler(to), seconds);
}
TweenDescr Tweens::RotateLocal(Ref<Transform> transform, glm::vec3 toDegrees, float seconds) {
    return Descr(MakeTransform(TweenKind::RotateLocal, transform, toDegrees, seconds));
}
TweenDescr Tweens::RotateAround(Ref<Transform> transform, glm::vec3 axis, float degrees, float seconds) {
    return MakeTurn(TweenKind::RotateAround, transform, axis, degrees, seconds);
}
// Differs from RotateAround only in the runner's multiplication order: the turn is applied on the
// right of startRotation, which makes the axis local.
TweenDescr Tweens::RotateAroundLocal(Ref<Transform> transform, glm::vec3 axis, float degrees, float seconds) {
    return MakeTurn(TweenKind::RotateAroundLocal, transform, axis, degrees, seconds);
}
TweenDescr Tweens::MoveBezier(Ref<Transform> transform, glm::vec3 p0, glm::vec3 c1, glm::vec3 c2,
                              glm::vec3 p3, float seconds) {
    return MakeCurve(TweenKind::MoveBezier, transform, p0, c1, c2, p3, seconds);
}
TweenDescr Tweens::MoveBezierLocal(Ref<Transform> transform, glm::vec3 p0, glm::vec3 c1, glm::vec3 c2,
                                   glm::vec3 p3, float seconds) {
    return MakeCurve(TweenKind::MoveBezierLocal, transform, p0, c1, c2, p3, seconds);
}

// Starts with no length and no target; SetEnd lengthens the record as steps are appended, and no
// object's destruction cuts the sequence short.
TweenSequence Tweens::Sequence() {
    return TweenSequence(
        TweenPool::Get().Id(MakeValue(TweenKind::Sequence, Ref<Object>(), glm::vec3(0.0f), X(1.0f), 0.0f)));
}

}  // namespace engine
