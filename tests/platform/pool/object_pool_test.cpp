/*
 * Exercises ObjectPool through a fixture that builds its own small world for each test: a host
 * carrying the pool, an inactive prefab beneath it and a separate parent for the clones. Spawn,
 * Despawn and DespawnAll move clones between spawnedCount and pooledCount, and the tests compare
 * addresses to tell a reused clone from a new one. A destroyed clone is checked only after the
 * world has stepped once.
 */
#include "platform/pool/object_pool.h"

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& host = world.Create("Pool");
        pool = &host.AddComponent<ObjectPool>();
        GameObject& prefab = world.Create("Coin");
        prefab.transform().SetParent(&host.transform());
        // With the prefab inactive, an active clone shows that Spawn switches it on and does not
        // merely copy the prefab's state.
        prefab.SetActive(false);
        pool->prefab = &prefab;
        parent = &world.Create("Group").transform();
    }
    TestWorld world;
    ObjectPool* pool = nullptr;
    Transform* parent = nullptr;
};

TEST_F(ObjectPoolTest, SpawnPlacesAnActiveCloneUnderTheParent) {
    const glm::quat turned = EulerToQuat({0.0f, 90.0f, 0.0f});
    GameObject& coin = pool->Spawn({1.0f, 2.0f, 3.0f}, turned, parent);
    EXPECT_EQ(coin.name, "Coin");
    EXPECT_NE(&coin, pool->prefab.Get());
    EXPECT_TRUE(coin.activeInHierarchy());
    EXPECT_EQ(coin.transform().parent(), parent);
    EXPECT_NEAR(glm::distance(coin.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-6f);
    // A quaternion and its negation describe the same rotation, so the absolute dot product
    // accepts either sign; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(coin.transform().rotation(), turned)), 1.0f, 1e-6f);
    EXPECT_EQ(pool->spawnedCount(), 1);
    EXPECT_EQ(pool->pooledCount(), 0);
}

TEST_F(ObjectPoolTest, ADespawnedCloneIsParkedAndHandedOutAgain) {
    GameObject& first = pool->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0), parent);
    pool->Despawn(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(first.transform().parent(), &pool->transform());
    EXPECT_EQ(pool->pooledCount(), 1);
    pool->Despawn(first);  // a second time: nothing more
    EXPECT_EQ(pool->pooledCount(), 1);
    GameObject& again = pool->Spawn({5, 0, 0}, glm::quat(1, 0, 0, 0), parent);
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(again.transform().position(), glm::vec3(5, 0, 0));
}

TEST_F(ObjectPoolTest, DespawnAllTakesBackEveryCloneAndIgnoresStrangers) {
    for (int i = 0; i < 3; ++i)
        pool->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0), parent);
    GameObject& stranger = world.Create("Stranger");
    pool->Despawn(stranger);
    EXPECT_TRUE(stranger.activeSelf());
    pool->DespawnAll();
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_EQ(pool->pooledCount(), 3);
    // Zero children shows that the three clones left the group; the counts alone would not.
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(ObjectPoolTest, ADestroyedCloneDropsOutAndIsNeverHandedOut) {
    GameObject& kept = pool->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0), parent);
    GameObject& lost = pool->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0), parent);
    Destroy(lost);
    world.Step();
    // Two were spawned and one destroyed, so one is left for DespawnAll to park.
    EXPECT_EQ(pool->spawnedCount(), 1);
    pool->DespawnAll();
    EXPECT_EQ(pool->pooledCount(), 1);
    EXPECT_EQ(&pool->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0), parent), &kept);
}

TEST_F(ObjectPoolTest, SpawnWithoutAPrefabIsAnError) {
    pool->prefab = {};
    EXPECT_THROW(pool->Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0), parent), NullReferenceError);
}

}  // namespace
}  // namespace engine
