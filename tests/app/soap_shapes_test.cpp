#include "app/soap_shapes.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"
#include "tests/app/mesh_checks.h"

namespace {

constexpr float kPi = 3.14159265f;

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<engine::Mesh>()> make;
    float volume;    // of the true shape; the mesh's polygons cut the round parts a little short
    glm::vec3 size;  // of its bounding box
};

// A quarter circle of 3 straight segments holds cos(15°)·sin... of the disc: the polygon's share
// of a circle of 12 segments is 12 sin(30°) / 2π.
const float kRoundShare = 12.0f * std::sin(2.0f * kPi / 12.0f) / (2.0f * kPi);

TEST(SoapShapesTest, EachShapeIsClosedFacesOutwardAndHoldsTheSoapItShould) {
    const ShapeCase cases[] = {
        {"bar",
         [] { return soap_shapes::RoundedBar(2.4f, 1.2f, 1.8f, 0.3f); },
         (2.4f * 1.2f - (4.0f - kPi * kRoundShare) * 0.09f) * 1.8f,
         {2.4f, 1.2f, 1.8f}},
        {"square bar, corners clamped",
         [] { return soap_shapes::RoundedBar(1.0f, 1.0f, 2.0f, 5.0f); },
         kPi * kRoundShare * 0.25f * 2.0f,
         {1.0f, 1.0f, 2.0f}},
        {"log",
         [] { return soap_shapes::Log(0.75f, 2.0f); },
         16.0f * std::sin(2.0f * kPi / 16.0f) / 2.0f * 0.5625f * 2.0f,
         {1.5f, 1.5f, 2.0f}},
        {"oval", [] { return soap_shapes::Oval(1.3f, 1.0f, 1.0f, 0.3f); }, 0.0f, {2.6f, 1.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<engine::Mesh> mesh = c.make();
        EXPECT_EQ(mesh_checks::OpenEdges(*mesh), 0);
        const float volume = mesh_checks::Volume(*mesh);
        if (c.volume > 0.0f) {
            EXPECT_NEAR(volume, c.volume, 0.01f * c.volume);
        } else {
            EXPECT_GT(volume, 0.0f);
        }
        const engine::Bounds box = mesh->bounds();
        EXPECT_NEAR(box.size().x, c.size.x, 0.02f);
        EXPECT_NEAR(box.size().y, c.size.y, 0.02f);
        EXPECT_NEAR(box.size().z, c.size.z, 0.02f);
        // Standing on the ground, centred across and along.
        EXPECT_NEAR(box.center.y - 0.5f * box.size().y, 0.0f, 1e-4f);
        EXPECT_NEAR(box.center.x, 0.0f, 1e-4f);
        EXPECT_NEAR(box.center.z, 0.0f, 1e-4f);
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    }
}

TEST(SoapShapesTest, TheOvalIsAnEllipseWithRoundedRims) {
    // Its volume lies between the cylinder that holds it and that cylinder less its rims.
    const auto mesh = soap_shapes::Oval(1.3f, 1.0f, 1.0f, 0.3f);
    const float cylinder = kPi * 1.3f * 1.0f * 1.0f;
    const float volume = mesh_checks::Volume(*mesh);
    EXPECT_LT(volume, cylinder);
    EXPECT_GT(volume, kPi * (1.3f - 0.3f) * (1.0f - 0.3f) * 1.0f);
}

}  // namespace
