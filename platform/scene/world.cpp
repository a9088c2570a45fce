#include "platform/scene/world.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace engine {

namespace {
World* current = nullptr;

std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

// Calls one hook of a component. What it throws is logged and ends only this call. The name is
// looked up after the call, since the hook may have destroyed its own component.
template <class F>
void CallHook(Component& component, const char* hook, F&& call) {
    const ObjectId id = component.Id();
    try {
        call();
    } catch (...) {
        const Object* still = Object::Find(id);
        const std::string who = still ? still->DebugName() : "a component that destroyed itself";
        LogError(who + ": " + hook + " threw: " + CurrentExceptionText());
    }
}

// The same guard for the engine's own callbacks (physics step, after-update step, renderer, scene build).
// `what` names the callback; it becomes a string only for the log line, since the guard runs several times a
// frame (the names of the per-frame ones do not fit a short string's own storage).
template <class Name, class F>
void CallGuarded(const Name& what, F&& call) {
    try {
        call();
    } catch (...) {
        LogError(std::string(what) + " threw: " + CurrentExceptionText());
    }
}

std::vector<Ref<GameObject>> Refs(const std::vector<GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

}  // namespace

World::World() {
    if (current != nullptr) throw InvalidOperationError("a World already exists; only one runs at a time");
    current = this;
    Time::Reset();
    Input::Reset();
}

World::~World() {
    stepping = true;  // no frame may start while the world ends
    // Like a scene load without survivors, so OnDisable and OnDestroy run. Objects that those
    // hooks create get a second round; whatever is still left after it goes without hooks.
    for (int round = 0; round < 2; ++round)
        for (const Ref<GameObject>& root : Refs(RootObjects()))
            if (GameObject* g = root.Get()) DestroyNow(*g);
    for (const Ref<GameObject>& root : Refs(RootObjects()))
        if (GameObject* g = root.Get()) Free(*g);
    current = nullptr;
}

World& World::Current() {
    if (current == nullptr)
        throw InvalidOperationError("no World exists; a host or a test fixture must create one first");
    return *current;
}

bool World::Exists() {
    return current != nullptr;
}

void World::Step(float realDelta) {
    if (stepping) throw InvalidOperationError("World::Step was called from inside a frame");
    stepping = true;
    Time::BeginFrame(realDelta);
    Input::BeginFrame();
    while (Time::BeginFixedStep()) {
        RunPass(Pass::FixedUpdate);
        if (physicsStep) {
            auto step = physicsStep;  // a hook may replace it while it runs
            CallGuarded("the physics step", [&] { step(Time::fixedDeltaTime()); });
        }
        Time::EndFixedStep();
    }
    RunPass(Pass::Start);
    RunPass(Pass::Update);
    if (afterUpdate) {
        auto step = afterUpdate;
        CallGuarded("the after-update step", step);
    }
    RunPass(Pass::LateUpdate);
    if (renderer) {
        auto render = renderer;
        CallGuarded("the renderer", render);
    }
    EndFrame();
    stepping = false;
}

GameObject& World::CreateGameObject(std::string name) {
    auto created = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    created->registryIndex = objects.size();
    objects.push_back(std::move(created));
    return *objects.back();
}

void World::RequestSceneLoad(std::function<void()> build, int buildIndex, std::string name) {
    pendingLoad = SceneLoad{std::move(build), buildIndex, std::move(name)};
}

void World::SendTriggerEnter(GameObject& receiver, Collider& other) {
    const Ref<GameObject> target(&receiver);
    // The parts as they stood, on the stack RefreshHierarchy shares (read by index: hooks may grow it).
    const size_t first = refreshParts.size();
    PushComponents(receiver, refreshParts);
    const size_t end = refreshParts.size();
    for (size_t i = first; i < end; ++i) {
        Component* c = refreshParts[i].Get();
        if (c == nullptr || !target || !receiver.activeInHierarchy() || !c->awoken || IsDoomed(*c)) continue;
        CallHook(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
    }
    refreshParts.resize(first);
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& g : objects)
        if (g && g->transform().parent() == nullptr) roots.push_back(g.get());
    return roots;
}

// ---- Hooks and activity ----

namespace {
// The hooks that have a list of their own, in the order of World::hookLists.
constexpr uint8_t kListedHooks[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
}  // namespace

void World::RunPass(Pass pass) {
    if (pass == Pass::Start) {
        RunStartPass();
        return;
    }
    const int which = pass == Pass::FixedUpdate ? 0 : pass == Pass::Update ? 1 : 2;
    // By index and up to the count at the start: hooks may add components (they wait for the next pass)
    // or free them (their slot reads null). Indexing the vector itself stays valid when it grows.
    const std::vector<Component*>& list = hookLists[which];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c == nullptr || !c->enableNotified || !c->started || IsDoomed(*c)) continue;
        switch (pass) {
            case Pass::FixedUpdate:
                CallHook(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
                break;
            case Pass::Update:
                CallHook(*c, "Update", [c] { c->Update(); });
                break;
            case Pass::LateUpdate:
                CallHook(*c, "LateUpdate", [c] { c->LateUpdate(); });
                break;
            case Pass::Start:
                break;
        }
    }
}

bool World::ByCreation(const Ref<Component>& a, const Ref<Component>& b) {
    return a.RawPointer()->registryIndex < b.RawPointer()->registryIndex;
}

void World::SortByCreation(std::vector<Ref<Component>>& queue) {
    constexpr size_t kMostRuns = 32;  // beyond this a plain sort is as quick
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < queue.size() && starts.size() <= kMostRuns; ++i)
        if (ByCreation(queue[i], queue[i - 1])) starts.push_back(i);
    if (starts.size() == 1) return;
    if (starts.size() > kMostRuns) {
        std::sort(queue.begin(), queue.end(), ByCreation);
        return;
    }
    starts.push_back(queue.size());
    const auto at = [&](size_t place) { return queue.begin() + static_cast<std::ptrdiff_t>(place); };
    while (starts.size() > 2) {  // runs [starts[k], starts[k + 1]), merged two by two
        std::vector<size_t> merged;
        for (size_t k = 0; k + 1 < starts.size(); k += 2) {
            merged.push_back(starts[k]);
            if (k + 2 < starts.size())
                std::inplace_merge(at(starts[k]), at(starts[k + 1]), at(starts[k + 2]), ByCreation);
        }
        merged.push_back(queue.size());
        starts = std::move(merged);
    }
}

void World::RunStartPass() {
    // As if walking every component in creation order up to the count at the start: one created during
    // the pass waits for the next one, and one enabled by a Start hook starts in this pass unless the
    // walk has already gone past its place.
    if (awaitingStart.empty()) return;
    const size_t count = componentList.size();
    std::vector<Ref<Component>> queue = std::exchange(awaitingStart, {});
    std::vector<Ref<Component>> later;  // still waiting after this pass
    size_t position = 0;                // the walk's place: components before it have been passed
    size_t next = 0;
    for (bool merge = true;; merge = !awaitingStart.empty()) {
        if (merge) {  // the first time, and whenever a Start hook has enabled more
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(next));
            for (Ref<Component>& added : awaitingStart)
                queue.push_back(std::move(added));
            awaitingStart.clear();
            std::erase_if(queue, [](const Ref<Component>& r) { return !r.IsAlive(); });
            SortByCreation(queue);
            next = 0;
        }
        if (next == queue.size()) break;
        const Ref<Component> ref = queue[next++];
        Component* c = ref.Get();
        if (c == nullptr) continue;  // freed by an earlier Start
        if (c->registryIndex >= count || c->registryIndex < position) {
            later.push_back(ref);
            continue;
        }
        position = c->registryIndex + 1;
        if (!c->enableNotified || c->started) {
            c->awaitingStart = false;  // listed again when it is next enabled
            continue;
        }
        if (IsDoomed(*c)) {
            later.push_back(ref);  // goes at the end of the frame
            continue;
        }
        c->started = true;
        c->awaitingStart = false;
        // Most components have no Start of their own; they only need marking as started.
        if (c->frameHooks & kHookStart) CallHook(*c, "Start", [c] { c->Start(); });
    }
    awaitingStart = std::move(later);
}

void World::AwaitStart(Component& c) {
    if (c.started || c.awaitingStart) return;
    c.awaitingStart = true;
    awaitingStart.emplace_back(&c);
}

World::Standing World::StandingOf(const Component& c) {
    Standing standing{c.destroyRequested, true};
    for (const GameObject* g = &c.gameObject(); g != nullptr;) {
        standing.doomed |= g->destroyRequested;
        standing.active &= g->activeFlag;
        g = g->Parent();
    }
    return standing;
}

void World::Refresh(Component& c) {
    Standing standing = StandingOf(c);
    // A component waiting for destruction is frozen: its destruction runs OnDisable itself.
    if (standing.doomed) return;
    const Ref<Component> alive(&c);
    if (!c.awoken && standing.active) {
        c.awoken = true;
        CallHook(c, "Awake", [&] { c.Awake(); });
        if (!alive) return;
        // Read the state again: Awake may have switched the component or its object off.
        standing = StandingOf(c);
        if (standing.doomed) return;
    }
    const bool shouldBeEnabled = c.awoken && c.enabledFlag && standing.active;
    if (shouldBeEnabled && !c.enableNotified) {
        c.enableNotified = true;
        AwaitStart(c);
        CallHook(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!shouldBeEnabled && c.enableNotified) {
        c.enableNotified = false;
        CallHook(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

bool World::AnyEnableNotified(const GameObject& root) {
    for (const auto& c : root.components)
        if (c->enableNotified) return true;
    const Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (const GameObject* child = t.GetChild(i)->gameObject(); child && AnyEnableNotified(*child))
            return true;
    return false;
}

void World::RefreshHierarchy(GameObject& root) {
    // Below an object that is off in the hierarchy no component can wake or be enabled; with none
    // of them enabled either, nothing there can change (a load switches every object it builds on
    // while its root is still off).
    if (!root.activeInHierarchy() && !AnyEnableNotified(root)) return;
    const Ref<GameObject> alive(&root);
    // What the walk visits is taken before any hook runs, on stacks shared by the nested walks a hook
    // may start (read by index: those may grow them); each walk takes its part off again.
    const size_t firstPart = refreshParts.size();
    PushComponents(root, refreshParts);
    const size_t endPart = refreshParts.size();
    for (size_t i = firstPart; i < endPart; ++i)
        if (Component* c = refreshParts[i].Get()) Refresh(*c);
    refreshParts.resize(firstPart);
    if (!alive) return;
    const size_t firstChild = refreshChildren.size();
    const Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* child = t.GetChild(i)->gameObject()) refreshChildren.emplace_back(child);
    const size_t endChild = refreshChildren.size();
    for (size_t i = firstChild; i < endChild; ++i)
        if (GameObject* g = refreshChildren[i].Get()) RefreshHierarchy(*g);
    refreshChildren.resize(firstChild);
}

void World::Register(Component& c) {
    c.registryIndex = componentList.size();
    componentList.push_back(&c);
    for (int k = 0; k < 3; ++k)
        if (c.frameHooks & kListedHooks[k]) {
            c.hookSlots[k] = static_cast<uint32_t>(hookLists[k].size());
            hookLists[k].push_back(&c);
        }
}

void World::Unlist(Component& c) {
    componentList[c.registryIndex] = nullptr;
    for (int k = 0; k < 3; ++k)
        if (c.frameHooks & kListedHooks[k]) hookLists[k][c.hookSlots[k]] = nullptr;
    ++freedSlots;
}

bool World::IsDoomed(const Component& c) const {
    if (c.destroyRequested) return true;
    for (const GameObject* g = &c.gameObject(); g != nullptr; g = g->Parent())
        if (g->destroyRequested) return true;
    return false;
}

bool World::IsFindable(const Component& c) const {
    return !IsDoomed(c) && c.gameObject().activeInHierarchy();
}

// ---- Destruction ----

void World::Destroy(GameObject& target) {
    if (target.destroyRequested) return;
    target.destroyRequested = true;
    pending.emplace_back(&target);
}

void World::Destroy(Component& target) {
    if (IsDoomed(target)) return;  // already asked for, itself or through its object
    target.destroyRequested = true;
    pending.emplace_back(&target);
}

void World::DestroyImmediate(GameObject& target) {
    DestroyNow(target);
}

void World::DestroyImmediate(Component& target) {
    DestroyNow(target);
}

void World::DestroyPending() {
    while (!pending.empty()) {
        const std::vector<Ref<Object>> batch = std::exchange(pending, {});
        for (const Ref<Object>& ref : batch) {
            Object* target = ref.Get();
            if (target == nullptr) continue;  // went with its object, or immediately
            if (auto* g = dynamic_cast<GameObject*>(target))
                DestroyNow(*g);
            else
                DestroyNow(static_cast<Component&>(*target));
        }
    }
}

void World::DestroyNow(GameObject& target) {
    target.destroyRequested = true;  // freezes the whole subtree against further hooks
    // The subtree and its parts as they stood, on stacks shared with the destructions a hook may
    // start (read by index: those may grow them); each takes its part off again.
    const size_t firstObject = destroyObjects.size(), firstPart = destroyParts.size();
    CollectSubtree(target);
    const size_t endObject = destroyObjects.size();
    for (size_t i = firstObject; i < endObject; ++i)
        PushComponents(*destroyObjects[i].RawPointer(), destroyParts);
    const size_t endPart = destroyParts.size();
    // Every OnDisable first, then every OnDestroy, each parents first, as the hierarchy stood.
    for (size_t i = firstPart; i < endPart; ++i)
        if (Component* c = destroyParts[i].Get(); c && c->enableNotified) {
            c->enableNotified = false;
            CallHook(*c, "OnDisable", [c] { c->OnDisable(); });
        }
    for (size_t i = firstPart; i < endPart; ++i)
        if (Component* c = destroyParts[i].Get(); c && c->awoken && !c->destroyNotified) {
            c->destroyNotified = true;
            CallHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    // Deepest first; each Free also takes children the hooks may have added meanwhile.
    for (size_t i = endObject; i-- > firstObject;)
        if (GameObject* g = destroyObjects[i].Get()) Free(*g);
    destroyParts.resize(firstPart);
    destroyObjects.resize(firstObject);
}

void World::PushComponents(const GameObject& object, std::vector<Ref<Component>>& onto) {
    for (const auto& c : object.components)
        onto.emplace_back(c.get());
}

void World::CollectSubtree(GameObject& root) {
    destroyObjects.emplace_back(&root);
    const Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* child = t.GetChild(i)->gameObject()) CollectSubtree(*child);
}

void World::DestroyNow(Component& target) {
    target.destroyRequested = true;
    const Ref<Component> alive(&target);
    if (target.enableNotified) {
        target.enableNotified = false;
        CallHook(target, "OnDisable", [&] { target.OnDisable(); });
    }
    if (alive && target.awoken && !target.destroyNotified) {
        target.destroyNotified = true;
        CallHook(target, "OnDestroy", [&] { target.OnDestroy(); });
    }
    if (!alive) return;
    Unlist(target);
    auto& list = target.gameObject().components;
    const auto slot =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &target; });
    // Out of the list before it is deleted: its destructor is game code and may add components.
    const std::unique_ptr<Component> owned = std::move(*slot);
    list.erase(slot);
}

void World::Free(GameObject& target) {
    Transform& t = target.transform();
    while (t.childCount() > 0) {
        Transform* child = t.GetChild(t.childCount() - 1);
        if (GameObject* g = child->gameObject())
            Free(*g);
        else
            child->SetParent(nullptr, false);  // a bare transform someone hung here
    }
    for (const auto& c : target.components)
        Unlist(*c);
    ++freedSlots;
    // Out of the list before it is deleted (destructors are game code and may create objects);
    // its transform leaves the parent as it goes.
    const std::unique_ptr<GameObject> owned = std::move(objects[target.registryIndex]);
}

void World::EndFrame() {
    DestroyPending();
    if (pendingLoad) {
        SceneLoad load = std::move(*pendingLoad);
        pendingLoad.reset();
        LoadScene(std::move(load));
    }
    Compact();
}

void World::LoadScene(SceneLoad load) {
    for (const Ref<GameObject>& root : Refs(RootObjects()))
        if (GameObject* g = root.Get(); g && !g->dontDestroyOnLoad) DestroyNow(*g);
    DestroyPending();
    sceneIndex = load.buildIndex;
    sceneName = std::move(load.sceneName);
    if (load.build)
        CallGuarded("building scene " + std::to_string(sceneIndex) + " '" + sceneName + "'", load.build);
}

void World::Compact() {
    // Only once the empty slots are as many as the filled ones: the passes skip empty slots, and
    // compacting this seldom costs each freed object and component a constant share of the work, not
    // a walk over the whole world every frame something goes.
    if (freedSlots == 0 || freedSlots * 2 < objects.size() + componentList.size()) return;
    freedSlots = 0;
    std::erase(objects, nullptr);
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->registryIndex = i;
    // Where each component moves to, so the type indexes follow it (freed ones drop out).
    std::vector<size_t> moved(componentList.size() + 1);
    size_t kept = 0;
    for (size_t i = 0; i < componentList.size(); ++i) {
        moved[i] = kept;
        if (componentList[i] != nullptr) ++kept;
    }
    moved[componentList.size()] = kept;
    for (auto& [type, index] : typeIndexes) {
        size_t out = 0;
        for (size_t place : index.places)
            if (componentList[place] != nullptr) index.places[out++] = moved[place];
        index.places.resize(out);
        index.scanned = moved[index.scanned];
    }
    std::erase(componentList, nullptr);
    for (size_t i = 0; i < componentList.size(); ++i)
        componentList[i]->registryIndex = i;
    for (int k = 0; k < 3; ++k) {
        std::erase(hookLists[k], nullptr);
        for (size_t i = 0; i < hookLists[k].size(); ++i)
            hookLists[k][i]->hookSlots[k] = static_cast<uint32_t>(i);
    }
}

}  // namespace engine
