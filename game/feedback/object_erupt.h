// ObjectErupt: a burst of small pooled objects released from here toward a target.
//
// Spread throws objects along random arcs that bulge out sideways (drawn from a horizontal disc of
// spreadRadius) and land on the target, where they go back to the pool. Erupt releases objects one
// after another that home in on the target through an Approacher and are destroyed on arrival.
// Spawned objects live under a group object made on demand; RemoveSpawnGroup (also run when the
// component goes) stops everything pending and clears them all. A sound plays per object when
// audioCom is set.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "core/tween_id.h"
#include "harvo_runtime/audio_node.h"
#include "platform/pool/object_pool.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class ObjectErupt : public engine::Behaviour {
  public:
    /// Where the objects come from.
    engine::Ref<engine::ObjectPool> objectPool;
    /// Where the objects go.
    engine::Ref<engine::Transform> target;
    /// The sound per object; optional.
    engine::Ref<AudioNode> audioCom;
    /// Radius of the horizontal disc the arcs' bulge point is drawn from.
    float spreadRadius = 4.0f;

    /// The arc burst with its defaults (the authoring command).
    void Spread() { Spread(20, 0.1f); }
    /// `_count` arc objects, each released at a random moment within the next half second.
    /// `_delay` is not used: the releases always spread over that half second.
    void Spread(int _count, float _delay = 0.1f);
    /// The homing stream with its defaults (the authoring command).
    void Erupt() { Erupt(10, 0.07f); }
    /// `count` homing objects, the first now and one more every `delay` seconds; replaces a running
    /// stream. A count of 1 releases one object now, 0 or less none.
    void Erupt(int count, float delay = 0.07f);
    /// Stops the stream and the pending arcs, takes every object back and removes the group.
    void RemoveSpawnGroup();
    /// Releases one homing object now.
    void Spawn();

    void OnDestroy() override;

    /// The group spawned objects live under; none before the first spawn and after RemoveSpawnGroup.
    engine::Ref<engine::GameObject> spawnGroup;
    /// The repeating release timer of Erupt.
    TweenID eruptTween;
    /// The points of the arc made last (start, bulge twice, target); every arc refills them.
    std::array<glm::vec3, 4> _posList{};

  private:
    void SpwawnCircle();
    const std::array<glm::vec3, 4>& RamdomPath();
    engine::GameObject& NewObject(glm::vec3 position);
    engine::Transform& GetParentGroup();
    // Keeps a pending arc timer or flight, to stop it in RemoveSpawnGroup.
    void Track(engine::TweenDescr descr);

    std::vector<TweenID> arcTweens;
};
