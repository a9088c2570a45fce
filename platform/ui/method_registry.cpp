/*
 * Finds methods by name and runs them on an object. One table maps each name to the offers made
 * under it; Add fills it, CallOn tries the offers on a single object, and Call extends that to a
 * scene object's components. Each invoker decides for itself whether it fits, by casting the
 * target, so the stored type serves only to recognise a repeated registration. The table has no
 * lock of its own.
 */
#include "platform/ui/method_registry.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

struct Method {
    std::type_index type;
    MethodRegistry::Invoker invoker;
};

}  // namespace

// The table, keyed by method name; each name may be offered by several types, tried in the order
// they registered.
static std::map<std::string, std::vector<Method>, std::less<>>& Table() {
    // Built on first use, so a registration from another file's static initialiser finds it ready.
    // The built-ins go into a local map because Add would call Table() again while this static is
    // still being initialised. std::less<> lets CallOn search by string_view without making a
    // string.
    static std::map<std::string, std::vector<Method>, std::less<>> table = [] {
        std::map<std::string, std::vector<Method>, std::less<>> builtIn;
        auto add = [&](std::string name, std::type_index type, MethodRegistry::Invoker invoker) {
            builtIn[std::move(name)].push_back({type, std::move(invoker)});
        };
        add("SetActive", typeid(GameObject), [](Object& target, const CallbackArgument& argument) {
            auto* object = dynamic_cast<GameObject*>(&target);
            if (object == nullptr) return MethodCallResult::NoSuchMethod;
            // The kind must match exactly: an int 1 is WrongArgument, not true.
            const bool* value = std::get_if<bool>(&argument);
            if (value == nullptr) return MethodCallResult::WrongArgument;
            object->SetActive(*value);
            return MethodCallResult::Called;
        });
        // The cast also accepts derived types, so this one offer covers every Behaviour.
        add("SetEnabled", typeid(Behaviour), [](Object& target, const CallbackArgument& argument) {
            auto* behaviour = dynamic_cast<Behaviour*>(&target);
            if (behaviour == nullptr) return MethodCallResult::NoSuchMethod;
            const bool* value = std::get_if<bool>(&argument);
            if (value == nullptr) return MethodCallResult::WrongArgument;
            behaviour->SetEnabled(*value);
            return MethodCallResult::Called;
        });
        return builtIn;
    }();
    return table;
}

void MethodRegistry::Add(std::string_view name, std::type_index type, Invoker invoker) {
    std::vector<Method>& offers = Table()[std::string(name)];
    // Replacing in place keeps the type's position in the order of trying.
    for (Method& offer : offers)
        if (offer.type == type) {
            offer.invoker = std::move(invoker);
            return;
        }
    offers.push_back({type, std::move(invoker)});
}

MethodCallResult MethodRegistry::CallOn(Object& target, std::string_view name,
                                        const CallbackArgument& argument) {
    const auto found = Table().find(name);
    if (found == Table().end()) return MethodCallResult::NoSuchMethod;
    // Copied: a method may register further methods while it runs.
    const std::vector<Method> offers = found->second;
    // A mismatch is remembered but does not stop the search: if the first offer wants a bool and
    // the second a float, a float argument still reaches the second.
    MethodCallResult result = MethodCallResult::NoSuchMethod;
    for (const Method& offer : offers) {
        const MethodCallResult attempt = offer.invoker(target, argument);
        if (attempt == MethodCallResult::Called) return attempt;
        if (attempt == MethodCallResult::WrongArgument) result = attempt;
    }
    return result;
}

// Components are tried even when the target itself answered WrongArgument, and that answer stands
// if none of them takes the call. The first success ends the search, so "SetEnabled" on a scene
// object switches one Behaviour, not all of them.
MethodCallResult MethodRegistry::Call(Object& target, std::string_view name,
                                      const CallbackArgument& argument) {
    MethodCallResult result = CallOn(target, name, argument);
    auto* object = dynamic_cast<GameObject*>(&target);
    if (result == MethodCallResult::Called || object == nullptr) return result;
    for (Component* component : object->GetComponents<Component>()) {
        const MethodCallResult attempt = CallOn(*component, name, argument);
        if (attempt == MethodCallResult::Called) return attempt;
        if (attempt == MethodCallResult::WrongArgument) result = attempt;
    }
    return result;
}

}  // namespace engine
