/*
 * Registers Volume under its content name, with its weight as a loadable field.
 */
#include "platform/post/post_components.h"

#include "platform/content/component_registry.h"
#include "platform/post/volume.h"

namespace engine {

void RegisterPostComponents() {
    ComponentRegistry::Register<Volume>("Volume").Field("weight", &Volume::weight);
}

}  // namespace engine
