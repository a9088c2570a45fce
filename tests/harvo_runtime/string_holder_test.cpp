/*
 * Checks that strings are gathered under one shared holder object, which is created on demand.
 * AddString moves a transform below the holder, and CheckInstance makes the holder when there is
 * none, with the static _instance as the state both rely on.
 */
#include "harvo_runtime/string_holder.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace {

class StringHolderTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(StringHolderTest, StringsShareOneHolderNamedStringHolderAtTheOrigin) {
    engine::Transform& a = world.Create("A").transform();
    engine::Transform& b = world.Create("B").transform();
    a.SetLocalPosition({1, 2, 3});
    b.SetLocalRotation(engine::EulerToQuat({0, 30, 0}));
    StringHolder::AddString(a);
    StringHolder::AddString(b);
    ASSERT_TRUE(StringHolder::_instance);
    const engine::Transform& holder = StringHolder::_instance->transform();
    EXPECT_EQ(holder.gameObject()->name, "StringHolder");
    EXPECT_EQ(holder.position(), glm::vec3(0.0f));
    EXPECT_EQ(a.parent(), &holder);
    EXPECT_EQ(b.parent(), &holder);
    // AddString drops the old position of (1, 2, 3), so a string ends up at the holder's origin.
    EXPECT_EQ(a.position(), glm::vec3(0.0f));
    EXPECT_NEAR(b.eulerAngles().y, 30.0f, 1e-3f);  // the re-parenting keeps the rest of the pose
}

// A live holder is kept, so a second CheckInstance gives the same pointer. Once the object is
// destroyed, _instance must not keep the next call from building another.
TEST_F(StringHolderTest, AGoneHolderIsMadeAnewByTheNextCall) {
    StringHolder::CheckInstance();
    StringHolder* first = StringHolder::_instance.Get();
    StringHolder::CheckInstance();
    EXPECT_EQ(StringHolder::_instance.Get(), first);
    engine::DestroyImmediate(first->gameObject());
    StringHolder::CheckInstance();
    ASSERT_TRUE(StringHolder::_instance);
    EXPECT_EQ(StringHolder::_instance->gameObject().name, "StringHolder");
}

}  // namespace
