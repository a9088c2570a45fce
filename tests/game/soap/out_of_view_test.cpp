#include "game/soap/out_of_view.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kForGood = std::numeric_limits<float>::infinity();
const glm::vec3 kGravity(0.0f, -9.81f, 0.0f);
const glm::vec3 kStraightDown(0.0f, -1.0f, 0.0f);
// Forward and down at 45 degrees: shadows fall well ahead of what casts them.
const glm::vec3 kSlanted = glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f));
constexpr float kFloor = -3.0f;  // the ground under the track
constexpr float kPhone = 9.0f / 16.0f;

// The level's normal view: 7 up and 8 behind the knife at the origin, looking down 28 degrees.
engine::CameraState NormalView() {
    engine::CameraState view;
    view.position = {0.0f, 7.0f, -8.0f};
    view.rotation = glm::angleAxis(glm::radians(28.0f), glm::vec3(1, 0, 0));
    view.lens.fieldOfView = 60.0f;
    return view;
}

// The fever view: further back and higher, looking down more steeply with a wider lens.
engine::CameraState FeverView() {
    engine::CameraState view;
    view.position = {0.0f, 9.6f, -12.3f};
    view.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    view.lens.fieldOfView = 68.0f;
    return view;
}

struct OutCase {
    const char* name;
    glm::vec3 center;
    glm::vec3 velocity;
    float seconds;
    glm::vec3 light;
    bool fever;  // the fever view is a view too
    bool out;
};

void PrintTo(const OutCase& c, std::ostream* os) {
    *os << c.name;
}

class OutOfViewTest : public ::testing::TestWithParam<OutCase> {};

TEST_P(OutOfViewTest, OutFor) {
    const OutCase& c = GetParam();
    OutOfView views(kFloor, c.light, kGravity);
    views.AddView(NormalView(), kPhone);
    if (c.fever) views.AddView(FeverView(), kPhone);
    const engine::Bounds piece{c.center, glm::vec3(0.35f, 0.35f, 0.1f)};
    EXPECT_EQ(views.OutFor(piece, c.velocity, c.seconds), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfViewTest,
    ::testing::Values(
        OutCase{"OnTheTrackAhead", {0, 0.5f, 4}, {0, 0, 0}, 1.3f, kStraightDown, false, false},
        OutCase{"FarBehindAndBelowAtRest", {0, -10, -30}, {0, 0, 0}, kForGood, kStraightDown, false, true},
        OutCase{"UnderTheCameraFalling", {0, -6, -8}, {0, -3, 0}, 1.3f, kStraightDown, false, true},
        // Thrown back up toward the picture's bottom edge fast enough to cross it in time.
        OutCase{"UnderTheCameraThrownUp", {0, -6, -8}, {0, 8, 4}, 1.3f, kStraightDown, false, false},
        OutCase{"UnderTheCameraThrownUpBriefly", {0, -6, -8}, {0, 8, 4}, 0.05f, kStraightDown, false, true},
        // Above the picture: its shadow is in it (and gravity brings it in soon).
        OutCase{"AboveThePicture", {0, 12, 10}, {0, 0, 0}, 1.0f / 60.0f, kStraightDown, false, false},
        // Just past the left edge, at rest: the edge leans out toward the ground, so falling takes it
        // back in before its block goes, but not within a tenth of a second.
        OutCase{"PastTheLeftEdge", {-7.0f, 0.5f, 6}, {0, 0, 0}, 1.3f, kStraightDown, false, false},
        OutCase{"PastTheLeftEdgeBriefly", {-7.0f, 0.5f, 6}, {0, 0, 0}, 0.1f, kStraightDown, false, true},
        // Far out to the side, drifting: no plane it stands behind is crossed in time.
        OutCase{"FarToTheSide", {-30, 0, 10}, {0.5f, 0, 0}, 1.3f, kStraightDown, false, true},
        // Moving at all toward a plane it stands behind: never gone for good.
        OutCase{"BelowButDriftingForward", {0, -6, -8}, {0, 0, 5}, kForGood, kStraightDown, false, false},
        // Behind and above the camera: out of the picture, but its shadow falls ahead into it.
        OutCase{"ShadowInView", {0, 9, -12}, {0, 0, 0}, 0.1f, kSlanted, false, false},
        OutCase{"ShadowStraightDownOutOfView", {0, 9, -12}, {0, 0, 0}, 0.1f, kStraightDown, false, true},
        // Below the floor nothing shows its shadow.
        OutCase{"UnderTheFloorNoShadow", {0, -12, -9}, {0, 0, 0}, 0.1f, kSlanted, false, true},
        // Just under the normal view's bottom edge, where the fever view, further back, still sees it.
        OutCase{"BelowTheNormalViewOnly", {0, 0.5f, -6}, {0, 0, 0}, 0.1f, kStraightDown, false, true},
        OutCase{"InTheFeverView", {0, 0.5f, -6}, {0, 0, 0}, 0.1f, kStraightDown, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutOfView, WithoutAViewNothingIsOut) {
    const OutOfView views(kFloor, kStraightDown, kGravity);
    EXPECT_FALSE(views.OutFor(engine::Bounds{{0, -100, -100}, glm::vec3(0.1f)}, glm::vec3(0.0f), kForGood));
}

TEST(OutOfView, AWideScreenSeesFurtherToTheSide) {
    // 9 to the side, 8 ahead of the knife: beyond the edge of a phone held upright, inside a wide window.
    const engine::Bounds piece{{9, 0.5f, 8}, glm::vec3(0.1f)};
    OutOfView phone(kFloor, kStraightDown, kGravity);
    phone.AddView(NormalView(), kPhone);
    OutOfView wide(kFloor, kStraightDown, kGravity);
    wide.AddView(NormalView(), 16.0f / 9.0f);
    EXPECT_TRUE(phone.OutFor(piece, glm::vec3(0.0f), 0.1f));
    EXPECT_FALSE(wide.OutFor(piece, glm::vec3(0.0f), 0.1f));
}

// ---- Views and floor of the current world ----

class OutOfViewWorldTest : public ::testing::Test {
  protected:
    /// A static renderer whose bottom is at height `y`.
    engine::GameObject& Ground(float y) {
        engine::GameObject& g = world.Create("Ground");
        g.isStatic = true;
        g.transform().SetLocalPosition({0, y, 0});
        g.AddComponent<engine::MeshRenderer>();
        return g;
    }

    engine::TestWorld world;
};

TEST_F(OutOfViewWorldTest, TheFloorIsFoundAgainOnceTheGroundThatGaveItHasGone) {
    engine::GameObject& first = Ground(-3.0f);
    EXPECT_FLOAT_EQ(OutOfView::LevelShadowFloor(), -3.0f);
    Ground(-8.0f).isStatic = false;  // not static: catches no shadow
    EXPECT_FLOAT_EQ(OutOfView::LevelShadowFloor(), -3.0f);
    // A new level: its own ground, the old one gone.
    engine::DestroyImmediate(first);
    engine::GameObject& next = Ground(-5.0f);
    EXPECT_FLOAT_EQ(OutOfView::LevelShadowFloor(), -5.0f);
    next.isStatic = false;
    EXPECT_EQ(OutOfView::LevelShadowFloor(), -std::numeric_limits<float>::infinity());
    Ground(-1.0f);
    EXPECT_FLOAT_EQ(OutOfView::LevelShadowFloor(), -1.0f);  // there was none: it looks every time
}

TEST_F(OutOfViewWorldTest, ACameraMadeInTheFrameIsSeenAtOnce) {
    // Far behind and below the camera, at rest: out of its view for good.
    const engine::Bounds piece{{0, -10, -30}, glm::vec3(0.1f)};
    EXPECT_FALSE(OutOfView::ThisFrame().OutFor(piece, glm::vec3(0.0f), kForGood, kFloor));
    engine::GameObject& g = world.Create("Main Camera");
    g.tag = "MainCamera";
    g.transform().SetLocalPosition({0, 7, -8});
    g.transform().SetLocalRotation(glm::angleAxis(glm::radians(28.0f), glm::vec3(1, 0, 0)));
    g.AddComponent<engine::Camera>();
    EXPECT_TRUE(OutOfView::ThisFrame().OutFor(piece, glm::vec3(0.0f), kForGood, kFloor));
    engine::DestroyImmediate(g);
    EXPECT_FALSE(OutOfView::ThisFrame().OutFor(piece, glm::vec3(0.0f), kForGood, kFloor));
}

}  // namespace
