/*
 * Runs a ColorFlicker on a renderer and reads the colours back from its material. Each test builds
 * its object around one shared material, then blinks or resets, and the blinking tests step the
 * world a frame at a time to catch each look. The renderer's own material and the shared one are
 * told apart, since a blink may change only the former.
 */
#include "harvo_runtime/color_flicker.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGlow{0.5f, 0.5f, 0.0f, 1.0f};

class ColorFlickerTest : public ::testing::Test {
  protected:
    // Phases of 0.1 s, two frames each: the first frame of a blink shows on, the second off.
    engine::TestWorld world{0.05f};
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Lit", "Soap");
    engine::MeshRenderer* renderer = nullptr;

    ColorFlicker& Make(ColorFlickerType type) {
        // Both colours are set before the renderer gets the material and the flicker starts, so
        // the off look is kRed and kGlow.
        shared->SetColor(engine::kBaseColor, kRed);
        shared->SetColor(engine::kEmissionColor, kGlow);
        engine::GameObject& go = world.Create("Soap");
        renderer = &go.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        auto& flicker = go.AddComponent<ColorFlicker>();
        flicker.mainRenderer = renderer;
        flicker.type = type;
        flicker.toAlpha = 0.3f;
        world.Step();
        return flicker;
    }
};

TEST_F(ColorFlickerTest, EachTypeBlinksItsOwnPropertyOnTheRenderersOwnMaterial) {
    struct Case {
        const char* name;
        ColorFlickerType type;
        std::string_view property;
        glm::vec4 off;
        glm::vec4 on;
    };
    // Color and Emission go to whole target colours, left at their defaults here. Alpha keeps the
    // red of the off look and replaces only the fourth component, with the 0.3 set in Make.
    const std::vector<Case> cases = {
        {"Color", ColorFlickerType::Color, engine::kBaseColor, kRed, {1, 1, 1, 1}},
        {"Alpha", ColorFlickerType::Alpha, engine::kBaseColor, kRed, {1, 0, 0, 0.3f}},
        {"Emission", ColorFlickerType::Emission, engine::kEmissionColor, kGlow, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(0.05f);
        // A new material for each case, so that no colour set in the case before can reach this
        // one.
        shared = std::make_shared<engine::Material>("Lit", "Soap");
        ColorFlicker& flicker = Make(c.type);
        flicker.Blink();
        world.Step();
        EXPECT_EQ(renderer->material()->GetColor(c.property), c.on);
        world.Step();
        EXPECT_EQ(renderer->material()->GetColor(c.property), c.off);
        EXPECT_TRUE(renderer->HasMaterialInstance());
        EXPECT_EQ(shared->GetColor(engine::kBaseColor), kRed);
        EXPECT_EQ(shared->GetColor(engine::kEmissionColor), kGlow);
    }
}

TEST_F(ColorFlickerTest, AnUnknownTypeLeavesTheLookAlone) {
    // 7 is none of the three types tested above: stateOn still flips, yet neither colour moves.
    ColorFlicker& flicker = Make(static_cast<ColorFlickerType>(7));
    flicker.Blink();
    world.Step();
    EXPECT_TRUE(flicker.stateOn);
    EXPECT_EQ(renderer->material()->GetColor(engine::kBaseColor), kRed);
    EXPECT_EQ(renderer->material()->GetColor(engine::kEmissionColor), kGlow);
    EXPECT_FALSE(flicker.isColorType() || flicker.isAlphaType() || flicker.isEmissionType());
}

TEST_F(ColorFlickerTest, ResetEmissionTakesTheSharedMaterialsEmission) {
    engine::GameObject& go = world.Create("Soap");
    renderer = &go.AddComponent<engine::MeshRenderer>();
    shared->SetColor(engine::kEmissionColor, kGlow);
    renderer->SetSharedMaterial(shared);
    auto& flicker = go.AddComponent<ColorFlicker>();
    flicker.mainRenderer = renderer;
    // No frame has run yet, so the call must work on a flicker that has not started.
    flicker.ResetEmission();
    EXPECT_EQ(flicker.toEmissionColor, kGlow);
}

}  // namespace
