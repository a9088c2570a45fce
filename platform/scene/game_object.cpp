#include "platform/scene/game_object.h"

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace engine {

GameObject::AttachScope::AttachScope(GameObject* owner) : previous(Component::attachingTo) {
    Component::attachingTo = owner;
}

GameObject::AttachScope::~AttachScope() {
    Component::attachingTo = previous;
}

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world(&world) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer == layerIndex) return;
    layerIndex = layer;
    transformPart.MarkChanged();  // colliders and bodies collide by their object's layer
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    world->RefreshHierarchy(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    components.push_back(std::move(component));
    world->Register(attached);
    // A new component of an object that is off in the hierarchy has nothing to wake or enable yet.
    if (activeInHierarchy()) world->Refresh(attached);
}

void GameObject::VisitDescendants(bool includeInactive,
                                  const std::function<bool(const GameObject&)>& visit) const {
    // An inactive object's descendants are inactive too, so the whole branch can be skipped.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (!visit(*g)) return;
        const Transform& t = g->transform();
        for (int i = t.childCount() - 1; i >= 0; --i)
            if (const GameObject* child = t.GetChild(i)->gameObject()) stack.push_back(child);
    }
}

void GameObject::ParentChanged() {
    world->RefreshHierarchy(*this);
}

GameObject& CreateGameObject(std::string name) {
    return World::Current().CreateGameObject(std::move(name));
}

namespace {
// Destroy and DestroyImmediate take any Object; only objects and components are the world's to end.
template <class F>
void WithDestroyTarget(Object& target, const char* call, F&& destroy) {
    if (auto* g = dynamic_cast<GameObject*>(&target))
        destroy(*g);
    else if (auto* c = dynamic_cast<Component*>(&target))
        destroy(*c);
    else
        LogError(std::string(call) + "(" + target.DebugName() +
                 "): only GameObjects and Components can be destroyed");
}
}  // namespace

void Destroy(Object& target) {
    WithDestroyTarget(target, "Destroy", [](auto& t) { World::Current().Destroy(t); });
}

void DestroyImmediate(Object& target) {
    WithDestroyTarget(target, "DestroyImmediate", [](auto& t) { World::Current().DestroyImmediate(t); });
}

void DontDestroyOnLoad(GameObject& target) {
    if (target.transform().parent() != nullptr)
        LogWarning("DontDestroyOnLoad(" + target.name +
                   "): only root objects survive scene loads; it applies once the object is a root");
    target.dontDestroyOnLoad = true;
}

}  // namespace engine
