// ObstacleCollision: the one place that declares the run failed.
#pragma once

#include "platform/scene/component.h"

class ObstacleCollision : public engine::Behaviour {
  public:
    /// The knife met a wall outside fever: raises LevelFail.
    void Hit();
};
