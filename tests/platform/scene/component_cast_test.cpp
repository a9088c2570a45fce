#include "platform/scene/component_cast.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// A small family: two kinds of blade under one base, an unrelated component, and an interface
// some of them carry beside Component (a side cast).
struct Sharp {
    virtual ~Sharp() = default;
};
struct Blade : Behaviour {};
struct Cleaver : Blade, Sharp {};
struct Paring : Blade {};
struct Handle : Component {};

class ComponentCastTest : public ::testing::Test {
  protected:
    TestWorld world;
    GameObject& knife = world.Create("Knife");
    Component* cleaver = &knife.AddComponent<Cleaver>();
    Component* paring = &knife.AddComponent<Paring>();
    Component* handle = &knife.AddComponent<Handle>();
};

// Asked in turns, so each answer follows a different type's answer in the same table: the answer
// must be each concrete type's own, every time it is asked again.
TEST_F(ComponentCastTest, AnswersAsTheLanguagesCastForEveryConcreteTypeAskedInTurn) {
    for (int round = 0; round < 3; ++round)
        for (Component* c : {cleaver, paring, handle, cleaver, handle, paring}) {
            EXPECT_EQ(ComponentCast<Blade>(c), dynamic_cast<Blade*>(c));
            EXPECT_EQ(ComponentCast<Cleaver>(c), dynamic_cast<Cleaver*>(c));
            EXPECT_EQ(ComponentCast<Paring>(c), dynamic_cast<Paring*>(c));
            EXPECT_EQ(ComponentCast<Handle>(c), dynamic_cast<Handle*>(c));
            EXPECT_EQ(ComponentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(ComponentCast<Sharp>(c), dynamic_cast<Sharp*>(c));
            EXPECT_EQ(ComponentCast<Component>(c), c);
        }
    EXPECT_NE(ComponentCast<Blade>(cleaver), nullptr);
    EXPECT_EQ(ComponentCast<Paring>(cleaver), nullptr);
}

TEST_F(ComponentCastTest, NullStaysNullAndConstStaysConst) {
    EXPECT_EQ(ComponentCast<Blade>(static_cast<Component*>(nullptr)), nullptr);
    const Component* constant = paring;
    const Blade* blade = ComponentCast<Blade>(constant);
    EXPECT_EQ(blade, dynamic_cast<const Blade*>(constant));
    EXPECT_EQ(ComponentCast<Cleaver>(constant), nullptr);
}

TEST_F(ComponentCastTest, ComponentSearchesFindByTheSameAnswers) {
    EXPECT_EQ(knife.GetComponent<Blade>(), dynamic_cast<Blade*>(cleaver));
    EXPECT_EQ(knife.GetComponent<Paring>(), dynamic_cast<Paring*>(paring));
    EXPECT_EQ(knife.GetComponents<Blade>().size(), 2u);
    EXPECT_EQ(knife.GetComponents<Sharp>().size(), 1u);
    EXPECT_EQ(world.world().FindObjectOfType<Paring>(), dynamic_cast<Paring*>(paring));
}

}  // namespace
}  // namespace engine
