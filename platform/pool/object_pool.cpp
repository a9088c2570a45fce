/*
 * Moves clones between two lists of references, spawned and pooled: Spawn takes from pooled or
 * instantiates, and Park puts back. References to destroyed clones read as empty, so Prune drops
 * them before a reuse or a count.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/content/instantiate.h"

namespace engine {

GameObject& ObjectPool::Spawn(glm::vec3 position, glm::quat rotation, Transform* parent) {
    Prune(pooled);
    GameObject* clone = nullptr;
    if (!pooled.empty()) {
        // Never null here, since Prune has just run; the clone parked last is reused first.
        clone = pooled.back().Get();
        pooled.pop_back();
    } else {
        GameObject* original = prefab.Get();
        if (original == nullptr)
            throw NullReferenceError("ObjectPool.Spawn on " + DebugName() +
                                     ": the prefab is missing; set the object to clone");
        clone = &Instantiate(*original, &transform());
        // Built inactive, so that its components wake where they are placed, not at the prefab.
        clone->SetActive(false);
    }
    Transform& tf = clone->transform();
    tf.SetParent(parent, false);
    tf.SetPosition(position);
    tf.SetRotation(rotation);
    // Listed before activation, so an OnEnable hook that despawns the clone finds it here.
    spawned.emplace_back(clone);
    clone->SetActive(true);
    return *clone;
}

void ObjectPool::Despawn(GameObject& clone) {
    const auto out = std::find_if(spawned.begin(), spawned.end(),
                                  [&](const Ref<GameObject>& entry) { return entry.Get() == &clone; });
    if (out == spawned.end()) return;
    // Taken out before Park, so an OnDisable hook that despawns the same clone again finds nothing
    // and cannot pool it twice.
    spawned.erase(out);
    Park(clone);
}

void ObjectPool::DespawnAll() {
    // Parking can run OnDisable hooks that spawn or despawn; work on a copy.
    std::vector<Ref<GameObject>> out;
    out.swap(spawned);
    for (const Ref<GameObject>& entry : out)
        if (GameObject* clone = entry.Get()) Park(*clone);
}

int ObjectPool::spawnedCount() {
    Prune(spawned);
    return static_cast<int>(spawned.size());
}

int ObjectPool::pooledCount() {
    Prune(pooled);
    return static_cast<int>(pooled.size());
}

void ObjectPool::Prune(std::vector<Ref<GameObject>>& list) {
    std::erase_if(list, [](const Ref<GameObject>& entry) { return !entry; });
}

void ObjectPool::Park(GameObject& clone) {
    clone.SetActive(false);
    clone.transform().SetParent(&transform(), false);
    pooled.emplace_back(&clone);
}

}  // namespace engine
