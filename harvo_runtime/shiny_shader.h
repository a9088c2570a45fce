// ShinyShader: a shine sweep and a blink of the highlight band (see ShinyShaderBase).
//
// Shine runs both edges from 0 to 1, EDGE_1 easing in and EDGE_2 easing out, so the band opens
// and closes again as it crosses; Blink sets the edges to 0 and 1 and, after contrastDelay, closes
// them on the middle. Each shows the object while it runs and hides it when it ends. The object is
// hidden when the component starts, unless an effect was started before that.
#pragma once

#include "harvo_runtime/shiny_shader_base.h"

class ShinyShader : public ShinyShaderBase {
  public:
    /// The sweep: shinyDuration / timeScale, then hidden.
    void Shine();
    /// The blink: after contrastDelay / timeScale, blinkDuration / timeScale, then hidden.
    void Blink();
    /// Shine, then Blink (shinyDuration + contrastDelay) / timeScale later.
    void ShinyAndBlink();

    void Start() override;
};
