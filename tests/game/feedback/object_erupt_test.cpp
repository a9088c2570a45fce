/*
 * Releases pooled objects as delayed arcs, as a timed homing stream or singly, and follows them
 * through the pool counts, the spawn group's children and the recorded sounds. An object in flight
 * is a child of the spawn group; on arrival an arc object returns to the pool, while a homing
 * object is destroyed. Build wires a fresh eruption and clears the sound record, so it has to run
 * again after a world restart.
 */
#include "game/feedback/object_erupt.h"

#include <cmath>
#include <set>
#include <utility>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "harvo_runtime/approacher.h"
#include "platform/audio/audio_device.h"
#include "platform/base/random.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

// Frames of 1/100 s. The eruption sits at the origin, its target 10 units ahead; every object
// released plays the node's sound once, which is how the tests count releases.
class ObjectEruptTest : public ::testing::Test {
  protected:
    void SetUp() override { Build(); }
    void Build() {
        // A fixed seed makes the random delays and bulges the same on each run.
        engine::Random::InitState(7);
        // The record is not part of the world, so plays from an earlier test or loop pass would
        // otherwise be counted as releases.
        engine::ClearRecordedAudioPlays();
        engine::GameObject& poolObject = world.Create("Pool");
        pool = &poolObject.AddComponent<engine::ObjectPool>();
        engine::GameObject& coin = world.Create("Coin");
        coin.transform().SetParent(&poolObject.transform());
        coin.SetActive(false);
        pool->prefab = &coin;
        target = &world.Create("Target").transform();
        target->SetPosition({0.0f, 0.0f, 10.0f});
        engine::GameObject& go = world.Create("Erupt");
        go.AddComponent<engine::AudioSource>();
        go.AddComponent<RisingPitch>();
        auto& node = go.AddComponent<AudioNode>();
        node.audioClip = engine::AudioClips::Find("Plip");
        erupt = &go.AddComponent<ObjectErupt>();
        erupt->objectPool = pool;
        erupt->target = target;
        erupt->audioCom = &node;
        world.Step();
    }
    size_t releases() const { return engine::RecordedAudioPlays().size(); }
    int flying() const {
        // The group does not exist before a release or after its removal, and both cases count as
        // nothing in flight.
        const engine::GameObject* group = erupt->spawnGroup.Get();
        return group == nullptr ? 0 : group->transform().childCount();
    }

    engine::TestWorld world{0.01f};
    engine::ObjectPool* pool = nullptr;
    engine::Transform* target = nullptr;
    ObjectErupt* erupt = nullptr;
};

TEST_F(ObjectEruptTest, SpreadReleasesTwentyArcsWithinHalfASecondEachWithItsOwnBulge) {
    erupt->Spread();
    std::set<std::pair<float, float>> bulges;
    for (int frame = 0; frame < 50; ++frame) {
        world.Step();
        // The list belongs to the component and not to one flight, so a frame with several
        // releases shows a single bulge. That is why the test asks for at least 10 different
        // points and not 20.
        const glm::vec3 bulge = erupt->_posList[1];
        // Until something has been released the list holds no arc to check.
        if (releases() == 0) continue;
        EXPECT_EQ(erupt->_posList[1], erupt->_posList[2]);
        EXPECT_EQ(erupt->_posList[0], glm::vec3(0.0f));
        EXPECT_EQ(erupt->_posList[3], target->position());
        EXPECT_NEAR(bulge.y, 0.0f, 1e-5f);
        EXPECT_LE(std::hypot(bulge.x, bulge.z), 4.0f + 1e-5f);
        bulges.insert({bulge.x, bulge.z});
    }
    world.Step();
    EXPECT_EQ(releases(), 20u);
    EXPECT_GE(bulges.size(), 10u);  // frames with a release each saw a fresh point
    EXPECT_EQ(erupt->spawnGroup->name, "ObjectSpawnGroup");
    EXPECT_EQ(erupt->spawnGroup->transform().parent(), nullptr);
    world.StepSeconds(1.0);  // every flight has landed and gone back to the pool
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_GE(pool->pooledCount(), 1);
    EXPECT_LE(pool->pooledCount(), 20);  // early landings are reused by later releases
}

TEST_F(ObjectEruptTest, WithNoSpreadRadiusAnArcIsAStraightFlightToTheTarget) {
    // With no radius the two middle points add no sideways bulge, so x and y stay at zero and z
    // runs from 0 to the target's 10.
    erupt->spreadRadius = 0.0f;
    erupt->Spread(1);
    int seenInFlight = 0;
    for (int frame = 0; frame < 150; ++frame) {
        world.Step();
        if (flying() == 0) continue;
        ++seenInFlight;
        const glm::vec3 at = erupt->spawnGroup->transform().GetChild(0)->position();
        EXPECT_NEAR(at.x, 0.0f, 1e-5f);
        EXPECT_NEAR(at.y, 0.0f, 1e-5f);
        EXPECT_GE(at.z, -1e-5f);
        EXPECT_LE(at.z, 10.0f + 1e-5f);
    }
    EXPECT_GT(seenInFlight, 20);  // 0.45 to 0.65 s of travel
    EXPECT_EQ(pool->pooledCount(), 1);
}

TEST_F(ObjectEruptTest, AnArcObjectIsReusedButAHomingObjectIsDestroyedOnArrival) {
    erupt->Spread(1);
    world.StepSeconds(1.5);
    ASSERT_EQ(pool->pooledCount(), 1);
    erupt->Spread(1);
    world.StepSeconds(0.6);
    // The total is one whether the second object is waiting, flying or landed, so the check does
    // not depend on its random delay.
    EXPECT_EQ(pool->spawnedCount() + pool->pooledCount(), 1);  // no second clone was made

    erupt->Spawn();
    // Holds only if the second arc has landed and its object is taken from the pool again. The
    // final total of zero then shows that this one clone was destroyed and not parked.
    ASSERT_EQ(pool->spawnedCount(), 1);
    engine::GameObject* homing = erupt->spawnGroup->transform().GetChild(0)->gameObject();
    ASSERT_NE(homing->GetComponent<Approacher>(), nullptr);
    // The raw pointer must not be used once the object is gone; the reference reads as empty
    // instead.
    const engine::Ref<engine::GameObject> homingRef(homing);
    world.StepSeconds(2.0);
    EXPECT_FALSE(homingRef);
    EXPECT_EQ(pool->spawnedCount() + pool->pooledCount(), 0);
}

TEST_F(ObjectEruptTest, EruptReleasesTheFirstAtOnceAndTheTenthNineCyclesLater) {
    erupt->Erupt();
    world.Step();
    EXPECT_EQ(releases(), 1u);
    // The checks fit a cycle of 0.07 s: the ninth release falls at 8 x 0.07 = 0.56 s and the tenth
    // at 0.63 s, between the looks at 0.62 s and 0.65 s.
    world.Step(61);  // 0.62 s
    EXPECT_EQ(releases(), 9u);
    world.Step(3);
    EXPECT_EQ(releases(), 10u);
    world.StepSeconds(1.0);
    EXPECT_EQ(releases(), 10u);
    EXPECT_TRUE(erupt->eruptTween.isNotTweening());
}

TEST_F(ObjectEruptTest, EruptReleasesExactlyCountObjects) {
    const int counts[] = {-1, 0, 1, 2, 5};
    for (int count : counts) {
        world.Restart(0.01f);
        // The restart leaves the fixture's pointers stale, so they are set again before use.
        Build();
        erupt->Erupt(count, 0.05f);
        world.StepSeconds(1.0);
        EXPECT_EQ(releases(), static_cast<size_t>(std::max(count, 0))) << "count " << count;
    }
}

TEST_F(ObjectEruptTest, ANewEruptReplacesTheRunningStream) {
    erupt->Erupt(10, 0.1f);
    world.StepSeconds(0.25);  // 3 released
    erupt->Erupt(2, 0.1f);
    world.StepSeconds(2.0);
    // Three from the first stream and two from the second; had the first gone on, the total would
    // be 12.
    EXPECT_EQ(releases(), 5u);
}

TEST_F(ObjectEruptTest, RemoveSpawnGroupStopsEverythingPendingAndTakesAllBack) {
    erupt->Erupt(10, 0.07f);
    erupt->Spread(5);
    world.StepSeconds(0.15);
    const size_t before = releases();
    // By 0.15 s the stream alone has released at 0, 0.07 and 0.14 s, so there is something to take
    // back and more still pending.
    ASSERT_GT(before, 2u);
    const engine::Ref<engine::GameObject> group(erupt->spawnGroup.Get());
    erupt->RemoveSpawnGroup();
    world.Step();
    EXPECT_FALSE(group);
    EXPECT_FALSE(erupt->spawnGroup);
    EXPECT_EQ(pool->spawnedCount(), 0);
    const int parked = pool->pooledCount();
    // Nothing has landed this early, so each release still has an object of its own and the parked
    // count equals the releases.
    EXPECT_EQ(static_cast<size_t>(parked), before);
    world.StepSeconds(1.0);
    EXPECT_EQ(releases(), before);
    EXPECT_EQ(pool->pooledCount(), parked);

    // Afterwards it works as new, reusing what was parked.
    erupt->Erupt(2, 0.05f);
    world.StepSeconds(2.0);
    EXPECT_EQ(releases(), before + 2);
    EXPECT_EQ(pool->spawnedCount(), 0);
}

TEST_F(ObjectEruptTest, DestroyingTheComponentClearsItsObjects) {
    erupt->Erupt(10, 0.07f);
    world.StepSeconds(0.1);
    const engine::Ref<engine::GameObject> group(erupt->spawnGroup.Get());
    engine::Destroy(erupt->gameObject());
    // Two frames leave room for the component's object to go first and then for the group it
    // leaves behind.
    world.Step();
    world.Step();
    EXPECT_FALSE(group);
    EXPECT_EQ(pool->spawnedCount(), 0);
}

TEST_F(ObjectEruptTest, WithoutASoundItStillReleases) {
    erupt->audioCom = {};
    erupt->Erupt(3, 0.05f);
    world.StepSeconds(0.05);
    EXPECT_EQ(releases(), 0u);
    // With no sound to record, the pool's count has to show the release. The look comes at 0.05 s,
    // while the first object is still on its way.
    EXPECT_GE(pool->spawnedCount(), 1);
}

}  // namespace
