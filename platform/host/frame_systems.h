// The engine's per-frame systems that are not scene objects, plugged into a World by its host.
//
// Physics plugs itself in when a scene makes its physics world, and the host sets the renderer;
// what is left is the tweening library, which runs for the whole process. A host (the headless
// host, the game session) calls PlugFrameSystems on every World it makes, so a World made bare
// (a unit test of the frame itself) runs only its objects.
#pragma once

namespace engine {

class World;

/// Plugs the tweening library's update into `world`'s frame, after Update: every tween moves by
/// its clock's delta of the frame.
void PlugFrameSystems(World& world);

}  // namespace engine
