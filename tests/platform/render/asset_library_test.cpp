/*
 * Checks that LoadAssetLibrary turns a JSON file of materials and meshes into entries of the
 * Assets registry. A good file is followed from its text to the registered assets and on to a
 * scene that names them. Bad files are checked for their error and for leaving the registry as it
 * was. The registry is shared by the whole test program, so the fixture resets it around each
 * test, and the snapshots of names are only meaningful when taken before a load.
 */
#include "platform/render/asset_library.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/content/packed_numbers.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/render/assets.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The base64 of `values` as they lie in memory (little-endian), as the content tools pack them.
template <class T>
std::string Packed(std::initializer_list<T> values) {
    // The bytes are taken in the host's own order, so this matches the packed format on a
    // little-endian machine. T has to be named by the caller where integer and float literals are
    // mixed, since no single type could be deduced from them. Three uint16_t values give 6 bytes
    // and so 8 base64 characters.
    return EncodeBase64(
        std::string(reinterpret_cast<const char*>(std::data(values)), values.size() * sizeof(T)));
}

// The entries cover both ways to write a texture, as a bare name or as an object with offset and
// scale, and both ways to write a mesh, as a scaled primitive or as plain arrays. Foam gives no
// texture scale and Wedge no normals, so the test can see what is filled in for them.
const char* const kLibrary = R"({
  "version": 1,
  "materials": {
    "Soap Pink": {
      "shader": "Lit",
      "colors": {"_BaseColor": [1, 0.6, 0.8, 1], "_EmissionColor": [0.2, 0, 0, 1]},
      "floats": {"_Smoothness": 0.9},
      "vectors": {"_Sweep": [0, 1, 0, 0]},
      "textures": {"_BaseMap": {"texture": "soap_foam", "offset": [0, 0.5], "scale": [2, 1]}}
    },
    "Foam": {"shader": "Particle", "textures": {"_BaseMap": "bubble"}}
  },
  "meshes": {
    "Soap Block": {"primitive": "Cube", "scale": [1, 0.5, 2]},
    "Wedge": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 2, 1], "uvs": [[0, 0], [1, 0], [0, 1]]}
  }
})";

class AssetLibraryTest : public ::testing::Test {
  protected:
    AssetLibraryTest() {
        RegisterEngineComponents();
        Assets::Reset();
    }
    ~AssetLibraryTest() override { Assets::Reset(); }

    ContentFolder content;
    TestWorld world;
};

TEST_F(AssetLibraryTest, MaterialsAndMeshesComeIntoAssetsForScenesToName) {
    content.Write("assets.json", kLibrary);
    const AssetLibraryResult library = LoadAssetLibrary("assets.json");
    ASSERT_TRUE(library.ok()) << library.error;
    // The result lists names in the order of the file, not sorted: "Soap Pink" comes before
    // "Foam".
    EXPECT_THAT(library.materials, ElementsAre("Soap Pink", "Foam"));
    EXPECT_THAT(library.meshes, ElementsAre("Soap Block", "Wedge"));

    const auto pink = Assets::FindMaterial("Soap Pink");
    ASSERT_NE(pink, nullptr);
    EXPECT_EQ(pink->name, "Soap Pink");
    EXPECT_EQ(pink->color(), glm::vec4(1, 0.6f, 0.8f, 1));
    EXPECT_EQ(pink->GetColor(kEmissionColor), glm::vec4(0.2f, 0, 0, 1));
    EXPECT_EQ(pink->GetFloat("_Smoothness"), 0.9f);
    EXPECT_EQ(pink->GetFloat("_Metallic"), 0.0f);  // left out: the shader's default
    EXPECT_EQ(pink->GetVector("_Sweep"), glm::vec4(0, 1, 0, 0));
    EXPECT_EQ(pink->GetTexture(kBaseMap), "soap_foam");
    EXPECT_EQ(pink->GetTextureOffset(kBaseMap), glm::vec2(0, 0.5f));
    EXPECT_EQ(pink->GetTextureScale(kBaseMap), glm::vec2(2, 1));
    const auto foam = Assets::FindMaterial("Foam");
    EXPECT_EQ(foam->shader(), "Particle");
    EXPECT_EQ(foam->GetTexture(kBaseMap), "bubble");
    // A texture given as a bare name keeps the neutral scale of 1 on both axes.
    EXPECT_EQ(foam->GetTextureScale(kBaseMap), glm::vec2(1));

    const auto block = Assets::FindMesh("Soap Block");
    EXPECT_EQ(block->vertexCount(), Assets::BuiltinMesh(PrimitiveType::Cube)->vertexCount());
    // The built-in cube reaches 0.5 from its centre on each axis, so the scale [1, 0.5, 2] gives
    // half sizes of 0.5, 0.25 and 1.
    EXPECT_EQ(block->bounds().extents, glm::vec3(0.5f, 0.25f, 1.0f));
    // Positions take the uneven scale but normals must stay unit length. Multiplying them by it
    // would leave lengths of 0.5 on the y faces and 2 on the z faces.
    for (const glm::vec3& n : block->normals())
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    const auto wedge = Assets::FindMesh("Wedge");
    EXPECT_EQ(wedge->triangleCount(), 1);
    // Normals left out are computed: 0, 2, 1 runs counter-clockwise seen from +z.
    ASSERT_EQ(wedge->normals().size(), 3u);
    EXPECT_NEAR(glm::distance(wedge->normals()[0], glm::vec3(0, 0, 1)), 0.0f, 1e-5f);

    content.Write("scenes/soap.json", R"({"objects": [{"name": "Soap", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": "Soap Block"}},
        {"type": "MeshRenderer", "fields": {"sharedMaterials": ["Soap Pink"]}}]}]})");
    const LoadResult scene = LoadSceneFile("scenes/soap.json");
    ASSERT_TRUE(scene.ok()) << scene.error;
    // Pointers are compared, not contents: the scene has to share the very objects the library
    // registered, so that a later change to one shows wherever it is used.
    EXPECT_EQ(scene.root()->GetComponent<MeshFilter>()->sharedMesh, block);
    EXPECT_EQ(scene.root()->GetComponent<MeshRenderer>()->sharedMaterial(), pink);
}

TEST_F(AssetLibraryTest, AMissingFileDefinesNothingButABadPathIsRefused) {
    // Compared after the load to show that an absent file leaves the registry untouched; the
    // built-in materials are already in this list.
    const std::vector<std::string> before = Assets::MaterialNames();
    LogCapture log;
    const AssetLibraryResult missing = LoadAssetLibrary("assets.json");
    EXPECT_TRUE(missing.ok());
    EXPECT_TRUE(missing.materials.empty() && missing.meshes.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Assets::MaterialNames(), before);

    // The capture spans both loads, so the count going from 0 to 1 belongs to this call alone.
    const AssetLibraryResult outside = LoadAssetLibrary("../assets.json");
    EXPECT_THAT(outside.error, HasSubstr("a \"..\" step leads outside the content folder"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AssetLibraryTest, APackedMeshReadsAsTheSameMeshWrittenOutInArrays) {
    // Decimals such as 1.7 and 0.20541 have no exact float form. They are used on purpose here,
    // because the comparisons below are exact and so need the JSON reader to round them to the
    // same floats as the C++ literals.
    const std::string arrays = R"({"vertices": [[0, 0, 0], [1.7, 0, 0.05], [0, 0.20541, -1]],
                                   "normals": [[0, 0, 1], [0, 0, 1], [0, 0.6, 0.8]],
                                   "uvs": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 2, 1]})";
    // Packed values lie flat with no nesting: nine floats make three vertices or three normals,
    // six floats make three uvs, and three 16-bit integers make one triangle.
    const std::string packed =
        R"({"vertices": ")" + Packed<float>({0, 0, 0, 1.7f, 0, 0.05f, 0, 0.20541f, -1}) +
        R"(", "normals": ")" + Packed<float>({0, 0, 1, 0, 0, 1, 0, 0.6f, 0.8f}) + R"(", "uvs": ")" +
        Packed<float>({0, 0, 1, 0, 0, 1}) + R"(", "triangles": ")" + Packed<uint16_t>({0, 2, 1}) + R"("})";
    content.Write("assets.json", R"({"meshes": {"Arrays": )" + arrays + R"(, "Packed": )" + packed + "}}");
    const AssetLibraryResult library = LoadAssetLibrary("assets.json");
    ASSERT_TRUE(library.ok()) << library.error;
    const std::shared_ptr<Mesh> a = Assets::FindMesh("Arrays"), b = Assets::FindMesh("Packed");
    // Stops the test before a null mesh would be dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->vertices(), a->vertices());
    EXPECT_EQ(b->normals(), a->normals());
    EXPECT_EQ(b->uvs(), a->uvs());
    EXPECT_EQ(b->triangles(), a->triangles());
}

TEST_F(AssetLibraryTest, ABadFileIsRefusedWholeAtItsPointer) {
    struct Case {
        std::string file;
        std::string error;
    };
    // Some cases pass one check to reach the next. "AAAA" is valid base64 but decodes to 3 bytes,
    // less than one float. Two packed indices decode well yet don't fill a triangle, while {0, 0,
    // 1} does and then fails because index 1 needs a second vertex. "_Metallic" is checked against
    // "Lit" though the material names no shader. "_Glow" is refused in "vectors" because "floats"
    // has already set it. The valid "Good" stands beside "Bad" to show that one bad entry keeps
    // the whole file out.
    const std::vector<Case> cases = {
        {"[]",
         R"(/: expected an asset library: an object with "materials" and "meshes", got an array of 0 items)"},
        {R"({"materials": {}, "version": 2})", "/version: expected the format version 1, got the number 2"},
        {R"({"materials": [], "meshes": {}})", "/materials: expected an object of materials by name"},
        {R"({"materials": {"Good": {}, "Bad": {"shader": "Glossy"}}})",
         R"(/materials/Bad/shader: no shader is declared as "Glossy")"},
        {R"({"materials": {"M": {"colours": {}}}})",
         R"(/materials/M/colours: unknown key "colours"; a material takes: shader, colors, floats, vectors, textures)"},
        {R"({"materials": {"M": {"colors": {"_BaseColor": [1, 1, 1]}}}})",
         "/materials/M/colors/_BaseColor: expected an array of 4 numbers, got an array of 3 items"},
        {R"({"materials": {"M": {"colors": {"_Metallic": [1, 1, 1, 1]}}}})",
         R"(/materials/M/colors/_Metallic: the shader "Lit" declares "_Metallic" as a float, not as a colour)"},
        {R"({"materials": {"M": {"floats": {"_Glow": 1}, "vectors": {"_Glow": [0, 0, 0, 0]}}}})",
         R"(/materials/M/vectors/_Glow: the property "_Glow" is set twice in this material)"},
        {R"({"materials": {"M": {"textures": {"_BaseMap": {"offset": [0, "half"]}}}}})",
         R"(/materials/M/textures/_BaseMap/offset/1: expected a number, got a string ("half"))"},
        {R"({"meshes": {"Block": {"primitive": "Cone"}}})",
         R"(/meshes/Block/primitive: expected one of "Cube", "Sphere", "Plane", "Quad", "Cylinder", got a string ("Cone"))"},
        {R"({"meshes": {"Block": {"primitive": "Cube", "scale": [1, 0, 1]}}})",
         "/meshes/Block/scale: a mesh scale takes three numbers above 0"},
        {R"({"meshes": {"Tri": {"triangles": [0, 1, 2]}}})", R"(/meshes/Tri: a mesh needs "vertices")"},
        {R"({"meshes": {"Tri": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]}}})",
         "/meshes/Tri/triangles: expected an array of vertex indices, three for each triangle, got an array "
         "of 2 items"},
        {R"({"meshes": {"Tri": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3]}}})",
         "/meshes/Tri/triangles/2: the vertex index 3 is past the last vertex (the mesh has 3)"},
        {R"({"meshes": {"Tri": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2],
                                "normals": [[0, 0, 1]]}}})",
         "/meshes/Tri/normals: a mesh takes one normal per vertex: 3, not 1"},
        {R"({"meshes": {"Tri": {"vertices": "AAAA", "triangles": [0, 0, 0]}}})",
         "/meshes/Tri/vertices: expected an array of items of 3 numbers, or the base64 of their finite "
         "little-endian 32-bit floats, got a string"},
        {R"({"meshes": {"Tri": {"vertices": "not base64!", "triangles": [0, 0, 0]}}})",
         "/meshes/Tri/vertices: expected an array of items of 3 numbers, or the base64"},
        {R"({"meshes": {"Tri": {"vertices": [[0, 0, 0]], "triangles": ")" + Packed<uint16_t>({0, 0}) +
             R"("}}})",
         "/meshes/Tri/triangles: expected an array of vertex indices, three for each triangle, or the base64 "
         "of their little-endian 16-bit integers, got a string"},
        {R"({"meshes": {"Tri": {"vertices": [[0, 0, 0]], "triangles": ")" + Packed<uint16_t>({0, 0, 1}) +
             R"("}}})",
         "/meshes/Tri/triangles/2: the vertex index 1 is past the last vertex (the mesh has 1)"},
        {R"({"meshes": {"Tri": {"vertices": [[0, 0, 0]], "triangles": [0, 0, 0], "uvs": ")" +
             Packed<float>({0, 0, 1, 1}) + R"("}}})",
         "/meshes/Tri/uvs: a mesh takes one uv per vertex: 1, not 2"},
        {R"({"materials": {"M": {}})", "malformed JSON: parse error at line 1"},
        {R"({"meshes": {"Block": {"primitive": "Cube", "scale": [1, -1e309, 1]}}})",
         "/meshes/Block/scale/1: expected a number a double can hold (at most about 1.8e308 either way), got "
         "-1e309"},
    };
    // Taken once before the loop, so a name that any case let through would fail that case's
    // comparison.
    const std::vector<std::string> materials = Assets::MaterialNames(), meshes = Assets::MeshNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case overwrites the same path, so the load that follows sees only this case's text.
        content.Write("assets.json", c.file);
        // Made anew for each case, so that an error logged for an earlier one can't satisfy the
        // check below.
        LogCapture log;
        const AssetLibraryResult result = LoadAssetLibrary("assets.json");
        // A substring match, because some expected texts stop short of the full message, as the
        // one for malformed JSON does after the line number.
        EXPECT_THAT(result.error, HasSubstr("assets.json: " + c.error));
        EXPECT_TRUE(log.Contains(result.error));
        // The result must not name assets that were never registered, even those read before the
        // error was met.
        EXPECT_TRUE(result.materials.empty() && result.meshes.empty());
        EXPECT_EQ(Assets::MaterialNames(), materials);
        EXPECT_EQ(Assets::MeshNames(), meshes);
    }
}

}  // namespace
}  // namespace engine::testing
