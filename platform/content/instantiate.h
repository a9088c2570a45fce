// Instantiate: a deep copy of an object tree through the registered fields.
//
// Every object of the tree is copied (name, tag, layer, static and active flags, local pose,
// child order) with every component whose type is registered, and each registered field is
// copied (see ComponentRegistry). A reference inside the tree is pointed at the matching copy;
// one to anything outside the tree is kept as it is. A component whose type is not registered
// cannot be copied: it is left out, with an error in the log naming its type and object.
//
// The copy is built like a loaded scene: inactive while its components are added and their
// fields copied, then each object takes the original's active flag, so Awake and OnEnable of
// the copies see the copied values. The copy keeps the original's name.
#pragma once

#include <type_traits>

#include "platform/content/field_context.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {

/// Copies `original` and its descendants into the current world. With `parent` the copy
/// becomes its last child, keeping the original's local pose (or its world pose when
/// `worldPositionStays`); without one it is a root object at the original's world pose.
GameObject& Instantiate(GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
GameObject& InstantiateMapped(GameObject& original, Transform* parent, bool worldPositionStays,
                              CopyContext& copies);
// Throws InvalidOperationError when `component`'s type is not registered.
void RequireRegistered(const Component& component);
}  // namespace detail

/// Copies the object `original` is on, as above, and returns the copy of `original`. Throws
/// InvalidOperationError (before copying anything) when T's own type is not registered.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(T& original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    detail::RequireRegistered(original);
    CopyContext copies;
    detail::InstantiateMapped(original.gameObject(), parent, worldPositionStays, copies);
    return *dynamic_cast<T*>(copies.CopyOf(original.Id()));
}

}  // namespace engine
