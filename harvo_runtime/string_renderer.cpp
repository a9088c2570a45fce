#include "harvo_runtime/string_renderer.h"

#include <algorithm>
#include <memory>

#include "harvo_runtime/string_holder.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"

void StringRenderer::Start() {
    StringHolder::AddString(transform());
    if (!lineRenderer) {
        engine::LineRenderer& added = gameObject().AddComponent<engine::LineRenderer>();
        added.style.startWidth = 0.2f;
        added.style.endWidth = 0.2f;
        // Unlit, as the engine's own lines are, so the line shows its colours.
        added.SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
        lineRenderer = &added;
    }
    const int count = std::max(sampleCount, 0);
    sampleCountF = static_cast<float>(sampleCount - 1);
    posArray.assign(static_cast<size_t>(count), glm::vec3(0.0f));
    lineRenderer->SetPositionCount(count);
    colorGradient = {lineRenderer->style.startColor, lineRenderer->style.endColor};
}

void StringRenderer::Update() {
    if (!lineRenderer || !lineRenderer->enabled()) return;
    std::vector<glm::vec3> through;
    for (const auto& point : samplePoints)
        if (point) through.push_back(point->position());
    if (through.empty()) return;  // nothing to pass through: keep the last shape

    bezierPath.emplace(through);
    // The sample points are world positions, so the curve is sampled in world space; a line
    // drawn in its object's space gets them taken there.
    vertexPath.emplace(*bezierPath, glm::mat4(1.0f), 0.3f, 0.0f);
    for (size_t i = 0; i < posArray.size(); ++i) {
        // One sample has no spacing to divide by: it sits at the start.
        const float t = sampleCountF > 0.0f ? static_cast<float>(i) / sampleCountF : 0.0f;
        posArray[i] = vertexPath->GetPointAtTime(t, END_STOP);
    }
    std::vector<glm::vec3> positions = posArray;
    if (!lineRenderer->useWorldSpace)
        for (glm::vec3& p : positions)
            p = lineRenderer->transform().InverseTransformPoint(p);
    lineRenderer->SetPositions(std::move(positions));
}

void StringRenderer::ShowString() {
    lineRenderer->SetEnabled(true);
}

void StringRenderer::HideString() {
    lineRenderer->SetEnabled(false);
}

void StringRenderer::SetColor(glm::vec4 color) {
    lineRenderer->style.startColor = color;
    lineRenderer->style.endColor = color;
}

void StringRenderer::SetAlpha(float alpha) {
    colorGradient.startColor.a = alpha;
    colorGradient.endColor.a = alpha;
    lineRenderer->style.startColor = colorGradient.startColor;
    lineRenderer->style.endColor = colorGradient.endColor;
}
