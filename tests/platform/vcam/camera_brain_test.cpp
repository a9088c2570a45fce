/*
 * Steps a small world frame by frame and checks which virtual camera the brain picks, how it
 * blends from one view to the next, and what lens and pose come out. The fixture holds two rigs on
 * one target, of which the second has the higher priority but starts inactive, so switching its
 * object on and off drives the changes. Expected poses come from the virtual cameras' own states,
 * read after the same step the brain ran in. The priority test builds its own cameras instead, one
 * fresh set for each case.
 */
#include "platform/vcam/camera_brain.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/platform/vcam/vcam_test_support.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

float Distance(const CameraState& a, const CameraState& b) {
    return glm::distance(a.position, b.position);
}
// Gives the angle between two rotations in degrees. The absolute value is there because q and -q
// are the same rotation, and the clamp keeps a dot product rounded just above 1 from turning acos
// into NaN. A dot of 0.9239 gives 2 * 22.5 = 45 degrees.
float Angle(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class CameraBrainTest : public ::testing::Test {
  protected:
    // Members are initialised in this order: the world comes first because the objects are made in
    // it, and the agent comes before the two rigs that take its transform.
    TestWorld world;
    GameObject& agent = world.Create("CameraAgent");
    VirtualCamera& normal = MakeRigCamera("Normal", agent.transform(), 10, 10.0f, 60.0f);
    // Priority 20 against 10 means this camera wins as soon as its object is active.
    VirtualCamera& zoom = MakeRigCamera("Zoom", agent.transform(), 20, 18.0f, 75.0f, 45.0f);
    CameraBrain& brain = world.Create("Main Camera").AddComponent<CameraBrain>();

    void SetUp() override {
        zoom.gameObject().SetActive(false);  // the fever view, shown only while zoomed out
        brain.defaultBlend = 1.0f;
    }

    // Compares the pose and lens with small tolerances, since a blended result carries rounding.
    // Call it after a step, so that the brain has caught up with the state passed in.
    void ExpectShows(const CameraState& expected) {
        EXPECT_LT(Distance(brain.state(), expected), 1e-3f);
        EXPECT_LT(Angle(brain.outputRotation(), expected.rotation), 0.05f);
        EXPECT_NEAR(brain.outputFieldOfView(), expected.lens.fieldOfView, 1e-3f);
    }
};

TEST_F(CameraBrainTest, TheHighestPriorityActiveCameraWinsAndTiesGoToTheLastActivated) {
    struct Case {
        std::string name;
        // "+X" activates camera X, "-X" deactivates it, "X=p" sets its priority, "X.off" disables it.
        std::vector<std::string> steps;
        std::string live;  // "" for none
    };
    const std::vector<Case> cases = {
        {"only the low one", {"+Low"}, "Low"},
        {"the higher one", {"+Low", "+High"}, "High"},
        {"the higher one even if activated first", {"+High", "+Low"}, "High"},
        {"a tie goes to the last activated", {"+High", "+Twin"}, "Twin"},
        {"reactivating wins the tie back", {"+High", "+Twin", "-High", "+High"}, "High"},
        {"a raised priority", {"+Low", "+High", "Low=30"}, "Low"},
        {"a disabled camera does not count", {"+Low", "+High", "High.off"}, "Low"},
        {"none left", {"+Low", "-Low"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        GameObject& target = world.Create("Target");
        std::map<std::string, VirtualCamera*> cams = {
            {"Low", &MakeRigCamera("Low", target.transform(), 10, 10.0f, 60.0f)},
            {"High", &MakeRigCamera("High", target.transform(), 20, 10.0f, 60.0f)},
            {"Twin", &MakeRigCamera("Twin", target.transform(), 20, 10.0f, 60.0f)},
        };
        // All three start inactive, so the order of activation comes from the steps alone.
        for (auto& [name, cam] : cams)
            cam->gameObject().SetActive(false);
        CameraBrain& cutter = world.Create("Main Camera").AddComponent<CameraBrain>();
        // With no blend time a switch is over within its own frame, so at most one camera is live
        // when the checks run.
        cutter.defaultBlend = 0.0f;
        // The three forms are told apart by their text: "Low=30" splits at index 3 into "Low" and
        // 30, and "High.off" splits at index 4. A step must not be empty, and at() throws on an
        // unknown name instead of adding a null camera.
        for (const std::string& step : c.steps) {
            if (step[0] == '+' || step[0] == '-')
                cams.at(step.substr(1))->gameObject().SetActive(step[0] == '+');
            if (auto eq = step.find('='); eq != std::string::npos)
                cams.at(step.substr(0, eq))->priority = std::stoi(step.substr(eq + 1));
            if (auto dot = step.find(".off"); dot != std::string::npos)
                cams.at(step.substr(0, dot))->SetEnabled(false);
        }
        world.Step();
        VirtualCamera* live = cutter.ActiveVirtualCamera();
        EXPECT_EQ(live ? live->gameObject().name : "", c.live);
        // When no camera is expected the name is empty and matches none of the three, so each must
        // report that it is not live.
        for (auto& [name, cam] : cams)
            EXPECT_EQ(cam->isLive(), name == c.live) << name;
    }
}

TEST_F(CameraBrainTest, ActivatingTheZoomCameraBlendsOverTheBlendTimeWhileBothKeepFollowing) {
    // The target keeps moving at 7 units per second, so a blend between poses frozen at the switch
    // would miss the expected positions below.
    agent.AddComponent<Runner>();
    world.Step();
    ExpectShows(normal.State());
    EXPECT_FALSE(brain.isBlending());

    zoom.gameObject().SetActive(true);
    world.Step();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &zoom);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_TRUE(normal.isLive() && zoom.isLive());
    ExpectShows(normal.State());  // the switching frame still shows the old view

    world.Step(30);  // half the blend: an in-out blend is half way in time and in pose
    EXPECT_NEAR(brain.blendProgress(), 0.5f, 1e-3f);
    ExpectShows(BlendStates(normal.State(), zoom.State(), 0.5f));
    // Half way between 60 and 75 degrees.
    EXPECT_NEAR(brain.outputFieldOfView(), 67.5f, 1e-2f);

    world.Step(31);  // the rest, and a frame's rounding
    EXPECT_FALSE(brain.isBlending());
    EXPECT_FALSE(normal.isLive());
    ExpectShows(zoom.State());
    EXPECT_EQ(brain.transform().position(), brain.outputPosition());
    EXPECT_EQ(brain.transform().rotation(), brain.outputRotation());
}

TEST_F(CameraBrainTest, DeactivatingReturnsSmoothlyEvenWhenItInterruptsABlend) {
    struct Case {
        std::string name;
        int framesZoomed;  // 60 lets the blend in finish
    };
    // The blend takes 60 frames after the switching frame, so 90 steps finish it, while 20 steps
    // leave it about a third of the way.
    const std::vector<Case> cases = {{"after the blend", 90}, {"during the blend", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so each begins by switching the zoom off and waiting out
        // whatever the one before left running.
        zoom.gameObject().SetActive(false);
        world.Step(80);  // settle on the normal view
        zoom.gameObject().SetActive(true);
        world.Step(c.framesZoomed);
        zoom.gameObject().SetActive(false);

        // No frame jumps: the pose and lens move a little at a time back to the normal view.
        CameraState last = brain.state();
        for (int frame = 0; frame < 62; ++frame) {  // the switching frame, the blend and rounding
            world.Step();
            // The two views stand about 8.7 units and 15 degrees of field of view apart, so a cut
            // in a single frame would break both limits.
            EXPECT_LT(Distance(brain.state(), last), 0.5f) << "frame " << frame;
            EXPECT_LT(std::abs(brain.outputFieldOfView() - last.lens.fieldOfView), 1.0f) << "frame " << frame;
            last = brain.state();
        }
        EXPECT_FALSE(brain.isBlending());
        EXPECT_EQ(brain.ActiveVirtualCamera(), &normal);
        ExpectShows(normal.State());
    }
}

TEST_F(CameraBrainTest, TheLensIsOneRecordSoChangingTheFieldOfViewKeepsTheRest) {
    normal.lens = {50.0f, 0.5f, 250.0f};
    world.Step();
    // The way a dolly zoom changes it: read the record, change one value, write it back.
    Lens lens = normal.lens;
    lens.fieldOfView = 35.0f;
    normal.lens = lens;
    world.Step();
    // Compares the whole record, so a change to either clip distance would fail it too.
    EXPECT_EQ(brain.state().lens, (Lens{35.0f, 0.5f, 250.0f}));
}

TEST_F(CameraBrainTest, TheCameraOnItsObjectDrawsWithTheOutputLensOnceAViewIsLive) {
    Camera& camera = brain.gameObject().AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    normal.gameObject().SetActive(false);
    normal.lens = {60.0f, 0.5f, 250.0f};
    world.Step(3);
    EXPECT_EQ(camera.fieldOfView, 50.0f);  // nothing live yet: the camera keeps its own lens

    normal.gameObject().SetActive(true);
    // One step is enough for the exact lens: with no earlier view to blend from, the first camera
    // is shown at once.
    world.Step();
    EXPECT_EQ(camera.fieldOfView, 60.0f);
    EXPECT_EQ(camera.nearClipPlane, 0.5f);
    EXPECT_EQ(camera.farClipPlane, 250.0f);

    zoom.gameObject().SetActive(true);
    // The switching frame and 30 more, which is half of the one-second blend.
    world.Step(31);  // into the blend toward the zoom camera's 75 degrees
    EXPECT_EQ(camera.fieldOfView, brain.outputFieldOfView());
    EXPECT_GT(camera.fieldOfView, 60.0f);
    EXPECT_LT(camera.fieldOfView, 75.0f);
    world.Step(60);
    EXPECT_EQ(camera.fieldOfView, 75.0f);
}

TEST_F(CameraBrainTest, WithNoCameraTheOutputStaysWhereItWas) {
    // A view has to be shown once before the camera goes, or there would be nothing to hold on to.
    world.Step();
    const CameraState shown = brain.state();
    normal.gameObject().SetActive(false);
    world.Step(5);
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain.outputPosition(), shown.position);
    // A camera coming back blends in from where the view stood.
    agent.transform().SetLocalPosition({0, 0, 50});
    // The target has moved 50 units by now, so a cut to the returning camera would show up in the
    // position below.
    normal.gameObject().SetActive(true);
    world.Step();
    EXPECT_TRUE(brain.isBlending());
    EXPECT_EQ(brain.outputPosition(), shown.position);
}

}  // namespace
}  // namespace engine
