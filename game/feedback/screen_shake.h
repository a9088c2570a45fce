// ScreenShake: three ready impulse sources of increasing strength, one call each.
//
// Each source's signal, amplitude and default velocity are authored on the source. One per scene: a
// newer ScreenShake replaces (destroys) the older one; the static shakes do nothing without one.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/vcam/impulse_source.h"

class ScreenShake : public engine::Behaviour {
  public:
    static engine::Ref<ScreenShake> instance;

    engine::Ref<engine::ImpulseSource> sourceLight;
    engine::Ref<engine::ImpulseSource> sourceMedium;
    engine::Ref<engine::ImpulseSource> sourceHeavy;

    /// One impulse of the light (medium, heavy) source with its default velocity.
    static void LightShake();
    static void MediumShake();
    static void HeavyShake();
    /// The same on this ScreenShake (for authored calls).
    void _LightShake() { sourceLight->GenerateImpulse(); }
    void _MediumShake() { sourceMedium->GenerateImpulse(); }
    void _HeavyShake() { sourceHeavy->GenerateImpulse(); }

    void Awake() override;
};
