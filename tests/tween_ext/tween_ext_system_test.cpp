/*
 * Checks the tween helpers of TweenExtSystem by starting a tween, advancing a simulated world and
 * comparing the animated property with a value worked out by hand. Time moves only when a test
 * calls Step or StepSeconds, so values part-way through a tween can be checked as well as final
 * ones. The first fixture covers materials, sprites and missing targets with a fixed 0.05 s step;
 * the second prepares a kinematic rigidbody for the movement tests.
 */
#include "tween_ext/tween_ext_system.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

using glm::vec2;
using glm::vec3;
using glm::vec4;

class TweenExtSystemTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Lit", "Soap");
};

TEST_F(TweenExtSystemTest, MaterialColoursRunFromTheCurrentValueOnTheSharedOwner) {
    material->SetColor(vec4(1, 0, 0, 1));
    const engine::TweenDescr tween = TweenExtSystem::TweenColor(material, vec4(0, 0, 1, 1));
    EXPECT_EQ(tween.duration(), 1.0f);
    // A material is not a scene object, so its tween is expected to hang on the engine's shared
    // owner.
    EXPECT_EQ(tween.target().Get(), engine::TweenEngine::SharedOwner());
    world.StepSeconds(1.0);
    EXPECT_THAT(material->color(), IsNear(vec4(0, 0, 1, 1), 1e-4f));
    material->SetColor(engine::kEmissionColor, vec4(0));
    TweenExtSystem::TweenColor(material, engine::kEmissionColor, vec4(2, 2, 2, 1));
    world.StepSeconds(1.0);
    EXPECT_THAT(material->GetColor(engine::kEmissionColor), IsNear(vec4(2, 2, 2, 1), 1e-4f));
}

TEST_F(TweenExtSystemTest, TheAlphaRangeStartsAtItsLowEndAndKeepsTheColour) {
    material->SetColor(vec4(0.3f, 0.6f, 0.9f, 1.0f));
    TweenExtSystem::TweenAlpha(material, vec2(0.2f, 0.8f));
    world.Step();
    // One 0.05 s step covers 5% of the one-second tween: 0.2 + 0.6 * 0.05 = 0.23. Starting from
    // the current alpha of 1.0 would give a value near 0.99 instead.
    EXPECT_NEAR(material->color().a, 0.2f + 0.6f * 0.05f, 1e-3f);
    world.StepSeconds(1.0);
    EXPECT_THAT(material->color(), IsNear(vec4(0.3f, 0.6f, 0.9f, 0.8f), 1e-4f));
    TweenExtSystem::TweenAlpha(material, 0.0f);
    world.StepSeconds(1.0);
    EXPECT_THAT(material->color(), IsNear(vec4(0.3f, 0.6f, 0.9f, 0.0f), 1e-4f));
}

TEST_F(TweenExtSystemTest, FloatVectorAndTextureMembersWriteTheirProperty) {
    material->SetFloat("_Glow", 4.0f);
    material->SetVector("_Wind", vec4(1, 2, 3, 4));
    TweenExtSystem::TweenFloat(material, "_Glow", 0.0f);
    TweenExtSystem::TweenVector(material, "_Wind", vec2(5, 6));
    TweenExtSystem::TweenTextureOffset(material, vec2(0.5f, 0.25f));
    TweenExtSystem::TweenTextureScale(material, "_BaseMap", vec2(2, 3));
    world.StepSeconds(0.5);
    EXPECT_NEAR(material->GetFloat("_Glow"), 2.0f, 1e-4f);
    // Half-way, x and y are the midpoints of 1 to 5 and 2 to 6. z and w are already 0, not the 1.5
    // and 2 that blending from 3 and 4 would give, so a vec2 target drops them from the start.
    EXPECT_THAT(material->GetVector("_Wind"), IsNear(vec4(3, 4, 0, 0), 1e-4f));
    world.StepSeconds(0.5);
    EXPECT_EQ(material->GetTextureOffset(engine::kBaseMap), vec2(0.5f, 0.25f));
    EXPECT_EQ(material->GetTextureScale(engine::kBaseMap), vec2(2, 3));
    TweenExtSystem::TweenFloat(material, "_Glow", vec2(10, 20));
    world.Step();
    // The range form ignores the 0 left by the earlier tween: 10 + 10 * 0.05 = 10.5 after one
    // step.
    EXPECT_NEAR(material->GetFloat("_Glow"), 10.5f, 1e-3f);
}

TEST_F(TweenExtSystemTest, ASpriteTweenRecoloursTheSpriteAndItsChildren) {
    engine::GameObject& parent = world.Create("Sprite");
    engine::GameObject& child = world.Create("Child");
    child.transform().SetParent(&parent.transform());
    auto& sprite = parent.AddComponent<engine::SpriteRenderer>();
    auto& inner = child.AddComponent<engine::SpriteRenderer>();
    sprite.color = vec4(1, 1, 1, 1);
    const engine::TweenDescr tween = TweenExtSystem::TweenAlpha(&sprite, 0.0f);
    // The tween is owned by the game object, not by the sprite component that was passed in.
    EXPECT_EQ(tween.target().Get(), &parent);
    world.StepSeconds(1.0);
    EXPECT_THAT(sprite.color, IsNear(vec4(1, 1, 1, 0), 1e-4f));
    EXPECT_THAT(inner.color, IsNear(vec4(1, 1, 1, 0), 1e-4f));
}

TEST_F(TweenExtSystemTest, AMissingTargetIsRefused) {
    EXPECT_THROW(TweenExtSystem::TweenColor(nullptr, vec4(1)), engine::NullReferenceError);
    EXPECT_THROW(TweenExtSystem::TweenMove(nullptr, vec3(1)), engine::NullReferenceError);
}

// The world member must stay first, because go and body are initialised from it in declaration
// order. Gravity is off and the body kinematic, so that the tween alone is expected to move it.
class TweenExtSystemMoveTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::GameObject& go = world.Create("Body");
    engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();

    void SetUp() override {
        body.SetKinematic(true);
        body.SetUseGravity(false);
        world.Step();
    }
};

TEST_F(TweenExtSystemMoveTest, TheBodyTravelsAtConstantSpeedWhateverTheEase) {
    struct Row {
        const char* name;
        float seconds;
        engine::Ease ease;
    };
    const Row rows[] = {{"one second", 1.0f, engine::Ease::Linear},
                        {"lengthened to two", 2.0f, engine::Ease::Linear},
                        {"ease-out-back", 1.0f, engine::Ease::OutBack}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.Restart();
        engine::GameObject& moving = world.Create("Body");
        auto& rb = moving.AddComponent<engine::Rigidbody>();
        rb.SetKinematic(true);
        rb.SetUseGravity(false);
        world.Step();
        TweenExtSystem::TweenMove(&rb, vec3(0, 0, 6)).setTime(row.seconds).setEase(row.ease);
        world.StepSeconds(row.seconds / 2.0f);
        // Constant speed puts the body at 3 of 6 half-way. An ease-out-back curve would normally
        // be past its end by then, so the third row fails if the ease is applied to the movement.
        EXPECT_NEAR(rb.position().z, 3.0f, 0.25f);
        float furthest = 0.0f;
        // The position is sampled after every step, because an overshoot that swings back would
        // not show in the final position.
        for (int i = 0; i < 120; ++i) {
            world.Step();
            furthest = std::max(furthest, rb.position().z);
        }
        EXPECT_NEAR(rb.position().z, 6.0f, 0.25f);
        EXPECT_LT(furthest, 6.25f);  // no overshoot
    }
}

TEST_F(TweenExtSystemMoveTest, LocalOffsetsTurnWithTheBody) {
    // A yaw of 90 degrees turns local +z into world +x, so the local move of 1 below must end at
    // (1, 0, 0).
    go.transform().SetEulerAngles({0, 90, 0});
    body.MoveRotation(go.transform().rotation());
    world.Step();
    TweenExtSystem::TweenMoveLocalByZ(&body, 1.0f);
    world.StepSeconds(1.5);
    EXPECT_THAT(body.position(), IsNear(vec3(1, 0, 0), 0.05f));
    TweenExtSystem::TweenMoveY(&body, 2.0f);
    world.StepSeconds(1.5);
    EXPECT_THAT(body.position(), IsNear(vec3(1, 2, 0), 0.05f));
    // This offset is along world x: 1 - 1 = 0. Taken along the turned body's own x axis, it would
    // change z instead.
    TweenExtSystem::TweenMoveByX(&body, -1.0f);
    world.StepSeconds(1.5);
    EXPECT_THAT(body.position(), IsNear(vec3(0, 2, 0), 0.05f));
}

}  // namespace
