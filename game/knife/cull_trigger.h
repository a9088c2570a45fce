// CullTrigger: wakes every CullObject its trigger volume touches; carried ahead of the player.
#pragma once

#include "platform/scene/component.h"

class CullTrigger : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
