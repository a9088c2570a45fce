/*
 * Checks the component that owns an editable path and offers it sampled in world space. Each
 * change, through the anchors, the control length or an explicit trigger, calls the registered
 * listeners at once. Reading the path afterwards reflects the latest anchors and the object's
 * current transform, with no frame stepped between.
 */
#include "platform/paths/path_creator.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

class PathCreatorTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    // Declared after the world because members are initialised in order and this one is created
    // inside it.
    engine::PathCreator& creator = world.Create("Path").AddComponent<engine::PathCreator>();
};

TEST_F(PathCreatorTest, ThePathIsSampledInWorldSpaceAndFollowsTheObject) {
    creator.SetAnchors({{0, 0, 0}, {0, 0, 10}});
    EXPECT_EQ(creator.path().GetPointAtTime(1.0f, engine::EndOfPathInstruction::Stop), glm::vec3(0, 0, 10));
    creator.transform().SetLocalPosition({3, 0, 0});
    // The anchors stay local, so the end (0, 0, 10) appears shifted by the object's 3 units in x.
    EXPECT_EQ(creator.path().GetPointAtTime(1.0f, engine::EndOfPathInstruction::Stop), glm::vec3(3, 0, 10));
}

TEST_F(PathCreatorTest, EveryChangeNotifiesTheListenersStillListening) {
    int first = 0, second = 0;
    const int handle = creator.AddPathUpdatedListener([&] { ++first; });
    creator.AddPathUpdatedListener([&] { ++second; });
    creator.SetAnchors({{0, 0, 0}, {1, 0, 0}});
    creator.SetAutoControlLength(0.0f);
    creator.TriggerPathUpdate();
    // Two setters and one explicit trigger, each counted once.
    EXPECT_EQ(first, 3);
    creator.RemovePathUpdatedListener(handle);
    creator.RemovePathUpdatedListener(handle);  // harmless twice
    creator.TriggerPathUpdate();
    EXPECT_EQ(first, 3);
    // The second listener also hears the trigger after the removal, so a stale handle has not
    // removed it by mistake.
    EXPECT_EQ(second, 4);
}

TEST_F(PathCreatorTest, AnEditMadeInPlaceIsSampledAnew) {
    creator.SetAnchors({{0, 0, 0}, {0, 0, 4}});
    EXPECT_FLOAT_EQ(creator.path().length(), 4.0f);
    creator.SetAnchors({{0, 0, 0}, {0, 0, 4}, {0, 0, 6}});
    // The anchors lie on one line, so the length is 4 + 2. An answer of 4 would mean samples from
    // before the edit.
    EXPECT_FLOAT_EQ(creator.path().length(), 6.0f);
    EXPECT_EQ(creator.anchors().size(), 3u);
}

}  // namespace
