// Shared set-up for the run's tests: a player wired as content wires it, soap blocks and walls
// on the track, and a log of the bus events.
//
// The player is built the way a scene load builds it: inactive while its components are added
// and set, the controller and movement disabled, the knife's volume inactive, then activated.
//
//   Player (tag Player; kinematic Rigidbody, PlayerController off, PlayerMovement off, ObstacleCollision)
//     Knife (SlicerAnimation)
//       Blade (inactive; trigger BoxCollider, SliceCollider, SoapCollision)
//     Look Target (ahead of the knife on local z)
//     Speed Lines (ParticleSystem, not playing on awake)
//   Shock Wave (ShockWave, TrailRenderer)
//     Wave Volume (inactive; trigger BoxCollider, SliceCollider)
//   First Touch (CheckFirstTouch)
//
// The renderer and collider headers cannot meet in one file (each brings an engine::Bounds), so
// the render side of the set-up lives in run_rig_render.cpp behind the functions below.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/lean_event.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

class CheckFirstTouch;
class ObstacleCollision;
class PlayerController;
class PlayerMovement;
class ShockWave;
class SliceCollider;
class SlicerAnimation;
class Soap;
class SoapCollision;
class SoapPiece;

namespace run_test {

/// Seeds the random numbers the same for every test of the run (the world's reset has put back
/// the rest the run's components share: the fever flag, the score and GUI totals, the haptic count).
void SeedRun();

/// Every bus event raised while it lives, by name, in order.
class EventLog : public engine::Behaviour {
  public:
    void Awake() override;
    /// How many times `name` ("Sliced") was raised.
    int Count(const std::string& name) const;

    std::vector<std::string> events;
};

/// Runs an action in its Update, to look at a frame between two components' updates.
class UpdateProbe : public engine::Behaviour {
  public:
    explicit UpdateProbe(std::function<void()> action) : action(std::move(action)) {}
    void Update() override { action(); }

  private:
    std::function<void()> action;
};

/// A fixture base with a world, a seeded run and an event log.
class RunFixture : public ::testing::Test {
  protected:
    RunFixture() { SeedRun(); }

    engine::TestWorld world;
    EventLog& log = world.Create("Event Log").AddComponent<EventLog>();
};

struct PlayerRig {
    engine::GameObject* player = nullptr;
    PlayerController* controller = nullptr;
    PlayerMovement* movement = nullptr;
    ObstacleCollision* obstacle = nullptr;
    SlicerAnimation* knife = nullptr;
    engine::Transform* lookTarget = nullptr;
    SliceCollider* volume = nullptr;
    SoapCollision* soapCollision = nullptr;
    engine::ParticleSystem* speedLine = nullptr;
    ShockWave* shockWave = nullptr;
    SliceCollider* waveVolume = nullptr;
    CheckFirstTouch* firstTouch = nullptr;

    /// The knife's volume is switched on.
    bool VolumeOn() const;
    /// The knife model's local position.
    glm::vec3 KnifePosition() const;
};

/// The player at `position`, turned by `rotation`, waiting for the first touch.
PlayerRig BuildPlayer(engine::TestWorld& world, glm::vec3 position = glm::vec3(0.0f),
                      glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

/// A press in the next frame, and that frame: the first touch starts the run with it.
void Press(engine::TestWorld& world);
/// A release in the next frame, and that frame.
void Release(engine::TestWorld& world);

struct SoapBlock {
    Soap* soap = nullptr;
    std::vector<SoapPiece*> pieces;
    std::vector<engine::Rigidbody*> bodies;
    /// The object of the block's bottom renderer, when it has one.
    engine::GameObject* bottom = nullptr;
};

/// A block at `position` of `count` unit cubes in a row along +z (frozen bodies, tag Sliceable),
/// started (so its pieces are linked). With `renderers` each piece and a "Bottom" child get a
/// mesh renderer with `slots` material slots.
SoapBlock BuildSoap(engine::TestWorld& world, glm::vec3 position, int count, bool renderers = false,
                    int slots = 1);

/// A frozen wall (tag Wall) at `position` of `size` (3 wide, 2 high and half a unit thick unless
/// said), with a body of `mass` that ignores gravity; without a body when `mass` is 0.
engine::GameObject& BuildWall(engine::TestWorld& world, glm::vec3 position, float mass = 1.0f,
                              glm::vec3 size = glm::vec3(3.0f, 2.0f, 0.5f));

// ---- The render side (run_rig_render.cpp) ----

/// Gives the wave a trail on its own object.
void AddTrail(ShockWave& wave);
bool TrailEmitting(const ShockWave& wave);
int TrailPoints(const ShockWave& wave);
/// Adds a mesh renderer with `slots` empty material slots.
void AddRenderer(engine::GameObject& go, int slots);
/// Makes the renderer on `go` the block's bottom.
void UseAsBottom(Soap& soap, engine::GameObject& go);
/// The material slots of the renderer on `go`.
std::vector<std::shared_ptr<engine::Material>> Slots(const engine::GameObject& go);

}  // namespace run_test
