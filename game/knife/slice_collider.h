// SliceCollider: a knife's trigger volume (the knife's own, or the shock wave's).
//
// Every soap piece it touches is thrown through soapCollision. A wall ends the run through
// obstacleCollision, unless the player is in a fever: then the wall is released and flung up.
// The volume is switched on and off with its scene object, together with each knife move.
#pragma once

#include "platform/scene/component.h"

namespace engine {
class Collider;
}

class ObstacleCollision;
class PlayerController;
class SoapCollision;

class SliceCollider : public engine::Behaviour {
  public:
    /// Upward impulse a wall gets when the knife meets it during a fever.
    static constexpr float kKnockOffImpulse = 30.0f;

    /// Throws each piece touched. Must be set.
    engine::Ref<SoapCollision> soapCollision;
    /// Fails the run on a wall; when unset, walls outside a fever are ignored.
    engine::Ref<ObstacleCollision> obstacleCollision;
    /// Asked whether a fever runs. Must be set.
    engine::Ref<PlayerController> player;

    /// Switches the volume (its scene object and everything under it) on or off.
    void SetActive(bool state);

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    /// Releases the wall's body and adds an upward impulse to it.
    void KnifeOffObstacle(engine::Collider& other);
};
