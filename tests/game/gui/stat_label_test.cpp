#include "game/gui/stat_label.h"

#include <string>

#include <gtest/gtest.h>

#include "game/flow/best_score.h"
#include "game/flow/level_info.h"
#include "game/flow/score_manager.h"
#include "game/gui/distance_progress.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

engine::GameObject& Hidden(engine::GameObject& go) {
    go.SetActive(false);
    return go;
}

using OrvikGUI::StatKind;
using OrvikGUI::StatLabel;

class StatLabelTest : public ::testing::Test {
  protected:
    StatLabelTest() {
        ScoreManager::totalScore = 0;
        BestScore::last = {};
        info.number = 7;
        info.title = "SLIDING WALLS";
        stat.labels = {&text, &shadow};
        stat.progressBar = &bar;
        panel.SetActive(true);
    }
    ~StatLabelTest() override { ScoreManager::totalScore = 0; }

    engine::TestWorld world;
    LevelInfo& info = world.Create("Level Info").AddComponent<LevelInfo>();
    OrvikGUI::DistanceProgressBar& bar = world.Create("Bar").AddComponent<OrvikGUI::DistanceProgressBar>();
    // Authored hidden, as panels are, so the label first wakes with its fields in place.
    engine::GameObject& panel = Hidden(world.Create("Panel"));
    engine::Text& text = panel.AddComponent<engine::Text>();
    engine::Text& shadow = world.Create("Shadow").AddComponent<engine::Text>();
    StatLabel& stat = panel.AddComponent<StatLabel>();
};

TEST_F(StatLabelTest, EachStatFillsTheFormatOfEveryLabel) {
    ScoreManager::totalScore = 312;
    BestScore::last = {7, 480, false};
    const struct {
        StatKind stat;
        float fill;
        const char* format;
        const char* shows;
    } rows[] = {
        {StatKind::LevelNumber, 0, "LEVEL {0}", "LEVEL 7"},
        {StatKind::LevelTitle, 0, "{0}", "SLIDING WALLS"},
        {StatKind::Score, 0, "{0}", "312"},
        {StatKind::BestScore, 0, "BEST {0}", "BEST 480"},
        // Whole percent, rounded down: a step short of the line is not there yet.
        {StatKind::RunProgress, 0.4786f, "{0}% OF THE WAY", "47% OF THE WAY"},
        {StatKind::RunProgress, 0.999f, "{0}%", "99%"},
        {StatKind::RunProgress, 1.2f, "{0}%", "100%"},
        {StatKind::RunProgress, -0.5f, "{0}%", "0%"},
        {StatKind::Score, 0, "{0} and {0}", "312 and 312"},
        {StatKind::Score, 0, "no value", "no value"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shows);
        panel.SetActive(false);
        stat.stat = row.stat;
        stat.format = row.format;
        bar.fill = row.fill;
        panel.SetActive(true);  // a panel coming up writes its labels at once
        EXPECT_EQ(text.text, row.shows);
        EXPECT_EQ(shadow.text, row.shows);
    }
}

TEST_F(StatLabelTest, TheRunningScoreFollowsEachCutAndAMissingLevelReadsZero) {
    stat.stat = StatKind::Score;
    world.Step();
    EXPECT_EQ(text.text, "0");
    ScoreManager::AddScore(1);
    ScoreManager::AddScore(1);
    world.Step();
    EXPECT_EQ(text.text, "2");

    stat.stat = StatKind::LevelNumber;
    engine::Destroy(info.gameObject());
    world.Step();  // gone at the end of this frame; the next frame shows it
    world.Step();
    EXPECT_EQ(text.text, "0");
}

TEST_F(StatLabelTest, TheTemplateBuiltAfterThePanelsWokeIsShownAtTheNextFrame) {
    // The template flow clones its level (and its LevelInfo) after the kit's screens woke.
    stat.stat = StatKind::LevelTitle;
    world.Step();
    EXPECT_EQ(text.text, "SLIDING WALLS");
    LevelInfo& later = world.Create("Clone").AddComponent<LevelInfo>();
    later.title = "ROUNDS";
    world.Step();
    EXPECT_EQ(text.text, "ROUNDS");
}

}  // namespace
