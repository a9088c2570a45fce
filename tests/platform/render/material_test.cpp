/*
 * Checks Material as a set of named, typed properties that starts from what its shader declares.
 * Values are then written and read by name or by numeric id, with neutral results for what is
 * absent and a warning when a write changes a property's kind. Copies, the version counter and a
 * change of shader are covered as well. Shader declarations live in the static Shaders registry,
 * so a shader has to be declared before a material is made from it.
 */
#include "platform/render/material.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/render/shader.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class MaterialTest : public ::testing::Test {
  protected:
    // One test declares a shader of its own; resetting on both sides keeps it from reaching other
    // tests.
    MaterialTest() { Shaders::Reset(); }
    ~MaterialTest() override { Shaders::Reset(); }
};

TEST_F(MaterialTest, StartsWithItsShadersPropertiesAndDefaults) {
    Material lit("Lit", "Soap");
    EXPECT_EQ(lit.shader(), "Lit");
    // ElementsAre also fixes the order, which here is alphabetical.
    EXPECT_THAT(lit.PropertyNames(),
                ElementsAre("_BaseColor", "_BaseMap", "_EmissionColor", "_Metallic", "_Smoothness"));
    EXPECT_EQ(lit.GetColor(kBaseColor), glm::vec4(1.0f));
    EXPECT_EQ(lit.GetColor(kEmissionColor), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(lit.GetFloat("_Smoothness"), 0.5f);
    EXPECT_EQ(lit.GetTexture(kBaseMap), "");
    EXPECT_EQ(lit.GetTextureScale(kBaseMap), glm::vec2(1.0f));

    // Declared before the material is made, since the constructor is what copies in the properties
    // and their defaults.
    Shaders::Declare({"Highlight",
                      {{"EDGE_1", MaterialPropertyKind::Float, glm::vec4(0.0f), {}},
                       {"MAIN_COLOR", MaterialPropertyKind::Color, glm::vec4(1, 1, 0, 1), {}}}});
    Material shiny("Highlight");
    EXPECT_TRUE(shiny.HasProperty("EDGE_1"));
    EXPECT_FALSE(shiny.HasProperty(kBaseColor));
    EXPECT_EQ(shiny.GetColor("MAIN_COLOR"), glm::vec4(1, 1, 0, 1));

    // Has to be in place before the next line, as the warning comes from the constructor. An
    // undeclared shader still gives a usable material, only one with no properties.
    LogCapture log;
    Material unknown("NoSuchShader", "Odd");
    EXPECT_TRUE(unknown.PropertyNames().empty());
    EXPECT_TRUE(log.Contains("shader 'NoSuchShader' is not declared", LogLevel::Warning));
}

TEST_F(MaterialTest, PropertiesByNameAndById) {
    Material m("Unlit");
    m.SetColor(kBaseColor, {1, 0, 0, 0.5f});
    m.SetFloat("EDGE_1", 0.25f);
    m.SetVector("_Wind", {1, 2, 3, 4});
    m.SetTexture(kBaseMap, "soap_stripes");
    m.SetTextureOffset(kBaseMap, {0.5f, 0.0f});
    m.SetTextureScale(kBaseMap, {2.0f, 3.0f});

    // An id stands for the name itself and not for one material: it comes from a static call,
    // stays the same when asked for again, and maps back to the name.
    const int base = Material::PropertyToId("_BaseColor");
    EXPECT_EQ(Material::PropertyToId("_BaseColor"), base);
    EXPECT_NE(Material::PropertyToId("EDGE_1"), base);
    EXPECT_EQ(Material::PropertyName(base), "_BaseColor");
    EXPECT_EQ(m.GetColor(base), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(m.color(), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(m.GetFloat(Material::PropertyToId("EDGE_1")), 0.25f);
    EXPECT_EQ(m.GetVector("_Wind"), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(m.GetTexture(kBaseMap), "soap_stripes");
    EXPECT_EQ(m.GetTextureOffset(Material::PropertyToId(kBaseMap)), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(m.GetTextureScale(kBaseMap), glm::vec2(2.0f, 3.0f));
    EXPECT_EQ(m.GetPropertyKind("_Wind"), MaterialPropertyKind::Vector);

    // Colours and vectors are the same four floats.
    m.SetVector(kBaseColor, {0, 1, 0, 1});
    EXPECT_EQ(m.GetColor(kBaseColor), glm::vec4(0, 1, 0, 1));
    // The value changes but the declared kind stays, because a colour and a vector are
    // interchangeable for writing. A float written here would replace the property instead.
    EXPECT_EQ(m.GetPropertyKind(kBaseColor), MaterialPropertyKind::Color);
}

TEST_F(MaterialTest, TextureOffsetAloneMakesATextureProperty) {
    // A scrolling texture may be set up in code on a material whose shader never declared it.
    Material m("Unlit");
    m.SetTextureOffset("_DetailMap", {1.5f, -2.0f});
    EXPECT_EQ(m.GetPropertyKind("_DetailMap"), MaterialPropertyKind::Texture);
    EXPECT_EQ(m.GetTextureOffset("_DetailMap"), glm::vec2(1.5f, -2.0f));
    // The parts that were never set take neutral values: a scale of 1, which leaves the texture's
    // size alone, and no texture name.
    EXPECT_EQ(m.GetTextureScale("_DetailMap"), glm::vec2(1.0f));
    EXPECT_EQ(m.GetTexture("_DetailMap"), "");
}

TEST_F(MaterialTest, MissingPropertiesReadAsNeutralValues) {
    const Material m("Unlit");
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetColor("_Missing"), glm::vec4(0.0f));
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Missing"), "");
    // A missing offset reads as 0 but a missing scale as 1, so using both unchecked leaves texture
    // coordinates as they are.
    EXPECT_EQ(m.GetTextureOffset("_Missing"), glm::vec2(0.0f));
    EXPECT_EQ(m.GetTextureScale("_Missing"), glm::vec2(1.0f));
    // Reading another kind than the property holds is as good as missing.
    EXPECT_EQ(m.GetFloat(kBaseColor), 0.0f);
    EXPECT_EQ(m.GetColor(kBaseMap), glm::vec4(0.0f));
    EXPECT_FALSE(m.HasProperty("_Missing")) << "reading must not add";
}

TEST_F(MaterialTest, WritingAnotherKindReplacesThePropertyWithAWarning) {
    Material m("Lit");
    LogCapture log;
    // The old colour isn't converted. The property becomes a float holding 2, and reading it as a
    // colour then gives the zero vector, as for a missing one.
    m.SetFloat(kBaseColor, 2.0f);
    EXPECT_EQ(m.GetPropertyKind(kBaseColor), MaterialPropertyKind::Float);
    EXPECT_EQ(m.GetFloat(kBaseColor), 2.0f);
    EXPECT_EQ(m.GetColor(kBaseColor), glm::vec4(0.0f));
    EXPECT_TRUE(log.Contains("'_BaseColor' was a colour and is now a float", LogLevel::Warning));
}

TEST_F(MaterialTest, ACopyIsIndependentAndEveryChangeMovesTheVersion) {
    Material shared("Lit", "Soap");
    shared.SetColor(kBaseColor, {0, 0, 1, 1});
    Material copy = shared;
    // Changes go to the copy only; the two checks on shared below would fail if the copy still
    // pointed at the same property storage.
    copy.SetColor(kBaseColor, {1, 0, 0, 1});
    copy.SetTextureOffset(kBaseMap, {0.1f, 0.2f});
    EXPECT_EQ(shared.GetColor(kBaseColor), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(shared.GetTextureOffset(kBaseMap), glm::vec2(0.0f));

    const uint64_t before = shared.version();
    shared.SetFloat("_Metallic", 1.0f);
    shared.SetTextureScale(kBaseMap, {2, 2});
    // Each of the two setter calls adds one, so code that remembers a version can tell that
    // something has changed by comparing numbers.
    EXPECT_EQ(shared.version(), before + 2);

    Material target("Unlit");
    // Properties come over with their values, even emission, but the target keeps its own shader.
    target.CopyPropertiesFrom(copy);
    EXPECT_EQ(target.shader(), "Unlit");
    EXPECT_EQ(target.GetColor(kBaseColor), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(target.GetTextureOffset(kBaseMap), glm::vec2(0.1f, 0.2f));
    EXPECT_TRUE(target.HasProperty(kEmissionColor));
}

TEST_F(MaterialTest, SwitchingShaderAddsItsPropertiesAndKeepsValues) {
    Material m("Unlit");
    m.SetColor(kBaseColor, {0.2f, 0.2f, 0.2f, 1});
    // The colour set earlier wins over the white that "Lit" declares, while the emission, never
    // set here, reads the default from "Lit".
    m.SetShader("Lit");
    EXPECT_EQ(m.GetColor(kBaseColor), glm::vec4(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(m.GetColor(kEmissionColor), glm::vec4(0, 0, 0, 1));
}

}  // namespace
}  // namespace engine
