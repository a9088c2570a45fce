#include "platform/scene/object.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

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

// A static built before the object table (a bench's stage, say) goes after the table at exit: the
// objects it holds are freed then and must still find their slots. Enough of them that the
// table's storage is a mapping of its own, which would be gone by then.
TEST(ObjectTest, ObjectsHeldByAStaticAreFreedSafelyAtExit) {
    // A process of its own, whose table is built only inside the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct Holder {
                std::vector<std::unique_ptr<Thing>> things;
                ~Holder() {
                    things.clear();
                    std::fprintf(stderr, "objects left: %d\n", Object::LiveCount());
                }
            };
            static Holder holder;
            for (int i = 0; i < 20000; ++i)
                holder.things.push_back(std::make_unique<Thing>());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "objects left: 0");
}

}  // namespace
}  // namespace engine
