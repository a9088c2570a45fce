/*
 * Checks how distance to a goal becomes a progress value and how that value drives a bar and
 * sliding markers. The measuring components work in the physics steps, so tests move an object,
 * step time and then read the fields. The displays are tested alone by calling SetProgress, and
 * the last test joins both halves through the manager. Out-of-range values are clamped where they
 * are shown, while the displays' own fields keep the raw number.
 */
#include "game/gui/distance_progress.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/procedural_image.h"
#include "tests/support/test_world.h"

namespace {

using glm::vec3;
using namespace OrvikGUI;

class DistanceProgressTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    // These are built through At, which uses `world`, so `world` has to be declared first. Start
    // and end lie 10 apart, so one unit is 0.1 of progress.
    engine::Transform& start = At("Start", {0, 0, 0});
    engine::Transform& end = At("End", {0, 0, 10});
    engine::Transform& player = At("Player", {0, 0, 0});

    engine::Transform& At(const char* name, vec3 position) {
        engine::Transform& tf = world.Create(name).transform();
        tf.SetPosition(position);
        return tf;
    }

    // The markers are assigned before the step, since the component takes the start-to-end
    // distance when it starts.
    DistanceProgress& Measure() {
        auto& measure = world.Create("Measure").AddComponent<DistanceProgress>();
        measure.trackObj = &player;
        measure.startPos = &start;
        measure.endPos = &end;
        world.Step();
        return measure;
    }

    /// Puts the player at `position` and lets a few physics steps run.
    void MoveTo(vec3 position) {
        player.SetPosition(position);
        world.StepSeconds(0.05);
    }
};

TEST_F(DistanceProgressTest, ProgressIsOneMinusTheShareOfTheDistanceLeftClamped) {
    DistanceProgress& measure = Measure();
    EXPECT_FLOAT_EQ(measure.distance, 10.0f);
    struct Row {
        vec3 at;
        float progress;
    };
    // Progress is 1 - left / 10, clamped to 0 and 1. At z = 14, 4 are left, giving 0.6. At z = -5,
    // 15 are left, giving -0.5, shown as 0. At (3, 0, 6) the distance left is sqrt(9 + 16) = 5,
    // giving 0.5.
    const Row rows[] = {
        {{0, 0, 0}, 0.0f},      // on the start
        {{0, 0, 10}, 1.0f},     // on the end
        {{0, 0, 2.5f}, 0.25f},  // on the way
        {{0, 0, -5}, 0.0f},     // farther than the start
        {{0, 0, 14}, 0.6f},     // past the end: the distance grows again
        {{6, 0, 2}, 0.0f},      // beside the line: 10 away, as far as the start
        {{3, 0, 6}, 0.5f},      // beside the line at depth 6 reads less than 0.6
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at.z);
        MoveTo(row.at);
        EXPECT_NEAR(measure.progress, row.progress, 1e-5f);
        // The distance itself is not clamped: from z = -5 it reads 15.
        EXPECT_NEAR(measure.distanceToEnd, glm::distance(row.at, end.position()), 1e-5f);
    }
}

TEST_F(DistanceProgressTest, StartAndEndInOnePlaceReadZero) {
    // Moved before Measure so the component starts with a total distance of 0, where a plain
    // division would give no usable number.
    end.SetPosition({0, 0, 0});
    DistanceProgress& measure = Measure();
    MoveTo({0, 0, 0});
    EXPECT_EQ(measure.progress, 0.0f);
    MoveTo({0, 0, 3});
    EXPECT_EQ(measure.progress, 0.0f);
    // The bare formula has to hold the same rule without a component around it.
    EXPECT_EQ(ProgressOf(0.0f, 0.0f), 0.0f);
}

TEST_F(DistanceProgressTest, NearEndKeepsTheBestOfItsListAndTheLastDistance) {
    engine::Transform& rival = At("Rival", {0, 0, 0});
    auto& near = world.Create("Near").AddComponent<NearEndProgress>();
    near.trackObjList = {&player, &rival};
    near.startPos = &start;
    near.endPos = &end;
    world.Step();
    // The rival is placed first because MoveTo runs the physics steps, and both positions have to
    // count in the same steps.
    rival.SetPosition({0, 0, 8});
    MoveTo({0, 0, 4});
    // The rival has 2 left, giving 0.8; the player has 6 left, giving 0.4. The larger value wins.
    EXPECT_NEAR(near.progress, 0.8f, 1e-5f);
    EXPECT_NEAR(near.distanceToEnd, 2.0f, 1e-5f);  // the rival, listed last
    rival.SetPosition({0, 0, 15});                 // beyond the end: 0.5
    MoveTo({0, 0, 1});
    // Now the rival gives 0.5 and the player 0.1. Progress never falls, so 0.8 stays, while the
    // distance is overwritten with the rival's 5.
    EXPECT_NEAR(near.progress, 0.8f, 1e-5f);
    EXPECT_NEAR(near.distanceToEnd, 5.0f, 1e-5f);
}

class DistanceProgressBarTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::ProceduralImage& image = world.Create("Fill").AddComponent<engine::ProceduralImage>();
    engine::GameObject& cap = world.Create("Cap");
    DistanceProgressBar& bar = world.Create("Bar").AddComponent<DistanceProgressBar>();

    void SetUp() override {
        // Set before the first step, so that the start can already apply the empty fill and hide
        // the cap.
        bar.fillBar = &image;
        bar.rightNode = &cap;
    }
};

TEST_F(DistanceProgressBarTest, TheCapShowsExactlyWhenTheBarIsFull) {
    world.Step();
    EXPECT_FALSE(cap.activeSelf());  // fill 0 at start
    // `value` goes in and `shown` is the clamped fill of the image. 0.999 keeps the cap hidden, as
    // it belongs to a full bar only.
    const struct {
        float value;
        float shown;
        bool cap;
    } rows[] = {{0.5f, 0.5f, false},
                {0.999f, 0.999f, false},
                {1.0f, 1.0f, true},
                {1.5f, 1.0f, true},
                {-1.0f, 0.0f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        bar.SetProgress(row.value);
        // The field holds the value as given, even 1.5 or -1, unlike the image.
        EXPECT_EQ(bar.fill, row.value);
        EXPECT_FLOAT_EQ(image.fillAmount(), row.shown);
        EXPECT_EQ(cap.activeSelf(), row.cap);
    }
}

class DistanceIndicatorTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::GameObject& low = world.Create("Min");
    engine::GameObject& high = world.Create("Max");
    engine::GameObject& marker = world.Create("Marker");
    DistanceIndicator& indicator = world.Create("Indicator").AddComponent<DistanceIndicator>();

    void SetUp() override {
        // The ends and the marker differ in Y and Z, so a marker that copied more than X would
        // fail the position checks.
        low.transform().SetPosition({-100, 5, 0});
        high.transform().SetPosition({300, -5, 0});
        marker.transform().SetPosition({0, 40, 2});
        indicator.xMin = &low.transform();
        indicator.xMax = &high.transform();
        indicator.indicator = &marker.transform();
        world.Step();
    }
};

TEST_F(DistanceIndicatorTest, TheMarkerSlidesInXOnlyAndClampsAtTheEnds) {
    // X runs from -100 to 300, so 0.25 gives -100 + 0.25 * 400 = 0.
    const struct {
        float value;
        float x;
    } rows[] = {{0.0f, -100}, {0.25f, 0}, {1.0f, 300}, {1.5f, 300}, {-1.0f, -100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        indicator.SetProgress(row.value);
        EXPECT_EQ(indicator.progress, row.value);
        EXPECT_EQ(marker.transform().position(), vec3(row.x, 40, 2));
    }
}

TEST_F(DistanceIndicatorTest, AnEditReReadsTheMarkers) {
    // Moving the end after the start makes the cached range stale. With -100 to 100, progress 0.5
    // gives X 0; with the old 300 it would give 100.
    high.transform().SetPosition({100, 0, 0});
    marker.transform().SetPosition({0, 7, 1});
    // The field is written directly, without SetProgress, so OnProgressChange has to do the
    // update.
    indicator.progress = 0.5f;
    indicator.OnProgressChange();
    EXPECT_EQ(marker.transform().position(), vec3(0, 7, 1));
    EXPECT_EQ(indicator._xMax, 100.0f);
}

TEST(DistanceIndicatorBeforeStartTest, AMarkerOnAHiddenPanelReadsItsEndsBeforeMoving) {
    engine::TestWorld world;
    engine::GameObject& panel = world.Create("Panel");
    panel.SetActive(false);
    engine::GameObject& low = world.Create("Min");
    engine::GameObject& high = world.Create("Max");
    engine::GameObject& marker = world.Create("Marker");
    for (engine::GameObject* child : {&low, &high, &marker})
        child->transform().SetParent(&panel.transform());
    low.transform().SetPosition({-50, 0, 0});
    high.transform().SetPosition({50, 0, 0});
    marker.transform().SetPosition({-50, 20, 3});
    // The indicator sits on the very marker it moves, so it is hidden with the panel and does not
    // start in the next step.
    auto& indicator = marker.AddComponent<DistanceIndicator>();
    indicator.xMin = &low.transform();
    indicator.xMax = &high.transform();
    indicator.indicator = &marker.transform();
    world.Step();
    // SetProgress has to read the ends itself here: halfway between -50 and 50 is 0, with Y and Z
    // kept.
    indicator.SetProgress(0.5f);  // not started: the panel is hidden
    EXPECT_EQ(marker.transform().position(), vec3(0, 20, 3));
    panel.SetActive(true);
    // The late start now runs; the range must still be right afterwards, so 1.0 lands on 50.
    world.Step();
    indicator.SetProgress(1.0f);
    EXPECT_EQ(marker.transform().position(), vec3(50, 20, 3));
}

TEST(DistanceProgressManagerTest, EachPhysicsStepCopiesTheMeasuresIntoTheDisplays) {
    engine::TestWorld world;
    auto& image = world.Create("Fill").AddComponent<engine::ProceduralImage>();
    engine::GameObject& cap = world.Create("Cap");
    auto& bar = world.Create("Bar").AddComponent<DistanceProgressBar>();
    bar.fillBar = &image;
    bar.rightNode = &cap;
    engine::GameObject& low = world.Create("Min");
    engine::GameObject& high = world.Create("Max");
    high.transform().SetPosition({10, 0, 0});
    engine::GameObject& m1 = world.Create("M1");
    engine::GameObject& m2 = world.Create("M2");
    auto& shown = world.Create("I1").AddComponent<DistanceIndicator>();
    auto& best = world.Create("I2").AddComponent<DistanceIndicator>();
    // Each indicator gets its own marker, so a mix-up between the two measures would show in the
    // positions.
    for (auto [ind, mark] : {std::pair{&shown, &m1}, std::pair{&best, &m2}}) {
        ind->xMin = &low.transform();
        ind->xMax = &high.transform();
        ind->indicator = &mark->transform();
    }
    auto& measure = world.Create("Measure").AddComponent<DistanceProgress>();
    auto& near = world.Create("Near").AddComponent<NearEndProgress>();
    auto& manager = world.Create("Manager").AddComponent<DistanceProgressManager>();
    manager.progressBar = &bar;
    manager.progressIndicator = &shown;
    manager.nearEndIndicator = &best;
    manager.distanceProgress = &measure;
    manager.nearEndProgress = &near;
    // With both measures disabled, the physics steps do not overwrite the progress values set by
    // hand below, and the missing track objects do not matter.
    measure.SetEnabled(false);
    near.SetEnabled(false);
    world.Step();
    measure.progress = 1.0f;
    near.progress = 0.3f;
    // The manager copies during these steps: 1.0 fills the bar and puts the first marker at 10,
    // and 0.3 puts the second at 0.3 * 10 = 3.
    world.StepSeconds(0.05);
    EXPECT_EQ(bar.fill, 1.0f);
    EXPECT_TRUE(cap.activeSelf());
    EXPECT_FLOAT_EQ(m1.transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(m2.transform().position().x, 3.0f);
}

}  // namespace
