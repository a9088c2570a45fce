/*
 * Places an object, and optionally a grid of its children, along a path 20 units long with one
 * right-angle corner. Distance and ratio are two views of the same place, so setting either one,
 * or snapping, has to leave both in agreement with the transform. Child layout is a separate call
 * that reads the count, gap, distance and offset fields, so those are filled in before it. The
 * count is also checked on its own, since it has to be whole and at least one whether it is
 * validated directly or loaded.
 */
#include "harvo_runtime/object_placer.h"

#include <gtest/gtest.h>
#include <ostream>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

class ObjectPlacerTest : public ::testing::Test {
  protected:
    ObjectPlacerTest() {
        creator = &world.Create("Path").AddComponent<engine::PathCreator>();
        // 20 units: 10 along +z from (0, 0, 0), then 10 along +x.
        creator->SetAnchors({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
        creator->SetAutoControlLength(0.0f);
        placer = &world.Create("Placer").AddComponent<ObjectPlacer>();
        placer->pathCreator = creator;
    }
    void AddChildren(int n) {
        for (int i = 0; i < n; ++i)
            world.Create("Child " + std::to_string(i)).transform().SetParent(&placer->transform());
    }

    engine::TestWorld world;
    engine::PathCreator* creator;
    ObjectPlacer* placer;
};

// One placement and its expected outcome; byRatio tells whether value is passed as a ratio or as a
// distance. PrintTo makes GoogleTest show the case name instead of the raw bytes of the struct.
struct PlaceCase {
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool byRatio;
    float value;
    glm::vec3 position;
    float distance;
    float ratio;
};

// Parameters are added in a derived fixture so that the plain TEST_F tests can use the base one
// without any.
class ObjectPlacerPlaceTest : public ObjectPlacerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ObjectPlacerPlaceTest, DistanceAndRatioDescribeTheSamePlace) {
    const PlaceCase& c = GetParam();
    if (c.byRatio)
        placer->SetRatio(c.value);
    else
        placer->SetDistance(c.value);
    EXPECT_THAT(placer->transform().position(), IsNear(c.position, 1e-4f));
    EXPECT_NEAR(placer->distance, c.distance, 1e-4f);
    EXPECT_NEAR(placer->ratio, c.ratio, 1e-5f);
}

// A distance of 15 uses up the 10 units along z and goes 5 along x, giving (5, 0, 10) and a ratio
// of 15 / 20 = 0.75. Out-of-range input is stored clamped: 99 becomes distance 20 and ratio 1, and
// -3 becomes 0 for both.
INSTANTIATE_TEST_SUITE_P(Places, ObjectPlacerPlaceTest,
                         ::testing::Values(PlaceCase{"DistanceBeforeStart", false, -3, {0, 0, 0}, 0, 0},
                                           PlaceCase{"DistanceInside", false, 15, {5, 0, 10}, 15, 0.75f},
                                           PlaceCase{"DistancePastEnd", false, 99, {10, 0, 10}, 20, 1},
                                           PlaceCase{"RatioInside", true, 0.25f, {0, 0, 5}, 5, 0.25f},
                                           PlaceCase{"RatioBelowZero", true, -1, {0, 0, 0}, 0, 0},
                                           PlaceCase{"RatioAboveOne", true, 2, {10, 0, 10}, 20, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ObjectPlacerTest, PlacingAlsoTurnsTheObjectWithThePath) {
    placer->SetDistance(15.0f);
    EXPECT_THAT(placer->transform().forward(), IsNear(glm::vec3{1, 0, 0}, 1e-4f));
}

// From (7, 3, 12) the second leg is closest, at (7, 0, 10). That is 10 + 7 = 17 units along the
// path, and 17 / 20 = 0.85.
TEST_F(ObjectPlacerTest, SnapToPathPlacesAtTheNearestPoint) {
    placer->transform().SetPosition({7, 3, 12});
    placer->SnapToPath();
    EXPECT_THAT(placer->transform().position(), IsNear(glm::vec3{7, 0, 10}, 1e-4f));
    EXPECT_NEAR(placer->distance, 17.0f, 1e-4f);
    EXPECT_NEAR(placer->ratio, 0.85f, 1e-5f);
}

TEST_F(ObjectPlacerTest, ChildrenFillRowsAlongThePathThenColumnsAndOverflowIntoTheLast) {
    AddChildren(7);
    placer->updateChild = true;
    // The count holds columns, rows and slots along the path, in that order. Slots begin at
    // distance 1 and are 2 apart, so z is 1, 3 and 5. Child 3 opens the second column at x 1.5.
    // Child 6 would need a third column, so it goes into the second one and shares the place of
    // child 3.
    placer->count = {2, 1, 3};
    placer->gap = {1.5f, 0, 2};
    placer->distance = 1.0f;
    placer->UpdateChildren();
    // Along +z the path's right is +x: the columns step along x, the slots along z.
    const glm::vec3 expected[] = {{0, 0, 1},    {0, 0, 3},    {0, 0, 5},   {1.5f, 0, 1},
                                  {1.5f, 0, 3}, {1.5f, 0, 5}, {1.5f, 0, 1}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(placer->transform().GetChild(i)->position(), IsNear(expected[i], 1e-4f));
    }
}

TEST_F(ObjectPlacerTest, RowsStackUpwardAndTheOffsetsMoveAndTurnEveryChild) {
    AddChildren(4);
    placer->updateChild = true;
    placer->count = {1, 2, 2};
    placer->gap = {0, 0.5f, 1};
    // The offset's x follows the turned child, while its z shows up along the path's own
    // direction, here +z. The first child is thus at z = 2 - 0.25 = 1.75, and the second one gap
    // further at 2.75. The y offset of 1 lifts the first row, and the row gap puts the next at
    // 1.5.
    placer->positionOffset = {0.25f, 1, 2};
    placer->angleOffset = {0, 90, 0};
    placer->UpdateChildren();
    // Turned 90° about y, the child's own x points along world -z.
    const glm::vec3 expected[] = {{0, 1, 1.75f}, {0, 1, 2.75f}, {0, 1.5f, 1.75f}, {0, 1.5f, 2.75f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const engine::Transform& child = *placer->transform().GetChild(i);
        EXPECT_THAT(child.position(), IsNear(expected[i], 1e-4f));
        EXPECT_THAT(child.forward(), IsNear(glm::vec3{1, 0, 0}, 1e-4f));
    }
}

TEST_F(ObjectPlacerTest, ChildrenStayPutWithoutUpdateChild) {
    AddChildren(1);
    placer->count = {1, 1, 1};
    placer->distance = 5.0f;
    // With updateChild left at its default the call does nothing; otherwise the child would move
    // to z 5.
    placer->UpdateChildren();
    EXPECT_THAT(placer->transform().GetChild(0)->position(), IsNear(glm::vec3{0, 0, 0}, 1e-4f));
}

// A count as typed in and the count expected after validation.
struct CountCase {
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    glm::vec3 authored;
    glm::vec3 valid;
};

class ObjectPlacerCountTest : public ObjectPlacerTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ObjectPlacerCountTest, ValidationRoundsHalvesToEvenAndRaisesToOne) {
    placer->count = GetParam().authored;
    placer->OnValidate();
    EXPECT_EQ(placer->count, GetParam().valid);
}

// Ties go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Raising to one also covers
// values that round to zero: 0.4 becomes 0 and then 1.
INSTANTIATE_TEST_SUITE_P(Counts, ObjectPlacerCountTest,
                         ::testing::Values(CountCase{"HalvesGoToEven", {2.5f, 0, 3.5f}, {2, 1, 4}},
                                           CountCase{"BelowOneIsOne", {-4, 0.4f, 1.6f}, {1, 1, 2}},
                                           CountCase{"WholeCountsStay", {3, 5, 7}, {3, 5, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPlacerTest, ContentCountsAreMadeWholeAsItLoads) {
    engine::GameObject& go = world.Create("Loaded");
    // The object is inactive while the component is added and filled in, so the count is already
    // set when activation triggers the rounding.
    go.SetActive(false);
    ObjectPlacer& loaded = go.AddComponent<ObjectPlacer>();
    loaded.count = {2.5f, 0, 3.5f};
    go.SetActive(true);
    EXPECT_EQ(loaded.count, glm::vec3(2, 1, 4));
}

}  // namespace
