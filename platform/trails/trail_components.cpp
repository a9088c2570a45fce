/*
 * Gives content names to the members of the trail and line renderers and of the style struct they
 * share. Each renderer's registration goes through RendererFields first, and its own fields are
 * chained onto the result.
 */
#include "platform/trails/trail_components.h"

#include "platform/content/component_registry.h"
#include "platform/render/render_components.h"
#include "platform/trails/line_renderer.h"
#include "platform/trails/trail_renderer.h"

namespace engine {

void RegisterTrailComponents() {
    // LineStyle is a plain value inside both renderers, not a component, so it is registered as a
    // struct; both reach it through their `style` field.
    ComponentRegistry::RegisterStruct<LineStyle>("LineStyle")
        .Field("startWidth", &LineStyle::startWidth)
        .Field("endWidth", &LineStyle::endWidth)
        .Field("startColor", &LineStyle::startColor)
        .Field("endColor", &LineStyle::endColor);
    RendererFields(ComponentRegistry::Register<TrailRenderer>("TrailRenderer"))
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("style", &TrailRenderer::style)
        .Field("emitting", &TrailRenderer::emitting);
    RendererFields(ComponentRegistry::Register<LineRenderer>("LineRenderer"))
        .Field("positions", &LineRenderer::positions)
        .Field("style", &LineRenderer::style)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

}  // namespace engine
