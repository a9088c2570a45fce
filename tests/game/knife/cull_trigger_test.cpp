/*
 * Moves a kinematic trigger volume into box colliders and checks when a culled group wakes. The
 * fixture puts the volume at z -10 and a group with one hidden part at z 5. The tests then place
 * the volume by its transform, step the world so that the contact is reported, and read the part's
 * own active flag.
 */
#include "game/knife/cull_trigger.h"

#include <gtest/gtest.h>

#include "game/knife/cull_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class CullTriggerTest : public ::testing::Test {
  protected:
    CullTriggerTest() {
        // The player's look-ahead volume: a kinematic trigger moved by its transform.
        engine::GameObject& ahead = world.Create("Ahead");
        ahead.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& volume = ahead.AddComponent<engine::BoxCollider>();
        volume.SetTrigger(true);
        ahead.AddComponent<CullTrigger>();
        trigger = &ahead.transform();
        trigger->SetLocalPosition({0, 0, -10});

        engine::GameObject& group = world.Create("Group");
        group.transform().SetLocalPosition({0, 0, 5});
        group.SetActive(false);
        part = &world.Create("Part");
        part->transform().SetParent(&group.transform());
        group.AddComponent<engine::BoxCollider>();
        group.AddComponent<CullObject>();
        group.SetActive(true);
        world.Step();
    }

    engine::TestWorld world;
    engine::Transform* trigger;
    engine::GameObject* part;
};

TEST_F(CullTriggerTest, TheFirstTouchWakesTheGroupAndLaterOnesDoNothing) {
    ASSERT_FALSE(part->activeSelf());
    trigger->SetLocalPosition({0, 0, 5});
    world.Step(2);
    EXPECT_TRUE(part->activeSelf());

    // Out and back in: the group's collider is off, so nothing wakes it again.
    part->SetActive(false);
    // The part was just hidden by hand, so a second wake would show as an active part. Going from
    // z 5 to -10 and back makes a new entry.
    trigger->SetLocalPosition({0, 0, -10});
    world.Step(2);
    trigger->SetLocalPosition({0, 0, 5});
    world.Step(2);
    EXPECT_FALSE(part->activeSelf());
}

TEST_F(CullTriggerTest, CollidersWithoutACullObjectAreIgnored) {
    engine::GameObject& wall = world.Create("Wall");
    // The wall stands 15 units past the group, and the volume is set there in one jump, so the
    // group is not touched on the way.
    wall.transform().SetLocalPosition({0, 0, 20});
    wall.AddComponent<engine::BoxCollider>();
    trigger->SetLocalPosition({0, 0, 20});
    world.Step(2);
    EXPECT_FALSE(part->activeSelf());
}

}  // namespace
