// ComponentCast: "is this component a T?", asked by every component search (GetComponent, a
// world's search by type, content references), without the language's cast each time.
//
// dynamic_cast walks the class hierarchy and compares type names at each step: a few hundred
// instructions for the deep hierarchies of game components, and a level's load asks it tens of
// thousands of times. Its answer depends only on the component's concrete type, so each T
// remembers it for the concrete types it meets (a small table of slots, one word each, safe to
// share between threads) and the cast runs once per pair of types instead of once per component.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/component.h"

namespace engine {

namespace detail {
// One slot: the address of a concrete type's type_info with the answer in its lowest bit (a
// type_info is aligned more than that); zero while empty. A slot another type took over only costs
// the cast again. Slots go in pairs (see ComponentCast).
template <class T>
inline std::atomic<uintptr_t> castMemo[64];

// The concrete type of a component. A function of its own: GCC 12 takes the address of typeid of
// a non-dependent expression inside a template as the static type's.
inline const std::type_info& ConcreteType(const Component& component) {
    return typeid(component);
}

template <class T>
constexpr bool kStaticDowncast = requires(Component* c) {
    static_cast<T*>(c);
};
}  // namespace detail

/// `component` as a T when it is one (what dynamic_cast<T*> answers), else nullptr; null stays null.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else if constexpr (!detail::kStaticDowncast<T>) {
        return dynamic_cast<T*>(component);  // a side cast or a virtual base: no shortcut
    } else {
        if (component == nullptr) return nullptr;
        const auto type = reinterpret_cast<uintptr_t>(&detail::ConcreteType(*component));
        // Two neighbouring slots per type, so two types that land together (type_info objects sit
        // wherever the linker put their classes) keep both answers.
        const size_t home = static_cast<size_t>((type * 0x9E3779B97F4A7C15ull) >> 58) & ~size_t{1};
        std::atomic<uintptr_t>* pair = &detail::castMemo<T>[home];
        uintptr_t known = pair[0].load(std::memory_order_relaxed);
        if ((known & ~uintptr_t{1}) != type) {
            const uintptr_t other = pair[1].load(std::memory_order_relaxed);
            if ((other & ~uintptr_t{1}) == type) {
                known = other;
            } else {
                known = type | (dynamic_cast<T*>(component) != nullptr ? 1 : 0);
                // The newest answer goes first and the one it displaces second: a third type meeting
                // these two costs only the older one.
                pair[1].store(pair[0].load(std::memory_order_relaxed), std::memory_order_relaxed);
                pair[0].store(known, std::memory_order_relaxed);
            }
        }
        return (known & 1) != 0 ? static_cast<T*>(component) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine
