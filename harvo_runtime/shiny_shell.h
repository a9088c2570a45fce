// ShinyShell: slides the highlight texture across a surface (TEXTURE_OFFSET from offsetStart to
// offsetEnd), on demand or every shineDelay seconds by itself.
//
// A sweep has no handle: a sweep started while another runs overlaps it, both writing the offset.
// Unlike ShinyShader it stays visible when it starts.
#pragma once

#include "harvo_runtime/shiny_shader_base.h"

class ShinyShell : public ShinyShaderBase {
  public:
    // ---- Authored ----
    /// Texture offset at the start of a sweep.
    float offsetStart = -0.17f;
    /// Texture offset at the end of a sweep.
    float offsetEnd = 0.18f;
    /// Seconds of one sweep (not divided by timeScale).
    float duration = 0.4f;
    /// Sweep by itself every shineDelay seconds, the first shineDelay after the start.
    bool autoShine = false;
    /// Seconds between automatic sweeps.
    float shineDelay = 4.0f;

    /// Shows the object and sweeps once, easing in and out.
    void Shine();

    void Start() override;
};
