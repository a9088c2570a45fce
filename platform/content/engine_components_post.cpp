// Registration of the post-processing volume.
#include "platform/content/component_registry.h"
#include "platform/content/engine_components.h"
#include "platform/post/volume.h"

namespace engine::detail {

void RegisterPostComponents() {
    ComponentRegistry::Register<Volume>("Volume").Field("weight", &Volume::weight);
}

}  // namespace engine::detail
