// The path, string and shape-line components as content writes them, and their commands.
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "harvo_runtime/line_path.h"
#include "harvo_runtime/object_placer.h"
#include "harvo_runtime/path_follower.h"
#include "harvo_runtime/path_to_spline.h"
#include "harvo_runtime/shape_line.h"
#include "harvo_runtime/string_renderer.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "platform/splines/spline.h"
#include "platform/ui/method_registry.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::testing::Find;

// Adds nothing to the shared fixture; the name only groups the tests.
class RegisterPathComponentsTest : public engine::testing::RegisteredComponentsTest {};

// One scene holds all the path components, most of them tied to the same straight rail from z 0 to
// z 10. The first half checks the loaded fields, and the second half calls commands whose results
// follow from that rail.
TEST_F(RegisterPathComponentsTest, EveryComponentTakesItsFieldsAndTheCommandsRun) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Rail", "components": [
            {"type": "PathCreator", "fields": {"anchors": [[0, 0, 0], [0, 0, 10]]}},
            {"type": "Spline"},
            {"type": "PathToSpline", "fields": {"pathCreator": "Rail", "autoUpdate": false}}]},
        {"name": "Line", "components": [{"type": "LineRenderer"}]},
        {"name": "Drawn", "components": [
            {"type": "LinePath", "fields": {"lineRenderer": "Line", "creator": "Rail"}}]},
        {"name": "Rider", "components": [
            {"type": "PathFollower", "fields": {"pathCreator": "Rail", "speed": 2, "updateRotation": true,
                                                "endOfPath": "Reverse"}}]},
        {"name": "Placed", "components": [
            {"type": "ObjectPlacer", "fields": {"pathCreator": "Rail", "updateChild": true,
                                                "positionOffset": [1, 2, 3], "angleOffset": [0, 90, 0],
                                                "gap": [1, 1, 1], "count": [2.5, 0, 3.5]}}]},
        {"name": "Rope", "components": [
            {"type": "StringRenderer", "fields": {"lineRenderer": null, "samplePoints": ["Rail", "Rider"],
                                                  "sampleCount": 4}}]},
        {"name": "Shape", "components": [
            {"type": "Line"},
            {"type": "ShapeLine", "fields": {"line": "Shape", "pointA": "Rail", "pointB": "Rider"}}]}]})"),
                                                                "paths.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // A reference counts as true only when it was resolved, so this shows that "Rail" led to a
    // path creator.
    EXPECT_TRUE(Find<LinePath>().creator);
    auto& follower = Find<PathFollower>();
    EXPECT_FLOAT_EQ(follower.speed, 2.0f);
    EXPECT_TRUE(follower.updateRotation);
    // The enum is authored by the name of its value, not by a number.
    EXPECT_EQ(follower.endOfPath, engine::EndOfPathInstruction::Reverse);
    auto& placer = Find<ObjectPlacer>();
    EXPECT_TRUE(placer.updateChild);
    EXPECT_EQ(placer.positionOffset, glm::vec3(1, 2, 3));
    // The authored count of 2.5, 0, 3.5 is cleaned up on loading: halves round to the even
    // neighbour, giving 2 and 4, and 0 is raised to 1 so that no axis ends up with nothing to
    // place.
    EXPECT_EQ(placer.count, glm::vec3(2, 1, 4));
    EXPECT_FALSE(Find<PathToSpline>().autoUpdate);
    // Both sample points are object names inside an array; the line renderer next to them is
    // explicitly null, and the scene loads all the same.
    EXPECT_EQ(Find<StringRenderer>().samplePoints.size(), 2u);
    EXPECT_EQ(Find<StringRenderer>().sampleCount, 4);
    EXPECT_TRUE(Find<ShapeLine>().pointB);

    // Lets the components run a frame before the commands are called.
    world.Step();
    using engine::MethodCallResult;
    EXPECT_EQ(engine::MethodRegistry::Call(placer, "SetDistance", 4.0f), MethodCallResult::Called);
    // The distance is stored as a share of the path length: 4 / 10 = 0.4.
    EXPECT_FLOAT_EQ(placer.ratio, 0.4f);
    EXPECT_EQ(engine::MethodRegistry::Call(follower, "Stop"), MethodCallResult::Called);
    // Stopping works by disabling the component, so the follower no longer takes part in updates.
    EXPECT_FALSE(follower.enabled());
    EXPECT_EQ(engine::MethodRegistry::Call(Find<PathToSpline>(), "TriggerUpdate"), MethodCallResult::Called);
    // After the trigger the second node sits on the rail's second anchor. With autoUpdate off, the
    // explicit command is the way to bring the spline in line with the path.
    EXPECT_EQ(Find<engine::Spline>().nodes[1].position, glm::vec3(0, 0, 10));
    // For this command and the next, the test checks only that the name is registered and can be
    // called, not what it changes.
    EXPECT_EQ(engine::MethodRegistry::Call(Find<StringRenderer>(), "HideString"), MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(Find<LinePath>(), "MoveAlongPath"), MethodCallResult::Called);
}

}  // namespace
