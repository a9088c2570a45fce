// The physics components as content names them: Rigidbody, BoxCollider, SphereCollider and the
// constraint names.
#pragma once

namespace engine {

/// Registers the physics component types with the content loader (RegisterEngineComponents calls it).
void RegisterPhysicsComponents();

}  // namespace engine
