/*
 * Checks a disc's defaults and angle conversion, and the loading of shapes and a text label from
 * scene JSON. The disc tests use a component added directly to an object, while the loading test
 * takes the longer path: component types are registered, a document is parsed and loaded, and the
 * components are then found by type and compared field by field. Both fixtures hold a TestWorld
 * for the objects to live in, and the lookup searches whichever world is current.
 */
#include "platform/shapes/shapes.h"

#include <numbers>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/json.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "platform/ui/text_mesh.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Throws when nothing matches, so a component that failed to load ends the test with a message
// instead of a null dereference. It takes no object name, so the scene below holds one component
// of each type to keep the answer unambiguous.
template <class T>
T& Find() {
    T* found = engine::World::Current().FindObjectOfType<T>();
    if (found == nullptr) throw std::runtime_error("nothing of that type was loaded");
    return *found;
}

class DiscTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    // Initialised through world, which therefore has to be declared first. The reference is to a
    // component on an object in that world.
    engine::Disc& disc = world.Create("Ring").AddComponent<engine::Disc>();
};

TEST_F(DiscTest, ANewDiscIsAFullWhiteRing) {
    EXPECT_EQ(disc.type, engine::DiscType::Ring);
    EXPECT_EQ(disc.angRadiansStart, 0.0f);
    EXPECT_FLOAT_EQ(disc.angRadiansEnd, 2.0f * kPi);
    EXPECT_EQ(disc.color, glm::vec4(1.0f));
}

TEST_F(DiscTest, AnglesConvertBetweenDegreesAndRadiansBothWays) {
    struct Row {
        float degrees;
        float radians;
    };
    // Angles are not wrapped into one turn and keep their sign: 720 degrees gives 4 pi, and -45
    // gives -pi/4.
    for (const Row row : {Row{0.0f, 0.0f}, Row{90.0f, kPi / 2.0f}, Row{180.0f, kPi}, Row{-45.0f, -kPi / 4.0f},
                          Row{720.0f, 4.0f * kPi}}) {
        SCOPED_TRACE(row.degrees);
        disc.SetAngDegreesStart(row.degrees);
        disc.SetAngDegreesEnd(row.degrees);
        EXPECT_FLOAT_EQ(disc.angRadiansStart, row.radians);
        EXPECT_FLOAT_EQ(disc.angRadiansEnd, row.radians);
        // Written straight to the field, so the conversion back to degrees is checked without
        // relying on the setter.
        disc.angRadiansEnd = row.radians;
        EXPECT_NEAR(disc.AngDegreesEnd(), row.degrees, 1e-4f);
    }
}

class ShapesRegistrationTest : public ::testing::Test {
  protected:
    engine::TestWorld world;

    // The loader meets components as type names in the JSON, so the types are registered before a
    // test body calls Load.
    void SetUp() override { engine::RegisterEngineComponents(); }

    // Takes the scene objects as comma-separated JSON and wraps them into a whole document. A
    // failed ASSERT_TRUE leaves only this helper, not the calling test, which then carries on to
    // its lookups.
    void Load(const std::string& objects) {
        const engine::LoadResult result = engine::LoadSceneDocument(
            engine::Json::parse(R"({"objects": [)" + objects + "]}"), "shapes.json");
        ASSERT_TRUE(result.ok()) << result.error;
    }
};

TEST_F(ShapesRegistrationTest, EveryShapeTakesItsFieldsAndItsColour) {
    Load(R"(
        {"name": "Disc", "components": [{"type": "Disc", "fields": {"type": "Arc", "radius": 2, "thickness": 0.3,
            "dashOffset": 0.25, "angRadiansStart": 1, "angRadiansEnd": 2, "color": [1, 0, 0, 0.5]}}]},
        {"name": "Line", "components": [{"type": "Line", "fields": {"start": [1, 2, 3], "end": [4, 5, 6],
            "thickness": 0.2, "color": [0, 1, 0, 1]}}]},
        {"name": "Rect", "components": [{"type": "Rectangle", "fields": {"width": 3, "height": 4,
            "cornerRadius": 0.5, "thickness": 0.1, "fillColorStart": [1, 0, 0, 1], "fillColorEnd": [0, 0, 1, 1]}}]},
        {"name": "Sphere", "components": [{"type": "Sphere", "fields": {"radius": 7}}]},
        {"name": "Torus", "components": [{"type": "Torus", "fields": {"radius": 2, "thickness": 0.4}}]},
        {"name": "Cone", "components": [{"type": "Cone", "fields": {"radius": 0.8, "length": 3}}]},
        {"name": "Label", "components": [{"type": "TextMesh", "fields": {"text": "GREAT!", "fontSize": 2,
            "font": "Bold", "color": [1, 1, 0, 1]}}]})");
    const auto& disc = Find<engine::Disc>();
    // The component's own "type" field is separate from the "type" that selects the component
    // class; here the text "Arc" becomes an enum value.
    EXPECT_EQ(disc.type, engine::DiscType::Arc);
    EXPECT_EQ(disc.radius, 2.0f);
    EXPECT_EQ(disc.thickness, 0.3f);
    EXPECT_EQ(disc.dashOffset, 0.25f);
    EXPECT_EQ(disc.angRadiansStart, 1.0f);
    EXPECT_EQ(disc.angRadiansEnd, 2.0f);
    EXPECT_EQ(disc.color, glm::vec4(1, 0, 0, 0.5f));
    const auto& line = Find<engine::Line>();
    EXPECT_EQ(line.start, glm::vec3(1, 2, 3));
    EXPECT_EQ(line.end, glm::vec3(4, 5, 6));
    EXPECT_EQ(line.thickness, 0.2f);
    EXPECT_EQ(line.color, glm::vec4(0, 1, 0, 1));
    const auto& rect = Find<engine::Rectangle>();
    // Packing the four numbers into one vector compares them in a single expectation.
    EXPECT_EQ(glm::vec4(rect.width, rect.height, rect.cornerRadius, rect.thickness),
              glm::vec4(3, 4, 0.5f, 0.1f));
    EXPECT_EQ(rect.fillColorStart, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(rect.fillColorEnd, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(Find<engine::Sphere>().radius, 7.0f);
    EXPECT_EQ(Find<engine::Torus>().radius, 2.0f);
    EXPECT_EQ(Find<engine::Torus>().thickness, 0.4f);
    EXPECT_EQ(Find<engine::Cone>().radius, 0.8f);
    EXPECT_EQ(Find<engine::Cone>().length, 3.0f);
    const auto& label = Find<engine::TextMesh>();
    EXPECT_EQ(label.text, "GREAT!");
    EXPECT_EQ(label.font, "Bold");
    EXPECT_EQ(label.fontSize, 2.0f);
    EXPECT_EQ(label.color, glm::vec4(1, 1, 0, 1));
}

}  // namespace
