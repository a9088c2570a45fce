// CullObject: keeps a part of the level hidden until a CullTrigger reaches it.
//
// Its direct children are switched off when it is created and on again at the first touch; its
// own collider is then switched off, so the wake-up happens once.
#pragma once

#include "platform/scene/component.h"

class CullObject : public engine::Behaviour {
  public:
    void Awake() override;
    /// Shows the group and stops it from triggering again.
    void Enable();
};
