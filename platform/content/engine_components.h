// The engine's own component types (physics, camera, renderers, particles, lines, UI, camera system,
// audio, object pool), registered with the content loader.
#pragma once

namespace engine {

/// Registers every engine component type content may name; safe to call more than once.
void RegisterEngineComponents();

namespace detail {
/// Rigidbody and the colliders (engine_components_physics.cpp); RegisterEngineComponents calls it.
void RegisterPhysicsComponents();
/// The vector shapes and the 3D text label (engine_components_shapes.cpp); RegisterEngineComponents calls it.
void RegisterShapeComponents();
/// The post-processing volume (engine_components_post.cpp); RegisterEngineComponents calls it.
void RegisterPostComponents();
/// The audio source (engine_components_audio.cpp); RegisterEngineComponents calls it.
void RegisterAudioComponents();
/// The object pool (engine_components_pool.cpp); RegisterEngineComponents calls it.
void RegisterPoolComponents();
/// The path component, the spline and the joystick (engine_components_paths.cpp); RegisterEngineComponents
/// calls it.
void RegisterPathComponents();
/// The mesh slicer's sliceable objects and the mesh deformers (engine_components_mesh.cpp);
/// RegisterEngineComponents calls it.
void RegisterMeshComponents();
}  // namespace detail

}  // namespace engine
