/*
 * Feeds soap cuts and level events to a score manager and checks what reaches the static totals
 * and the analytics log.
 */
#include "game/flow/score_manager.h"

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/gui/ui_manager.h"
#include "game/soap/soap_piece.h"
#include "platform/analytics/analytics.h"
#include "tests/game/knife/run_rig.h"

namespace {

class ScoreManagerTest : public run_test::RunFixture {
  protected:
    // The step runs a frame so the new component has started before the test goes on; the reset of
    // the old total is checked after it.
    ScoreManager& Manager() {
        auto& manager = world.Create("Score").AddComponent<ScoreManager>();
        world.Step();
        return manager;
    }
};

TEST_F(ScoreManagerTest, ALevelStartsFromNothing) {
    ScoreManager::totalScore = 41;  // left over from the level before
    Manager();
    EXPECT_EQ(ScoreManager::totalScore, 0);
}

TEST_F(ScoreManagerTest, ThirtySevenCutsAtTheFinishGiveThirtySevenAndThreeStars) {
    Manager();
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 37);
    // No score is added by hand: 37 pieces pushed once each must make the total 37.
    for (SoapPiece* piece : block.pieces)
        piece->ApplyForce({0, 1, 0});
    TweenExt::dispatch(nullptr, LevelComplete);
    EXPECT_FLOAT_EQ(OrvikGUI::UIManager::totalScore, 37.0f);
    EXPECT_FLOAT_EQ(OrvikGUI::UIManager::totalStar, 3.0f);
    ASSERT_EQ(engine::Analytics::Reports().size(), 1u);
    EXPECT_EQ(engine::Analytics::Reports()[0].event, "game_finished");
    EXPECT_EQ(engine::Analytics::Reports()[0].score, 37.0f);
}

TEST_F(ScoreManagerTest, AFailedRunReportsNothing) {
    Manager();
    // The 5 is a marker value: if the failed run published its 9 points, this total would change.
    OrvikGUI::UIManager::totalScore = 5.0f;
    ScoreManager::AddScore(9);
    TweenExt::dispatch(nullptr, LevelFail);
    EXPECT_FLOAT_EQ(OrvikGUI::UIManager::totalScore, 5.0f);
    EXPECT_TRUE(engine::Analytics::Reports().empty());
}

}  // namespace
