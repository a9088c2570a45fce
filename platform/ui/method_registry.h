// MethodRegistry: component methods that content may call by name.
//
// A component type offers a method to authored content (a button's click list, for example) by
// registering it once under a name, with no argument or with one of CallbackArgument's kinds:
//
//   MethodRegistry::Register<UIManager>("ShowWinPanel", &UIManager::ShowWinPanel);
//   MethodRegistry::Register<StartPanel>("SetDuration", &StartPanel::SetDuration);  // void(float)
//
// Content then names a target object and a method. Call looks the name up among the methods
// registered for the target's type (or a base of it); when the target is a scene object and
// offers no such method itself, its components are tried in the order they were added. The
// return value, if any, is dropped. The argument must match the method: none for none, and the
// same kind otherwise, except that a whole number is accepted where a float is taken.
//
// Built in: "SetActive" (bool) on scene objects and "SetEnabled" (bool) on Behaviours.
// Registering a name again for the same type replaces it, so test fixtures may register in SetUp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

#include "platform/scene/object.h"

namespace engine {

/// The one value an authored call may carry; monostate means no argument.
using CallbackArgument = std::variant<std::monostate, bool, int, float, std::string>;

enum class MethodCallResult {
    Called,
    /// Neither the target nor (for a scene object) its components offer a method of that name.
    NoSuchMethod,
    /// The method exists but takes another argument than the one given.
    WrongArgument,
};

class MethodRegistry {
  public:
    MethodRegistry() = delete;

    /// How a registered method is called: NoSuchMethod when the target is not of its type.
    using Invoker = std::function<MethodCallResult(Object&, const CallbackArgument&)>;

    /// Offers `method` (no argument) of T under `name`.
    template <class T, class R>
    static void Register(std::string_view name, R (T::*method)()) {
        Add(name, typeid(T), [method](Object& target, const CallbackArgument& argument) {
            T* self = dynamic_cast<T*>(&target);
            if (self == nullptr) return MethodCallResult::NoSuchMethod;
            if (!std::holds_alternative<std::monostate>(argument)) return MethodCallResult::WrongArgument;
            (self->*method)();
            return MethodCallResult::Called;
        });
    }

    /// Offers `method` of T taking one bool, int, float or string (by value or const reference).
    template <class T, class R, class A>
    static void Register(std::string_view name, R (T::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        static_assert(std::is_same_v<Value, bool> || std::is_same_v<Value, int> ||
                          std::is_same_v<Value, float> || std::is_same_v<Value, std::string>,
                      "authored calls take no argument or one bool, int, float or string");
        Add(name, typeid(T), [method](Object& target, const CallbackArgument& argument) {
            T* self = dynamic_cast<T*>(&target);
            if (self == nullptr) return MethodCallResult::NoSuchMethod;
            const std::optional<Value> value = ArgumentAs<Value>(argument);
            if (!value) return MethodCallResult::WrongArgument;
            (self->*method)(*value);
            return MethodCallResult::Called;
        });
    }

    /// Calls the method `name` on `target` (see the file comment). Exceptions from the method
    /// pass through.
    static MethodCallResult Call(Object& target, std::string_view name,
                                 const CallbackArgument& argument = {});

  private:
    // The name is copied out of line: a registration line builds no string of its own.
    static void Add(std::string_view name, std::type_index type, Invoker invoker);
    // Only the methods registered for the target itself, not its components.
    static MethodCallResult CallOn(Object& target, std::string_view name, const CallbackArgument& argument);

    template <class Value>
    static std::optional<Value> ArgumentAs(const CallbackArgument& argument) {
        if (const Value* exact = std::get_if<Value>(&argument)) return *exact;
        if constexpr (std::is_same_v<Value, float>)
            if (const int* whole = std::get_if<int>(&argument)) return static_cast<float>(*whole);
        return std::nullopt;
    }
};

}  // namespace engine
