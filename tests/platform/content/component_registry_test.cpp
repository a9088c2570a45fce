#include "platform/content/component_registry.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "tests/platform/content/test_components.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Types only this file registers.
class Lamp : public Behaviour {
  public:
    float glow = 1.0f;
    int bulbs = 2;
};
class Torch : public Lamp {
  public:
    int batteries = 4;
};
class Stray : public Component {};

std::vector<std::string> FieldNames(const ComponentType& type) {
    std::vector<std::string> names;
    for (const FieldInfo& field : type.fields.fields())
        names.push_back(field.name);
    return names;
}

class ComponentRegistryTest : public ::testing::Test {
  protected:
    ComponentRegistryTest() {
        RegisterTestComponents();
        ComponentRegistry::Register<Lamp>("Lamp").Field("glow", &Lamp::glow).Field("bulbs", &Lamp::bulbs);
    }
};

TEST_F(ComponentRegistryTest, ATypeIsFoundByNameAndByItsOwnTypeOnly) {
    const ComponentType* piece = ComponentRegistry::Find("Piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(ComponentRegistry::Find<Piece>(), piece);
    EXPECT_EQ(ComponentRegistry::Find<HeavyPiece>()->name, "HeavyPiece");
    EXPECT_EQ(ComponentRegistry::Find("Unlisted"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find<Unlisted>(), nullptr);
    // Inherit takes the base's fields first, then the type's own.
    EXPECT_THAT(FieldNames(*ComponentRegistry::Find<HeavyPiece>()), ElementsAre("points", "owner", "weight"));
}

TEST_F(ComponentRegistryTest, RegisteringTheSameNameAgainStartsItsFieldsAfresh) {
    ComponentRegistry::Register<Lamp>("Lamp").Field("bulbs", &Lamp::bulbs);
    EXPECT_THAT(FieldNames(*ComponentRegistry::Find("Lamp")), ElementsAre("bulbs"));
}

struct MistakeCase {
    std::string label;
    std::function<void()> registration;
    std::string expected;
};

TEST_F(ComponentRegistryTest, RegistrationMistakesThrowAtOnce) {
    const std::vector<MistakeCase> cases = {
        {"a name another type has", [] { ComponentRegistry::Register<Stray>("Lamp"); },
         "the component name \"Lamp\" is already registered for"},
        {"a type under a second name", [] { ComponentRegistry::Register<Lamp>("Light"); },
         "is already registered as \"Lamp\""},
        {"a field twice",
         [] {
             ComponentRegistry::Register<Lamp>("Lamp").Field("glow", &Lamp::glow).Field("glow", &Lamp::bulbs);
         },
         "Lamp: the field \"glow\" is registered twice"},
        {"a field without a name", [] { ComponentRegistry::Register<Lamp>("Lamp").Field("", &Lamp::glow); },
         "Lamp: a serialized field needs a name"},
        {"no name", [] { ComponentRegistry::Register<Stray>(""); },
         "a registered component type needs a name"},
        {"inheriting from an unregistered base",
         [] { ComponentRegistry::Register<Torch>("Torch").Inherit<Behaviour>(); },
         "Torch: Inherit of engine::Behaviour, which is not registered yet"},
    };
    for (const MistakeCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            c.registration();
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
        }
    }
    EXPECT_EQ(ComponentRegistry::Find("Lamp")->type, std::type_index(typeid(Lamp)));
}

}  // namespace
}  // namespace engine::testing
