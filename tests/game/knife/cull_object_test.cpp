/*
 * Checks that a cull object hides the active children it finds when it is created, and that Enable
 * brings the direct children back and disables the group's box collider. The tests build their
 * group through Group and read each child's own active flag through ChildActive. No physics step
 * is needed, because hiding and showing take effect within the calls.
 */
#include "game/knife/cull_object.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class CullObjectTest : public ::testing::Test {
  protected:
    /// A group with `children` active children and a collider, built as content builds it.
    CullObject& Group(int children) {
        engine::GameObject& group = world.Create("Group");
        // The group stays inactive until its children, collider and component are attached, so
        // activation comes last and finds them all in place.
        group.SetActive(false);
        for (int i = 0; i < children; ++i)
            world.Create("Part").transform().SetParent(&group.transform());
        group.AddComponent<engine::BoxCollider>();
        CullObject& cull = group.AddComponent<CullObject>();
        group.SetActive(true);
        return cull;
    }
    static bool ChildActive(const CullObject& cull, int i) {
        return cull.transform().GetChild(i)->gameObject()->activeSelf();
    }

    engine::TestWorld world;
};

TEST_F(CullObjectTest, ActiveChildrenAreHiddenWhenItIsCreated) {
    CullObject& cull = Group(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ChildActive(cull, i)) << i;
    EXPECT_TRUE(cull.gameObject().activeSelf());
}

TEST_F(CullObjectTest, EnableShowsTheDirectChildrenAndSwitchesTheColliderOff) {
    CullObject& cull = Group(2);
    engine::GameObject& grandchild = world.Create("Deep");
    // Starting from false gives the later check its meaning: an Enable that reached deeper than
    // one level would turn this flag on.
    grandchild.SetActive(false);
    grandchild.transform().SetParent(cull.transform().GetChild(0));
    cull.Enable();
    EXPECT_TRUE(ChildActive(cull, 0));
    EXPECT_TRUE(ChildActive(cull, 1));
    EXPECT_FALSE(grandchild.activeSelf());  // only the direct children
    EXPECT_FALSE(cull.gameObject().GetComponent<engine::BoxCollider>()->enabled());
}

}  // namespace
