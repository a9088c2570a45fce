// The path component, the spline and the joystick as content writes them.
#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/joystick/joystick.h"
#include "platform/paths/path_creator.h"
#include "platform/scene/world.h"
#include "platform/splines/spline.h"
#include "tests/support/test_world.h"

namespace {

// The test never names world, but the scene is loaded without a world argument and its objects are
// looked up through World::Current().
class EngineComponentsPathsTest : public ::testing::Test {
  protected:
    // Runs before the test body, since the loader finds component types by their registered names.
    void SetUp() override { engine::RegisterEngineComponents(); }
    engine::TestWorld world;
};

TEST_F(EngineComponentsPathsTest, PathSplineAndJoystickTakeTheirAuthoredFields) {
    // Two objects carry three components. The JSON is passed as a parsed document, so no content
    // folder is needed, and "paths.json" is only the name that errors would show.
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Rail", "components": [
            {"type": "PathCreator", "fields": {"anchors": [[0, 0, 0], [0, 0, 5], [5, 0, 5]],
                                               "autoControlLength": 0, "globalNormalsAngle": 30,
                                               "vertexPathMaxAngleError": 1.5}},
            {"type": "Spline", "fields": {"nodes": [{"position": [1, 2, 3], "direction": [1, 2, 4],
                                                     "up": [1, 0, 0]}]}}]},
        {"name": "Pad", "components": [{"type": "Joystick", "fields": {"handleRange": 80, "deadZone": 0.2}}]}]})"),
                                                                "paths.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const auto* creator = engine::World::Current().FindObjectOfType<engine::PathCreator>();
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->anchors().size(), 3u);
    EXPECT_FLOAT_EQ(creator->autoControlLength(), 0.0f);
    EXPECT_FLOAT_EQ(creator->globalNormalsAngle(), 30.0f);
    EXPECT_FLOAT_EQ(creator->vertexPathMaxAngleError, 1.5f);
    // The anchors make two legs, 5 along z and then 5 along x. A length of exactly 10 means the
    // path runs straight between them with a control length of 0; any bow would make it longer.
    EXPECT_FLOAT_EQ(creator->path().length(), 10.0f);
    const auto* spline = engine::World::Current().FindObjectOfType<engine::Spline>();
    ASSERT_NE(spline, nullptr);
    // Stops the test before nodes[0] is read from an empty list.
    ASSERT_EQ(spline->nodes.size(), 1u);
    EXPECT_EQ(spline->nodes[0].direction, glm::vec3(1, 2, 4));
    const auto* stick = engine::World::Current().FindObjectOfType<engine::Joystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_FLOAT_EQ(stick->handleRange, 80.0f);
    EXPECT_FLOAT_EQ(stick->deadZone, 0.2f);
}

}  // namespace
