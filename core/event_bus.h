// The game's broadcast channel: listeners by event number, owned by components.
//
// A fixed table of 10 events x 10 listener slots, made by the first registration and kept
// for the life of the process (scene loads never touch it). A listener lives exactly as
// long as its owning component, so never longer than the component's scene object: a
// destroyed owner's slot is free for the next registration and is skipped (and cleared) by
// dispatch. A disabled owner, or one on an inactive object, still hears every event. Nothing is queued;
// dispatch calls every live listener at once on the caller's stack. Game code reaches this through
// TweenExt::Add and TweenExt::dispatch.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/lean_event.h"
#include "platform/scene/object.h"

namespace engine {
class Component;
}

/// A bus listener's callback. One made from a member function remembers its object and
/// method, so registering the same method of the same object twice is recognised; one
/// made from any other callable never equals another.
class BusCallback {
  public:
    BusCallback() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const BusEvent&> &&
                                                !std::is_same_v<std::decay_t<F>, BusCallback>>>
    BusCallback(F callable) : fn(std::move(callable)) {}

    /// A callback that calls `method` on `object`; equal to any other made from the same pair.
    template <class T>
    static BusCallback Method(T* object, void (T::*method)(const BusEvent&)) {
        static_assert(sizeof(method) <= sizeof(MethodKey), "member pointer larger than expected");
        BusCallback callback([object, method](const BusEvent& e) { (object->*method)(e); });
        callback.object = object;
        callback.methodType = typeid(method);
        std::memcpy(callback.methodKey.data(), &method, sizeof(method));
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(fn); }
    void operator()(const BusEvent& e) const { fn(e); }
    /// Same object and same method (only ever true for callbacks made with Method).
    bool SameAs(const BusCallback& other) const {
        return object != nullptr && object == other.object && methodType == other.methodType &&
               methodKey == other.methodKey;
    }

  private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    std::function<void(const BusEvent&)> fn;
    const void* object = nullptr;
    std::type_index methodType = typeid(void);
    MethodKey methodKey{};
};

class LeanEventBus {
  public:
    static constexpr int kEventCount = 10;
    static constexpr int kSlotsPerEvent = 10;

    /// Registers `callback` for `eventEnum`, owned by `owner`. A full row is refused with an
    /// error in the log; the same owner registering the same method twice is stored once.
    static void Add(engine::Component& owner, LeanEvent eventEnum, BusCallback callback);
    /// Calls every live listener of `eventEnum` with a fresh BusEvent carrying `data`.
    /// An exception from a listener ends the dispatch and reaches the caller.
    static void Dispatch(LeanEvent eventEnum, const std::any& data);

    /// Sees every dispatch before its listeners (tools and traces; one observer, empty to remove).
    static void SetDispatchObserver(std::function<void(LeanEvent, const std::any&)> observer);

    /// One more than the highest slot index ever filled; 0 before the first registration.
    static int SearchBound();
    /// Forgets the table, as a new process would (tests only).
    static void Reset();
};
