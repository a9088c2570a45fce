/*
 * Sends slice and level events over the bus and checks which reward answers: the first cut plays
 * the ring, the last cut raises the label, and the end of a run clears the label. The feedback
 * starts listening when it starts, so the fixture wires its references and then steps once before
 * any event is sent. Rewards begin inside the dispatch, so most checks need no further step.
 */
#include "game/feedback/positive_feedback.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/feedback/blip.h"
#include "game/feedback/rank_label.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/shapes/shapes.h"
#include "platform/ui/text_mesh.h"
#include "tests/support/test_world.h"

namespace {

class PositiveFeedbackTest : public ::testing::Test {
  protected:
    PositiveFeedbackTest() {
        player.transform().SetPosition(glm::vec3(2.0f, 0.5f, 10.0f));
        textGo.transform().SetParent(&labelGo.transform(), false);
        label.textMesh = &text;
        feedback.playerTF = &player.transform();
        feedback.blip = &blip;
        feedback.rankLabel = &label;
        world.Step();  // everything starts; the feedback registers on the bus
    }

    // Declared before the references below, because members are initialised in order and those
    // objects are created in this world.
    engine::TestWorld world{0.05f};
    engine::GameObject& player = world.Create("Player");
    engine::GameObject& blipGo = world.Create("Blip");
    engine::Disc& disc = blipGo.AddComponent<engine::Disc>();
    Blip& blip = blipGo.AddComponent<Blip>();
    engine::GameObject& labelGo = world.Create("Label");
    engine::GameObject& textGo = world.Create("Text");
    engine::TextMesh& text = textGo.AddComponent<engine::TextMesh>();
    RankLabel& label = labelGo.AddComponent<RankLabel>();
    PositiveFeedback& feedback = world.Create("Feedback").AddComponent<PositiveFeedback>();
};

TEST_F(PositiveFeedbackTest, AFirstCutFlashesTheRingAheadOfThePlayer) {
    TweenExt::dispatch(nullptr, FirstSlice);
    // The ring goes 1.5 ahead of the player along z, from 10 to 11.5, and keeps the player's x and
    // y.
    EXPECT_EQ(blipGo.transform().position(), glm::vec3(2.0f, 0.5f, 11.5f));
    EXPECT_TRUE(blip.radiusTween.isTweening());
    EXPECT_TRUE(label.alphaTween.isNotTweening());
    world.StepSeconds(0.2);
    EXPECT_EQ(disc.radius, 1.0f);
}

TEST_F(PositiveFeedbackTest, ALastCutRaisesTheLabelAtThePlayer) {
    // Moving the player after the start shows that the position is read when the event comes and
    // not stored earlier.
    player.transform().SetPosition(glm::vec3(-1.0f, 0.0f, 30.0f));
    TweenExt::dispatch(nullptr, AllSlice);
    EXPECT_EQ(labelGo.transform().position(), glm::vec3(-1.0f, 0.0f, 30.0f));
    EXPECT_EQ(text.color.a, 0.0f);
    EXPECT_TRUE(label.moveYTween.isTweening());
    EXPECT_TRUE(blip.radiusTween.isNotTweening());
}

TEST_F(PositiveFeedbackTest, TheObserverIsToldOfEachRewardOnceItPlays) {
    std::vector<std::string> shown;
    // The observer is static and this one captures locals by reference, so it has to be removed
    // before the test returns. The first cut sent after the removal must add nothing to the list.
    PositiveFeedback::SetShownObserver([&](const char* what) {
        shown.push_back(what);
        // Told after the reward has started, not before.
        EXPECT_TRUE(shown.back() == "ring" ? blip.radiusTween.isTweening() : label.alphaTween.isTweening());
    });
    TweenExt::dispatch(nullptr, FirstSlice);
    // An ordinary slice gives no reward, so no third entry may appear between ring and label.
    TweenExt::dispatch(nullptr, Sliced);
    TweenExt::dispatch(nullptr, AllSlice);
    PositiveFeedback::SetShownObserver(nullptr);
    TweenExt::dispatch(nullptr, FirstSlice);
    EXPECT_EQ(shown, (std::vector<std::string>{"ring", "label"}));
}

TEST_F(PositiveFeedbackTest, OtherEventsAndAFeedbackNotYetStartedDoNothing) {
    TweenExt::dispatch(nullptr, Sliced);
    EXPECT_TRUE(blip.radiusTween.isNotTweening());
    EXPECT_TRUE(label.alphaTween.isNotTweening());
    // The restart leaves the fixture's object references stale, so only the new feedback is used
    // from here on.
    world.Restart(0.05f);
    auto& late = world.Create("Late").AddComponent<PositiveFeedback>();
    TweenExt::dispatch(nullptr, FirstSlice);  // not started yet: not registered, so no reference is used
    EXPECT_FALSE(late.blip);
}

TEST_F(PositiveFeedbackTest, TheEndOfARunClearsTheLabelEvenMidRise) {
    // A wall hit just after a block's last cut, and a finish: no word is left over the end panel.
    for (const LeanEvent end : {LevelFail, LevelComplete}) {
        SCOPED_TRACE(LeanEventName(end));
        TweenExt::dispatch(nullptr, AllSlice);
        world.Step();  // part way through the fade and the rise
        // The fade has to be under way, or a zero alpha after the end event would prove nothing.
        ASSERT_GT(text.color.a, 0.0f);
        TweenExt::dispatch(nullptr, end);
        EXPECT_EQ(text.color.a, 0.0f);
        world.StepSeconds(1.0);  // no tween was left to bring it back
        EXPECT_EQ(text.color.a, 0.0f);
    }
}

TEST_F(PositiveFeedbackTest, AFeedbackDestroyedOnALivingObjectNoLongerReacts) {
    // Removes the component at once and leaves its object alive, so the listener has to go with
    // the component and not with the object. The feedback reference must not be used after this.
    engine::DestroyImmediate(feedback);
    TweenExt::dispatch(nullptr, FirstSlice);
    TweenExt::dispatch(nullptr, AllSlice);
    EXPECT_TRUE(blip.radiusTween.isNotTweening());
    EXPECT_TRUE(label.alphaTween.isNotTweening());
}

}  // namespace
