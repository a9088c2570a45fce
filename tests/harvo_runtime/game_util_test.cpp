/*
 * Exercises the GameUtil helpers and the persistent singleton, from range arithmetic to calls that
 * change objects, tweens, bodies and scenes. Pure helpers are compared with worked values, several
 * of them in tables. The others get objects in the fixture's world, which is stepped where a
 * tween, a destruction or a scene load has to take effect. Scene loading also goes through static
 * state in SceneManager, which its test resets at both ends.
 */
#include "harvo_runtime/game_util.h"

#include <gtest/gtest.h>

#include "harvo_runtime/persistent_singleton.h"
#include "platform/content/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

// A singleton with no namespace, to check the object's name.
class Jukebox : public PersistentSingleton<Jukebox> {
  public:
    // Kept per object, so a singleton that is made again counts from 0 and must read 1 after its
    // own init.
    int inits = 0;
    void ComponentInit() override { ++inits; }
};

namespace {

using engine::testing::IsNear;

using glm::vec2;
using glm::vec3;

class GameUtilTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(GameUtilTest, RotatePicksItsAxisFromTheDirection) {
    struct Case {
        vec3 direction;
        vec3 expected;  // where (0, 1, 0)... or (1, 0, 0) lands after 90 degrees
        vec3 input;
    };
    // Each input is perpendicular to the axis expected for its direction, so a quarter turn
    // carries it wholly onto another axis and the sign shows which way it turned.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}},    // forward: about right, up turns to forward
        {{0, 0, -1}, {0, 0, -1}, {0, 1, 0}},  // back: about left
        {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}},    // up: about forward, right turns to up
        {{0, -1, 0}, {0, -1, 0}, {1, 0, 0}},  // down: about back
        {{1, 0, 0}, {0, 0, -1}, {1, 0, 0}},   // right: about up
        {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}},   // left: about down
        {{1, 1, 0}, {0, 0, 1}, {0, 1, 0}},    // anything else: about right
    };
    for (const Case& c : cases)
        EXPECT_THAT(GameUtil::Rotate90(c.input, c.direction), IsNear(c.expected, 5e-6f))
            << "direction " + std::to_string(c.direction.x) + "," + std::to_string(c.direction.y) + "," +
                   std::to_string(c.direction.z);
}

TEST_F(GameUtilTest, RandomDiscPointsLieInTheirPlaneWithinTheRadius) {
    // A fixed seed gives the same points on each run, so a failure can be repeated.
    engine::Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        const vec3 xz = GameUtil::RandomInCircleXZ(2.0f);
        const vec3 xy = GameUtil::RandomInCircleXY(2.0f);
        const vec3 yz = GameUtil::RandomInCircleYZ(2.0f);
        ASSERT_NEAR(xz.y, 0.0f, 1e-6f);
        ASSERT_EQ(xy.z, 0.0f);
        ASSERT_NEAR(yz.x, 0.0f, 1e-6f);
        for (vec3 p : {xz, xy, yz})
            ASSERT_LE(glm::length(p), 2.0f + 1e-5f);
    }
}

TEST_F(GameUtilTest, RangeArithmeticKeepsToItsEnds) {
    struct Case {
        const char* name;
        float got, expected;
    };
    // Remap stays within the output range, so -5 gives 100 and 50 gives 200, and an input range of
    // no width gives the start of the output. Max and Min go by position, not by size: for {5, 1}
    // Max is the second end, 1, and Min the first, 5.
    const Case cases[] = {
        {"Remap inside", GameUtil::Remap({0, 10}, 5, {100, 200}), 150},
        {"Remap below", GameUtil::Remap({0, 10}, -5, {100, 200}), 100},
        {"Remap above", GameUtil::Remap({0, 10}, 50, {100, 200}), 200},
        {"Remap empty range", GameUtil::Remap({3, 3}, 50, {100, 200}), 100},
        {"ClampLerp over", GameUtil::ClampLerp({1, 3}, 2.0f), 3},
        {"ClampLerp half", GameUtil::ClampLerp({1, 3}, 0.5f), 2},
        {"Clamp", GameUtil::Clamp({1, 3}, -4), 1},
        {"Max of descending", GameUtil::Max({5, 1}), 1},
        {"Min of descending", GameUtil::Min({5, 1}), 5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.got, c.expected) << c.name;
    // The limit itself is excluded: a distance of exactly 0.5 is not near, 0.4 is. InRangeX leaves
    // out its lower end in the same way.
    EXPECT_FALSE(GameUtil::IsNear(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(GameUtil::IsNear(1.0f, 1.4f, 0.5f));
    EXPECT_FALSE(GameUtil::InRangeX(2, 2, 3));
    EXPECT_TRUE(GameUtil::InRangeX(2.5f, 2, 3));
    EXPECT_FALSE(GameUtil::NotZeroMagnitue(vec3(1e-8f)));
    EXPECT_THROW(GameUtil::Random(std::vector<int>{}), engine::OutOfRangeError);
    EXPECT_EQ(GameUtil::Random(std::vector<int>{4}), 4);
}

TEST_F(GameUtilTest, NegetiveTurnsTheHueHalfWayAndIsOpaque) {
    // Red has hue 0, so half a turn leads to 180 degrees, which is cyan. The input's alpha of 0.5
    // is not carried over.
    const glm::vec4 cyan = GameUtil::Negetive({1, 0, 0, 0.5f});
    EXPECT_NEAR(cyan.r, 0.0f, 1e-6f);
    EXPECT_NEAR(cyan.g, 1.0f, 1e-6f);
    EXPECT_NEAR(cyan.b, 1.0f, 1e-6f);
    EXPECT_EQ(cyan.a, 1.0f);
}

TEST_F(GameUtilTest, GradientKeysAreReadAndWrittenInPlace) {
    engine::Gradient g;
    g.SetKeys({{{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.5f}, {{0, 0, 1}, 1.0f}}, {{1, 0}, {1, 1}});
    // Only the colour of key 1 may change; its time of 0.5 is checked below.
    GameUtil::SetColor(g, 1, {1, 1, 0, 1});
    GameUtil::SetEnd(g, {0, 0, 0, 1});
    EXPECT_EQ(GameUtil::GetStart(g), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(GameUtil::GetColor(g, 1), glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(g.colorKeys[1].time, 0.5f);
    EXPECT_EQ(GameUtil::GetEnd(g), glm::vec4(0, 0, 0, 1));
    EXPECT_THROW(GameUtil::GetColor(g, 3), engine::OutOfRangeError);
}

TEST_F(GameUtilTest, SnapshotsAndChildPlacement) {
    engine::GameObject& parent = world.Create("parent");
    parent.transform().SetLocalPosition({5, 0, 0});
    engine::GameObject& child = world.Create("child");
    child.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalScale({2, 2, 2});
    const TransformData saved = GameUtil::Copy(child.transform());
    // Becoming a child resets the local position and scale, so the object lands on the parent's
    // (5, 0, 0) instead of keeping its place.
    GameUtil::SetAsChild(child, parent.transform());
    EXPECT_EQ(child.transform().position(), vec3(5, 0, 0));
    EXPECT_EQ(child.transform().localScale(), vec3(1));
    // The saved numbers are local and now count from the new parent: (1, 2, 3) under (5, 0, 0) is
    // (6, 2, 3) in the world.
    GameUtil::RestoreLocal(child.transform(), saved);
    EXPECT_EQ(child.transform().localPosition(), vec3(1, 2, 3));
    EXPECT_EQ(child.transform().localScale(), vec3(2));

    GameUtil::DestroyAllChildren(child.transform());  // no children: nothing happens
    GameUtil::DestroyAllChildren(parent.transform());
    world.Step();
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(GameUtilTest, TweenLookAtTurnsTowardWhereTheTargetWas) {
    engine::GameObject& go = world.Create("looker");
    GameUtil::TweenLookAt(go.transform(), vec3(10, 0, 0)).setTime(0.2f);
    world.StepSeconds(0.5);
    EXPECT_THAT(go.transform().forward(), IsNear(vec3(1, 0, 0), 5e-6f)) << "forward";
}

TEST_F(GameUtilTest, AutoSpinTurnsOnceEveryPeriodForEver) {
    engine::GameObject& go = world.Create("spinner");
    engine::TweenDescr spin = GameUtil::AutoSpinY(go.transform(), 1.0f);
    // A linear ease keeps the speed even; a curve would slow down at each repeat and upset the
    // quarter-turn check.
    EXPECT_EQ(spin.ease(), engine::Ease::Linear);
    // For the argument 1.0 these figures make a full turn last 0.8 s: 0.2 s gives 90 degrees, and
    // 1.6 s more brings two whole turns and the same heading.
    world.StepSeconds(0.2);  // a quarter turn about up
    EXPECT_THAT(go.transform().forward(), IsNear(vec3(1, 0, 0), 5e-6f)) << "quarter";
    world.StepSeconds(1.6);  // two more full turns
    EXPECT_THAT(go.transform().forward(), IsNear(vec3(1, 0, 0), 5e-6f)) << "after two turns";
    EXPECT_TRUE(static_cast<bool>(spin));
}

TEST_F(GameUtilTest, UnFreezeWithoutSavedDataReleasesEveryAxis) {
    engine::GameObject& go = world.Create("body");
    auto& rb = go.AddComponent<engine::Rigidbody>();
    rb.SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    const RigidbodyData saved = GameUtil::SaveData(rb);
    GameUtil::Freeze(rb);
    EXPECT_EQ(rb.constraints(), engine::RigidbodyConstraints::FreezeAll);
    GameUtil::UnFreeze(rb, saved);
    EXPECT_EQ(rb.constraints(), engine::RigidbodyConstraints::FreezePositionY);
    // With no data passed, the earlier FreezePositionY is not brought back: every axis is let go.
    GameUtil::UnFreeze(rb);
    EXPECT_EQ(rb.constraints(), engine::RigidbodyConstraints::None);
}

TEST_F(GameUtilTest, SingletonsAreNamedAfterTheirTypeAndMadeOnce) {
    Jukebox& a = Jukebox::instance();
    EXPECT_EQ(a.gameObject().name, "~Jukebox");
    EXPECT_EQ(&Jukebox::instance(), &a);
    EXPECT_EQ(a.inits, 1);
    engine::Destroy(a.gameObject());
    world.Step();
    // The reference a is dead from here on; only b may be used.
    Jukebox& b = Jukebox::instance();  // made again after its object went
    EXPECT_EQ(b.inits, 1);
    engine::GameObject& plain = GameUtil::NewSingleton("Keeper");
    // The load builds nothing, so whatever is still there afterwards was carried across it. Unlike
    // a typed singleton, this one bears the given name without a tilde.
    world.world().RequestSceneLoad([] {}, 1, "Next");
    world.Step();
    EXPECT_EQ(plain.name, "Keeper");  // survived the load
    // The first call adds the Text and the second must find it, so both give the same address.
    EXPECT_EQ(&GameUtil::GetOrAddComponent<engine::Text>(plain),
              &GameUtil::GetOrAddComponent<engine::Text>(plain));
}

TEST_F(GameUtilTest, PointerTestsUseTheScreenRectangle) {
    engine::GameObject& button = world.Create("button");
    button.transform().SetLocalPosition({100, 100, 0});
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {50, 20};
    // A 50 by 20 rectangle centred on (100, 100) covers x from 75 to 125 and y from 90 to 110, so
    // x = 120 is inside and x = 130 is not.
    EXPECT_TRUE(GameUtil::ContainPoint(rect, {120, 105}));
    EXPECT_FALSE(GameUtil::ContainPoint(rect, {130, 100}));
    world.Down({110, 95});
    world.Step();
    EXPECT_TRUE(GameUtil::ContainMousePos(rect));
    EXPECT_FALSE(GameUtil::IsPointerOverUI());  // nothing there catches the pointer yet
    button.AddComponent<engine::Text>();
    EXPECT_TRUE(GameUtil::IsPointerOverUI());
}

TEST_F(GameUtilTest, PhysicsStepFollowsTheTimeScale) {
    world.SetTimeScale(0.5f);
    GameUtil::UpdatePhysicsTimeScale();
    // The step shrinks with the time scale, from 0.02 s at full speed to 0.01 s at half, which
    // keeps the number of steps per real second the same.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
}

TEST_F(GameUtilTest, OpenSceneLoadsByNameAndReloadSceneLoadsTheActiveOneAfresh) {
    engine::testing::ContentFolder content;
    // The manager's state is static and outlives a test, so it is reset before this content is
    // written and again at the end.
    engine::SceneManager::Reset();
    content.Write("build.json", R"({"scenes": ["scenes/start.json", "scenes/level.json"]})");
    content.Write("scenes/start.json", R"({"objects": [{"name": "Launcher"}]})");
    content.Write("scenes/level.json", R"({"objects": [{"name": "Track"}]})");

    GameUtil::OpenScene("level");
    world.Step();
    ASSERT_EQ(engine::SceneManager::activeScene().name, "level");
    engine::GameObject* track = world.world().RootObjects().at(0);
    // The new name marks the loaded object. After the reload a root called "Track" must be a new
    // one, and a count of one shows that the marked one is gone.
    track->name = "Track (played)";

    GameUtil::ReloadScene();
    world.Step();
    EXPECT_EQ(engine::SceneManager::activeScene().name, "level");
    ASSERT_EQ(world.world().RootObjects().size(), 1u);
    EXPECT_EQ(world.world().RootObjects()[0]->name, "Track");  // made anew from the file
    engine::SceneManager::Reset();
}

}  // namespace
