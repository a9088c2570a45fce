// TestWorld: a fresh world for one test, stepped by hand.
//
// Use it as a member (or base) of a gtest fixture; each instance is one run from frame 0:
//
//   class FeverBarTest : public ::testing::Test {
//     protected:
//       TestWorld world;
//   };
//   TEST_F(FeverBarTest, FillsOnSlices) {
//       auto& bar = world.Create("Bar").AddComponent<FeverBar>();
//       world.Down({540, 960});   // pressed at the next frame's input phase
//       world.Step();             // one frame of 1/60 s
//       world.StepSeconds(2.0);   // then two seconds more
//   }
//
// Construction (and Restart, for tables whose rows each need a run of their own) makes the run as
// fresh as a new process: a new world (time and input), then ResetProcess, the one reset every
// host makes (bus, tweens, scenes, physics settings, assets, screen, the game's totals, ...). State
// a test could inherit belongs there, registered beside its module, not here. Settings go to a
// scratch file. Only one TestWorld exists at a time, because only one World does.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/host/headless_host.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

class TestWorld {
  public:
    explicit TestWorld(float frameDelta = 1.0f / 60.0f) { Restart(frameDelta); }

    /// Ends the current world (its objects get OnDisable and OnDestroy) and starts a fresh one.
    void Restart(float frameDelta = 1.0f / 60.0f);

    World& world() { return host->world(); }
    HeadlessHost& headless() { return *host; }

    /// A new active root object in this world.
    GameObject& Create(std::string name = "GameObject") { return world().CreateGameObject(std::move(name)); }

    /// Steps `frames` frames of the fixed delta.
    void Step(int frames = 1) { host->RunFrames(frames); }
    /// Steps the frames covering `seconds` of host (unscaled) time.
    void StepSeconds(double seconds) { host->RunSeconds(seconds); }

    /// Presses the primary pointer at the next frame, where it is or at `position` (pixels).
    void Down();
    void Down(glm::vec2 position);
    /// Releases the primary pointer at the next frame.
    void Up();
    /// Presses and releases within the next frame: it sees went-down and went-up, never held.
    void Tap();
    void Tap(glm::vec2 position);

    void SetTimeScale(float scale);

  private:
    std::optional<HeadlessHost> host;
};

}  // namespace engine
