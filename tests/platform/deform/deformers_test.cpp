/*
 * Single points go through deformers and are compared with positions worked out by hand, so no
 * mesh is involved. Each table row carries a factory that adds one configured deformer to an
 * object in the fixture's world, and the parameterized test calls Deform on it at time zero. Two
 * separate tests cover what one point at one time can't show: volume kept under stretching, and a
 * wave that moves with time.
 */
#include "platform/deform/deformers.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "tests/support/test_world.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct PointCase {
    // GoogleTest finds this through argument-dependent lookup and prints the row's name on failure
    // instead of its raw bytes.
    friend void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // A factory rather than a ready deformer, because the table is built before the fixture's
    // world exists.
    std::function<const engine::Deformer&(engine::GameObject& go)> make;
    glm::vec3 in;
    glm::vec3 out;
};

// D has to be named at the call, since it can't be deduced from a lambda. It also fixes what
// `auto& d` means in the rows below. The returned function holds its own copy of `set`, so it
// stays usable after Make returns.
template <class D>
std::function<const engine::Deformer&(engine::GameObject&)> Make(std::function<void(D&)> set) {
    return [set](engine::GameObject& go) -> const engine::Deformer& {
        D& d = go.AddComponent<D>();
        set(d);
        return d;
    };
}

class DeformersTest : public ::testing::TestWithParam<PointCase> {
  protected:
    engine::TestWorld world;
};

TEST_P(DeformersTest, MovesThePointWhereTheSettingsSay) {
    const PointCase& c = GetParam();
    engine::GameObject& go = world.Create("Deformer");
    const glm::vec3 out = c.make(go).Deform(c.in, 0.0f);
    EXPECT_NEAR(out.x, c.out.x, 1e-4f);
    EXPECT_NEAR(out.y, c.out.y, 1e-4f);
    EXPECT_NEAR(out.z, c.out.z, 1e-4f);
}

// Arc length is radius times angle, so 1 / (pi / 2) gives about 0.637.
const float r90 = 1.0f / (kPi / 2.0f);  // radius of a quarter bend over one unit

// Settings a row doesn't touch keep the deformer's defaults, so changing a default can break a
// row. Cylindrify pulls a point at distance 2 from the y axis to radius 1 and leaves its height of
// 3 alone. Cubify scales (0.1, 0.2, 0) by 2.5, which brings its largest coordinate to 0.5. The
// names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeformersTest,
    ::testing::Values(
        PointCase{"SpherifyFull",
                  Make<engine::SpherifyDeformer>([](auto& d) { d.radius = 2.0f; }),
                  {1, 0, 0},
                  {2, 0, 0}},
        PointCase{"SpherifyHalfStrength",
                  Make<engine::SpherifyDeformer>([](auto& d) {
                      d.radius = 2.0f;
                      // Half strength stops midway between the point's own radius 1 and the target
                      // 2, hence 1.5.
                      d.factor = 0.5f;
                  }),
                  {1, 0, 0},
                  {1.5f, 0, 0}},
        PointCase{"SpherifyNoStrength",
                  Make<engine::SpherifyDeformer>([](auto& d) { d.factor = 0.0f; }),
                  {1, 2, 3},
                  {1, 2, 3}},
        PointCase{"CylindrifyKeepsHeight",
                  Make<engine::CylindrifyDeformer>([](auto& d) { d.radius = 1.0f; }),
                  {0, 3, 2},
                  {0, 3, 1}},
        // A quarter bend over one unit: the top of the span ends on the bend circle, level with its centre.
        PointCase{"BendTopOfTheSpan",
                  Make<engine::BendDeformer>([](auto& d) {
                      d.angle = 90.0f;
                      d.bottom = 0.0f;
                      d.top = 1.0f;
                  }),
                  {0, 1, 0},
                  {r90, r90, 0}},
        PointCase{"BendBelowTheSpan",
                  Make<engine::BendDeformer>([](auto& d) {
                      d.angle = 90.0f;
                      d.bottom = 0.0f;
                  }),
                  {0.2f, -0.5f, 0.3f},
                  {0.2f, -0.5f, 0.3f}},
        PointCase{"TwistTurnsTheTop",
                  Make<engine::TwistDeformer>([](auto& d) {
                      // At the top of the span the whole quarter turn applies: +x goes to -z while
                      // the height stays.
                      d.endAngle = 90.0f;
                      d.bottom = 0.0f;
                      d.top = 1.0f;
                  }),
                  {1, 1, 0},
                  {0, 1, -1}},
        PointCase{"TwistLeavesTheBottom",
                  Make<engine::TwistDeformer>([](auto& d) {
                      d.endAngle = 90.0f;
                      d.bottom = 0.0f;
                  }),
                  {1, 0, 0},
                  {1, 0, 0}},
        PointCase{"TwirlOutsideItsReach",
                  Make<engine::TwirlDeformer>([](auto& d) { d.angle = 90.0f; }),
                  {2, 0, 0},
                  {2, 0, 0}},
        PointCase{
            "TaperToAPoint", Make<engine::TaperDeformer>([](auto&) {}), {0.5f, 0.5f, 0.5f}, {0, 0.5f, 0}},
        PointCase{"SkewTheTop", Make<engine::SkewDeformer>([](auto&) {}), {0, 0.5f, 0}, {1, 0.5f, 0}},
        PointCase{"RippleOutsideItsRing",
                  Make<engine::RippleDeformer>([](auto& d) { d.amplitude = 1.0f; }),
                  {3, 0, 0},
                  {3, 0, 0}},
        PointCase{"SineAtAQuarterWave",
                  Make<engine::SineDeformer>([](auto& d) { d.amplitude = 0.5f; }),
                  {0.25f, 0, 0},
                  {0.25f, 0.5f, 0}},
        PointCase{"CubifyOntoTheBox",
                  Make<engine::CubifyDeformer>([](auto&) {}),
                  {0.1f, 0.2f, 0},
                  {0.25f, 0.5f, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(SquashAndStretchTest, StretchingKeepsTheVolume) {
    engine::TestWorld world;
    auto& d = world.Create("Squash").AddComponent<engine::SquashAndStretchDeformer>();
    d.curvature = 1.0f;  // twice as tall
    const glm::vec3 corner = d.Deform({0.5f, 0.5f, 0.5f}, 0.0f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // The corner stands for one of eight equal octants, so the box's volume is 8xyz. With x and z
    // at 0.5 / sqrt(2) and y at 1, that is 8 * 0.354 * 1 * 0.354 = 1, as before the stretch.
    EXPECT_NEAR(8.0f * corner.x * corner.y * corner.z, 1.0f, 1e-4f);
}

// The point stays at the origin, so only time can change the phase: 0.25 waves per second for one
// second is a quarter wave, where the sine reaches its amplitude of 1.
TEST(MovingWavesTest, SpeedMovesThePhaseOverTime) {
    engine::TestWorld world;
    auto& sine = world.Create("Sine").AddComponent<engine::SineDeformer>();
    sine.amplitude = 1.0f;
    sine.speed = 0.25f;  // a quarter wave per second
    EXPECT_NEAR(sine.Deform({0, 0, 0}, 0.0f).y, 0.0f, 1e-5f);
    EXPECT_NEAR(sine.Deform({0, 0, 0}, 1.0f).y, 1.0f, 1e-5f);
}

}  // namespace
