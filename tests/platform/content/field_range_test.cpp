/*
 * Registers a component with four ranged fields, loads one-object scenes that set those fields,
 * and checks which values get through. The fixture registers the component before the test body
 * runs, Load wraps a fragment of field JSON into a scene, and the tests then read either the
 * component in the current world or the error text. The last test turns to the stored field
 * description and shows that the range binds content and not code.
 */
#include "platform/content/field_range.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// A component only this file registers, with a ranged field of each kind a range applies to.
class Emitter : public Behaviour {
  public:
    int count = 30;
    float interval = 0.01f;
    // This default lies outside the registered range of 1 to 99, yet a load that leaves seed out
    // is expected to succeed: the range judges values written in content, not defaults.
    uint32_t seed = 0;
    glm::ivec2 grid{0};
};

class FieldRangeTest : public ::testing::Test {
  protected:
    FieldRangeTest() {
        // Interval's third range argument lets exactly 0 through although the minimum is 0.001,
        // and adds "or 0" to the message.
        ComponentRegistry::Register<Emitter>("Emitter")
            .Field("count", &Emitter::count, FieldRange{0, 10000})
            .Field("interval", &Emitter::interval, FieldRange{0.001, 3600, true})
            .Field("seed", &Emitter::seed, FieldRange{1, 99})
            .Field("grid", &Emitter::grid, FieldRange{0, 1000});
    }

    // The argument is spliced in as text, so it must be a complete JSON object. The name
    // "ranges.json" is a label that comes back at the head of the error.
    LoadResult Load(const std::string& fields) {
        return LoadSceneDocument(
            Json::parse(R"({"objects": [{"name": "E", "components": [{"type": "Emitter", "fields": )" +
                        fields + "}]}]}"),
            "ranges.json");
    }

    TestWorld world;
};

TEST_F(FieldRangeTest, ValuesAtEitherEndLoad) {
    ASSERT_TRUE(Load(R"({"count": 0, "interval": 3600, "seed": 99, "grid": [0, 1000]})").ok());
    const Emitter& low = *World::Current().FindObjectOfType<Emitter>();
    EXPECT_EQ(low.count, 0);
    EXPECT_EQ(low.grid, glm::ivec2(0, 1000));
    world.Restart();
    ASSERT_TRUE(Load(R"({"count": 10000, "interval": 0.001, "seed": 1})").ok());
    ASSERT_TRUE(Load(R"({"interval": 0})").ok()) << "0 is allowed below the range where declared";
}

TEST_F(FieldRangeTest, AValueOutsideIsRefusedWithTheFileThePointerAndTheRange) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Messages are matched as substrings, so the first row alone pins the file name and the full
    // pointer. In the grid row 3 passes and 5000 does not, hence the pointer ends in the element's
    // index, 1.
    const std::vector<Case> cases = {
        {R"({"count": 2000000000})",
         "ranges.json: /objects/0/components/0/fields/count: expected an integer from 0 to 10000, got the "
         "number "
         "2000000000"},
        {R"({"count": -1})", "/fields/count: expected an integer from 0 to 10000, got the number -1"},
        {R"({"interval": 0.0005})",
         "/fields/interval: expected a number from 0.001 to 3600, or 0, got the number 0.0005"},
        {R"({"interval": -0.5})",
         "/fields/interval: expected a number from 0.001 to 3600, or 0, got the number -0.5"},
        {R"({"seed": 0})", "/fields/seed: expected an integer from 1 to 99, got the number 0"},
        {R"({"grid": [3, 5000]})", "/fields/grid/1: expected an integer from 0 to 1000, got the number 5000"},
    };
    for (const Case& c : cases) {
        const LoadResult result = Load(c.fields);
        EXPECT_FALSE(result.ok()) << c.fields;
        EXPECT_THAT(result.error, HasSubstr(c.message)) << c.fields;
    }
}

TEST_F(FieldRangeTest, TheRangeIsKeptWithTheFieldAndItsClones) {
    const FieldInfo* count = ComponentRegistry::Find<Emitter>()->fields.Find("count");
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->range.has_value());
    EXPECT_EQ(count->range->Describe(), "from 0 to 10000");
    EXPECT_FALSE(ComponentRegistry::Find<Emitter>()->fields.Find("grid")->range->orZero);

    // Code may set any value, and a clone copies it as it is.
    Emitter& original = world.Create("E").AddComponent<Emitter>();
    // 50000 is five times the declared maximum and would be refused from content.
    original.count = 50000;
    EXPECT_EQ(Instantiate(original).count, 50000);
}

}  // namespace
}  // namespace engine
