// Blip: the expanding ring flashed ahead of the player on a block's first cut.
//
// Lives on an object that also carries a Disc. Play grows the ring (radius 0 → 1, thickness
// 0 → 0.5) over showDuration, holds it for stayDuration, then Disapear widens it (radius 1 → 1.4)
// while it thins to nothing over exitDuration.
#pragma once

#include "core/tween_id.h"
#include "platform/scene/component.h"

namespace engine {
class Disc;
}

class Blip : public engine::Behaviour {
  public:
    /// Seconds of the ring's growth.
    float showDuration = 0.1f;
    /// Seconds the grown ring stays before it fades.
    float stayDuration = 0.2f;
    /// Seconds of the widening fade-out.
    float exitDuration = 0.3f;

    /// The disc on this object, taken when the component starts.
    engine::Ref<engine::Disc> disc;
    TweenID radiusTween;
    TweenID thickTween;

    /// Restarts the ring: cancels its tweens, grows it, and fades it after show + stay seconds. The
    /// fade timer of an earlier Play is not cancelled and still fires at its own time.
    void Play();
    /// The fade: radius 1 → 1.4, thickness 0.5 → 0.
    void Disapear();
    /// Cancels both tweens and shrinks the ring to nothing.
    void Hide();

    void Start() override;
};
