/*
 * Sends impulses from a source and checks the offset that the brain adds to the view, frame by
 * frame. The fixture keeps the target still, so whatever separates the output from the virtual
 * camera's own position is the shake. Both tests wait out the half-second impulse before they send
 * the next one they measure.
 */
#include "platform/vcam/impulse_source.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/vcam/camera_brain.h"
#include "tests/platform/vcam/vcam_test_support.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class ImpulseSourceTest : public ::testing::Test {
  protected:
    TestWorld world;
    GameObject& agent = world.Create("CameraAgent");
    VirtualCamera& view = MakeRigCamera("Normal", agent.transform(), 10, 10.0f, 60.0f);
    CameraBrain& brain = world.Create("Main Camera").AddComponent<CameraBrain>();
    ImpulseSource& source = world.Create("Heavy").AddComponent<ImpulseSource>();

    void SetUp() override {
        source.amplitude = 2.0f;
        source.duration = 0.5f;  // 30 frames
        // One frame runs first, so the brain is already showing the view when an impulse is sent.
        world.Step();
    }
};

TEST_F(ImpulseSourceTest, AnImpulseShakesTheViewAlongItsVelocityAndDiesAwayToRest) {
    struct Case {
        std::string name;
        std::optional<glm::vec3> velocity;  // empty: the default velocity
        float gain;
        glm::vec3 axis;  // the one axis the shake moves along
        float peak;      // largest offset it may reach
    };
    // The peak is amplitude times the velocity's length times the gain: 2 * 1 * 1 = 2, then 2 *
    // 0.5 * 1 = 1, then 2 * 1 * 0.5 = 1.
    const std::vector<Case> cases = {
        {"the default velocity", {}, 1.0f, {0, -1, 0}, 2.0f},
        {"a velocity of its own", glm::vec3(0.5f, 0, 0), 1.0f, {1, 0, 0}, 1.0f},
        {"the brain's gain", {}, 0.5f, {0, -1, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brain.impulseGain = c.gain;
        c.velocity ? source.GenerateImpulse(*c.velocity) : source.GenerateImpulse();
        float largest = 0.0f;
        bool swungBack = false;
        // Stops one frame short of the 30 that the impulse lasts; the two steps after the loop
        // carry it past its end.
        for (int frame = 0; frame < 29; ++frame) {
            world.Step();
            const glm::vec3 offset = brain.impulseOffset();
            // Taking away the part along the axis leaves the sideways part, which must be nothing.
            EXPECT_LT(glm::length(offset - c.axis * glm::dot(offset, c.axis)), 1e-5f);
            EXPECT_EQ(brain.outputPosition(), view.State().position + offset);
            largest = std::max(largest, glm::length(offset));
            swungBack = swungBack || glm::dot(offset, c.axis) < 0.0f;
        }
        // It swings both ways, most of the way out at first, never past its size.
        EXPECT_TRUE(swungBack);
        EXPECT_GT(largest, 0.5f * c.peak);
        EXPECT_LE(largest, c.peak + 1e-5f);
        world.Step(2);
        EXPECT_EQ(brain.impulseOffset(), glm::vec3(0));
        EXPECT_EQ(brain.outputPosition(), view.State().position);
    }
}

TEST_F(ImpulseSourceTest, ImpulsesAddUpAndABrainNotListeningDropsThem) {
    const glm::vec3 start = source.defaultVelocity;
    source.GenerateImpulse();
    source.GenerateImpulse();
    world.Step();
    // Both impulses are one frame old here, as the single one is when it is compared below, so the
    // offsets are at the same point of the swing.
    const glm::vec3 twice = brain.impulseOffset();
    world.Step(40);
    source.GenerateImpulse();
    world.Step();
    EXPECT_LT(glm::distance(twice, 2.0f * brain.impulseOffset()), 1e-5f);
    EXPECT_GT(glm::dot(twice, start), 0.0f);  // the first swing goes along the velocity

    world.Step(40);
    // Listening is off only while the impulse is sent and back on before the frame runs, so it is
    // the moment of sending that decides whether the brain takes it.
    brain.listenToImpulses = false;
    source.GenerateImpulse();
    brain.listenToImpulses = true;
    world.Step();
    EXPECT_EQ(brain.impulseOffset(), glm::vec3(0));
}

}  // namespace
}  // namespace engine
