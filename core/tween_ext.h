// TweenExt: the game's event bus and timed callbacks, on top of the tweening library.
//
// Bus: Add registers a listener owned by a component; dispatch calls every live listener at
// once (see core/event_bus.h for the table and its rules).
// Tweens: every tween made from a component targets the component's scene object and is owned
// by the component, so it ends silently when either is destroyed.
// Callbacks never reach a destroyed component: a listener or tween made here dies with the
// component that made it, and the forms taking a member function (or a callable taking the
// component) hand the component in, so no callback needs to capture `this`.
// Operations taking a component, scene object or descriptor throw engine::NullReferenceError
// when it is missing.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "core/event_bus.h"
#include "core/lean_event.h"
#include "core/tween_id.h"
#include "platform/base/errors.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_descr.h"

namespace engine {
class GameObject;
class TweenSequence;
}  // namespace engine

/// A callback that works on its owner C: a member function of C, or a callable taking C&.
template <class F, class C>
concept OwnerCallback = std::derived_from<C, engine::Component> && std::invocable<F&, C&>;

class TweenExt {
  public:
    TweenExt() = delete;

    /// `callback` bound to `owner`: calling it runs `callback(*owner, args...)` while `owner` lives
    /// and does nothing once it is destroyed. Fits any callback slot whose arguments `callback` takes
    /// after the owner: `setOnUpdate(Bound(this, &Bar::Draw))` for `void Bar::Draw(float)`.
    template <class C, class F>
    static auto Bound(C* owner, F callback);

    // ---- Event bus ----
    /// Registers `callback` for `eventEnum`, owned by `go` (so by its scene object too). Each call
    /// makes a new listener, so the same method registered twice runs twice per dispatch.
    static void Add(engine::Component* go, LeanEvent eventEnum, std::function<void()> callback);
    /// The same, calling `callback` on `go`: `Add(this, Sliced, &PlayerController::OnSliced)`.
    template <class C, OwnerCallback<C> F>
    static void Add(C* go, LeanEvent eventEnum, F callback) {
        Add(go, eventEnum, std::function<void()>(Bound(go, std::move(callback))));
    }
    /// Registers `callback` itself; the same object and method (BusCallback::Method) is stored once.
    static void Add(engine::Component* go, LeanEvent eventEnum, BusCallback callback);
    /// Raises `eventEnum` with empty data; `go` (the raiser) may be missing and is not handed to
    /// the listeners.
    static void dispatch(const engine::Component* go, LeanEvent eventEnum);
    /// Raises `eventEnum` carrying `data`.
    static void dispatch(const engine::Component* go, LeanEvent eventEnum, std::any data);
    /// For traces: the raiser of the innermost dispatch now running, or null (outside a dispatch,
    /// for a raiser that was not given, or once it is destroyed).
    static engine::Component* dispatchSender();

    // ---- Timed callbacks (scaled time unless switched on the descriptor) ----
    /// Runs `callback` once, `delayTime` seconds from now (in the first frame at or after it).
    static engine::TweenDescr After(engine::Component* go, float delayTime, std::function<void()> callback);
    /// As After; the callback receives the descriptor's completion parameter object.
    static engine::TweenDescr After(engine::Component* go, float delayTime,
                                    std::function<void(const std::any&)> callback);
    /// Runs `callback` at the end of every `delayTime` period until cancelled.
    static engine::TweenDescr Every(engine::Component* go, float delayTime, std::function<void()> callback);
    /// After and Every calling `callback` on `go`: `After(this, 1.0f, &CoolDown::Cancel)`.
    template <class C, OwnerCallback<C> F>
    static engine::TweenDescr After(C* go, float delayTime, F callback) {
        return After(go, delayTime, std::function<void()>(Bound(go, std::move(callback))));
    }
    template <class C, OwnerCallback<C> F>
    static engine::TweenDescr Every(C* go, float delayTime, F callback) {
        return Every(go, delayTime, std::function<void()>(Bound(go, std::move(callback))));
    }

    // ---- Value tweens (0.5 s; attach the update callback on the descriptor) ----
    static engine::TweenDescr Tween(engine::Component* go, float from, float to);
    /// Tween(go, range.x, range.y).
    static engine::TweenDescr Tween(engine::Component* go, glm::vec2 range);
    /// A colour tween (RGBA).
    static engine::TweenDescr Tween(engine::Component* go, glm::vec4 from, glm::vec4 to);
    static engine::TweenDescr Tween(engine::Component* go, glm::vec2 from, glm::vec2 to);
    static engine::TweenDescr Tween(engine::Component* go, glm::vec3 from, glm::vec3 to);

    // ---- Descriptor operations ----
    /// Cancels the tween `tweenId` held, then stores `descr`'s id in it.
    static engine::TweenDescr setTweenId(engine::TweenDescr descr, TweenID& tweenId);
    /// Stores a sequence's id in `tweenId` without cancelling anything.
    static engine::TweenSequence setTweenId(engine::TweenSequence seq, TweenID& tweenId);
    /// Sets the start value and applies the tween at once.
    static engine::TweenDescr startFrom(engine::TweenDescr descr, float from);
    static engine::TweenDescr startFrom(engine::TweenDescr descr, glm::vec4 fromColor);
    static engine::TweenDescr startFrom(engine::TweenDescr descr, glm::vec3 from);
    /// Colour tweens: start at the start colour with alpha `_alpha`.
    static engine::TweenDescr setFromAlpha(engine::TweenDescr descr, float _alpha);
    /// Hands the descriptor itself to its two-argument update callback.
    static engine::TweenDescr setOnUpdateParmaSelf(engine::TweenDescr ltdesc);
    /// Elapsed = duration x ratioPassed, applied at once.
    static engine::TweenDescr GoToRatio(engine::TweenDescr descr, float ratioPassed);
    /// Adds duration x ratioPassed to the elapsed time if the result stays strictly inside the period.
    static engine::TweenDescr AddRatio(engine::TweenDescr descr, float ratioPassed);
    /// Start value range.x, end value (range.y, 0, 0).
    static engine::TweenDescr setRange(engine::TweenDescr descr, glm::vec2 range);
    /// Switches the tween to the stop-motion manual time (creating its stepper if needed).
    static engine::TweenDescr UseStopMotion(engine::TweenDescr descr);
    /// Makes `go`'s transform the tween's target, so the tween's life follows `go`.
    static engine::TweenDescr bind(engine::TweenDescr descr, engine::GameObject* go);
    /// Swaps the start and end values.
    static engine::TweenDescr flip(engine::TweenDescr descr);
    /// Completion dispatches `_event` with no data (a parameterless completion, if set, runs instead).
    static engine::TweenDescr setOnComplete(engine::TweenDescr descr, LeanEvent _event);

    // ---- Moves (the end value is fixed now; the tween starts from wherever the object is then) ----
    static engine::TweenDescr MoveLocalByX(engine::GameObject* go, float offsetX, float time);
    static engine::TweenDescr MoveLocalByY(engine::GameObject* go, float offsetY, float time);
    static engine::TweenDescr MoveLocalByZ(engine::GameObject* go, float offsetZ, float time);
    static engine::TweenDescr MoveLocalBy(engine::GameObject* go, glm::vec3 offset, float time);
    static engine::TweenDescr MoveByX(engine::GameObject* go, float offsetX, float time);
    static engine::TweenDescr MoveByY(engine::GameObject* go, float offsetY, float time);
    static engine::TweenDescr MoveByZ(engine::GameObject* go, float offsetZ, float time);
    static engine::TweenDescr MoveBy(engine::GameObject* go, glm::vec3 offset, float time);

    /// Tweens the alpha of the UI text on `go` to `to` over `time` seconds.
    static engine::TweenDescr textAlpha(engine::GameObject* go, float to, float time);
};

template <class C, class F>
auto TweenExt::Bound(C* owner, F callback) {
    if (owner == nullptr)
        throw engine::NullReferenceError("TweenExt.Bound: the owner is missing; pass the component the "
                                         "callback works on");
    return [ owner = engine::Ref<C>(owner), callback = std::move(callback) ]<class... Args>(
        Args && ... args) requires std::invocable<const F&, C&, Args&&...> {
        if (C* live = owner.Get()) std::invoke(callback, *live, std::forward<Args>(args)...);
    };
}
