/*
 * On LevelComplete, compares the run's total with the preference stored for that level and
 * publishes the outcome in last.
 */
#include "game/flow/best_score.h"

#include "core/tween_ext.h"
#include "game/flow/level_info.h"
#include "game/flow/score_manager.h"
#include "harvo_runtime/toast.h"
#include "platform/prefs/prefs.h"

BestScore::Result BestScore::last;

std::string BestScore::Key(int level) {
    return "Best Score " + std::to_string(level);
}

int BestScore::Get(int level) {
    return engine::Prefs::GetInt(Key(level), 0);
}

bool BestScore::Record(int level, int score) {
    // A tie is no new best, nor is a score of 0 on a level with nothing stored.
    if (score <= Get(level)) return false;
    engine::Prefs::SetInt(Key(level), score);
    return true;
}

void BestScore::Awake() {
    last = {};
    TweenExt::Add(this, LevelComplete, &BestScore::OnLevelComplete);
}

void BestScore::OnLevelComplete() {
    const int level = LevelInfo::CurrentNumber();
    if (level <= 0) return;
    // Read before Record overwrites it: with 120 stored and 150 scored, before stays 120 while
    // last.best becomes 150.
    const int before = Get(level);
    const bool newBest = Record(level, ScoreManager::totalScore);
    last = {level, Get(level), newBest};
    // The first completion sets a best without beating one: nothing to announce.
    if (newBest && before > 0 && !newBestToast.empty()) Toast::Show(newBestToast);
}
