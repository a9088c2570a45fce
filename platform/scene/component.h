// Component and Behaviour: the pieces of behaviour attached to a scene object.
//
// A component is created only by GameObject::AddComponent and lives until it or its object is
// destroyed (the world frees it at the end of the frame, or at once with DestroyImmediate).
// The engine calls the hooks below at fixed moments; all are empty by default:
//   Awake        once, when the component is created on an active object, or when its object
//                is first activated;
//   OnEnable     each time it becomes active and enabled (right after Awake the first time);
//   Start        once, at the next frame's start phase, before its first Update;
//   FixedUpdate  each physics step, Update and LateUpdate each frame, while active and enabled
//                and once Start has run;
//   OnTriggerEnter  when a trigger volume on its object begins to touch another collider
//                (sent while the object is active, enabled or not);
//   OnDisable    each time it stops being active and enabled, and before OnDestroy;
//   OnDestroy    once, when it is destroyed, if Awake ran.
// Hooks run only for components of objects active in the hierarchy and never for one whose
// destruction is pending. An exception thrown by a hook is logged with DebugName() and the
// hook's name and ends only that call.
#pragma once

#include <cstdint>
#include <type_traits>

#include <cstddef>
#include <string>

#include "platform/scene/object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public Object {
  public:
    ~Component() override;

    /// The object this component is attached to; valid for the component's whole life.
    GameObject& gameObject() const { return *owner; }
    /// The object's transform.
    Transform& transform() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// The class name without namespaces ("SliceCollider"); override for a friendlier one.
    virtual std::string TypeName() const;
    /// The namespace-qualified class name with dots ("engine.Camera", or "Audio" for a global class).
    std::string FullTypeName() const;
    /// "objectName (TypeName)", the form log lines use.
    std::string DebugName() const override;

  protected:
    /// Attaches to the object that AddComponent is creating this for; throws
    /// InvalidOperationError when constructed any other way.
    Component();

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class World;

    // Set by AddComponent around the constructor so that gameObject() works from the start.
    static GameObject* attachingTo;

    GameObject* owner;
    bool enabledFlag = true;      // Behaviour's enabled; always true for plain components
    bool awoken = false;          // Awake has been called
    bool enableNotified = false;  // OnEnable called and not yet matched by OnDisable
    bool started = false;         // Start has been called
    bool destroyRequested = false;
    bool destroyNotified = false;  // OnDestroy has been called
    bool awaitingStart = false;    // listed in the world's components waiting for Start
    size_t registryIndex = 0;      // position in the world's creation-order list
    // Position in each of the world's per-hook lists (FixedUpdate, Update, LateUpdate) it is in.
    uint32_t hookSlots[3] = {0, 0, 0};
    // Which per-frame hooks the concrete type overrides (HookMask bits); the frame passes skip
    // the rest without a call. All set unless AddComponent knows better.
    uint8_t frameHooks = 0xFF;
};

/// Bits of Component::frameHooks.
enum HookMask : uint8_t { kHookStart = 1, kHookFixedUpdate = 2, kHookUpdate = 4, kHookLateUpdate = 8 };

/// The per-frame hooks T overrides: a hook T only inherits from Component keeps the base's type.
template <class T>
constexpr uint8_t FrameHooksOf() {
    using Base = void (Component::*)();
    return (std::is_same_v<decltype(&T::Start), Base> ? 0 : kHookStart) |
           (std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0 : kHookFixedUpdate) |
           (std::is_same_v<decltype(&T::Update), Base> ? 0 : kHookUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0 : kHookLateUpdate);
}

/// A component that can be switched off: while disabled it gets no Start, Update, LateUpdate
/// or FixedUpdate, and switching it toggles OnEnable / OnDisable when its object is active.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
};

}  // namespace engine
