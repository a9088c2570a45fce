// IsNear: a matcher for glm vectors, each component within `tolerance` of the expected one.
//
//   EXPECT_THAT(body.position(), IsNear(glm::vec3(0, 2, 0), 1e-4f));
//
// A failure prints the expected and the actual vector and how far each component is off. Vectors
// print as (x, y, z) in every message of the test that includes this header.
#pragma once

#include <cmath>
#include <ostream>

#include <gmock/gmock.h>
#include <glm/glm.hpp>

namespace glm {

template <length_t N, class T, qualifier Q>
void PrintTo(const vec<N, T, Q>& v, std::ostream* os) {
    *os << "(";
    for (length_t i = 0; i < N; ++i)
        *os << (i > 0 ? ", " : "") << v[i];
    *os << ")";
}

}  // namespace glm

namespace engine::testing {

template <glm::length_t N, class T>
class VectorNearMatcher {
  public:
    using is_gtest_matcher = void;
    using Vector = glm::vec<N, T, glm::defaultp>;

    VectorNearMatcher(Vector expected, T tolerance) : expected(expected), tolerance(tolerance) {}

    bool MatchAndExplain(const Vector& actual, std::ostream* os) const {
        bool near = true;
        Vector off;
        for (glm::length_t i = 0; i < N; ++i) {
            off[i] = actual[i] - expected[i];
            // Written so that a NaN on either side is never near.
            near = near && std::abs(off[i]) <= tolerance;
        }
        if (!near && os != nullptr) {
            *os << "off by ";
            glm::PrintTo(off, os);
        }
        return near;
    }
    void DescribeTo(std::ostream* os) const {
        *os << "is within " << tolerance << " of ";
        glm::PrintTo(expected, os);
        *os << " in each component";
    }
    void DescribeNegationTo(std::ostream* os) const {
        *os << "is not within " << tolerance << " of ";
        glm::PrintTo(expected, os);
    }

  private:
    Vector expected;
    T tolerance;
};

/// Matches a vector whose every component lies within `tolerance` of `expected`'s.
template <glm::length_t N, class T>
VectorNearMatcher<N, T> IsNear(glm::vec<N, T, glm::defaultp> expected, T tolerance = T(1e-4)) {
    return VectorNearMatcher<N, T>(expected, tolerance);
}

}  // namespace engine::testing
