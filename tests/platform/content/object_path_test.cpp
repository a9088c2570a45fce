/*
 * Runs the same paths through PathLookup and through the plain walking functions, and requires the
 * same object and the same error text from both. The fixture builds a small tree with repeated and
 * empty names; one test searches from a list of top objects, the other below a single root.
 */
#include "platform/content/object_path.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

class PathLookupTest : public ::testing::Test {
  protected:
    PathLookupTest() {
        GameObject& soap = Add("Soap", nullptr);
        // Two children share the name Twin, as do two top objects added below, so ambiguous paths
        // are covered at both levels. The child with the empty name gives paths such as "Soap/"
        // something their empty part could match.
        for (const char* name : {"Bottom", "Piece 1", "Piece 2", "Twin", "Twin", ""})
            Add(name, &soap);
        Add("Inner", &Add("Piece 3", &soap));
        Add("Twin", nullptr);
        Add("Twin", nullptr);
    }

    // Objects without a parent are collected in the order they are made, so tops.front() is Soap,
    // which the second test relies on.
    GameObject& Add(const std::string& name, GameObject* parent) {
        GameObject& object = world.Create(name);
        if (parent != nullptr)
            object.transform().SetParent(&parent->transform());
        else
            tops.push_back(&object);
        return object;
    }

    TestWorld world;
    std::vector<GameObject*> tops;
};

TEST_F(PathLookupTest, FindsWhatTheWalkFindsAndFailsWithItsWords) {
    // Made once, outside the loop, so that the second round meets whatever the first one stored.
    PathLookup lookup(tops);
    // Each path twice: the second time the children come from the index.
    for (int round = 0; round < 2; ++round)
        for (const char* path : {"Soap", "Soap/Piece 1", "Soap/Piece 2", "Soap/Piece 3/Inner", "Soap/Bottom",
                                 "Soap/Twin", "Twin", "Soap/Missing", "Soap/Piece 3/Inner/Deeper",
                                 "Soap//Bottom", "Soap/", "", "Missing/Piece 1"}) {
            SCOPED_TRACE(path);
            std::string walked, looked;
            GameObject* expected = FindByPath(tops, path, walked);
            EXPECT_EQ(lookup.Find(path, looked), expected);
            EXPECT_EQ(looked, walked);
            if (expected == nullptr) EXPECT_FALSE(looked.empty());
        }
}

TEST_F(PathLookupTest, BelowARootFindsWhatTheChildWalkFinds) {
    GameObject& soap = *tops.front();
    // Paths are now relative to Soap, so its own name is looked up as a child and "" has no part
    // at all.
    PathLookup lookup(soap);
    for (int round = 0; round < 2; ++round)
        for (const char* path : {"", "Piece 1", "Piece 3/Inner", "Twin", "Soap", "Missing", "Piece 3//Inner",
                                 "Piece 3/Inner/Deeper"}) {
            SCOPED_TRACE(path);
            std::string walked, looked;
            GameObject* expected = FindChildByPath(soap, path, walked);
            EXPECT_EQ(lookup.Find(path, looked), expected);
            EXPECT_EQ(looked, walked);
        }
}

}  // namespace
}  // namespace engine::testing
