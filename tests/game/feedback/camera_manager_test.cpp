/*
 * Runs the camera rig with real virtual cameras and a brain, and checks its static calls. Two
 * things are steered: which camera is live, by switching the zoom camera's object on and off, and
 * where the shared agent transform stands, since both cameras follow it. The agent is placed by a
 * followed body on each step, by a direct jump or by a timed glide. The calls find their manager
 * through a static instance, so some tests destroy or replace it to see what remains.
 */
#include "game/feedback/camera_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/support/test_world.h"

namespace {

class CameraManagerTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::GameObject& agent = world.Create("Camera Agent");
    // Members are initialised in the order they are declared, and these calls rely on it: Camera()
    // reads agent, and Make() reads both cameras and the agent, then steps the world. Moving
    // manager above them would use references that are not bound yet.
    engine::VirtualCamera& normal = Camera("Normal Cam", 10);
    // The priority of 20 beats the normal camera's 10, so this view wins whenever its object is
    // active.
    engine::VirtualCamera& zoom = Camera("Zoom Cam", 20);
    engine::CameraBrain& brain = world.Create("Main Camera").AddComponent<engine::CameraBrain>();
    CameraManager& manager = Make();

    engine::VirtualCamera& Camera(std::string name, int priority) {
        auto& cam = world.Create(std::move(name)).AddComponent<engine::VirtualCamera>();
        cam.priority = priority;
        cam.follow = &agent.transform();
        return cam;
    }
    CameraManager& Make() {
        zoom.gameObject().SetActive(false);  // the fever view waits
        auto& m = world.Create("Camera Manager").AddComponent<CameraManager>();
        m.normalCam = &normal;
        m.zoomCam = &zoom;
        m.cameraAgent = &agent.transform();
        // All references are set before this first step, so the manager never runs a frame half
        // wired.
        world.Step();
        return m;
    }
};

TEST_F(CameraManagerTest, ZoomOutSwitchesOnlyTheZoomCameraAndTheBrainFollows) {
    struct Case {
        const char* name;
        std::vector<bool> calls;
        bool zoomed;
    };
    const std::vector<Case> cases = {
        {"zoom out", {true}, true},
        {"and back", {true, false}, false},
        {"back when not zoomed out changes nothing", {false}, false},
        {"twice", {true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one rig, so each begins by undoing the zoom the previous one may have
        // left on.
        CameraManager::SetZoomOut(false);
        world.Step();
        for (bool state : c.calls)
            CameraManager::SetZoomOut(state);
        world.Step();
        EXPECT_EQ(zoom.gameObject().activeSelf(), c.zoomed);
        EXPECT_TRUE(normal.gameObject().activeSelf());
        // The normal camera stays active throughout; the brain changes view purely because the
        // higher priority appears or disappears.
        EXPECT_EQ(brain.ActiveVirtualCamera(), c.zoomed ? &zoom : &normal);
    }
}

TEST_F(CameraManagerTest, ZoomOutWithoutAManagerDoesNothing) {
    // Unlike the look-at moves, which throw without a manager, the zoom call must pass quietly and
    // leave the zoom camera off.
    engine::DestroyImmediate(manager.gameObject());
    EXPECT_NO_THROW(CameraManager::SetZoomOut(true));
    EXPECT_FALSE(zoom.gameObject().activeSelf());
}

TEST_F(CameraManagerTest, FollowingPutsTheAgentOnTheBodyEachFrameUntilFrozen) {
    engine::GameObject& body = world.Create("Player");
    body.transform().SetLocalPosition({1, 0, 5});
    CameraManager::Follow(body.transform(), {0, 2, 0});
    world.Step();
    EXPECT_EQ(agent.transform().position(), glm::vec3(1, 2, 5));

    body.transform().SetLocalPosition({1, 0, 9});
    // While following, the agent is rewritten on each step from body plus offset, here (1, 0, 9) +
    // (0, 2, 0), so a jump made in between does not last.
    CameraManager::HardLookAt({50, 50, 50});  // the next follow step wins
    world.Step();
    EXPECT_EQ(agent.transform().position(), glm::vec3(1, 2, 9));

    CameraManager::Freeze();
    body.transform().SetLocalPosition({0, 0, 20});
    world.Step();
    EXPECT_EQ(agent.transform().position(), glm::vec3(1, 2, 9));
    // Freezing ends the follow mode and also drops the body and the offset, so nothing of the old
    // follow leaks into the next one.
    EXPECT_FALSE(manager.followMode);
    EXPECT_FALSE(manager.followTransform.IsAlive());
    EXPECT_EQ(manager.followOffset, glm::vec3(0.0f));

    // Without an offset argument the agent lands exactly on the body, which also shows that the
    // earlier (0, 2, 0) is gone.
    CameraManager::Follow(body.transform());
    world.Step();
    EXPECT_EQ(agent.transform().position(), glm::vec3(0, 0, 20));
}

TEST_F(CameraManagerTest, FreezeWhileNotFollowingLeavesBodyAndOffsetAlone) {
    engine::GameObject& body = world.Create("Player");
    // The fields are filled in directly, without Follow(), so followMode stays off and Freeze()
    // has nothing to end.
    manager.followTransform = &body.transform();
    manager.followOffset = {0, 3, 0};
    CameraManager::Freeze();
    EXPECT_EQ(manager.followTransform.Get(), &body.transform());
    EXPECT_EQ(manager.followOffset, glm::vec3(0, 3, 0));
}

TEST_F(CameraManagerTest, AFollowedBodyThatIsDestroyedLeavesTheAgentWhereItIs) {
    engine::GameObject& body = world.Create("Player");
    body.transform().SetLocalPosition({0, 0, 4});
    CameraManager::Follow(body.transform());
    world.Step();
    // The manager still holds a reference to the body, so the next step has to notice that it is
    // dead instead of reading its position.
    engine::DestroyImmediate(body);
    world.Step();
    EXPECT_EQ(agent.transform().position(), glm::vec3(0, 0, 4));
}

TEST_F(CameraManagerTest, HardLookAtJumpsAndSmoothLookAtGlidesEasedInAndOut) {
    CameraManager::HardLookAt({0, 0, 10});
    EXPECT_EQ(agent.transform().position(), glm::vec3(0, 0, 10));

    CameraManager::SmoothLookAt({0, 0, 20}, 1.0f);
    world.StepSeconds(0.25);
    EXPECT_NEAR(agent.transform().position().z, 11.25f, 0.05f);  // in-out quad: 1/8 of the way
    world.StepSeconds(0.25);
    // The ease is symmetric, so half the time gives half the way: 10 + 0.5 * 10 = 15.
    EXPECT_NEAR(agent.transform().position().z, 15.0f, 0.05f);

    CameraManager::SmoothLookAt({0, 0, 0});  // replaces the glide; 0.7 s by default
    world.StepSeconds(0.7);
    EXPECT_NEAR(agent.transform().position().z, 0.0f, 1e-4f);
    // The replaced glide had 0.5 s left towards z 20. Another full second shows that it no longer
    // pulls the agent.
    world.StepSeconds(1.0);
    EXPECT_NEAR(agent.transform().position().z, 0.0f, 1e-4f);
}

TEST_F(CameraManagerTest, ASecondManagerReplacesTheFirst) {
    CameraManager& first = manager;
    auto& second = world.Create("Camera Manager 2").AddComponent<CameraManager>();
    second.zoomCam = &zoom;
    // The newer manager takes over as soon as it is added, before any step.
    EXPECT_EQ(CameraManager::instance.Get(), &second);
    // Fetched before the step because the first manager is destroyed during it; its object
    // survives and can still be queried.
    engine::GameObject& firstObject = first.gameObject();
    world.Step();
    EXPECT_EQ(firstObject.GetComponent<CameraManager>(), nullptr);
}

TEST_F(CameraManagerTest, TheMovesNeedAManager) {
    engine::DestroyImmediate(manager.gameObject());
    EXPECT_THROW(CameraManager::HardLookAt({0, 0, 1}), engine::NullReferenceError);
}

}  // namespace
