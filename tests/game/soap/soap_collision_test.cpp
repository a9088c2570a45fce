/*
 * Checks the direction and the speed a knife gives to a piece of soap. GetForceHorizon yields a
 * level direction from the positions of knife and piece, and ApplyForce multiplies x and z of the
 * force by it, passes y through and marks the piece as sliced. The direction table runs as a
 * parameterised test, while the throws are plain tests on the same fixture.
 */
#include "game/soap/soap_collision.h"

#include <gtest/gtest.h>

#include "game/soap/soap_piece.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/knife/run_rig.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

// Leaves room for float rounding in the square roots.
constexpr float kTolerance = 1e-5f;

// A knife-side SoapCollision at `knife` and one piece whose centre is at (0, 1, 0).
struct ThrowCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    glm::vec3 knife;
    float spreadRatio;
    glm::vec3 horizon;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes.
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds parameters to a fixture that has its own base. The TEST_F bodies must
// not call GetParam, since no parameter is set for them.
class SoapCollisionTest : public run_test::RunFixture, public ::testing::WithParamInterface<ThrowCase> {
  protected:
    SoapCollision& Knife(glm::vec3 at, float spreadRatio) {
        engine::GameObject& go = world.Create("Knife");
        go.transform().SetLocalPosition(at);
        auto& collision = go.AddComponent<SoapCollision>();
        collision.spreadRatio = spreadRatio;
        return collision;
    }

    // The block's only piece sits at (0, 0.5, 0); its box centre is where it stands.
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 1);
    // Bound to an element of block, so it has to stay declared after it.
    SoapPiece& piece = *block.pieces[0];
};

TEST_P(SoapCollisionTest, ThrowDirection) {
    const ThrowCase& c = GetParam();
    EXPECT_THAT(Knife(c.knife, c.spreadRatio).GetForceHorizon(piece), IsNear(c.horizon, kTolerance));
}

// About 0.7071, not 0.5: either component of (1, 1) once normalised.
const float kHalf = 1.0f / std::sqrt(2.0f);
const float kInvSqrt5 = 1.0f / std::sqrt(5.0f);  // (1, 2) normalised is (1, 2) / sqrt 5

// Take knife minus piece, flip x, scale it by the spread, then normalise. For DoubleSpread, (-1,
// -1) becomes (2, -1) and then (2, -1) / sqrt 5. Level has zero length and must give zero, not a
// division by it.
INSTANTIATE_TEST_SUITE_P(Cases, SoapCollisionTest,
                         ::testing::Values(
                             // Sideways away from the knife, z keeping the knife-minus-piece sign.
                             ThrowCase{"KnifeBehindAndLeft", {-1, 0.5f, -1}, 1.0f, {kHalf, 0, -kHalf}},
                             ThrowCase{"KnifeAheadAndRight", {1, 0.5f, 1}, 1.0f, {-kHalf, 0, kHalf}},
                             // Height makes no difference.
                             ThrowCase{"KnifeHigh", {-1, 9, -1}, 1.0f, {kHalf, 0, -kHalf}},
                             ThrowCase{"NoSpread", {-1, 0.5f, -1}, 0.0f, {0, 0, -1}},
                             ThrowCase{"DoubleSpread", {-1, 0.5f, -1}, 2.0f, {2 * kInvSqrt5, 0, -kInvSqrt5}},
                             ThrowCase{"StraightBehind", {0, 0.5f, -3}, 2.0f, {0, 0, -1}},
                             // Level on x and z: no horizontal push at all.
                             ThrowCase{"Level", {0, 3, 0}, 1.0f, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoapCollisionTest, TheThrowScalesXAndZByTheDirectionAndTakesYAsItIs) {
    engine::Rigidbody& body = *block.bodies[0];
    body.SetUseGravity(false);
    SoapCollision& knife = Knife({-1, 0.5f, -1}, 1.0f);
    knife.force = {4, 6, 8};
    knife.ApplyForce(piece);
    EXPECT_TRUE(piece.sliced);
    // With direction (0.707, 0, -0.707) this is about (2.83, 6, -5.66). It is read without a step,
    // so the throw acts on the velocity at once.
    EXPECT_THAT(body.velocity(), IsNear(glm::vec3{4 * kHalf, 6, 8 * -kHalf}, kTolerance));
}

// The horizontal direction is zero here, so the 4 and the 8 vanish and y alone remains.
TEST_F(SoapCollisionTest, LevelWithTheKnifeOnlyTheLiftActs) {
    engine::Rigidbody& body = *block.bodies[0];
    body.SetUseGravity(false);
    SoapCollision& knife = Knife({0, 0, 0}, 1.0f);
    knife.force = {4, 6, 8};
    knife.ApplyForce(piece);
    EXPECT_THAT(body.velocity(), IsNear(glm::vec3{0, 6, 0}, kTolerance));
}

}  // namespace
