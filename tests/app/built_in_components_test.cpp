// Every component class of the project can be named by content: the source tree is read for the
// classes that derive from Component, and each must be registered under its own name unless it is
// one of the few bases that only exist to be derived from.
#include "app/built_in_components.h"

#include <cxxabi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// Bases that content never places on their own, with why.
const std::map<std::string, std::string> kNotContent = {
    {"Component", "the base of everything on an object"},
    {"Behaviour", "adds the enabled flag; a base only"},
    {"Renderer", "the shared renderer fields; each renderer registers them"},
    {"Collider", "the shared collider base; BoxCollider and SphereCollider are placed"},
    {"Graphic", "the shared UI graphic fields; each graphic registers them"},
    {"ProceduralImageBase", "what the two procedural images share; each registers its fields"},
    {"Shape", "the shared vector-shape fields; each shape registers them"},
    {"Deformer", "the deformer interface; each deformer is placed"},
    {"FactorDeformer", "the factor blend shared by deformers"},
    {"PathSceneTool", "the path-following base of PathToSpline"},
    {"PersistentSingleton", "a template base; its objects are made on first use, never placed"},
    {"BusSound", "the bus-listening base of the sound cues, which are placed"},
};

// Keyed by the bare class name, so two classes of one name in different namespaces share an entry:
// their bases are merged and the file is that of the one read last.
struct ClassInfo {
    // Bare names, as LastName leaves them, so that they can be looked up as keys of the same map.
    std::set<std::string> bases;
    // Relative to the source root; it only serves to point to the class in a failure message.
    std::string file;
};

// Reduces a type as written, or as demangled, to its bare class name: "a::Base<b::T>" becomes
// "a::Base", then "Base".
std::string LastName(std::string name) {
    // The template arguments go first, since a "::" inside them would otherwise be the last one
    // found, and "a::Base<b::T>" would give "T>".
    name = std::regex_replace(name, std::regex("<.*"), "");
    const size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    // The pieces of a base list still carry the blanks and line breaks around the commas.
    return std::regex_replace(name, std::regex("\\s+"), "");
}

// Every "class Name : bases {" (and struct) in the headers under the source folders.
std::map<std::string, ClassInfo> ClassesOfTheProject() {
    // The base list may run over several lines but not past a ';' or a parenthesis, so a forward
    // declaration does not match. "enum class E : int {" does match, harmlessly: "int" never leads
    // to Component.
    static const std::regex declaration(R"((?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;()]+)\{)");
    std::map<std::string, ClassInfo> classes;
    for (const char* folder : {"platform", "core", "harvo_runtime", "tween_ext", "game"}) {
        // A folder that is missing makes the iterator throw, which fails the test rather than
        // quietly shortening the list.
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(SUDSY_SOURCE_DIR) / folder)) {
            // A component declared in a .cpp file is not seen, and so not checked.
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            // Read whole, not line by line, since a declaration may be split over lines.
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
                ClassInfo& info = classes[(*m)[1]];
                info.file = fs::relative(entry.path(), SUDSY_SOURCE_DIR).string();
                std::string list = (*m)[2];
                // The word boundaries keep a base whose name merely contains one of these words
                // intact.
                list = std::regex_replace(list, std::regex("\\b(public|protected|private|virtual)\\b"), "");
                static const std::regex comma(",");
                // Index -1 walks the text between the commas. A comma inside template arguments
                // splits too: "Base<A, B>" gives "Base" and "B>", and the second can match no
                // class, as the names found hold only word characters.
                for (std::sregex_token_iterator base(list.begin(), list.end(), comma, -1), stop; base != stop;
                     ++base)
                    info.bases.insert(LastName(*base));
            }
        }
    }
    return classes;
}

// The classes that derive, directly or not, from Component.
std::map<std::string, std::string> ComponentClasses() {
    const std::map<std::string, ClassInfo> classes = ClassesOfTheProject();
    // The search below needs a starting point, so Component is put in by hand with its path.
    std::map<std::string, std::string> components = {{"Component", "platform/scene/component.h"}};
    // The map is in name order, not in order of inheritance, so one pass is not enough. With A
    // deriving from Z and Z from Component, the first pass adds only Z, the second adds A, and a
    // third finds nothing new and ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, info] : classes) {
            // Skipping what is already in keeps `grew` honest: without it every pass would add
            // something and the loop would not end.
            if (components.count(name)) continue;
            for (const std::string& base : info.bases)
                if (components.count(base)) {
                    components[name] = info.file;
                    grew = true;
                    break;
                }
        }
    }
    return components;
}

// Turns the compiler's type name into the one written in the source, namespace included; LastName
// then cuts it down for the comparison.
std::string Demangled(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to go back through free and not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // Falls back to the raw name, which then shows up in the failed comparison. The string is
    // built before `name` frees its buffer.
    return status == 0 && name ? name.get() : type.name();
}

class BuiltInComponentsTest : public ::testing::Test {
  protected:
    // Runs before each test, so within one process the registration is repeated and has to bear
    // that.
    void SetUp() override { RegisterBuiltInComponents(); }
};

// Compares two independent lists, the classes read from the sources and the registry, so that a
// new component cannot be forgotten. Failures do not stop the loop: one run names all the classes
// to mend.
TEST_F(BuiltInComponentsTest, EveryComponentClassIsRegisteredUnderItsOwnName) {
    // Holds the bases as well; they are sorted out in the loop.
    const std::map<std::string, std::string> components = ComponentClasses();
    // The reading of the sources works: it finds components of every layer.
    for (const char* known : {"Rigidbody", "CoolDown", "Toast", "Soap", "ShinyShell"})
        ASSERT_TRUE(components.count(known)) << known << " was not found in the sources";
    for (const auto& [name, file] : components) {
        if (kNotContent.count(name)) continue;
        const engine::ComponentType* type = engine::ComponentRegistry::Find(name);
        if (type == nullptr) {
            ADD_FAILURE()
                << name << " (" << file << ") is not registered for content: register it in its "
                << "module's Register…Components(), or list it above as a base content never places";
            // The check below reads through `type`, so a missing registration has to end this
            // round here.
            continue;
        }
        // Finding the name is not enough, as a class could be registered under the name of
        // another. The type behind the entry is compared too, without namespaces on either side.
        EXPECT_EQ(LastName(Demangled(type->type)), name)
            << "the name " << name << " belongs to another class";
    }
}

// Keeps the list of exceptions from going stale: an entry left behind after a class is renamed or
// registered would hide a real omission from the test above.
TEST_F(BuiltInComponentsTest, TheBasesContentNeverPlacesAreStillBasesAndUnregistered) {
    const std::map<std::string, std::string> components = ComponentClasses();
    for (const auto& [name, why] : kNotContent) {
        EXPECT_TRUE(components.count(name))
            << name << " is no component class any more; drop it from the list";
        // A registered base can be placed by content, so it belongs under the check of the other
        // test.
        EXPECT_EQ(engine::ComponentRegistry::Find(name), nullptr)
            << name << " is registered now; drop it from the list of bases content never places";
    }
}

// Values that would size a buffer or a loop past what the machine has are refused at load.
TEST_F(BuiltInComponentsTest, ValuesThatWouldExhaustTheMachineAreRefusedWithTheirRange) {
    // `component` is the JSON of one component; `message` is what the error says after the path of
    // that component, starting with the field's own path.
    struct Case {
        const char* component;
        const char* message;
    };
    // The numbers come back as the loader prints them, not as written: 1e9 reads 1000000000 and
    // 1e-9 reads 1e-09. The burst interval has two legal forms, 0 or at least 0.001, so 1e-9 falls
    // in the gap between them.
    const std::vector<Case> cases = {
        {R"({"type": "ParticleSystem", "fields": {"main": {"maxParticles": 2000000000}}})",
         "/fields/main/maxParticles: expected an integer from 0 to 100000, got the number 2000000000"},
        {R"({"type": "ParticleSystem", "fields": {"main": {"simulationSpeed": 1e9}}})",
         "/fields/main/simulationSpeed: expected a number from 0 to 100, got the number 1000000000"},
        {R"({"type": "ParticleSystem", "fields": {"emission": {"rateOverTime": 1e9}}})",
         "/fields/emission/rateOverTime: expected a number from 0 to 100000, got the number 1000000000"},
        {R"({"type": "ParticleSystem", "fields": {"emission": {"bursts": [{"count": 2000000000, "cycles": 2}]}}})",
         "/fields/emission/bursts/0/count: expected an integer from 0 to 10000, got the number 2000000000"},
        {R"({"type": "ParticleSystem", "fields": {"emission": {"bursts": [{"cycles": 100000}]}}})",
         "/fields/emission/bursts/0/cycles: expected an integer from 0 to 10000, got the number 100000"},
        {R"({"type": "ParticleSystem", "fields": {"emission": {"bursts": [{"cycles": 0, "interval": 1e-9}]}}})",
         "/fields/emission/bursts/0/interval: expected a number from 0.001 to 3600, or 0, got the number "
         "1e-09"},
        {R"({"type": "StringRenderer", "fields": {"sampleCount": 2000000000}})",
         "/fields/sampleCount: expected an integer from 0 to 10000, got the number 2000000000"},
        {R"({"type": "OverlapBox", "fields": {"resultMax": 2000000000}})",
         "/fields/resultMax: expected an integer from 0 to 10000, got the number 2000000000"},
        {R"({"type": "OverlapSphere", "fields": {"resultMax": -5}})",
         "/fields/resultMax: expected an integer from 0 to 10000, got the number -5"},
        {R"({"type": "RayCast", "fields": {"castCount": 2000000000}})",
         "/fields/castCount: expected an integer from 0 to 10000, got the number 2000000000"},
        {R"({"type": "Grid", "fields": {"count": [2000000000, 4]}})",
         "/fields/count/0: expected an integer from 0 to 1000, got the number 2000000000"},
    };
    // One world serves all the cases, so an object left behind by one refused load would also be
    // noticed in the cases after it.
    engine::TestWorld world;
    for (const Case& c : cases) {
        // Each case becomes the only component of the only object, which is why the expected path
        // is the same /objects/0/components/0 throughout.
        const engine::LoadResult result = engine::LoadSceneDocument(
            engine::Json::parse(std::string(R"({"objects": [{"name": "Heavy", "components": [)") +
                                c.component + "]}]}"),
            "heavy.json");
        EXPECT_FALSE(result.ok()) << c.component;
        EXPECT_THAT(result.error,
                    ::testing::HasSubstr(std::string("heavy.json: /objects/0/components/0") + c.message))
            << c.component;
        EXPECT_TRUE(world.world().RootObjects().empty()) << "a refused scene makes nothing: " << c.component;
    }
}

}  // namespace
