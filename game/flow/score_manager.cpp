/*
 * Collects the score in a static and, on LevelComplete, copies it to the GUI totals and to
 * analytics.
 */
#include "game/flow/score_manager.h"

#include "core/tween_ext.h"
#include "game/gui/ui_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/base/process_reset.h"

int ScoreManager::totalScore = 0;

void ScoreManager::AddScore(int delta) {
    totalScore += delta;
}

void ScoreManager::Awake() {
    TweenExt::Add(this, LevelComplete, &ScoreManager::OnLevelComplete);
}

void ScoreManager::Start() {
    totalScore = 0;
}

void ScoreManager::OnLevelComplete() {
    // CardUI reads both UIManager totals when it is enabled, so they have to be set before the
    // card appears to show this run.
    OrvikGUI::UIManager::totalScore = static_cast<float>(totalScore);
    // Every completed level earns all three stars.
    OrvikGUI::UIManager::totalStar = 3.0f;
    engine::Analytics::GameFinished(static_cast<float>(totalScore));
}

namespace {
// The run score starts at zero.
[[maybe_unused]] const bool kResetsScore =
    engine::AddProcessReset("score", [] { ScoreManager::totalScore = 0; });
}  // namespace
