/*
 * Checks the pose that a virtual camera works out from its object's transform, its optional follow
 * and look-at targets, and its body settings. No frame is stepped: State() is asked directly, and
 * it answers from the transforms as they stand at that moment. The second test destroys the target
 * between two such calls.
 */
#include "platform/vcam/virtual_camera.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class VirtualCameraTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(VirtualCameraTest, FramingBacksAwayFromTheFollowedPointAlongTheCamerasOwnForward) {
    struct Case {
        std::string name;
        glm::vec3 euler;
        // Left empty, the camera gets no such target.
        std::optional<glm::vec3> follow, lookAt;
        glm::vec3 offset;
        float distance;
        glm::vec3 position, forward;
    };
    const float s = std::sqrt(0.5f);
    // Position is the followed point plus the offset, less the distance along the object's
    // forward: (0, 0, 20) + (0, 2, 0) - 10 * (0, 0, 1) = (0, 2, 10). A separate look-at point
    // turns the view only after that, so the fourth case still stands at the origin. With nothing
    // to follow, distance and offset have no effect.
    const std::vector<Case> cases = {
        {"nothing to frame: where its object is", {0, 90, 0}, {}, {}, {1, 1, 1}, 10, {3, 4, 5}, {1, 0, 0}},
        {"following straight ahead",
         {0, 0, 0},
         glm::vec3(0, 0, 20),
         {},
         {0, 2, 0},
         10,
         {0, 2, 10},
         {0, 0, 1}},
        {"following and looking at the same point keeps the tilt",
         {45, 0, 0},
         glm::vec3(0, 0, 20),
         glm::vec3(0, 0, 20),
         {},
         10,
         {0, 10 * s, 20 - 10 * s},
         {0, -s, s}},
        {"looking at another point turns it",
         {0, 0, 0},
         glm::vec3(0, 0, 10),
         glm::vec3(10, 0, 10),
         {},
         10,
         {0, 0, 0},
         {s, 0, s}},
        {"looking from where its object is", {0, 0, 0}, {}, glm::vec3(3, 4, 6), {}, 10, {3, 4, 5}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        GameObject& object = world.Create("Cam");
        object.transform().SetLocalPosition({3, 4, 5});
        object.transform().SetEulerAngles(c.euler);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        if (c.follow) camera.follow = &world.Create("Follow").transform();
        if (c.follow) camera.follow->SetLocalPosition(*c.follow);
        if (c.lookAt) camera.lookAt = &world.Create("LookAt").transform();
        if (c.lookAt) camera.lookAt->SetLocalPosition(*c.lookAt);
        camera.body = {c.distance, c.offset};

        const CameraState state = camera.State();
        EXPECT_LT(glm::distance(state.position, c.position), 1e-4f);
        // Forward is +z and up is +y, so rotating those two vectors shows where the view faces and
        // that it is upright.
        EXPECT_LT(glm::distance(state.rotation * glm::vec3(0, 0, 1), c.forward), 1e-4f);
        EXPECT_GT((state.rotation * glm::vec3(0, 1, 0)).y, 0.0f);  // never upside down
        // The framing moves the view, never the camera object itself.
        EXPECT_EQ(object.transform().localPosition(), glm::vec3(3, 4, 5));
    }
}

TEST_F(VirtualCameraTest, AFollowedTargetThatIsGoneLeavesTheCameraOnItsObject) {
    GameObject& object = world.Create("Cam");
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    GameObject& target = world.Create("Player");
    target.transform().SetLocalPosition({0, 0, 30});
    camera.follow = &target.transform();
    camera.lookAt = &target.transform();
    // The body is left at its defaults, which put the camera 10 units behind the target: 30 - 10 =
    // 20.
    EXPECT_EQ(camera.State().position, glm::vec3(0, 0, 20));
    DestroyImmediate(target);
    // Both pointers were set and are not cleared here, so the camera itself has to notice that the
    // target is gone. Its object stands unrotated at the origin.
    EXPECT_EQ(camera.State().position, glm::vec3(0));
    EXPECT_EQ(camera.State().rotation, glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace engine
