// Registration of the object pool.
#include "platform/content/component_registry.h"
#include "platform/content/engine_components.h"
#include "platform/pool/object_pool.h"

namespace engine::detail {

void RegisterPoolComponents() {
    ComponentRegistry::Register<ObjectPool>("ObjectPool").Field("prefab", &ObjectPool::prefab);
}

}  // namespace engine::detail
