// PanelReveal: holds a panel back for a moment when it comes up, then lets it pop or fade in.
//
// Each time its object is enabled the panel starts hidden: scaled to `fromScale` of its size
// (0: nothing shows and nothing can be pressed) and, with `fade`, every graphic under it at
// alpha 0. After `delay` seconds it grows back to its size with a little overshoot and the
// graphics fade back to their own alpha over `duration` seconds. Both run on unscaled time, so a
// hit-stop that freezes the world does not hold the panel back further. Part of the OrvikGUI
// screens: the fail panel waits for the wall hit's shake before it shows.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Graphic;
}

namespace OrvikGUI {

class PanelReveal : public engine::Behaviour {
  public:
    /// Seconds of unscaled time before the panel starts to show.
    float delay = 0.4f;
    /// Seconds the pop and the fade take.
    float duration = 0.3f;
    /// Size the panel starts at, as a fraction of its own (1: it does not grow).
    float fromScale = 0.0f;
    /// Fade the graphics in from transparent.
    bool fade = false;

    /// The reveal now running.
    TweenID revealTween;

    void OnEnable() override;

  private:
    void Apply(float t);

    struct Faded {
        engine::Ref<engine::Graphic> graphic;
        float alpha;
    };
    std::vector<Faded> graphics;
    glm::vec3 size{1.0f};
    bool measured = false;
};

}  // namespace OrvikGUI
