/*
 * Registers ObjectPool under its content name, with the prefab reference as a loadable field.
 */
#include "platform/pool/pool_components.h"

#include "platform/content/component_registry.h"
#include "platform/pool/object_pool.h"

namespace engine {

void RegisterPoolComponents() {
    ComponentRegistry::Register<ObjectPool>("ObjectPool").Field("prefab", &ObjectPool::prefab);
}

}  // namespace engine
