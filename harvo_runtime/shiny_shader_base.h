// ShinyShaderBase: drives a highlight shader through five named properties of its own renderer's
// per-object material, and tweens the two edges of the highlight band.
//
// The highlight shader draws MAIN_COLOR between EDGE_1 and EDGE_2 (0..1 across the surface, along
// the direction TEXTURE_ROTATION turns to, shifted by TEXTURE_OFFSET). The accessors read and write
// the material directly; nothing is cached. Other objects sharing the material are unaffected.
// Every duration and delay of the derived effects is divided by timeScale.
#pragma once

#include <memory>
#include <string_view>

#include <glm/vec4.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_descr.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class ShinyShaderBase : public engine::Behaviour {
  public:
    // ---- Authored ----
    /// Speed factor: every duration and delay is divided by it.
    float timeScale = 1.0f;
    /// Kept for content; no operation reads it.
    bool advance = false;
    /// Seconds of the shine sweep.
    float shinyDuration = 0.3f;
    /// Seconds of the blink.
    float blinkDuration = 0.45f;
    /// Seconds between shine and blink, and the blink's own start delay.
    float contrastDelay = 0.14f;

    /// 1 / timeScale.
    float _timeScale() const { return 1.0f / timeScale; }

    float edgeStart() const;
    void SetEdgeStart(float value);
    float edgeEnd() const;
    void SetEdgeEnd(float value);
    float texOffset() const;
    void SetTexOffset(float value);
    float texRotation() const;
    void SetTexRotation(float value);
    glm::vec4 mainColor() const;
    void SetMainColor(glm::vec4 value);

    /// Sets EDGE_1 to startV now and tweens it to endV (0.5 s unless changed); hides the object on
    /// completion. Replaces the EDGE_1 tween running before.
    engine::TweenDescr EdgeStart(float startV, float endV);
    /// The same for EDGE_2.
    engine::TweenDescr EdgeEnd(float startV, float endV);
    /// Deactivates this scene object.
    void Hide();

    /// Takes the renderer here and its per-object material; throws engine::NullReferenceError
    /// (here or on first use) when the object has no renderer.
    void Awake() override;

  protected:
    /// Where the two edges meet at the end of a blink.
    static constexpr float blinkMidPos = 0.5f;

    TweenID edgeATween;
    TweenID edgeBTween;

  private:
    static constexpr std::string_view EDGE_1 = "EDGE_1";
    static constexpr std::string_view EDGE_2 = "EDGE_2";
    static constexpr std::string_view TEXTURE_OFFSET = "TEXTURE_OFFSET";
    static constexpr std::string_view TEXTURE_ROTATION = "TEXTURE_ROTATION";
    static constexpr std::string_view MAIN_COLOR = "MAIN_COLOR";

    engine::TweenDescr Edge(std::string_view property, float startV, float endV, TweenID& tweenId);

    /// The per-object material, taken when the component wakes (or first needs it).
    engine::Material& Mat() const;

    mutable engine::Renderer* mainRenderer = nullptr;
    mutable std::shared_ptr<engine::Material> mainMat;
};
