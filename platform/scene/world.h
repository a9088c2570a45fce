// World: owns every scene object and runs the frame.
//
// One world exists at a time (a host or a test fixture makes it); creating it starts Time and
// Input afresh. Step(realDelta) runs one frame:
//   1. time      real delta capped at Time::maximumDeltaTime, scaled by the time scale;
//   2. input     the hosts' queued events become this frame's pointer and key state;
//   3. physics   zero or more steps of Time::fixedDeltaTime of scaled time: FixedUpdate, then
//                the physics step (which reports trigger contacts through SendTriggerEnter);
//   4. Start for components that have not started, then Update, in creation order;
//   5. the after-update step the host plugged in (the tweening library's update);
//   6. LateUpdate;
//   7. render, when a renderer is set;
//   8. end of frame: pending destructions, then a requested scene load.
// A phase visits the components that existed when it began; ones created during it wait for
// the next phase that begins after their creation (so a component created in Update starts
// next frame, one created in FixedUpdate starts this frame). FixedUpdate, Update and
// LateUpdate only run once a component has started. Everything runs on one thread.
// A pass visits only the components whose type overrides its hook (see FrameHooksOf), and the start
// phase only the ones enabled and not yet started: parts that have no per-frame hooks (colliders,
// bodies, renderers) cost the frame nothing however many there are.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_cast.h"
#include "platform/scene/object.h"

namespace engine {

class Collider;
class GameObject;

class World {
  public:
    /// Becomes the current world; throws InvalidOperationError if one already exists.
    World();
    /// Destroys every object (OnDisable and OnDestroy run) and stops being current.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that exists now; throws InvalidOperationError when there is none.
    static World& Current();
    static bool Exists();

    /// Runs one frame of `realDelta` host seconds. Not callable from inside a frame.
    void Step(float realDelta);

    /// Creates an active root object (see CreateGameObject).
    GameObject& CreateGameObject(std::string name = "GameObject");

    /// Asks for a scene load at the end of this frame: every root object not kept by
    /// DontDestroyOnLoad is destroyed, then `build` creates the new scene's objects. A later
    /// request in the same frame replaces an earlier one.
    void RequestSceneLoad(std::function<void()> build, int buildIndex, std::string sceneName);
    /// Build index of the loaded scene; -1 until a scene has been loaded.
    int activeSceneIndex() const { return sceneIndex; }
    /// Name of the loaded scene; empty until a scene has been loaded.
    const std::string& activeSceneName() const { return sceneName; }
    /// Names the scene a tool built at once, without a load request (the headless player's
    /// --scene), so that reloading the active scene finds it.
    void SetActiveScene(int buildIndex, std::string name) {
        sceneIndex = buildIndex;
        sceneName = std::move(name);
    }

    /// Runs after FixedUpdate in every physics step with the fixed step in seconds. The physics
    /// layer simulates there and then calls SendTriggerEnter for each contact that began.
    void SetPhysicsStep(std::function<void(float fixedDelta)> step) { physicsStep = std::move(step); }
    /// Runs once per frame after Update and before LateUpdate; the host plugs the tweening
    /// library's update in here (PlugFrameSystems). Empty: nothing runs there.
    void SetAfterUpdate(std::function<void()> step) { afterUpdate = std::move(step); }
    /// Runs once per frame after LateUpdate; empty means nothing is drawn.
    void SetRenderer(std::function<void()> render) { renderer = std::move(render); }

    /// Sends OnTriggerEnter(other) to every component of `receiver`, if the object is active
    /// and not being destroyed. `other` must outlive the call.
    void SendTriggerEnter(GameObject& receiver, Collider& other);

    /// The first live component of type T on an object active in the hierarchy, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (size_t index : ComponentsOf<T>())
            if (Component* c = componentList[index]; c != nullptr && IsFindable(*c))
                return static_cast<T*>(c);
        return nullptr;
    }

    /// Appends every live component of type T on an object active in the hierarchy to `out`, in
    /// creation order (what a renderer collects each frame). Each component is tested for being a T
    /// once, the first time a search for T meets it, so a search costs what it finds.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        for (size_t index : ComponentsOf<T>())
            if (Component* c = componentList[index]; c != nullptr && IsFindable(*c))
                out.push_back(static_cast<T*>(c));
    }

    /// Root objects (no parent) in creation order.
    std::vector<GameObject*> RootObjects() const;

    /// Ends `target` at the end of this frame (see Destroy).
    void Destroy(GameObject& target);
    void Destroy(Component& target);
    /// Ends `target` now (see DestroyImmediate).
    void DestroyImmediate(GameObject& target);
    void DestroyImmediate(Component& target);

  private:
    friend class GameObject;
    friend class Behaviour;

    struct SceneLoad {
        std::function<void()> build;
        int buildIndex;
        std::string sceneName;
    };
    enum class Pass { FixedUpdate, Start, Update, LateUpdate };

    // ---- Hooks and activity ----
    void RunPass(Pass pass);
    void RunStartPass();
    static bool ByCreation(const Ref<Component>& a, const Ref<Component>& b);
    // Puts `queue` in creation order. What a load enables comes parents first, which is creation order
    // but for what hooks made on the way: a few ascending runs, merged in about one pass each.
    static void SortByCreation(std::vector<Ref<Component>>& queue);
    // Lists a component that became enabled for the start pass, unless it has started.
    void AwaitStart(Component& component);
    // Brings Awake / OnEnable / OnDisable of one component in line with its current state.
    void Refresh(Component& component);
    // Whether a component or an object above it waits for destruction, and whether its object is
    // active in the hierarchy: IsDoomed and activeInHierarchy in one walk up.
    struct Standing {
        bool doomed;
        bool active;
    };
    static Standing StandingOf(const Component& component);
    // Refresh for every component of `root` and its descendants, parents first.
    void RefreshHierarchy(GameObject& root);
    // True when a component of `root` or below has had OnEnable and no OnDisable since.
    static bool AnyEnableNotified(const GameObject& root);
    void Register(Component& component);
    // Takes a component being freed out of the lists the passes visit.
    void Unlist(Component& component);
    bool IsDoomed(const Component& component) const;
    bool IsFindable(const Component& component) const;

    // The places in componentList of every component of one type that searches have looked for, in
    // creation order: brought up to date with the components made since, kept right by Compact.
    struct TypeIndex {
        std::vector<size_t> places;
        size_t scanned = 0;  // componentList is tested up to here
    };
    template <class T>
    const std::vector<size_t>& ComponentsOf() const {
        TypeIndex& index = typeIndexes[std::type_index(typeid(T))];
        for (; index.scanned < componentList.size(); ++index.scanned)
            if (Component* c = componentList[index.scanned]; c != nullptr && ComponentCast<T>(c) != nullptr)
                index.places.push_back(index.scanned);
        return index.places;
    }

    // ---- Destruction ----
    // Carries out the pending destructions, also the ones their hooks request.
    void DestroyPending();
    void DestroyNow(GameObject& target);
    void DestroyNow(Component& target);
    // Frees `target` and its descendants, children first, without hooks.
    void Free(GameObject& target);
    // Puts `root` and its descendants on destroyObjects, parents first.
    void CollectSubtree(GameObject& root);
    // Puts the components of `object` on `onto`, in the order they were added (a walk's shared stack).
    static void PushComponents(const GameObject& object, std::vector<Ref<Component>>& onto);
    void EndFrame();
    void LoadScene(SceneLoad load);
    // Drops the empty slots freed objects leave in the lists, outside every iteration, once there are
    // as many of them as of filled ones.
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects;                    // creation order; null once freed
    std::vector<Component*> componentList;                               // creation order; null once freed
    mutable std::unordered_map<std::type_index, TypeIndex> typeIndexes;  // by the type searched for
    // Per frame hook (FixedUpdate, Update, LateUpdate): the components whose type has it, in
    // creation order; null once freed. The passes visit only these.
    std::vector<Component*> hookLists[3];
    // Became enabled and have not started yet, in no order; the start pass visits them in creation
    // order. Weak, so that freeing needs no bookkeeping here.
    std::vector<Ref<Component>> awaitingStart;
    std::vector<Ref<Object>> pending;  // Destroy()ed, in request order
    // What RefreshHierarchy walks, for it and the walks nested in it (see there); SendTriggerEnter
    // takes its receiver's parts on it too.
    std::vector<Ref<Component>> refreshParts;
    std::vector<Ref<GameObject>> refreshChildren;
    // What DestroyNow works through, for it and the destructions nested in it (see there).
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyParts;
    std::optional<SceneLoad> pendingLoad;
    std::function<void(float)> physicsStep;
    std::function<void()> afterUpdate;
    std::function<void()> renderer;
    int sceneIndex = -1;
    std::string sceneName;
    bool stepping = false;
    size_t freedSlots = 0;  // empty slots in `objects` and `componentList` since the last Compact
};

}  // namespace engine
