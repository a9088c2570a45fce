// GameObject: a scene object, its transform and components, and the calls that create and
// destroy objects.
//
// Objects are made only by CreateGameObject (or by content loading) and belong to the world;
// hold them by reference inside a hook, or by Ref<GameObject> across frames.
//
// Activity: an object is active in the hierarchy when it and all its ancestors are active.
// Activating runs pending Awakes and OnEnable, deactivating runs OnDisable, for its own
// components first and then its descendants'. Re-parenting under an inactive parent counts as
// deactivating. To configure components before they wake (as content loading does), build the
// object inactive, add and set up its components, then activate it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_cast.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    /// Shown in logs and component DebugNames; need not be unique.
    std::string name;
    /// What CompareTag tests; "Untagged" until set.
    std::string tag = "Untagged";
    /// The physics layer (0..31) that collision masks select by.
    int layer() const { return layerIndex; }
    void SetLayer(int layer);
    /// Marks an object that never moves (renderers and physics may treat it as fixed).
    bool isStatic = false;

    Transform& transform() { return transformPart; }
    const Transform& transform() const { return transformPart; }

    /// Of two live objects, the one created first has the smaller rank. Ranks change when the world
    /// tidies its lists, so compare them within one frame and never keep them.
    size_t creationRank() const { return registryIndex; }

    /// The object's own active flag.
    bool activeSelf() const { return activeFlag; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const {
        for (const GameObject* g = this; g != nullptr; g = g->Parent())
            if (!g->activeFlag) return false;
        return true;
    }
    /// Sets the own flag; hooks of this object and its descendants follow (see the file comment).
    void SetActive(bool value);

    bool CompareTag(std::string_view other) const { return tag == other; }

    /// Creates a T attached to this object. On an active object its Awake and OnEnable run
    /// before this returns; Start waits for the next frame's start phase.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent makes Components");
        AttachScope scope(this);
        auto created = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *created;
        result.frameHooks = FrameHooksOf<T>();
        Attach(std::move(created));
        return result;
    }

    /// Makes room for `count` more components (for a loader that knows how many it adds).
    void ReserveComponents(size_t count) { components.reserve(components.size() + count); }

    /// The first component that is a T, in the order they were added; nullptr if none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* match = ComponentCast<T>(c.get())) return match;
        return nullptr;
    }

    /// The first component `accept` (a test of a Component&) takes, in the order they were added;
    /// nullptr if none.
    template <class Accept>
    Component* FindComponent(Accept&& accept) const {
        for (const auto& c : components)
            if (accept(*c)) return c.get();
        return nullptr;
    }

    /// Every component that is a T, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (auto* match = ComponentCast<T>(c.get())) found.push_back(match);
        return found;
    }

    /// The first T on this object or a descendant, depth first; inactive objects are skipped
    /// unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDescendants(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    /// Every T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitDescendants(includeInactive, [&](const GameObject& g) {
            for (T* match : g.GetComponents<T>())
                found.push_back(match);
            return true;
        });
        return found;
    }

    /// The first T on this object or an ancestor, nearest first; inactive objects are skipped
    /// unless `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g != nullptr; g = g->Parent())
            if (includeInactive || g->activeInHierarchy())
                if (T* match = g->GetComponent<T>()) return match;
        return nullptr;
    }

    /// The object's name.
    std::string DebugName() const override { return name; }

  private:
    friend class Behaviour;
    friend class Transform;
    friend class World;
    friend void DontDestroyOnLoad(GameObject& target);

    // Makes the components being constructed attach to `owner`; nests.
    struct AttachScope {
        explicit AttachScope(GameObject* owner);
        ~AttachScope();
        GameObject* previous;
    };

    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component);
    GameObject* Parent() const {
        const Transform* parent = transformPart.parent();
        return parent ? parent->gameObject() : nullptr;
    }
    // Calls `visit` on this object and its descendants, depth first, until it returns false.
    void VisitDescendants(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    // Transform::SetParent reports here, since a new parent can change activeInHierarchy.
    void ParentChanged();

    World* world;
    Transform transformPart{this};
    std::vector<std::unique_ptr<Component>> components;
    int layerIndex = 0;
    bool activeFlag = true;
    bool dontDestroyOnLoad = false;
    bool destroyRequested = false;
    size_t registryIndex = 0;  // position in the world's object list
};

/// Creates an active root object in the current world (World::Current()).
GameObject& CreateGameObject(std::string name = "GameObject");

/// Destroys a GameObject (with its children and components) or one Component at the end of
/// this frame; until then it is still there but gets no more hooks. Calling it again is harmless.
void Destroy(Object& target);

/// Destroys at once (OnDisable, OnDestroy, free). For tools and tests: code still holding
/// plain references to the target must not use them afterwards.
void DestroyImmediate(Object& target);

/// Keeps a root object (and its children) through scene loads. On a child it logs a warning
/// and only takes effect if the object becomes a root.
void DontDestroyOnLoad(GameObject& target);

}  // namespace engine
