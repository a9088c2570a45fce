/*
 * Checks the static registry that hands out meshes and materials by name. Built-ins are there
 * after Reset, content can add to them, replace them or be removed, and a lookup returns shared
 * ownership of the registered object. The state outlives a single test, so the fixture resets it
 * before and after each one.
 */
#include "platform/render/assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::IsSupersetOf;

class AssetsTest : public ::testing::Test {
  protected:
    AssetsTest() { Assets::Reset(); }
    ~AssetsTest() override { Assets::Reset(); }
};

TEST_F(AssetsTest, BuiltInsAreThereByName) {
    // A superset match lets further built-ins be added without breaking the test.
    EXPECT_THAT(Assets::MeshNames(), IsSupersetOf({"Cube", "Cylinder", "Plane", "Quad", "Sphere"}));
    EXPECT_EQ(Assets::FindMesh("Sphere"), Assets::FindMesh("Sphere")) << "shared, not made per call";
    EXPECT_EQ(Assets::FindMesh("Sphere"), Assets::BuiltinMesh(PrimitiveType::Sphere));
    EXPECT_EQ(Assets::FindMesh("Teapot"), nullptr);

    EXPECT_THAT(Assets::MaterialNames(),
                IsSupersetOf({"Default", "Default-Line", "Default-Particle", "Default-Sprite"}));
    EXPECT_EQ(Assets::FindMaterial("Default"), Assets::DefaultMaterial());
    EXPECT_EQ(Assets::DefaultMaterial()->shader(), "Lit");
    EXPECT_EQ(Assets::FindMaterial("Default-Particle")->shader(), "Particle");
}

TEST_F(AssetsTest, ContentAddsReplacesAndRemovesByName) {
    auto pink = std::make_shared<Material>("Lit", "Pink Soap");
    Assets::AddMaterial("Pink Soap", pink);
    EXPECT_EQ(Assets::FindMaterial("Pink Soap"), pink);
    auto other = std::make_shared<Material>("Lit", "Pink Soap 2");
    Assets::AddMaterial("Pink Soap", other);
    EXPECT_EQ(Assets::FindMaterial("Pink Soap"), other);
    EXPECT_TRUE(Assets::RemoveMaterial("Pink Soap"));
    // The first call took the entry away, so a second removal finds nothing and reports false.
    EXPECT_FALSE(Assets::RemoveMaterial("Pink Soap"));
    EXPECT_EQ(Assets::FindMaterial("Pink Soap"), nullptr);

    // A content mesh may take a built-in's name; the built-in stays reachable by its shape.
    auto block = std::make_shared<Mesh>("Block");
    Assets::AddMesh("Cube", block);
    EXPECT_EQ(Assets::FindMesh("Cube"), block);
    // 24 vertices are four for each of the six faces, which tells the built-in cube from the empty
    // "Block" now found under its name.
    EXPECT_EQ(Assets::BuiltinMesh(PrimitiveType::Cube)->vertexCount(), 24);

    Assets::Reset();
    EXPECT_NE(Assets::FindMesh("Cube"), block);
    EXPECT_EQ(Assets::FindMesh("Cube")->vertexCount(), 24);
}

TEST_F(AssetsTest, AnAssetOutlivesItsRegistrationWhileSomethingHoldsIt) {
    auto soap = std::make_shared<Material>("Lit", "Soap");
    std::weak_ptr<Material> watch = soap;
    // The pointer is moved in, so the registry becomes the only owner. After the removal, held is
    // the last one, and the weak pointer expires as soon as it is reset.
    Assets::AddMaterial("Soap", std::move(soap));
    std::shared_ptr<Material> held = Assets::FindMaterial("Soap");
    Assets::RemoveMaterial("Soap");
    EXPECT_FALSE(watch.expired());
    held.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
