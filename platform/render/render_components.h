// The renderers as content names them (materials and meshes by name, see asset_codecs.h), and the
// fields every renderer shares, for the modules whose renderers derive from Renderer.
#pragma once

#include "platform/content/component_registry.h"
#include "platform/render/asset_codecs.h"

namespace engine {

/// Registers MeshFilter, MeshRenderer, SpriteRenderer and the shadow-casting names with the content
/// loader (RegisterEngineComponents calls it).
void RegisterRenderComponents();

/// Adds the fields every renderer shares (Renderer is no content type of its own) to a registration.
template <class R>
FieldRegistration<R>& RendererFields(FieldRegistration<R>&& registration) {
    return registration.Field("sharedMaterials", &R::sharedMaterials)
        .Field("shadowCasting", &R::shadowCasting)
        .Field("receiveShadows", &R::receiveShadows)
        .Field("sortingOrder", &R::sortingOrder);
}

}  // namespace engine
