#include "harvo_runtime/ray_cast.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/physics/box_collider.h"
#include "tests/support/test_world.h"

namespace {

class RayCastTest : public ::testing::Test {
  protected:
    void Wall(glm::vec3 position, glm::vec3 size) {
        engine::GameObject& wall = world.Create("wall");
        wall.transform().SetLocalPosition(position);
        wall.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    RayCast& Caster(int castCount = 2) {
        // Authored as content is: set up while inactive, so Awake sees the buffer size.
        engine::GameObject& go = world.Create("caster");
        go.SetActive(false);
        RayCast& ray = go.AddComponent<RayCast>();
        ray.castCount = castCount;
        ray.layerMask = engine::LayerMask::Everything();
        go.SetActive(true);
        world.Step();
        return ray;
    }
    engine::TestWorld world;
};

TEST_F(RayCastTest, CastFillsPointsAndNormalsAndListHoldsOnlyTheHits) {
    Wall({0, 0, 5}, {10, 10, 1});
    Wall({0, 0, 9}, {10, 10, 1});
    Wall({0, 0, 13}, {10, 10, 1});
    RayCast& ray = Caster(5);
    ASSERT_TRUE(ray.Cast(glm::vec3(0), glm::vec3(0, 0, 1)));
    EXPECT_EQ(ray.hitCount, 3);
    EXPECT_EQ(ray.list().size(), 3u);
    for (int i = 0; i < ray.hitCount; ++i)
        EXPECT_NEAR(ray.GetNormal(i).z, -1.0f, 1e-4f) << i;
}

TEST_F(RayCastTest, ReflectBouncesTheLastOriginAndDirectionCast) {
    Wall({0, 0, 5}, {10, 10, 1});  // face at z = 4.5, normal (0, 0, -1)
    Wall({0, 5, 0}, {10, 1, 10});  // a ceiling the straight-up ray would hit
    RayCast& ray = Caster();
    ASSERT_TRUE(ray.Cast(glm::vec3(0, -1, 0), glm::normalize(glm::vec3(0, 1, 1))));
    // A ready ray does not change the remembered direction...
    ray.Cast(engine::Ray(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1)));
    ASSERT_TRUE(ray.hitSomethings());
    EXPECT_NEAR(ray.hitPos().z, 4.5f, 1e-3f);
    // ...so the bounce mirrors (0, 1, 1) about the wall: (0, 1, -1), up and back toward the start.
    ray.CastReflect();
    ASSERT_TRUE(ray.hitSomethings());
    EXPECT_NEAR(ray.hitPos().y, 4.5f, 1e-3f);
    EXPECT_NEAR(ray.hitPos().z, 0.0f, 1e-3f);
}

TEST_F(RayCastTest, TouchRaysComeFromTheMainCamera) {
    Wall({0, 0, 10}, {20, 20, 1});
    engine::GameObject& cam = world.Create("camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    RayCast& ray = Caster();
    world.Down({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
    world.Step();
    ASSERT_TRUE(ray.CastTouch());
    EXPECT_NEAR(ray.hitPos().z, 9.5f, 1e-3f);
    EXPECT_NEAR(ray.hitPos().x, 0.0f, 1e-3f);
}

}  // namespace
