/*
 * Clones an object tree in stages that must keep their order: CopyTree makes inactive objects and
 * components and maps originals to copies, CopyFields fills the fields through that map, Place
 * sets the root's pose and parent, and Activate restores the active flags. A throw before
 * activation destroys the partial copy and is passed on.
 */
#include "platform/content/instantiate.h"

#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/content/component_registry.h"
#include "platform/content/json.h"
#include "platform/content/object_path.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
// One copied component, with the type record CopyTree found for it, so that CopyFields need not
// look it up again.
struct ComponentCopy {
    const Component* original;
    Component* copy;
    const ComponentType* type;
};

struct ObjectCopy {
    const GameObject* original;
    Ref<GameObject> copy;
};

class Cloner {
  public:
    Cloner(GameObject& original, CopyContext& copies) : original(original), copies(copies) {}

    /// The copy of the original, once made.
    GameObject* Root() const { return objects.empty() ? nullptr : objects.front().copy.Get(); }

    // Stage 1: the objects and components, all inactive, no field copied yet.
    GameObject& CopyTree(const GameObject& from, Transform* parent) {
        GameObject& to = World::Current().CreateGameObject(from.name);
        // Must come before addTo, so that components join an inactive object and do not wake
        // before their fields are copied.
        to.SetActive(false);
        objects.push_back({&from, Ref<GameObject>(&to)});
        to.tag = from.tag;
        to.SetLayer(from.layer());
        to.isStatic = from.isStatic;
        const Transform& source = from.transform();
        to.transform().SetLocalPosition(source.localPosition());
        to.transform().SetLocalRotation(source.localRotation());
        to.transform().SetLocalScale(source.localScale());
        if (parent) to.transform().SetParent(parent, false);
        copies.Map(from, to);
        // The transform is mapped under its own id, so a reference to it is remapped just like one
        // to its object.
        copies.Map(from.transform(), to.transform());
        for (Component* component : from.GetComponents<Component>()) {
            const ComponentType* type = ComponentRegistry::TypeOf(*component);
            if (type == nullptr) {
                const std::string path = PathBelow(original, from);
                LogError("Instantiate(" + original.name + "): the component " + component->TypeName() +
                         " on " + Quoted(path.empty() ? from.name : original.name + "/" + path) +
                         " is not registered, so the copy goes without it");
                continue;
            }
            Component& copy = type->addTo(to);
            copies.Map(*component, copy);
            components.push_back({component, &copy, type});
        }
        const Transform& t = from.transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (const GameObject* child = t.GetChild(i)->gameObject()) CopyTree(*child, &to.transform());
        return to;
    }

    // Stage 2: the fields, now that every copy exists for references to point at.
    void CopyFields() {
        for (const ComponentCopy& c : components) {
            c.type->fields.Copy(c.type->constFieldsOf(*c.original), c.type->fieldsOf(*c.copy), copies);
            // The enabled flag is carried over while the tree is still inactive, so a disabled
            // behaviour is already disabled when Activate runs.
            if (auto* behaviour = dynamic_cast<Behaviour*>(c.copy))
                behaviour->SetEnabled(static_cast<const Behaviour*>(c.original)->enabled());
        }
    }

    // Stage 3: the active flags, the root's last, which wakes the tree.
    void Activate() {
        // While the root is inactive these flags wake nothing, so the first hook runs with the
        // flags of the whole tree already set.
        for (size_t i = 1; i < objects.size(); ++i)
            objects[i].copy->SetActive(objects[i].original->activeSelf());
        objects.front().copy->SetActive(objects.front().original->activeSelf());
    }

  private:
    GameObject& original;
    CopyContext& copies;
    std::vector<ObjectCopy> objects;  // depth first; the root first
    std::vector<ComponentCopy> components;
};

// Where the copy's root goes: under `parent` with the original's local pose, or with its world
// pose (also as a root object).
void Place(GameObject& copy, const GameObject& original, Transform* parent, bool worldPositionStays) {
    Transform& t = copy.transform();
    if (parent == nullptr || worldPositionStays) {
        const Transform& source = original.transform();
        // The copy has no parent yet, so its local pose is its world pose. An original at local x
        // 2 under an unrotated, unscaled parent at x 10 gives 12 here; with a parent and
        // worldPositionStays false this is skipped and x stays 2.
        t.SetLocalPosition(source.position());
        t.SetLocalRotation(source.rotation());
        t.SetLocalScale(source.lossyScale());
    }
    if (parent) t.SetParent(parent, worldPositionStays);
}
}  // namespace

namespace detail {

GameObject& InstantiateMapped(GameObject& original, Transform* parent, bool worldPositionStays,
                              CopyContext& copies) {
    Cloner cloner(original, copies);
    try {
        // Copied as a root even when a parent is given: attaching waits for Place, so with a
        // parent inside the original's own tree the walk does not meet the copy.
        cloner.CopyTree(original, nullptr);
        cloner.CopyFields();
        Place(*cloner.Root(), original, parent, worldPositionStays);
    } catch (...) {
        // Nothing has woken yet, so the half-made copy goes without a hook.
        if (GameObject* made = cloner.Root()) DestroyImmediate(*made);
        throw;
    }
    cloner.Activate();
    return *cloner.Root();
}

void RequireRegistered(const Component& component) {
    // CopyTree leaves an unregistered component out with just a log entry, and the component form
    // of Instantiate would then find no copy to return.
    if (ComponentRegistry::TypeOf(component) == nullptr)
        throw InvalidOperationError("Instantiate(" + component.DebugName() + "): the component type " +
                                    component.TypeName() + " is not registered, so it cannot be copied");
}

}  // namespace detail

GameObject& Instantiate(GameObject& original, Transform* parent, bool worldPositionStays) {
    CopyContext copies;
    return detail::InstantiateMapped(original, parent, worldPositionStays, copies);
}

}  // namespace engine
