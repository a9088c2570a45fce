// TweenDescr: a small value handle to one running tween, for reading and changing its settings.
//
// The handle holds only the tween's id, so it is cheap to copy and can never dangle: once the tween
// has completed or been cancelled the handle reads as empty (and ids are never handed out again, so
// it stays empty). Setters return the handle, so game code chains them after a factory call:
//
//     Tweens::Value(owner, 0.0f, 1.0f, 0.5f).setEase(Ease::OutBack).setOnUpdate([this](float v) { ... });
//
// Using a setter, an operation or an accessor other than id() on an empty handle throws
// NullReferenceError. Changing a running tween takes effect at once and counts from now (a new loop
// count counts the current period as its first).
#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/scene/object.h"
#include "platform/tween/ease.h"

namespace engine {

/// What a tween animates; fixed when the tween is created.
enum class TweenKind : uint8_t {
    Callback,           ///< a timer: no value, only its callbacks
    Float,              ///< a float in from.x → to.x
    Vector2,            ///< a vec2 in from.xy → to.xy
    Vector3,            ///< a vec3
    Color,              ///< an RGBA colour; see Tweens::Color for how from/to carry it
    Move,               ///< a transform's world position
    MoveLocal,          ///< its local position
    MoveX,              ///< one world coordinate (x); from/to in x
    MoveY,              ///< one world coordinate (y); from/to in x
    MoveZ,              ///< one world coordinate (z); from/to in x
    MoveLocalX,         ///< one local coordinate (x); from/to in x
    MoveLocalY,         ///< one local coordinate (y); from/to in x
    MoveLocalZ,         ///< one local coordinate (z); from/to in x
    Scale,              ///< its local scale
    Rotate,             ///< its world rotation; from/to are Euler degrees, the path is the shortest turn
    RotateLocal,        ///< its local rotation, likewise
    RotateAround,       ///< degrees (in x) about a world axis through the object, from its rotation at start
    RotateAroundLocal,  ///< degrees (in x) about a local axis, from its local rotation at start
    MoveBezier,         ///< world position along a cubic Bezier curve; from/to run the curve 0 → 1 in x
    MoveBezierLocal,    ///< local position along a cubic Bezier curve
    Sequence,           ///< the schedule of a TweenSequence
};

/// What a tween does at the end of a period.
enum class LoopKind : uint8_t {
    Once,      ///< one period, then it completes
    Clamp,     ///< each period starts again from the from value
    PingPong,  ///< periods are half-swings, alternately from → to and to → from
};

/// Which clock drives a tween.
enum class TimeMode : uint8_t {
    Scaled,    ///< the game's scaled frame time: stands still while the time scale is 0 (the default)
    Unscaled,  ///< real frame time, whatever the time scale
    Manual,    ///< TweenEngine::SetManualDeltaTime's step, added on every update
};

/// A callback without arguments (start, no-arg update and completion callbacks, timers).
using TweenAction = std::function<void()>;
/// A callback handed a parameter object (the one-arg completion callback).
using TweenParamAction = std::function<void(const std::any&)>;
/// An update callback handed the tween's current value.
template <class Value>
using TweenValueAction = std::function<void(Value)>;
/// An update callback handed the current value and the update parameter object.
template <class Value>
using TweenValueParamAction = std::function<void(Value, const std::any&)>;

class TweenDescr {
  public:
    /// An empty handle (id −1).
    TweenDescr() = default;
    /// A handle to the tween with this id; empty if no such tween is running.
    explicit TweenDescr(int32_t id) : tweenId(id) {}

    /// The tween's id, also after it has ended; −1 for a default handle.
    int32_t id() const { return tweenId; }
    /// True while the tween runs (from creation, through its delay, until it completes or is cancelled).
    explicit operator bool() const;
    friend bool operator==(TweenDescr a, TweenDescr b) = default;

    // ---- Reading ----
    TweenKind kind() const;
    /// Seconds per period (per half-swing for ping-pong).
    float duration() const;
    /// Seconds of start delay still to wait (0 once it has run out).
    float delay() const;
    /// Seconds along from → to in the current period: 0 at from, duration() at to (also on the way back).
    float passed() const;
    /// Start and end values; floats (and per-axis moves, angles, curve progress) live in x.
    glm::vec3 from() const;
    glm::vec3 to() const;
    /// Colour tweens: the colour blended from and the colour blended to.
    glm::vec4 fromColor() const;
    glm::vec4 toColor() const;
    LoopKind loopKind() const;
    /// Periods still to run, counting the current one (half-swings for ping-pong); −1 means endless.
    int loopCount() const;
    /// +1 while moving from → to, −1 on a ping-pong's way back.
    int direction() const;
    Ease ease() const;
    float overshoot() const;
    float period() const;
    /// The object whose life bounds the tween; unset for a tween that has none.
    Ref<Object> target() const;
    /// The object whose callbacks the tween runs (see setOwner); unset for a tween that has none.
    Ref<Object> owner() const;
    TimeMode timeMode() const;
    bool onCompleteOnRepeat() const;
    /// The parameter objects; the reference lasts until the parameter is set again or the tween ends.
    const std::any& onUpdateParam() const;
    const std::any& onCompleteParam() const;

    // ---- Timing and shape ----
    /// Seconds per period (per half-swing for ping-pong); 0 or less ends the tween at its next update.
    TweenDescr setTime(float seconds) const;
    /// Seconds to wait before the tween moves; on a tween that is already moving, it holds still that long.
    TweenDescr setDelay(float seconds) const;
    TweenDescr setEase(Ease ease) const;
    /// Back bulge and elastic amplitude (1 is the classic curve).
    TweenDescr setOvershoot(float overshoot) const;
    /// Elastic wave length as a fraction of the duration (of each half's, for in-out); 0 or less, as
    /// at first, is the curve's own: 0.3, and 0.45 for in-out (see ease.h).
    TweenDescr setPeriod(float period) const;

    // ---- Loops (each counts from now, the current period being the first) ----
    /// One period.
    TweenDescr setLoopOnce() const;
    /// `periods` periods, each starting again from from: negative endless, 0 or 1 a single period.
    TweenDescr setLoopClamp(int periods) const;
    /// `periods` more periods, keeping a ping-pong a ping-pong (then they count half-swings) and making
    /// anything else clamp; negative endless, 0 or 1 a single period.
    TweenDescr setRepeat(int periods) const;
    /// Back and forth: each loop is there and back (2 half-swings); 0 or less is endless.
    TweenDescr setLoopPingPong(int loops = 0) const;
    /// Also runs the completion callback at the end of every period, not only the last.
    /// Timers turn this on by themselves whenever they are set to repeat.
    TweenDescr setOnCompleteOnRepeat(bool onEveryPeriod) const;

    // ---- Clock ----
    TweenDescr setTimeMode(TimeMode mode) const;
    /// Unscaled time when true, scaled when false.
    TweenDescr setIgnoreTimeScale(bool ignore) const;
    /// Manual time when true, scaled when false.
    TweenDescr setUseManualTime(bool manual) const;

    // ---- Callbacks (all run inside TweenEngine::Update, guarded: a throw is logged and ends only that call)
    // ----
    /// Runs once, in the tween's first update, before anything else of it (only if set before that update).
    TweenDescr setOnStart(TweenAction onStart) const;
    /// Runs after every update that moved the tween, and on ApplyNow.
    TweenDescr setOnUpdate(TweenAction onUpdate) const;
    TweenDescr setOnUpdate(TweenValueAction<float> onUpdate) const;
    TweenDescr setOnUpdate(TweenValueParamAction<float> onUpdate) const;
    TweenDescr setOnUpdateVector2(TweenValueAction<glm::vec2> onUpdate) const;
    TweenDescr setOnUpdateVector2(TweenValueParamAction<glm::vec2> onUpdate) const;
    TweenDescr setOnUpdateVector3(TweenValueAction<glm::vec3> onUpdate) const;
    TweenDescr setOnUpdateVector3(TweenValueParamAction<glm::vec3> onUpdate) const;
    TweenDescr setOnUpdateColor(TweenValueAction<glm::vec4> onUpdate) const;
    TweenDescr setOnUpdateColor(TweenValueParamAction<glm::vec4> onUpdate) const;
    /// The object handed to the two-argument update callbacks.
    TweenDescr setOnUpdateParam(std::any param) const;
    /// Runs when the tween completes (not when it is cancelled or its target dies). When both forms are
    /// set, the one without arguments runs.
    TweenDescr setOnComplete(TweenAction onComplete) const;
    TweenDescr setOnComplete(TweenParamAction onComplete) const;
    /// The object handed to the one-argument completion callback.
    TweenDescr setOnCompleteParam(std::any param) const;

    // ---- Values and target ----
    /// Start value; on a transform tween this replaces the pose it would read when it starts.
    TweenDescr setFrom(float from) const;
    TweenDescr setFrom(glm::vec2 from) const;
    TweenDescr setFrom(glm::vec3 from) const;
    /// Colour tweens: the colour to blend from; its alpha becomes from.y.
    TweenDescr setFromColor(glm::vec4 color) const;
    TweenDescr setTo(float to) const;
    TweenDescr setTo(glm::vec2 to) const;
    TweenDescr setTo(glm::vec3 to) const;
    /// Colour tweens: the colour to blend to; its alpha becomes to.y.
    TweenDescr setToColor(glm::vec4 color) const;
    /// Moves the tween's life onto another object; transform tweens need a Transform (NullReferenceError
    /// for a missing one, std::invalid_argument for another kind of object).
    TweenDescr setTarget(Ref<Object> target) const;
    /// The object the tween's callbacks work on, usually the component that started it: once it is
    /// destroyed the tween ends at its next update without its completion, as for a destroyed target,
    /// so no callback ever reaches it. The target still bounds the tween too. Unset: no owner.
    TweenDescr setOwner(Ref<Object> owner) const;
    /// Seconds along from → to in the current period (see passed()); shows on the next update or ApplyNow.
    TweenDescr setPassed(float seconds) const;

    // ---- Operations ----
    /// Evaluates the tween at its current passed time now: writes its target and runs its update
    /// callback, so the target shows the state without waiting a frame. Never completes it.
    TweenDescr ApplyNow() const;
    /// Sets passed to duration × ratio, then ApplyNow.
    TweenDescr GoToRatio(float ratio) const;
    /// Swaps the start and end values (a transform tween first reads its start pose if it has not yet).
    TweenDescr SwapFromTo() const;
    /// TweenEngine::Cancel on this tween; the handle reads as empty afterwards.
    void Cancel() const;

  private:
    int32_t tweenId = -1;
};

}  // namespace engine
