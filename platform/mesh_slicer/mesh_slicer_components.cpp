/*
 * Makes Sliceable creatable from content by name; its slicedBy list gets no field.
 */
#include "platform/mesh_slicer/mesh_slicer_components.h"

#include "platform/content/component_registry.h"
#include "platform/mesh_slicer/sliceable.h"

namespace engine {

void RegisterMeshSlicerComponents() {
    ComponentRegistry::Register<Sliceable>("Sliceable");
}

}  // namespace engine
