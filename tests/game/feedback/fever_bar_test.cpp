/*
 * Fills a meter through a static call, starts its drain with an event, and watches the fill image,
 * the blink, the prompt and a static fever flag. Cuts raise the fill until it is full, which sets
 * the flag; the fever event then empties it over cdTime and clears the flag. The static calls
 * reach whichever bar is the current instance, so a bar has to be made and stepped before cuts can
 * count. The flag is static too and outlives a world, which is why some tests set it first.
 */
#include "game/feedback/fever_bar.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/lean_event.h"
#include "core/tween_ext.h"
#include "game/feedback/fever_bar_flicker.h"
#include "platform/scene/game_object.h"
#include "platform/ui/procedural_image.h"
#include "tests/support/test_world.h"

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kHot{1, 0.3f, 0, 1};

// One bar as content builds it: the bar object holds the meter; its fill image carries the blink,
// which blinks until it is reset; the release prompt starts hidden.
struct Bar {
    FeverBar* bar = nullptr;
    engine::ProceduralImage* fill = nullptr;
    FeverBarFlicker* flicker = nullptr;
    engine::GameObject* prompt = nullptr;
};

class FeverBarTest : public ::testing::Test {
  protected:
    engine::TestWorld world;

    // Builds the root inactive and activates it once the references and cdTime are set, so the bar
    // cannot start half wired. The step afterwards lets it start, and callers get a bar that is
    // ready for cuts.
    Bar Make(float cdTime) {
        Bar b;
        engine::GameObject& root = world.Create("Fever Bar");
        root.SetActive(false);
        engine::GameObject& fillObject = world.Create("Fill");
        fillObject.transform().SetParent(&root.transform());
        b.fill = &fillObject.AddComponent<engine::ProceduralImage>();
        b.fill->type = engine::ImageType::Filled;
        b.fill->SetFillAmount(0.7f);  // as authored: the bar empties when it starts
        b.flicker = &fillObject.AddComponent<FeverBarFlicker>();
        b.flicker->mPImage = b.fill;
        b.flicker->color = kHot;
        b.flicker->times = 0;  // blinks until reset
        b.prompt = &world.Create("Release");
        b.prompt->transform().SetParent(&root.transform());
        b.prompt->SetActive(false);
        b.bar = &root.AddComponent<FeverBar>();
        b.bar->fillBar = b.fill;
        b.bar->feverBarFlicker = b.flicker;
        b.bar->releaseText = b.prompt;
        b.bar->cdTime = cdTime;
        root.SetActive(true);
        world.Step();
        return b;
    }

    // On paper 500 cuts of 0.002 make exactly 1, but the summed floats are expected to stop just
    // short of it. That is why tests that need a full bar ask for 501.
    static void Cuts(int count) {
        for (int i = 0; i < count; ++i)
            FeverBar::Add(0.002f);
    }
    static void StartFever() { TweenExt::dispatch(nullptr, EnterFever); }
};

TEST_F(FeverBarTest, StartsEmptyAndThe501stCutFillsItRaisesFeverBlinksAndPrompts) {
    FeverBar::hasFever = true;  // left over from an earlier scene
    Bar b = Make(0.0f);
    EXPECT_FALSE(FeverBar::hasFever);
    EXPECT_EQ(b.fill->fillAmount(), 0.0f);

    Cuts(500);
    EXPECT_LT(b.fill->fillAmount(), 1.0f);
    EXPECT_FALSE(FeverBar::hasFever);
    EXPECT_FALSE(b.prompt->activeSelf());

    Cuts(1);
    EXPECT_EQ(b.fill->fillAmount(), 1.0f);
    EXPECT_TRUE(FeverBar::hasFever);
    EXPECT_TRUE(b.prompt->activeSelf());
    // The blink's colour shows after a frame, unlike the prompt and the flag, which are checked
    // straight after the cut.
    world.Step();
    EXPECT_TRUE(b.flicker->stateOn);
    EXPECT_EQ(b.fill->color, kHot);
}

TEST_F(FeverBarTest, AddChangesNothingWhileFullOrDraining) {
    Bar b = Make(1.0f);
    Cuts(501);
    // A full bar refuses a negative amount as well, so it cannot be knocked back below full before
    // fever starts.
    FeverBar::Add(-0.5f);
    EXPECT_EQ(b.fill->fillAmount(), 1.0f);

    StartFever();
    world.StepSeconds(0.5);
    const float draining = b.fill->fillAmount();
    FeverBar::Add(0.2f);
    FeverBar::Add(-0.2f);
    EXPECT_EQ(b.fill->fillAmount(), draining);
}

TEST_F(FeverBarTest, FeverHidesThePromptAndDrainsOverCdTimeThenResetsTheBlinkAndClearsFever) {
    struct Case {
        float cdTime;
        std::optional<float> fillHalfway;  // none: drained at the first update
    };
    for (const Case& c : std::vector<Case>{{1.0f, 0.5f}, {0.4f, 0.5f}, {0.0f, std::nullopt}}) {
        SCOPED_TRACE(c.cdTime);
        // Each case begins in a fresh world, so no bar or blink from the previous cdTime is
        // carried over.
        world.Restart();
        Bar b = Make(c.cdTime);
        Cuts(501);
        world.Step();
        // The blink has to be on here, or finding it off after the drain would prove nothing.
        ASSERT_TRUE(b.flicker->stateOn);

        StartFever();
        EXPECT_FALSE(b.prompt->activeSelf());
        if (c.fillHalfway) {
            world.StepSeconds(c.cdTime / 2);
            EXPECT_NEAR(b.fill->fillAmount(), *c.fillHalfway, 0.03f);
            EXPECT_TRUE(FeverBar::hasFever);
            world.StepSeconds(c.cdTime / 2);
        } else {
            world.Step();
        }
        EXPECT_EQ(b.fill->fillAmount(), 0.0f);
        EXPECT_FALSE(FeverBar::hasFever);
        EXPECT_FALSE(b.flicker->stateOn);
        EXPECT_EQ(b.fill->color, kWhite);
        EXPECT_EQ(b.fill->transform().localScale(), glm::vec3(1.0f));
        world.StepSeconds(0.5);  // the blink was stopped, not left running
        EXPECT_EQ(b.fill->color, kWhite);

        Cuts(10);  // filling again
        EXPECT_NEAR(b.fill->fillAmount(), 0.02f, 1e-6f);
    }
}

TEST_F(FeverBarTest, ASecondFeverStartRestartsTheDrainFromTheCurrentFill) {
    Bar b = Make(1.0f);
    Cuts(501);
    StartFever();
    world.StepSeconds(0.5);
    // The first half second takes the fill from 1 to about 0.5. The restart spreads that 0.5 over
    // a full cdTime of 1 s, so half a second later 0.25 is left. Had the first drain simply gone
    // on, the bar would be empty by then.
    StartFever();
    world.StepSeconds(0.5);
    EXPECT_NEAR(b.fill->fillAmount(), 0.25f, 0.03f);
    EXPECT_TRUE(FeverBar::hasFever);
    world.StepSeconds(0.5);
    EXPECT_EQ(b.fill->fillAmount(), 0.0f);
    EXPECT_FALSE(FeverBar::hasFever);
}

TEST_F(FeverBarTest, ASecondBarReplacesTheFirst) {
    Bar first = Make(0.0f);
    Bar second = Make(1.0f);
    EXPECT_EQ(FeverBar::instance.Get(), second.bar);
    // The replaced component is gone but its object stays, so the object is reached through the
    // fill image's parent and not through the old bar pointer.
    EXPECT_EQ(first.fill->transform().parent()->gameObject()->GetComponent<FeverBar>(), nullptr);

    Cuts(501);
    EXPECT_EQ(second.fill->fillAmount(), 1.0f);
    EXPECT_EQ(first.fill->fillAmount(), 0.0f);
    StartFever();  // the first bar's object still stands, its listener with it
    world.StepSeconds(1.5);
    EXPECT_EQ(second.fill->fillAmount(), 0.0f);
    EXPECT_FALSE(first.prompt->activeSelf());
}

TEST_F(FeverBarTest, AddWithoutABarIsIgnored) {
    ASSERT_FALSE(FeverBar::instance);
    // Cleared by hand because an earlier test may have left it set. An amount of 1 would fill an
    // empty bar in one call, so a flag that stays false shows the call was dropped.
    FeverBar::hasFever = false;
    FeverBar::Add(1.0f);
    EXPECT_FALSE(FeverBar::hasFever);
}

}  // namespace
