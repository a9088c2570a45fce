/*
 * Checks the values that EaseCurve returns, first as properties tested over ranges of curves and
 * then as known points on single curves. The range tests turn integers into Ease values, so they
 * depend on the order of the enumerators. The known points come from a parameter table, and
 * Extreme samples a curve to find how far it leaves the range from 0 to 1.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Upper bound of the loops over the enum. A curve added after Shake would be skipped by them until
// this constant is moved.
constexpr Ease kLast = Ease::Shake;

std::string Name(Ease e) {
    return EaseName(e);
}

TEST(EaseCurveTest, EveryCurveStartsAtZeroAndEndsAtOneExceptShakeWhichEndsAtRest) {
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(Name(e));
        EXPECT_EQ(EaseCurve(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseCurve(e, 1.0f), e == Ease::Shake ? 0.0f : 1.0f);
        EXPECT_EQ(EaseCurve(e, -0.5f), 0.0f);  // clamped
        EXPECT_EQ(EaseCurve(e, 1.5f), EaseCurve(e, 1.0f));
    }
}

TEST(EaseCurveTest, InCurvesMirrorOutCurvesAndInOutCurvesAreSymmetricAboutTheMiddle) {
    // Steps through triples of In, Out and InOut, starting at InQuad, so a new family must keep
    // that order. The strict comparison leaves out Shake, which has no such triple.
    for (int i = static_cast<int>(Ease::InQuad); i < static_cast<int>(kLast); i += 3) {
        const auto in = static_cast<Ease>(i);
        const auto out = static_cast<Ease>(i + 1);
        const auto inOut = static_cast<Ease>(i + 2);
        SCOPED_TRACE(Name(in));
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            EXPECT_NEAR(EaseCurve(in, t), 1.0f - EaseCurve(out, 1.0f - t), 1e-5f) << t;
            EXPECT_NEAR(EaseCurve(inOut, t), 1.0f - EaseCurve(inOut, 1.0f - t), 1e-5f) << t;
        }
        EXPECT_NEAR(EaseCurve(inOut, 0.5f), 0.5f, 1e-5f);
    }
}

struct PointCase {
    friend void PrintTo(const PointCase& c, std::ostream* os) { *os << EaseName(c.ease) << " at " << c.t; }
    Ease ease;
    float t;
    float expected;
};

class EaseCurvePointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(EaseCurvePointTest, PassesThroughItsKnownPoint) {
    const PointCase& c = GetParam();
    EXPECT_NEAR(EaseCurve(c.ease, c.t), c.expected, 1e-5f) << Name(c.ease) << " at " << c.t;
}

// The expected values can be worked by hand. InExpo at 0.9 is 2^(10 × (0.9 − 1)) = 0.5, and
// OutCirc at 0.4 is sqrt(1 − 0.6²) = 0.8.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurvePointTest,
    ::testing::Values(PointCase{Ease::Linear, 0.3f, 0.3f}, PointCase{Ease::InQuad, 0.5f, 0.25f},
                      PointCase{Ease::OutCubic, 0.5f, 0.875f}, PointCase{Ease::InQuart, 0.5f, 0.0625f},
                      PointCase{Ease::InQuint, 0.5f, 0.03125f}, PointCase{Ease::OutSine, 1.0f / 3.0f, 0.5f},
                      PointCase{Ease::InExpo, 0.9f, 0.5f}, PointCase{Ease::OutCirc, 0.4f, 0.8f},
                      PointCase{Ease::OutBounce, 1.0f / 2.75f, 1.0f},
                      PointCase{Ease::OutBounce, 2.0f / 2.75f, 1.0f}, PointCase{Ease::Shake, 0.25f, 1.0f},
                      PointCase{Ease::Shake, 0.5f, 0.0f}, PointCase{Ease::Shake, 0.75f, -1.0f},
                      // The classic elastic equations: period 0.3, and 0.45 of each half for in-out.
                      PointCase{Ease::OutElastic, 0.2f, 1.125f},
                      PointCase{Ease::InOutElastic, 0.3f, 0.0239389f},
                      PointCase{Ease::InOutElastic, 0.6f, 1.1174616f},
                      PointCase{Ease::InOutElastic, 0.8f, 1.0039063f}),
    [](const auto& info) {
        const int thousandths = static_cast<int>(std::lround(info.param.t * 1000.0f));
        // Adding 1000 and dropping the first digit keeps leading zeros. For t = 1/3, 333 becomes
        // "1333" and then "333", giving OutSineAt0_333. Test names may not contain a dot, hence
        // the underscore.
        const std::string fraction = std::to_string(1000 + thousandths % 1000).substr(1);  // three digits
        return std::string(EaseName(info.param.ease)) + "At" + std::to_string(thousandths / 1000) + "_" +
               fraction;
    });

TEST(EaseCurveTest, AGivenElasticPeriodIsTakenAsItIs) {
    // At 0.6 the second half is 0.2 of the way through, where period 0.3 gives 1.125 as in the
    // table above. Mapped onto the upper half that is 0.5 + 1.125 / 2 = 1.0625.
    EXPECT_NEAR(EaseCurve(Ease::InOutElastic, 0.6f, 1.0f, 0.3f), 1.0625f, 1e-5f);
    EXPECT_NEAR(EaseCurve(Ease::InOutElastic, 0.6f, 1.0f, 0.0f), 1.1174616f, 1e-5f);  // its own
    EXPECT_NEAR(EaseCurve(Ease::OutElastic, 0.2f, 1.0f, 0.45f),
                EaseCurve(Ease::InOutElastic, 0.6f) * 2.0f - 1.0f, 1e-5f);
}

// Samples 999 interior points and returns the largest or smallest value. The ends are left out
// because they are fixed, and the ±10 start lies far outside the values expected here, so the
// first sample replaces it.
float Extreme(Ease e, float overshoot, bool highest) {
    float best = highest ? -10.0f : 10.0f;
    for (int i = 1; i < 1000; ++i) {
        const float v = EaseCurve(e, static_cast<float>(i) / 1000.0f, overshoot);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(EaseCurveTest, BackAndElasticOvershootAndTheOvershootParameterScalesTheBulge) {
    EXPECT_NEAR(Extreme(Ease::InBack, 1.0f, false), -0.1f, 0.001f);  // the classic 10% dip
    EXPECT_NEAR(Extreme(Ease::OutBack, 1.0f, true), 1.1f, 0.001f);
    EXPECT_GT(Extreme(Ease::OutBack, 2.0f, true), Extreme(Ease::OutBack, 1.0f, true) + 0.1f);
    EXPECT_GT(Extreme(Ease::OutElastic, 1.0f, true), 1.2f);
    EXPECT_GT(Extreme(Ease::OutElastic, 2.0f, true), Extreme(Ease::OutElastic, 1.0f, true));
    for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        EXPECT_GE(Extreme(e, 1.0f, false), 0.0f) << Name(e);
        EXPECT_LE(Extreme(e, 1.0f, true), 1.0f) << Name(e);
    }
}

}  // namespace
}  // namespace engine
