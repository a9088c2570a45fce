// StringRenderer: a smooth string (rope, thread) through a set of sample transforms.
//
// Each frame while its line renderer is enabled it fits a Bezier curve through the sample
// points' world positions and sets the line to `sampleCount` points evenly spaced in time along
// it, first at the curve's start and last at its end. A hidden string keeps its last shape. When
// it starts it moves itself under the scene's StringHolder, at the world origin.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/paths/bezier_path.h"
#include "platform/paths/vertex_path.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/trails/line_renderer.h"

class StringRenderer : public engine::Behaviour {
  public:
    /// Draws the string; one 0.2 wide is added when it starts if none is set (authored).
    engine::Ref<engine::LineRenderer> lineRenderer;
    /// The points the string passes through, in order (authored); gone ones are skipped.
    std::vector<engine::Ref<engine::Transform>> samplePoints;
    /// Points of the drawn line (authored; read when it starts).
    int sampleCount = 6;

    void Start() override;
    void Update() override;

    /// The string follows its sample points again.
    void ShowString();
    /// Hides the string; it stops following its sample points.
    void HideString();
    /// Both ends of the line in `color`.
    void SetColor(glm::vec4 color);
    /// The colours the line had when the string started, with both alphas at `alpha`.
    void SetAlpha(float alpha);

  private:
    /// The line's colours from its start to its end.
    struct ColorGradient {
        glm::vec4 startColor{1.0f};
        glm::vec4 endColor{1.0f};
    };

    static constexpr engine::EndOfPathInstruction END_STOP = engine::EndOfPathInstruction::Stop;

    std::vector<glm::vec3> posArray;
    std::optional<engine::BezierPath> bezierPath;
    std::optional<engine::VertexPath> vertexPath;
    float sampleCountF = 5.0f;
    ColorGradient colorGradient;
};
