// Registration of the mesh tools: sliceable objects and the mesh deformers.
#include "platform/content/component_registry.h"
#include "platform/content/engine_components.h"
#include "platform/mesh_slicer/sliceable.h"

namespace engine::detail {

void RegisterMeshComponents() {
    ComponentRegistry::Register<Sliceable>("Sliceable");
}

}  // namespace engine::detail
