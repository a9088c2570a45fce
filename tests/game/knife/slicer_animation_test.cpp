#include "game/knife/slicer_animation.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kTolerance = 1e-4f;

class SlicerAnimationTest : public ::testing::Test {
  protected:
    // The knife and its look target under one holder, as on the player.
    SlicerAnimationTest() {
        engine::GameObject& holder = world.Create("Holder");
        engine::GameObject& model = world.Create("Knife");
        model.transform().SetParent(&holder.transform(), false);
        engine::GameObject& target = world.Create("Look Target");
        target.transform().SetParent(&holder.transform(), false);
        target.transform().SetLocalPosition({0, 1.5f, 2.0f});
        knife.lookTarget = &target.transform();
        world.Step();  // starts raised
    }

    glm::vec3 Local() const { return knife.transform().localPosition(); }
    glm::vec3 Forward() const { return knife.transform().forward(); }

    /// The local positions after each of the next `frames` frames.
    std::vector<glm::vec3> Track(int frames) {
        std::vector<glm::vec3> path;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            path.push_back(Local());
        }
        return path;
    }

    void Lowered() {
        knife.Down();
        world.StepSeconds(0.5);
    }

    engine::TestWorld world;
    SlicerAnimation& knife = world.Create("Model").AddComponent<SlicerAnimation>();
};

void ExpectLevel(glm::vec3 forward) {
    EXPECT_NEAR(forward.x, 0.0f, kTolerance);
    EXPECT_NEAR(forward.y, 0.0f, kTolerance);
    EXPECT_NEAR(forward.z, 1.0f, kTolerance);
}

TEST_F(SlicerAnimationTest, StartsRaisedAndLevel) {
    EXPECT_EQ(Local(), glm::vec3(0, 1.5f, 0));
    ExpectLevel(Forward());
    EXPECT_FLOAT_EQ(knife.lookTarget->localPosition().z, 2.0f);  // only x and y are the animation's
}

TEST_F(SlicerAnimationTest, LoweringTakesMoveTimeWithARecoilThereAndBack) {
    knife.Down();
    EXPECT_LT(Forward().y, 0.0f);                   // tipped toward the lowered look target at once
    const std::vector<glm::vec3> path = Track(12);  // 0.2 s
    // The recoil reaches one unit back half way and is home again at the end.
    EXPECT_NEAR(path[5].z, -1.0f, 0.01f);
    EXPECT_NEAR(path.back().z, 0.0f, kTolerance);
    // Linear without an ease: half way down at half the time.
    EXPECT_NEAR(path[5].y, 0.75f, 0.01f);
    EXPECT_NEAR(path.back().y, 0.0f, kTolerance);
    world.StepSeconds(0.1);  // the turn takes 0.3 s
    ExpectLevel(Forward());
    EXPECT_NEAR(Local().z, 0.0f, kTolerance);
}

TEST_F(SlicerAnimationTest, LiftingTakesTwiceAsLongAndOvershoots) {
    Lowered();
    knife.Up();
    EXPECT_GT(Forward().y, 0.0f);                   // tipped up toward the raised look target
    const std::vector<glm::vec3> path = Track(24);  // 0.4 s
    const float highest =
        std::max_element(path.begin(), path.end(), [](glm::vec3 a, glm::vec3 b) { return a.y < b.y; })->y;
    EXPECT_GT(highest, 1.5f + 0.05f);
    EXPECT_GT(std::abs(path[11].y - 1.5f), 0.01f);  // still on its way at 0.2 s
    EXPECT_NEAR(path.back().y, 1.5f, kTolerance);
    ExpectLevel(Forward());
    EXPECT_NEAR(path.back().z, 0.0f, kTolerance);  // lifting has no recoil
}

struct EaseCase {
    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << engine::EaseName(c.ease); }
    engine::Ease ease;
    float halfWayY;  // 1.5 x (1 - eased progress at one half)
};

class SlicerAnimationEaseTest : public SlicerAnimationTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(SlicerAnimationEaseTest, MoveEaseShapesTheLowering) {
    knife.moveEase = GetParam().ease;
    knife.Down();
    EXPECT_NEAR(Track(6).back().y, GetParam().halfWayY, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Eases, SlicerAnimationEaseTest,
                         ::testing::Values(EaseCase{engine::Ease::Linear, 0.75f},
                                           EaseCase{engine::Ease::InQuad, 1.125f},
                                           EaseCase{engine::Ease::OutQuad, 0.375f}),
                         [](const auto& info) { return std::string(engine::EaseName(info.param.ease)); });

TEST_F(SlicerAnimationTest, QuickTapsNeverWalkTheKnifeAlongZ) {
    for (int tap = 0; tap < 5; ++tap) {
        knife.Down();
        world.Step(3);  // mid-recoil
        EXPECT_LT(Local().z, -0.1f);
        knife.Up();
        world.Step(1);
    }
    world.StepSeconds(0.5);
    EXPECT_NEAR(Local().z, 0.0f, kTolerance);
    EXPECT_NEAR(Local().y, 1.5f, kTolerance);
}

TEST_F(SlicerAnimationTest, ANewMoveStartsFromWhereTheKnifeIs) {
    knife.Down();
    world.Step(6);  // half way down
    const float y = Local().y;
    knife.Up();
    world.Step();
    EXPECT_NEAR(Local().y, y, 0.2f);  // no jump back to a resting height
    world.StepSeconds(0.5);
    EXPECT_NEAR(Local().y, 1.5f, kTolerance);
}

}  // namespace
