// PlayerTaptic: the haptic pulse of a cut, at most one per cooldown.
//
// One per scene: a newer one replaces the older by destroying that older component.
#pragma once

#include "platform/scene/component.h"

class CoolDown;

class PlayerTaptic : public engine::Behaviour {
  public:
    /// The scene's PlayerTaptic.
    static engine::Ref<PlayerTaptic> instance;

    /// The minimum spacing of pulses (authored).
    engine::Ref<CoolDown> coolDown;

    /// One pulse through the scene's PlayerTaptic; nothing when there is none.
    static void Light();
    /// One medium pulse, unless the cooldown still runs; a pulse restarts the cooldown.
    void _Light();

    /// Becomes the instance, replacing an older one.
    void Awake() override;
};
