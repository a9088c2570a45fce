// ObjectPool: reusable clones of one prefab object, for effects that spawn many short-lived objects.
//
// Spawn hands out a pooled clone (or makes a new one when none is free), placed and activated;
// Despawn takes one back at once: deactivated and parked under the pool's object until the next
// Spawn. A clone that is destroyed instead (also by its own code) simply drops out of the pool.
// The prefab is usually an inactive object under the pool, so it never shows or runs itself.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace engine {

class ObjectPool : public Behaviour {
  public:
    /// The object cloned; its components must be of registered types to be copied.
    Ref<GameObject> prefab;

    /// An active clone at world `position` and `rotation`, the last child of `parent` (a root
    /// object when null). Throws NullReferenceError when the prefab is missing.
    GameObject& Spawn(glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
    /// Takes `clone` back at once; nothing for an object this pool did not hand out or already has.
    void Despawn(GameObject& clone);
    /// Takes back every clone that is out.
    void DespawnAll();

    /// Clones handed out and neither taken back nor destroyed.
    int spawnedCount();
    /// Clones waiting for a Spawn.
    int pooledCount();

  private:
    // Drops clones that were destroyed behind the pool's back.
    static void Prune(std::vector<Ref<GameObject>>& list);
    void Park(GameObject& clone);

    std::vector<Ref<GameObject>> spawned;
    std::vector<Ref<GameObject>> pooled;
};

}  // namespace engine
