#include "platform/scene/object.h"

#include <memory>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Thing : Object {
    int value = 7;
};
struct OtherThing : Object {};

TEST(ObjectTest, RefReadsEmptyOnceTargetIsFreedAndStillKnowsItWasSet) {
    Ref<Thing> never;
    auto thing = std::make_unique<Thing>();
    Ref<Thing> ref(thing.get());
    EXPECT_FALSE(never.IsSet());
    EXPECT_TRUE(ref.IsSet());
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->value, 7);

    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsSet());
    EXPECT_TRUE(ref.Get() == nullptr);  // not EXPECT_EQ: it would print the dangling pointer
    EXPECT_THROW((void)ref->value, NullReferenceError);
    EXPECT_THROW((void)never->value, NullReferenceError);
}

TEST(ObjectTest, AReusedSlotDoesNotReviveOldReferences) {
    auto first = std::make_unique<Thing>();
    const ObjectId oldId = first->Id();
    Ref<Thing> ref(first.get());
    first.reset();
    auto second = std::make_unique<Thing>();  // likely takes the freed slot
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Object::IsAlive(oldId));
    EXPECT_TRUE(Object::IsAlive(second->Id()));
    EXPECT_NE(second->Id(), oldId);
}

TEST(ObjectTest, AsCastsToTheTargetsRealType) {
    Thing thing;
    Ref<Object> base(&thing);
    EXPECT_TRUE(base.As<Thing>());
    EXPECT_FALSE(base.As<OtherThing>());
    Ref<Object> widened = Ref<Thing>(&thing);
    EXPECT_EQ(widened, base);
}

}  // namespace
}  // namespace engine
