// FieldHook: how a registered field is read from content or copied to a clone, as a callable.
//
// Each field registration makes two small callables (a member's place and maybe a range, or a
// getter and a setter).
// Held in std::function, every move of a field's record (into its list, and again whenever the list
// grows) runs copy code made for that one lambda type; the browser compiles each such function the
// first time it runs, which was some 750 of them at every start, all for registration. A FieldHook
// keeps a callable whose state is trivially copyable (those callables) in place and moves it as plain
// bytes, so that only calling it runs code of its own type; any other callable (the adapters
// Inherit makes) is kept once, shared, behind a pointer.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class FieldHook;

template <class R, class... Args>
class FieldHook<R(Args...)> {
  public:
    FieldHook() = default;

    /// Holds `f`, a callable taking Args... and giving R.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FieldHook>>>
    FieldHook(F&& f) {  // NOLINT(google-explicit-constructor): made from lambdas, as std::function is
        using Fn = std::decay_t<F>;
        if constexpr (std::is_trivially_copyable_v<Fn> && sizeof(Fn) <= sizeof(held) &&
                      alignof(Fn) <= alignof(std::max_align_t)) {
            ::new (static_cast<void*>(held)) Fn(std::forward<F>(f));
            call = [](const FieldHook& self, Args... args) -> R {
                return (*std::launder(reinterpret_cast<const Fn*>(self.held)))(std::forward<Args>(args)...);
            };
        } else {
            shared = std::make_shared<const std::function<R(Args...)>>(std::forward<F>(f));
            call = [](const FieldHook& self, Args... args) -> R {
                return (*self.shared)(std::forward<Args>(args)...);
            };
        }
    }

    R operator()(Args... args) const { return call(*this, std::forward<Args>(args)...); }
    explicit operator bool() const { return call != nullptr; }

  private:
    R (*call)(const FieldHook&, Args...) = nullptr;
    /// Room for a member pointer with a range, or a getter and a setter.
    alignas(std::max_align_t) unsigned char held[32] = {};
    std::shared_ptr<const std::function<R(Args...)>> shared;
};

}  // namespace engine
