/*
 * Registers component types and a plain struct through the static calls of ComponentRegistry, then
 * checks how they are found, registered again, refused, read from JSON and copied. No test owns a
 * registry object, so the fixture sets its types up anew before each test. A lookup by name or by
 * C++ type leads to a type's field list, and the last test runs that list directly on objects to
 * read and copy their members.
 */
#include "platform/content/component_registry.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/content/field_context.h"
#include "platform/content/json.h"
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
// Serves only the case where Inherit names a base that was never registered: it is a Behaviour
// through Lamp, so the call compiles and the refusal comes at run time.
class Torch : public Lamp {
  public:
    int batteries = 4;
};
// Stands for a type the registry does not know yet, so the refusals it meets are about the name it
// asks for.
class Stray : public Component {};
// A second base puts its members away from the start of the object.
struct Wiring {
    float volts = 0.0f;
    int fuses = 1;
};
// The virtual destructor makes the type polymorphic, so glow does not sit at the start of the
// object on common ABIs.
struct Shade {
    virtual ~Shade() = default;
    float glow = 1.0f;
    int bulbs = 2;
};
// Members come from three places: the first base, the second base and the type itself. Reaching
// volts or fuses from a WiredShade address takes an offset to the Wiring part.
struct WiredShade : Shade, Wiring {
    std::vector<int> channels;
};

// Keeps the order of the field list, so ElementsAre checks the order as well as the names.
std::vector<std::string> FieldNames(const ComponentType& type) {
    std::vector<std::string> names;
    for (const FieldInfo& field : type.fields.fields())
        names.push_back(field.name);
    return names;
}

class ComponentRegistryTest : public ::testing::Test {
  protected:
    // Googletest builds a new fixture for each test, so this runs every time. Registering Lamp
    // again gives it back both fields after a test that left it with bulbs alone.
    ComponentRegistryTest() {
        RegisterTestComponents();
        ComponentRegistry::Register<Lamp>("Lamp").Field("glow", &Lamp::glow).Field("bulbs", &Lamp::bulbs);
    }
};

TEST_F(ComponentRegistryTest, ATypeIsFoundByNameAndByItsOwnTypeOnly) {
    const ComponentType* piece = ComponentRegistry::Find("Piece");
    ASSERT_NE(piece, nullptr);
    // Both lookups must give the same ComponentType address, not just equal contents.
    EXPECT_EQ(ComponentRegistry::Find<Piece>(), piece);
    EXPECT_EQ(ComponentRegistry::Find<HeavyPiece>()->name, "HeavyPiece");
    EXPECT_EQ(ComponentRegistry::Find("Unlisted"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find<Unlisted>(), nullptr);
    // Inherit takes the base's fields first, then the type's own.
    EXPECT_THAT(FieldNames(*ComponentRegistry::Find<HeavyPiece>()), ElementsAre("points", "owner", "weight"));
}

TEST_F(ComponentRegistryTest, RegisteringTheSameNameAgainStartsItsFieldsAfresh) {
    // The fixture gave Lamp the fields glow and bulbs; naming bulbs alone must drop glow, not add
    // a second bulbs. The same name with the same type is allowed, unlike the clashes in the next
    // test.
    ComponentRegistry::Register<Lamp>("Lamp").Field("bulbs", &Lamp::bulbs);
    EXPECT_THAT(FieldNames(*ComponentRegistry::Find("Lamp")), ElementsAre("bulbs"));
}

// The registration is held as a function so that it throws inside the loop's try block, not while
// the table is being built.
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
             // The second call names another member, bulbs, under the name already used: the clash
             // is judged by the field's name, not by its member.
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
            // Reached only when the registration returned normally. An exception of another type
            // is not caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
        }
    }
    // The refused attempts with Stray and with the name "Light" must leave the entry for "Lamp"
    // pointing at its first type.
    EXPECT_EQ(ComponentRegistry::Find("Lamp")->type, std::type_index(typeid(Lamp)));
}

// Each field reads and copies its own member, wherever the member sits: in the type, in its first
// base or in a second base; and a declared range still refuses content outside it.
TEST_F(ComponentRegistryTest, FieldsReadAndCopyTheirOwnMembersWhereverTheySit) {
    // The fields are listed out of member order on purpose of coverage across the bases. In C++
    // &WiredShade::fuses has the type int Wiring::*, because the member is inherited, so it too
    // must be applied to the Wiring part.
    ComponentRegistry::RegisterStruct<WiredShade>("WiredShade")
        .Field("glow", &Shade::glow)
        .Field("volts", &Wiring::volts)
        .Field("fuses", &WiredShade::fuses, FieldRange{0, 8})
        .Field("channels", &WiredShade::channels)
        .Field("bulbs", &Shade::bulbs);
    // The result is dereferenced at once, so the registration above has to come first.
    const FieldList& fields = *ComponentRegistry::FieldsOf(typeid(WiredShade));
    WiredShade lamp;
    ReadContext reading("lamp.json");
    fields.Read(&lamp, Json::parse(R"({"glow": 0.5, "volts": 230, "fuses": 3, "channels": [4, 5]})"),
                reading);
    EXPECT_EQ(lamp.glow, 0.5f);
    EXPECT_EQ(lamp.volts, 230.0f);
    EXPECT_EQ(lamp.fuses, 3);
    EXPECT_THAT(lamp.channels, ElementsAre(4, 5));
    EXPECT_EQ(lamp.bulbs, 2) << "left out, so it keeps its default";

    // Starts with glow 1, volts 0, fuses 1 and no channels, so the values checked below can only
    // have come through Copy.
    WiredShade copy;
    CopyContext copying;
    fields.Copy(&lamp, &copy, copying);
    EXPECT_EQ(copy.glow, 0.5f);
    EXPECT_EQ(copy.volts, 230.0f);
    EXPECT_EQ(copy.fuses, 3);
    EXPECT_THAT(copy.channels, ElementsAre(4, 5));

    try {
        // 9 is just past the upper end of the declared range 0 to 8, and lamp still holds 3 from
        // the first read.
        fields.Read(&lamp, Json::parse(R"({"fuses": 9})"), reading);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("from 0 to 8"));
    }
    EXPECT_EQ(lamp.fuses, 3) << "a refused value is not stored";
}

}  // namespace
}  // namespace engine::testing
