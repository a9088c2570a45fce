/*
 * Completes levels with chosen scores and checks the stored best, the last result and the toast
 * text. A run is played by setting the static total score and dispatching LevelComplete, with the
 * level number coming from the LevelInfo in the world. Results are read back through BestScore and
 * through the preferences, where each level has its own key.
 */
#include "game/flow/best_score.h"

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/flow/level_info.h"
#include "game/flow/score_manager.h"
#include "harvo_runtime/toast.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

class BestScoreTest : public ::testing::Test {
  protected:
    BestScoreTest() {
        info.number = 4;
        toast.label = &message;
        toast.panel = &strip.AddComponent<engine::RectTransform>();
        world.Step();
    }
    // The total is static and outlives the world, so it is put back to zero for whichever test
    // runs next.
    ~BestScoreTest() override { ScoreManager::totalScore = 0; }

    /// A completed run of level 4 with `score`.
    void Complete(int score) {
        ScoreManager::totalScore = score;
        TweenExt::dispatch(nullptr, LevelComplete);
    }

    engine::TestWorld world;
    LevelInfo& info = world.Create("Level Info").AddComponent<LevelInfo>();
    BestScore& best = world.Create("Managers").AddComponent<BestScore>();
    engine::GameObject& strip = world.Create("Strip");
    engine::Text& message = world.Create("Message").AddComponent<engine::Text>();
    Toast& toast = world.Create("Toast").AddComponent<Toast>();
};

TEST_F(BestScoreTest, OnlyAHigherScoreIsKeptAndOnlyBeatingAnEarlierBestIsToasted) {
    // The rows build on each other: 90 leaves the 120 of the first row standing, and 150 then
    // beats it. Changing their order changes the expected values.
    const struct {
        int score;
        int best;
        bool newBest;
        const char* toast;
    } runs[] = {
        {120, 120, true, ""},  // the first completion sets the best without beating one
        {90, 120, false, ""},
        {120, 120, false, ""},  // equal is not better
        {150, 150, true, "NEW BEST!"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.score);
        // Emptied before the run, so that text found afterwards belongs to this run and not to an
        // earlier toast.
        message.text.clear();
        Complete(run.score);
        world.Step();
        EXPECT_EQ(BestScore::last.level, 4);
        EXPECT_EQ(BestScore::last.best, run.best);
        EXPECT_EQ(BestScore::last.newBest, run.newBest);
        EXPECT_EQ(engine::Prefs::GetInt("Best Score 4"), run.best);
        EXPECT_EQ(message.text, run.toast);
        world.StepSeconds(3.0);  // the toast has gone again
    }
}

TEST_F(BestScoreTest, EachLevelKeepsItsOwnBestAndALevelWithoutANumberKeepsNone) {
    Complete(200);
    // No frame passes between the two completions, so the 200 must be stored during the dispatch
    // itself. Stored later, it would end up under level 5.
    info.number = 5;
    Complete(80);
    EXPECT_EQ(BestScore::Get(4), 200);
    EXPECT_EQ(BestScore::Get(5), 80);

    engine::DestroyImmediate(info.gameObject());
    // Cleared because it still holds the result of level 5; a level of 0 afterwards then shows
    // that the 999 was not recorded.
    BestScore::last = {};
    Complete(999);
    EXPECT_EQ(BestScore::last.level, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("Best Score 0"));
}

}  // namespace
