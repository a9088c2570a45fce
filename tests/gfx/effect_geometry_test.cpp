/*
 * Checks the triangles built for discs, ribbons, particles and rectangles. Each Append function
 * adds vertices to the end of a shared list, three to a triangle, and the tests measure sizes,
 * positions and colours on those vertices instead of comparing them with stored shapes. Since the
 * functions only add, a test that builds more than one shape clears the list in between.
 */
#include "platform/gfx/effect_geometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/shapes/shapes.h"
#include "tests/support/test_world.h"

namespace engine::gfx {
namespace {

class EffectGeometryTest : public ::testing::Test {
  protected:
    TestWorld world;
    // A camera at the origin looking along +z.
    ViewBasis view;
    std::vector<EffectVertex> out;
};

// Ring and Arc centre their band on the radius: 1 with thickness 0.5 reaches from 0.75 to 1.25.
// Pie fills from the middle out to the radius, whatever the thickness.
TEST_F(EffectGeometryTest, RingsSpanTheirBandAndArcsTheirAngle) {
    struct Case {
        DiscType type;
        float startDegrees, endDegrees;
        float inner, outer;
    };
    const Case cases[] = {
        {DiscType::Ring, 0, 360, 0.75f, 1.25f},
        {DiscType::Arc, 0, 90, 0.75f, 1.25f},
        {DiscType::Pie, 0, 360, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        out.clear();
        auto& disc = world.Create("Disc").AddComponent<Disc>();
        disc.type = c.type;
        disc.radius = 1.0f;
        disc.thickness = 0.5f;
        disc.SetAngDegreesStart(c.startDegrees);
        disc.SetAngDegreesEnd(c.endDegrees);
        AppendDisc(disc, glm::mat4(1.0f), out);
        ASSERT_FALSE(out.empty());
        // The list is drawn as separate triangles, so a remainder would mean an incomplete one.
        ASSERT_EQ(out.size() % 3, 0u);
        float nearest = 10.0f, farthest = 0.0f, widest = -10.0f;
        for (const EffectVertex& v : out) {
            const float r = glm::length(glm::vec2(v.position));
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
            widest = std::max(widest, glm::degrees(std::atan2(v.position.y, v.position.x)));
            EXPECT_FLOAT_EQ(v.position.z, 0.0f);
        }
        EXPECT_NEAR(nearest, c.inner, 1e-4f);
        EXPECT_NEAR(farthest, c.outer, 1e-4f);
        // atan2 gives angles from -180 to 180 degrees, so the widest angle can be compared with
        // the end only for arcs that stop short of 180.
        if (c.endDegrees < 180) EXPECT_NEAR(widest, c.endDegrees, 1e-3f);
    }
}

TEST_F(EffectGeometryTest, ADiscFollowsItsTransform) {
    auto& disc = world.Create("Disc").AddComponent<Disc>();
    disc.radius = 2.0f;
    // With no thickness the inner and outer edges fall together at radius 2, so one distance holds
    // for every corner.
    disc.thickness = 0.0f;
    // Lying flat, raised by 3: every corner sits at y = 3, 2 from the axis.
    const glm::mat4 toWorld = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 3, 0)),
                                          glm::radians(90.0f), glm::vec3(1, 0, 0));
    AppendDisc(disc, toWorld, out);
    for (const EffectVertex& v : out) {
        EXPECT_NEAR(v.position.y, 3.0f, 1e-4f);
        EXPECT_NEAR(glm::length(glm::vec2(v.position.x, v.position.z)), 2.0f, 1e-4f);
    }
}

// Half the width runs from 1 at the start to 0 at the end. At x = 5, t is 0.5, so the corners lie
// 0.5 above and below the line and red has faded to 0.5.
TEST_F(EffectGeometryTest, RibbonsTaperAlongTheirStyleAndFaceTheCamera) {
    LineStyle style;
    style.startWidth = 2.0f;
    style.endWidth = 0.0f;
    style.startColor = glm::vec4(1, 0, 0, 1);
    style.endColor = glm::vec4(0, 0, 1, 0);
    const std::vector<glm::vec3> points{{0, 0, 10}, {5, 0, 10}, {10, 0, 10}};
    AppendRibbon(points, style, glm::vec4(1.0f), view, out);
    ASSERT_EQ(out.size(), 12u);  // two segments, two triangles each
    for (const EffectVertex& v : out) {
        // Across the band is up the screen; the band stays in the plane the camera looks at.
        EXPECT_FLOAT_EQ(v.position.z, 10.0f);
        const float t = v.position.x / 10.0f;
        EXPECT_NEAR(std::abs(v.position.y), (1.0f - t) * 1.0f, 1e-4f);
        EXPECT_NEAR(v.color.r, 1.0f - t, 1e-4f);
    }
    out.clear();
    // A single point makes no segment, so nothing is added.
    AppendRibbon(std::span<const glm::vec3>(points.data(), 1), style, glm::vec4(1.0f), view, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(EffectGeometryTest, ParticlesBecomeQuadsOfTheirSizeOrStreaksAlongTheirSpeed) {
    auto& object = world.Create("Effect");
    auto& system = object.AddComponent<ParticleSystem>();
    // Keeps the system from emitting by itself, so the three particles emitted below are the only
    // ones.
    system.main.playOnAwake = false;
    system.main.simulationSpace = SimulationSpace::World;
    system.main.startSize = RandomFloat(0.5f);
    system.main.startSpeed = RandomFloat(10.0f);
    system.shape.enabled = false;
    auto& renderer = object.AddComponent<ParticleSystemRenderer>();
    system.Emit(3);
    ASSERT_EQ(system.particleCount(), 3);

    AppendParticles(system, renderer, glm::vec4(1.0f), view, out);
    ASSERT_EQ(out.size(), 18u);
    for (int q = 0; q < 3; ++q) {
        // Each quad takes six vertices, and the first and third are opposite corners. Their
        // distance is the diagonal, 0.5 * sqrt(2), about 0.707, however the quad is turned.
        const glm::vec3 a = out[q * 6].position, c = out[q * 6 + 2].position;
        EXPECT_NEAR(glm::distance(a, c), 0.5f * std::sqrt(2.0f), 1e-3f) << "a square of the particle's size";
    }

    out.clear();
    renderer.renderMode = ParticleRenderMode::Stretch;
    renderer.lengthScale = 2.0f;
    renderer.velocityScale = 0.1f;
    AppendParticles(system, renderer, glm::vec4(1.0f), view, out);
    ASSERT_EQ(out.size(), 18u);
    // Tail to head: size × lengthScale + speed × velocityScale, along +z (the emission direction).
    const glm::vec3 tail = (out[0].position + out[1].position) * 0.5f;
    // Vertices 0 and 1 are the tail corners, 2 and 5 the head corners; 3 and 4 repeat corners for
    // the second triangle. The midpoints give the streak's length without its width: 0.5 * 2 + 10
    // * 0.1 = 2.
    const glm::vec3 head = (out[2].position + out[5].position) * 0.5f;
    EXPECT_NEAR(glm::distance(tail, head), 0.5f * 2.0f + 10.0f * 0.1f, 1e-3f);
    EXPECT_GT(head.z, tail.z);
}

// Without a thickness set the rectangle is filled with two triangles, six vertices. With one, it
// becomes four border strips of six vertices each, 24 in all.
TEST_F(EffectGeometryTest, RectanglesFillOrDrawTheirBorder) {
    auto& rectangle = world.Create("Rect").AddComponent<Rectangle>();
    rectangle.width = 4.0f;
    rectangle.height = 2.0f;
    AppendRectangle(rectangle, glm::mat4(1.0f), out);
    EXPECT_EQ(out.size(), 6u);
    out.clear();
    rectangle.thickness = 0.25f;
    AppendRectangle(rectangle, glm::mat4(1.0f), out);
    EXPECT_EQ(out.size(), 24u);
    for (const EffectVertex& v : out) {
        // Every corner of the border lies on or inside the outline, none near the middle.
        EXPECT_LE(std::abs(v.position.x), 2.0f + 1e-5f);
        EXPECT_LE(std::abs(v.position.y), 1.0f + 1e-5f);
        // The inner edge lies one thickness inside the outline: 2 - 0.25 = 1.75 across and 1 -
        // 0.25 = 0.75 up. A corner on a side strip meets only one of the two limits, hence the
        // "or".
        EXPECT_TRUE(std::abs(v.position.x) >= 1.75f - 1e-5f || std::abs(v.position.y) >= 0.75f - 1e-5f);
    }
}

}  // namespace
}  // namespace engine::gfx
