/*
 * Binds the field names used in content to the members of the render components. Both renderers
 * pass through RendererFields, which adds the shared fields before any of their own.
 */
#include "platform/render/render_components.h"

#include "platform/content/component_registry.h"
#include "platform/render/asset_codecs.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

void RegisterRenderComponents() {
    // These strings are the spellings content uses for the values of `shadowCasting`.
    ComponentRegistry::RegisterEnum<ShadowCasting>("ShadowCasting",
                                                   {{"Off", ShadowCasting::Off},
                                                    {"On", ShadowCasting::On},
                                                    {"TwoSided", ShadowCasting::TwoSided},
                                                    {"ShadowsOnly", ShadowCasting::ShadowsOnly}});
    ComponentRegistry::Register<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
    RendererFields(ComponentRegistry::Register<MeshRenderer>("MeshRenderer"));
    // Keep the chain in one statement: RendererFields takes the registration as an rvalue and
    // returns a reference to it, which may not outlive the full expression.
    RendererFields(ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer"))
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size);
}

}  // namespace engine
